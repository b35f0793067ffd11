# The Windows package folder as a mingw user gets it, unpacked from
# cpack's ZIP (METHOD cmake) or installed to a prefix (METHOD pkgconfig): it
# must hold the headers, the DLLs with the tool, the import library, the
# CMake package and brevane.pc; a host program built against it through the
# CMake package or brevane.pc runs under wine with only the folder's bin/ on
# its DLL path.
#
# In: METHOD BUILD_DIR HOST_DIR WORK_DIR GENERATOR TOOLCHAIN CXX PKG_CONFIG
#     CPACK EMULATOR VERSION

include(${CMAKE_CURRENT_LIST_DIR}/PackageTestSupport.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(METHOD STREQUAL "cmake")
  run(${CPACK} -G ZIP -B "${WORK_DIR}/cpack" --config "${BUILD_DIR}/CPackConfig.cmake")
  file(GLOB zip "${WORK_DIR}/cpack/*.zip")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${zip}" WORKING_DIRECTORY "${WORK_DIR}"
                  RESULT_VARIABLE status)
  get_filename_component(folder "${zip}" NAME_WLE)
  set(prefix "${WORK_DIR}/${folder}")
  if(NOT status EQUAL 0 OR NOT IS_DIRECTORY "${prefix}")
    message(FATAL_ERROR "cannot unpack '${zip}' into ${prefix}")
  endif()
else()
  set(prefix "${WORK_DIR}/prefix")
  run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
endif()

string(REGEX MATCH "^[0-9]+" major "${VERSION}")
foreach(path
    include/brevane/QRGenerator.h include/brevane/QRReader.h
    bin/libBrevane-${major}.dll bin/brevane.exe
    bin/libstdc++-6.dll bin/libgcc_s_dw2-1.dll bin/libwinpthread-1.dll
    lib/libBrevane.dll.a lib/cmake/Brevane/BrevaneConfig.cmake lib/pkgconfig/brevane.pc)
  require_path("${prefix}/${path}")
endforeach()

# Wine reads Windows paths; its drive Z: is the root of the file system.
string(REPLACE "/" "\\" bin_on_z "Z:${prefix}/bin")
set(ENV{WINEPATH} "${bin_on_z}")

capture(tool_version ${EMULATOR} "${prefix}/bin/brevane.exe" --version)
if(NOT tool_version STREQUAL "brevane ${VERSION}")
  message(FATAL_ERROR "installed tool says '${tool_version}'")
endif()

set(build "${WORK_DIR}/host-build")
if(METHOD STREQUAL "cmake")
  # Brevane_DIR, not a prefix path: the toolchain roots every search in the
  # mingw folders.
  run(${CMAKE_COMMAND} -S "${HOST_DIR}" -B "${build}" -G "${GENERATOR}"
      "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}" "-DBrevane_DIR=${prefix}/lib/cmake/Brevane"
      "-DBREVANE_REQUIRED_VERSION=${VERSION}")
  run(${CMAKE_COMMAND} --build "${build}")
elseif(METHOD STREQUAL "pkgconfig")
  set(ENV{PKG_CONFIG_LIBDIR} "${prefix}/lib/pkgconfig")
  unset(ENV{PKG_CONFIG_PATH})
  capture(flags ${PKG_CONFIG} --cflags --libs brevane)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  file(MAKE_DIRECTORY "${build}")
  run(${CXX} -std=c++17 "${HOST_DIR}/host.cpp" -o "${build}/host.exe" ${flags})
else()
  message(FATAL_ERROR "METHOD must be cmake or pkgconfig, not '${METHOD}'")
endif()

capture(said ${EMULATOR} "${build}/host.exe" "${WORK_DIR}/host.png")
if(NOT said STREQUAL "host ok")
  message(FATAL_ERROR "host program says '${said}'")
endif()
