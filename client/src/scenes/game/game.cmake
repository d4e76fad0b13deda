# The poker table scene and its widgets, part of the application core's library.
target_sources(zem_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../Game.cpp ${CMAKE_CURRENT_LIST_DIR}/../GameHand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../GameSeats.cpp ${CMAKE_CURRENT_LIST_DIR}/../GameSide.cpp ${CMAKE_CURRENT_LIST_DIR}/../GameActionBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableKit.cpp ${CMAKE_CURRENT_LIST_DIR}/Card.cpp ${CMAKE_CURRENT_LIST_DIR}/BetHolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatedBorder.cpp ${CMAKE_CURRENT_LIST_DIR}/GameTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartGame.cpp ${CMAKE_CURRENT_LIST_DIR}/Avatar.cpp ${CMAKE_CURRENT_LIST_DIR}/Cell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonBrown2.cpp ${CMAKE_CURRENT_LIST_DIR}/ButtonAutoState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SliderType1.cpp ${CMAKE_CURRENT_LIST_DIR}/Notification.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BottomPart.cpp)
target_link_libraries(zem_app PUBLIC zem_platform_ui)
