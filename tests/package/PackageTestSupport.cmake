# Helpers of the package tests, which run as cmake -P scripts.
# The host build reads HOST_DIR GENERATOR MAKE_PROGRAM CXX CXX_FLAGS
# TOOLCHAIN PKG_CONFIG VERSION SANITIZER.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "failed (${status}): ${shown}")
  endif()
endfunction()

function(require_path path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

# Output of a command with no trailing line end, or a fatal error.
function(capture variable)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "failed (${status}): ${shown}")
  endif()
  set(${variable} "${out}" PARENT_SCOPE)
endfunction()

# Builds the host program against Brevane installed in prefix, through the
# CMake package (method cmake) or brevane.pc (method pkgconfig), in build,
# and runs it.
function(brevane_build_host method prefix libdir build)
  separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
  if(SANITIZER)
    list(APPEND cxx_flags "-fsanitize=${SANITIZER}")
  endif()
  set(toolchain "")
  if(TOOLCHAIN)
    set(toolchain "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
  endif()
  set(host "${build}/host")

  # Only Brevane is visible: a host must not need the -dev packages of
  # libraries that are private to the shared library.
  set(ENV{PKG_CONFIG_LIBDIR} "${libdir}/pkgconfig")
  unset(ENV{PKG_CONFIG_PATH})
  if(method STREQUAL "cmake")
    string(JOIN " " cmake_flags ${cxx_flags})
    run(${CMAKE_COMMAND} -S "${HOST_DIR}" -B "${build}" -G "${GENERATOR}" ${toolchain}
        -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF
        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
        "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${cmake_flags}"
        "-DCMAKE_PREFIX_PATH=${prefix}" "-DBREVANE_REQUIRED_VERSION=${VERSION}")
    run(${CMAKE_COMMAND} --build "${build}")
  elseif(method STREQUAL "pkgconfig")
    capture(modversion ${PKG_CONFIG} --modversion brevane)
    if(NOT modversion STREQUAL VERSION)
      message(FATAL_ERROR "pkg-config reports version '${modversion}'")
    endif()
    capture(cflags ${PKG_CONFIG} --cflags brevane)
    capture(libs ${PKG_CONFIG} --libs brevane)
    # Nothing but Brevane's own folders and library.
    if(NOT cflags MATCHES "^-I([^ ]+)$")
      message(FATAL_ERROR "pkg-config --cflags: '${cflags}'")
    endif()
    get_filename_component(include_dir "${CMAKE_MATCH_1}" REALPATH)
    if(NOT libs MATCHES "^-L([^ ]+) -lBrevane$")
      message(FATAL_ERROR "pkg-config --libs: '${libs}'")
    endif()
    get_filename_component(lib_dir "${CMAKE_MATCH_1}" REALPATH)
    get_filename_component(want_include_dir "${prefix}/include" REALPATH)
    get_filename_component(want_lib_dir "${libdir}" REALPATH)
    if(NOT include_dir STREQUAL want_include_dir OR NOT lib_dir STREQUAL want_lib_dir)
      message(FATAL_ERROR "pkg-config points to ${include_dir} and ${lib_dir}")
    endif()
    capture(flags ${PKG_CONFIG} --cflags --libs brevane)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    file(MAKE_DIRECTORY "${build}")
    run(${CXX} -std=c++17 ${cxx_flags} "${HOST_DIR}/host.cpp" -o "${host}" ${flags}
        "-Wl,-rpath,${libdir}")
  else()
    message(FATAL_ERROR "method must be cmake or pkgconfig, not '${method}'")
  endif()

  run("${host}")
endfunction()
