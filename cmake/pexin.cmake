# The kinds of target that a component is made of. All take SOURCES and DEPENDS (targets to link; the platform
# layer is always linked). Sources can be added later with target_sources().

function(_pexin_link target)
  target_link_libraries(${target} PUBLIC pexin_platform ${ARGN})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

function(_pexin_executable name)
  add_executable(${name} ${ARGN})
  if(PEXIN_SANITIZE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/testing/leak_suppressions.cpp)
  endif()
endfunction()

# Puts a library or program into exe/, in the build tree and in the installed one.
function(pexin_deliver target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${PEXIN_EXE_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${PEXIN_EXE_DIR})
  install(TARGETS ${target} EXPORT Pexin LIBRARY DESTINATION exe RUNTIME DESTINATION exe)
endfunction()

# pexin_files(<exe|config> FILES...): data files that are delivered in that directory.
function(pexin_files directory)
  foreach(file IN LISTS ARGN)
    cmake_path(GET file FILENAME name)
    configure_file(${file} ${PROJECT_BINARY_DIR}/${directory}/${name} COPYONLY)
  endforeach()
  install(FILES ${ARGN} DESTINATION ${directory})
endfunction()

# Code that is built into each library or program that uses it.
function(pexin_static name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  add_library(${name} STATIC ${arg_SOURCES})
  _pexin_link(${name} ${arg_DEPENDS})
endfunction()

# A shared library that exports exactly what exports.map in the current directory lists. Its code is also the
# static library <name>_core, for tests that work below the exports.
function(pexin_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  pexin_static(${name}_core SOURCES ${arg_SOURCES} DEPENDS ${arg_DEPENDS})

  set(exports ${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_core>)
  target_link_libraries(${name} PUBLIC pexin_platform PRIVATE ${arg_DEPENDS})
  # -Bsymbolic: several libraries export the same names, and each means its own.
  target_link_options(${name} PRIVATE "LINKER:--version-script=${exports}" LINKER:-Bsymbolic)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${exports})
  pexin_deliver(${name})
endfunction()

function(pexin_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  _pexin_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE pexin_platform ${arg_DEPENDS})
  target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS)
  pexin_deliver(${name})
endfunction()

# The functions below do nothing without PEXIN_TESTS. NEEDS names targets that are started or loaded at run time.

# A program that tests start. It lies in tests/ of the build tree: see testing::TestProgram().
function(pexin_test_program name)
  if(NOT PEXIN_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS;NEEDS")
  _pexin_executable(${name} ${arg_SOURCES})
  _pexin_link(${name} ${arg_DEPENDS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  if(arg_NEEDS)
    add_dependencies(${name} ${arg_NEEDS})
  endif()
endfunction()

# A GoogleTest program. Its tests carry its name as their CTest label.
function(pexin_test name)
  if(NOT PEXIN_TESTS)
    return()
  endif()
  pexin_test_program(${name} ${ARGN})
  target_link_libraries(${name} PUBLIC pexin_test_main)
  # Optimising test bodies would take longer than running them.
  target_compile_options(${name} PRIVATE -O0)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${name} TIMEOUT 300)
endfunction()

# The fuzzer fuzz/<name>_fuzzer.cpp. Without PEXIN_FUZZ it is a test that replays fuzz/corpus/<name>/.
function(pexin_fuzzer name)
  if(NOT PEXIN_TESTS)
    return()
  endif()
  set(target ${name}_fuzzer)
  pexin_test_program(${target} ${ARGN})
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/${target}.cpp)
  target_link_libraries(${target} PUBLIC pexin_scratch)
  if(PEXIN_FUZZ)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${target} PUBLIC pexin_fuzz_replay)
    add_test(NAME Corpus.${name} COMMAND ${target} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(Corpus.${name} PROPERTIES LABELS ${target} TIMEOUT 300)
  endif()
  add_dependencies(fuzzers ${target})
endfunction()

# The benchmark benchmarks/<name>_bench.cpp. It is built only with the target "benchmarks" or by name.
function(pexin_benchmark name)
  if(NOT PEXIN_TESTS)
    return()
  endif()
  set(target ${name}_bench)
  pexin_test_program(${target} ${ARGN})
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/benchmarks/${target}.cpp)
  target_link_libraries(${target} PUBLIC pexin_ratio)
  set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  add_dependencies(benchmarks ${target})
endfunction()

add_custom_target(fuzzers)
add_custom_target(benchmarks)
