# Installs the build into a fresh prefix, then builds and runs a host program
# against it, through the CMake package (METHOD cmake) or brevane.pc
# (METHOD pkgconfig).
#
# In: METHOD BUILD_DIR HOST_DIR WORK_DIR GENERATOR CXX PKG_CONFIG LIBDIR
#     VERSION SANITIZER (empty or a -fsanitize list) TOOL (1 when built)

include(${CMAKE_CURRENT_LIST_DIR}/PackageTestSupport.cmake)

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

brevane_build_host("${METHOD}" "${prefix}" "${libdir}" "${WORK_DIR}/host-build")
