# The zempoker executable (included by client/src/CMakeLists.txt). The browser build has no
# demos (they draw with cairo); its page and files come from web/CMakeLists.txt.
if(ZEM_BUILD_WEB)
  add_executable(zempoker ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(zempoker PRIVATE zem_client zem_app zem_platform_display zem_platform_storage)
  return()
endif()
add_library(zem_demo STATIC
  ${CMAKE_CURRENT_LIST_DIR}/demo/DemoAtlas.cpp ${CMAKE_CURRENT_LIST_DIR}/demo/DemoButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo/DemoScene.cpp ${CMAKE_CURRENT_LIST_DIR}/demo/DemoTextInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo/DemoForm.cpp ${CMAKE_CURRENT_LIST_DIR}/demo/FrameworkDemo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo/DemoMain.cpp)
target_include_directories(zem_demo PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zem_demo PUBLIC zem_platform_display zem_platform_ui zem_platform_assets zem_platform_http zem_q
  PRIVATE PkgConfig::CAIRO)

add_executable(zempoker ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(zempoker PRIVATE zem_client zem_app zem_demo zem_platform_display)
# The built art set, when there is one, feeds the form's loading bar.
target_compile_definitions(zem_demo PRIVATE ZEM_ART_DIR="${CMAKE_BINARY_DIR}/assets")
set_target_properties(zempoker PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/client/src)
