# Installs the build into a fresh prefix, then builds and runs a host program
# against it, through the CMake package (METHOD cmake) or brevane.pc
# (METHOD pkgconfig).
#
# In: METHOD BUILD_DIR HOST_DIR WORK_DIR GENERATOR CXX PKG_CONFIG LIBDIR
#     VERSION SANITIZER (empty or a -fsanitize list) TOOL (1 when built)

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

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
set(libdir "${prefix}/${LIBDIR}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

string(REGEX MATCH "^[0-9]+" major "${VERSION}")
require_path("${prefix}/include/brevane/QRGenerator.h")
require_path("${libdir}/libBrevane.so.${VERSION}")
capture(soname readelf -d "${libdir}/libBrevane.so.${VERSION}")
if(NOT soname MATCHES "SONAME[^\n]*\\[libBrevane\\.so\\.${major}\\]")
  message(FATAL_ERROR "libBrevane.so.${VERSION} lacks SONAME libBrevane.so.${major}")
endif()
require_path("${libdir}/libBrevane.so.${major}")
if(TOOL)
  capture(tool_version "${prefix}/bin/brevane" --version)
  if(NOT tool_version STREQUAL "brevane ${VERSION}")
    message(FATAL_ERROR "installed tool says '${tool_version}'")
  endif()
endif()

set(sanitize "")
if(SANITIZER)
  set(sanitize "-fsanitize=${SANITIZER}")
endif()
set(host "${WORK_DIR}/host-build/host")

if(METHOD STREQUAL "cmake")
  run(${CMAKE_COMMAND} -S "${HOST_DIR}" -B "${WORK_DIR}/host-build" -G "${GENERATOR}"
      "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${sanitize}"
      "-DCMAKE_PREFIX_PATH=${prefix}" "-DBREVANE_REQUIRED_VERSION=${VERSION}")
  run(${CMAKE_COMMAND} --build "${WORK_DIR}/host-build")
elseif(METHOD STREQUAL "pkgconfig")
  # Only Brevane's folder: pkg-config must not need the -dev packages of
  # libraries that are private to the shared library.
  set(ENV{PKG_CONFIG_LIBDIR} "${libdir}/pkgconfig")
  unset(ENV{PKG_CONFIG_PATH})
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
  if(NOT include_dir STREQUAL "${prefix}/include" OR NOT lib_dir STREQUAL libdir)
    message(FATAL_ERROR "pkg-config points to ${include_dir} and ${lib_dir}")
  endif()
  capture(flags ${PKG_CONFIG} --cflags --libs brevane)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  file(MAKE_DIRECTORY "${WORK_DIR}/host-build")
  run(${CXX} -std=c++17 ${sanitize} "${HOST_DIR}/host.cpp" -o "${host}" ${flags}
      "-Wl,-rpath,${libdir}")
else()
  message(FATAL_ERROR "METHOD must be cmake or pkgconfig, not '${METHOD}'")
endif()

run("${host}")
