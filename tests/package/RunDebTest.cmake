# Builds the Debian packages of this build with cpack, checks their contents
# and dependencies with dpkg-deb, unpacks them into a throwaway root and
# builds the host program there, through the CMake package and brevane.pc.
#
# In: BUILD_DIR HOST_DIR WORK_DIR GENERATOR CXX PKG_CONFIG CPACK DPKG_DEB
#     DPKG_QUERY LIBDIR VERSION SANITIZER TOOL (1 when built)

cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/PackageTestSupport.cmake)

string(REGEX MATCH "^[0-9]+" major "${VERSION}")
set(lib usr/${LIBDIR})
set(library libbrevane${major})

file(REMOVE_RECURSE "${WORK_DIR}")
run(${CPACK} -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/debs")

# Paths of the files and links in a package, without the leading "./".
function(package_files variable deb)
  capture(listing ${DPKG_DEB} --contents "${deb}")
  string(REPLACE "\n" ";" listing "${listing}")
  set(files "")
  foreach(line IN LISTS listing)
    if(line MATCHES "^[-l][^ ]* .* \\./([^ ]+)( -> .*)?$")
      list(APPEND files "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${variable} "${files}" PARENT_SCOPE)
endfunction()

function(require_files package files)
  foreach(file IN LISTS ARGN)
    if(NOT file IN_LIST files)
      message(FATAL_ERROR "${package} lacks ${file}; it has: ${files}")
    endif()
  endforeach()
endfunction()

function(forbid_files package files pattern)
  foreach(file IN LISTS files)
    if(file MATCHES "${pattern}")
      message(FATAL_ERROR "${package} must not carry ${file}")
    endif()
  endforeach()
endfunction()

# The package names that a Depends field lists, without versions.
function(dependency_names variable depends)
  string(REGEX REPLACE " *\\([^)]*\\)" "" depends "${depends}")
  string(REGEX REPLACE "[ ]*[,|][ ]*" ";" depends "${depends}")
  set(${variable} "${depends}" PARENT_SCOPE)
endfunction()

# Dependencies computed from the binaries must name packages that exist:
# those of the libraries this build was linked with, installed here.
function(require_installed package depends)
  dependency_names(names "${depends}")
  foreach(name IN LISTS names)
    if(name MATCHES "^libbrevane")
      continue()
    endif()
    execute_process(COMMAND ${DPKG_QUERY} -W -f=\${db:Status-Status}\\n "${name}"
                    OUTPUT_VARIABLE status ERROR_QUIET)
    if(NOT status MATCHES "(^|\n)installed\n")
      message(FATAL_ERROR "${package} depends on ${name}, which is not installed here")
    endif()
  endforeach()
endfunction()

set(packages ${library} libbrevane-dev)
if(TOOL)
  list(APPEND packages brevane-tools)
endif()
set(all_files "")
foreach(package IN LISTS packages)
  file(GLOB deb "${WORK_DIR}/debs/${package}_${VERSION}_*.deb")
  list(LENGTH deb count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages named ${package}")
  endif()
  set(deb_${package} "${deb}")
  capture(depends ${DPKG_DEB} --field "${deb}" Depends)
  set(depends_${package} "${depends}")
  require_installed(${package} "${depends}")
  if(depends MATCHES "-dev( |,|$)")
    message(FATAL_ERROR "${package} depends on a -dev package: ${depends}")
  endif()
  package_files(files "${deb}")
  set(files_${package} "${files}")
  require_files(${package} "${files}" usr/share/doc/${package}/copyright)
  list(APPEND all_files ${files})
endforeach()

# The run-time package: the library and its SONAME link, and what it needs.
require_files(${library} "${files_${library}}"
  ${lib}/libBrevane.so.${VERSION} ${lib}/libBrevane.so.${major})
forbid_files(${library} "${files_${library}}"
  "^usr/include/|\\.so$|\\.pc$|\\.cmake$|^usr/bin/|^usr/share/man/")
foreach(needed libpng libzbar libqrencode libstdc)
  if(NOT depends_${library} MATCHES "(^|, )${needed}")
    message(FATAL_ERROR "${library} does not depend on ${needed}: ${depends_${library}}")
  endif()
endforeach()

# The -dev package: everything a host build needs, and only this library.
require_files(libbrevane-dev "${files_libbrevane-dev}"
  usr/include/brevane/QRGenerator.h usr/include/brevane/QRReader.h
  ${lib}/libBrevane.so ${lib}/pkgconfig/brevane.pc
  ${lib}/cmake/Brevane/BrevaneConfig.cmake
  ${lib}/cmake/Brevane/BrevaneConfigVersion.cmake
  ${lib}/cmake/Brevane/BrevaneTargets.cmake)
forbid_files(libbrevane-dev "${files_libbrevane-dev}" "\\.so\\.|^usr/bin/|^usr/share/man/")
if(NOT depends_libbrevane-dev STREQUAL "${library} (= ${VERSION})")
  message(FATAL_ERROR "libbrevane-dev depends on '${depends_libbrevane-dev}'")
endif()

if(TOOL)
  # The man page, once there, goes with the tool: the other two may not
  # carry it, and the packages together must hold the whole install.
  require_files(brevane-tools "${files_brevane-tools}" usr/bin/brevane)
  forbid_files(brevane-tools "${files_brevane-tools}" "^usr/include/|^usr/lib")
  # dpkg-shlibdeps cannot see the library packaged beside the tool, so the
  # package says it apart; it must match what the tool was linked with.
  set(tool_dir "${WORK_DIR}/tool")
  run(${DPKG_DEB} --extract "${deb_brevane-tools}" "${tool_dir}")
  capture(dynamic readelf -d "${tool_dir}/usr/bin/brevane")
  set(needs_library OFF)
  if(dynamic MATCHES "NEEDED[^\n]*\\[libBrevane\\.so")
    set(needs_library ON)
  endif()
  set(depends_on_library OFF)
  if(depends_brevane-tools MATCHES "(^|, )${library} \\(= ${VERSION}\\)")
    set(depends_on_library ON)
  endif()
  if(NOT needs_library STREQUAL depends_on_library)
    message(FATAL_ERROR "the tool needs libBrevane: ${needs_library}, "
      "brevane-tools depends on ${library}: ${depends_on_library}")
  endif()
endif()

# Together the packages hold what an install holds, each file once.
set(unique_files ${all_files})
list(REMOVE_DUPLICATES unique_files)
if(NOT unique_files STREQUAL all_files)
  message(FATAL_ERROR "two packages carry the same file: ${all_files}")
endif()
list(FILTER all_files EXCLUDE REGEX "^usr/share/doc/[^/]+/copyright$")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${WORK_DIR}/install/usr")
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${WORK_DIR}/install"
  "${WORK_DIR}/install/*")
list(SORT installed)
list(SORT all_files)
if(NOT installed STREQUAL all_files)
  message(FATAL_ERROR "an install holds ${installed}\nthe packages hold ${all_files}")
endif()

# Unpacked into a throwaway root, as dpkg would install them.
set(root "${WORK_DIR}/root")
foreach(package IN LISTS packages)
  run(${DPKG_DEB} --extract "${deb_${package}}" "${root}")
endforeach()
if(TOOL)
  capture(tool_version "${root}/usr/bin/brevane" --version)
  if(NOT tool_version STREQUAL "brevane ${VERSION}")
    message(FATAL_ERROR "packaged tool says '${tool_version}'")
  endif()
endif()
brevane_build_host(cmake "${root}/usr" "${root}/${lib}" "${WORK_DIR}/host-cmake")
brevane_build_host(pkgconfig "${root}/usr" "${root}/${lib}" "${WORK_DIR}/host-pkgconfig")
