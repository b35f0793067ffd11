# A Windows program finds its DLLs in its own folder: every program and DLL
# of the build goes to bin/, with the dependencies' DLLs and the compiler's
# runtime copied beside them, and installed beside them too.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The DLLs in the bin/ folders of the pkg-config prefixes of the libraries,
# and the C++, gcc and thread runtimes the compiler links to.
function(brevane_runtime_dlls variable)
  set(dlls "")
  foreach(module PNG ZBAR QRENCODE)
    file(GLOB found "${${module}_PREFIX}/bin/*.dll")
    list(APPEND dlls ${found})
  endforeach()
  foreach(name libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
      get_filename_component(path "${path}" REALPATH)
      list(APPEND dlls "${path}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dlls)
  set(${variable} ${dlls} PARENT_SCOPE)
endfunction()

brevane_runtime_dlls(BREVANE_RUNTIME_DLLS)
file(COPY ${BREVANE_RUNTIME_DLLS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
install(FILES ${BREVANE_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)

# Cross-built, the tests run under wine, in a 32-bit prefix of the build's
# own so that no other wine setting leaks in.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(BREVANE_WINE NAMES wine)
  if(BREVANE_WINE)
    set(BREVANE_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                   GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
  endif()
endif()
