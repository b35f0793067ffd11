# Generations on several threads rely on libqrencode guarding the first-use
# set-up of its Reed-Solomon tables, which it does only when built with
# thread support. Such a build calls pthread_mutex_lock; refuse one without.
# On Windows the DLL's import table names it.
function(brevane_check_qrencode_threads)
  if(DEFINED BREVANE_QRENCODE_THREADSAFE)
    return()
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_library(_qrencode_lib NAMES qrencode HINTS ${QRENCODE_LIBRARY_DIRS})
    find_program(_nm NAMES nm ${CMAKE_NM})
    set(_list_imports ${_nm} -D --undefined-only)
  elseif(WIN32)
    file(GLOB _qrencode_lib "${QRENCODE_PREFIX}/bin/libqrencode*.dll")
    set(_nm ${CMAKE_OBJDUMP})
    set(_list_imports ${CMAKE_OBJDUMP} -p)
  else()
    return()
  endif()
  if(NOT _qrencode_lib OR NOT _nm)
    message(WARNING "Could not check that libqrencode is thread-safe")
    return()
  endif()
  execute_process(COMMAND ${_list_imports} ${_qrencode_lib}
                  OUTPUT_VARIABLE _imports ERROR_QUIET)
  if(NOT _imports MATCHES "pthread_mutex_lock")
    message(FATAL_ERROR
      "${_qrencode_lib} is built without thread support, so generations on "
      "several threads could see half-built tables. Use a thread-enabled "
      "libqrencode, or set -DBREVANE_QRENCODE_THREADSAFE=ON to override.")
  endif()
  set(BREVANE_QRENCODE_THREADSAFE ON CACHE BOOL "libqrencode guards its tables")
endfunction()
