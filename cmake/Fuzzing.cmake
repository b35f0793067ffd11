# libFuzzer programs of the targets in tests/fuzz. The coverage feedback
# must reach the library itself, so the flag applies to every target; the
# fuzz scripts add the address and undefined-behaviour sanitizers.
option(BREVANE_BUILD_FUZZERS "Build the libFuzzer programs (clang only)" OFF)

if(BREVANE_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BREVANE_BUILD_FUZZERS needs clang: libFuzzer comes with it")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
