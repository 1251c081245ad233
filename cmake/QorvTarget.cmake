# Shared helpers for the project's targets.

function(qorv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The test code of the sanitizer build (test programs, their helpers, the simulator) has
# AddressSanitizer alone: the undefined-behaviour checks are for the program's own files, which keep
# them. In the test programs (the test macros, the fixtures) those checks took two fifths of the
# compile time.
function(qorv_test_code target)
  if(QORV_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# qorv_add_subsystems(<root>)
# Adds <root>/<folder> for each folder of QORV_SUBSYSTEMS that has a CMakeLists.txt.
function(qorv_add_subsystems root)
  foreach(dir IN LISTS QORV_SUBSYSTEMS)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${root}/${dir}/CMakeLists.txt)
      add_subdirectory(${root}/${dir})
    endif()
  endforeach()
endfunction()

# Runs moc for <target> only when one of <sources> declares a meta-object class: an autogen step
# with nothing to do still costs time and makes the target's objects wait for its dependencies.
# The scripts configure before every build, so a class that gains Q_OBJECT is seen on the next one.
# A header's moc output is included at the end of its source (#include "moc_<header>.cpp"), so that
# it compiles in the unity source: left to AUTOMOC's own source, it parsed the Qt headers once more
# per target, some four CPU-minutes of the test command.
function(qorv_moc_if_needed target)
  foreach(file IN LISTS ARGN)
    file(STRINGS ${file} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(found)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
      return()
    endif()
  endforeach()
endfunction()

# The .cpp and .h files of the current folder and of the named sub-folders, into <out>.
function(qorv_sources out)
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(folder IN LISTS ARGN)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  endforeach()
  file(GLOB found CONFIGURE_DEPENDS ${globs})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# qorv_library(<name> [FOLDERS <sub-folders...>] LINKS <libs...>)
# A library made of every .cpp in one folder (not its sub-folders, unless FOLDERS names them).
function(qorv_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;FOLDERS" ${ARGN})
  qorv_sources(sources ${ARG_FOLDERS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  qorv_moc_if_needed(${name} ${sources})
  qorv_warnings(${name})
endfunction()

# How CTest runs a test program. By default in QORV_TEST_SHARDS processes, each running its share of
# the cases (GoogleTest's sharding): a process per case costs a sanitizer and Qt start-up each,
# which was more than half of the suite's time. A failing case is still named in the output of
# `ctest --output-on-failure`; run the program with --gtest_filter to repeat one case.
# QORV_TEST_PER_CASE=ON lists every case in CTest instead (ctest -R picks single cases).
set(QORV_TEST_SHARDS 4 CACHE STRING "Processes CTest runs each test program in")
option(QORV_TEST_PER_CASE "One CTest test per test case" OFF)

function(qorv_register_tests name shards)
  if(QORV_TEST_PER_CASE)
    # Listed when CTest starts, so that building never waits for a test program to run.
    gtest_discover_tests(${name}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60)
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}/${shard} COMMAND ${name} --gtest_color=no)
    # A program given more shards is a long one: CTest starts its shards first (COST), so that the
    # suite does not end waiting for them on one core while the others are idle.
    set_tests_properties(${name}/${shard} PROPERTIES COST ${shards} ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# The optimised folder tests the program as users run it: with QORV_PROGRAM_TESTS_ONLY only the test
# programs marked PROGRAM (those that drive the assembled program, or start it) are built by default
# and run by CTest. The others, each part alone, run in the sanitizer folder; here they stay targets
# to build by name.
option(QORV_PROGRAM_TESTS_ONLY "Build and run only the test programs that drive the assembled program" OFF)

# Leaves <target> out of the default build and reports whether it was left out, into <out>.
function(qorv_leave_out_unless_program target program out)
  if(QORV_PROGRAM_TESTS_ONLY AND NOT program)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# qorv_test(<name> [GUI] [PROGRAM] [SHARDS <n>] [FOLDERS <sub-folders...>] LINKS <libs...>)
# One test executable made of every .cpp in the current test folder. Its main creates a
# QCoreApplication, or a QApplication with GUI. Test files include their own folder's headers and
# tests/common. Nothing is precompiled: a unity build gives each test program one or two sources,
# so a precompiled header saved no time and cost some 150 MB of disk for each program.
function(qorv_test name)
  cmake_parse_arguments(ARG "GUI;PROGRAM" "SHARDS" "LINKS;FOLDERS" ${ARGN})
  qorv_sources(sources ${ARG_FOLDERS})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE qorv_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE qorv_test_main_core)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE QORV_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                             QORV_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  # Every test source sees the printers, so that a failure shows a QString as text in each of them.
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/common/QtPrinters.h)
  # In the optimised build the program's code is optimised; the test code itself is compiled
  # unoptimised, a third cheaper, since what it checks is the libraries it links.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  qorv_moc_if_needed(${name} ${sources})
  qorv_warnings(${name})
  qorv_test_code(${name})
  qorv_leave_out_unless_program(${name} "${ARG_PROGRAM}" left_out)
  if(left_out)
    return()
  endif()
  # A long program gets more processes (SHARDS), so that no one of them nears CTest's time limit.
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS ${QORV_TEST_SHARDS})
  endif()
  qorv_register_tests(${name} ${ARG_SHARDS})
endfunction()

# qorv_late_library(<target> <define> <library files>)
# For a library <target> loads when first needed (foundation/LateLibrary.h) instead of linking it:
# defines <define> in <target> as the library's soname, read from the first of <library files> (the
# library found for the build, whose headers the target compiles with; pkg-config lists its own
# dependencies after it).
function(qorv_late_library target define files)
  list(GET files 0 file)
  get_filename_component(real "${file}" REALPATH)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${real}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^\n ]+)" found "${dump}")
  if(failed OR NOT found)
    message(FATAL_ERROR "No soname found in ${real}")
  endif()
  set(soname ${CMAKE_MATCH_1})
  target_compile_definitions(${target} PRIVATE ${define}="${soname}")
  # No longer a link of the program, so not found by the package's scan of its links: the package
  # that holds the library is named among the Debian package's dependencies (QorvInstall.cmake).
  get_filename_component(folder "${real}" DIRECTORY)
  execute_process(COMMAND dpkg-query -S "${folder}/${soname}" OUTPUT_VARIABLE owner ERROR_QUIET)
  if(owner MATCHES "^([^:, ]+)")
    set_property(GLOBAL APPEND PROPERTY QORV_LATE_PACKAGES ${CMAKE_MATCH_1})
  endif()
endfunction()

# qorv_module(<name> <output name> SOURCES <files...> LINKS <libs...>)
# One of the program's modules: a library the program loads when first needed, from beside it
# (QORV_MODULE_DIR in the build; lib/qorv/modules when installed). It links Qt and outside libraries only,
# never the program's own targets, so that no code or state is there twice.
function(qorv_module name output)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  # Named among its links even where it calls the C library only through the others (the package
  # check asks every library to be).
  target_link_options(${name} PRIVATE LINKER:--no-as-needed,-lc)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output} LIBRARY_OUTPUT_DIRECTORY ${QORV_MODULE_DIR}
                                           CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  qorv_warnings(${name})
  # A folder of its own below lib/qorv: the package's scripts then leave the system's library cache
  # alone (the modules are no libraries for other programs).
  install(TARGETS ${name} LIBRARY DESTINATION lib/qorv/modules)
endfunction()
