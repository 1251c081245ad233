# Shared helpers for the project's targets.

function(qorv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# qorv_library(<name> <folder> LINKS <libs...>)
# A library made of every .cpp in one folder (not its sub-folders).
function(qorv_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  qorv_warnings(${name})
endfunction()

# qorv_test(<name> [GUI] LINKS <libs...>)
# One test executable made of every .cpp in the current test folder. Its main
# creates a QCoreApplication, or a QApplication with GUI.
function(qorv_test name)
  cmake_parse_arguments(ARG "GUI" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE qorv_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE qorv_test_main_core)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QORV_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                             QORV_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  qorv_warnings(${name})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
