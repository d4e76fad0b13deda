# zem_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS long;net] [ENV "K=V" ...])
# One GoogleTest executable; its cases are discovered when ctest runs.
# Tests labelled "long" are left out of scripts/test and run with scripts/test --long; those
# that link zem_test_support (child processes) are labelled "process".
if(ZEM_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(zem_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT ZEM_BUILD_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    ZEM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZEM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(props TIMEOUT ${T_TIMEOUT})
  # Tests that run the real programs as child processes (scripts/test --sanitize leaves them out).
  if("zem_test_support" IN_LIST T_LIBS)
    list(APPEND T_LABELS process)
  endif()
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(T_ENV)
    list(APPEND props ENVIRONMENT "${T_ENV}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES ${props})
endfunction()
