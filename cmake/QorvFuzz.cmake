# Fuzz targets. With -DQORV_FUZZ=ON and Clang each is a libFuzzer binary:
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQORV_FUZZ=ON \
#         -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
#   cmake --build build-fuzz --target qorv_documents_fuzz
#   build-fuzz/tests/documents/fuzz/qorv_documents_fuzz -max_total_time=60 tests/fixtures/fuzz/documents
# (the flags instrument the libraries too). Everywhere else each is built as a replayer of its seed
# corpus, run as a test, so that no target stops building unnoticed.
option(QORV_FUZZ "Build the fuzz targets as libFuzzer binaries (Clang)" OFF)

# qorv_fuzz_target(<name> <corpus folder> SOURCES <files...> LINKS <libs...>)
function(qorv_fuzz_target name corpus)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  qorv_warnings(${name})
  if(QORV_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    set(command ${name} -runs=0 ${corpus})
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common/FuzzReplay.cpp)
    set(command ${name} ${corpus})
  endif()
  qorv_leave_out_unless_program(${name} FALSE left_out)
  if(NOT left_out)
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
