# The warning flags of every target the project builds: the library, the
# tool, the tests and the benchmarks. BREVANE_WERROR turns them into errors,
# for the one CI build that holds the tree to them.
option(BREVANE_WERROR "Treat compiler warnings as errors" OFF)

add_library(brevane_warnings INTERFACE)
target_compile_options(brevane_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion>
  $<$<AND:$<BOOL:${BREVANE_WERROR}>,$<CXX_COMPILER_ID:GNU,Clang>>:-Werror>)
