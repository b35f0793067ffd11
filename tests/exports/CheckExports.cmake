# Compares the exported symbols of LIBRARY, demangled, with EXPECTED: the
# defined dynamic symbols (NM given), or a DLL's export table (OBJDUMP and
# CXXFILT given: the host's c++filt, as the mingw one strips a leading
# underscore and demangles nothing).

function(read_elf_symbols variable)
  execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
                  OUTPUT_VARIABLE table RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
  endif()
  string(REPLACE "\n" ";" lines "${table}")
  set(names "")
  foreach(line IN LISTS lines)
    # "<address> <type> <name>"; the name may hold spaces.
    if(line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) (.*)$")
      if(NOT CMAKE_MATCH_1 STREQUAL "A")  # the version-script anchors, not code
        list(APPEND names "${CMAKE_MATCH_2}")
      endif()
    endif()
  endforeach()
  set(${variable} "${names}" PARENT_SCOPE)
endfunction()

function(read_dll_exports variable)
  execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY}
                  OUTPUT_VARIABLE table RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${LIBRARY}")
  endif()
  # The names follow "[Ordinal/Name Pointer] Table" as "\t[  n] name" lines.
  string(REGEX REPLACE ".*\\[Ordinal/Name Pointer\\] Table\n" "" table "${table}")
  string(REPLACE "\n" ";" lines "${table}")
  set(mangled "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^\t\\[ *[0-9]+\\] (.+)$")
      break()
    endif()
    string(APPEND mangled "${CMAKE_MATCH_1}\n")
  endforeach()
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/exports-mangled.txt" "${mangled}")
  execute_process(COMMAND ${CXXFILT} INPUT_FILE "${CMAKE_CURRENT_BINARY_DIR}/exports-mangled.txt"
                  OUTPUT_VARIABLE demangled RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "c++filt failed")
  endif()
  string(STRIP "${demangled}" demangled)
  string(REPLACE "\n" ";" names "${demangled}")
  set(${variable} "${names}" PARENT_SCOPE)
endfunction()

if(OBJDUMP)
  read_dll_exports(actual)
else()
  read_elf_symbols(actual)
endif()
list(REMOVE_DUPLICATES actual)  # complete and base constructors demangle alike
list(SORT actual)

file(STRINGS ${EXPECTED} expected REGEX "^[^#]")
list(SORT expected)

set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
set(extra ${actual})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  string(REPLACE ";" "\n  " missing "${missing}")
  string(REPLACE ";" "\n  " extra "${extra}")
  message(FATAL_ERROR "Exports differ.\nMissing:\n  ${missing}\nNot expected:\n  ${extra}")
endif()
list(LENGTH actual count)
message(STATUS "${count} exported members, as expected")
