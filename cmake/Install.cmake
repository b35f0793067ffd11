# cmake --install <build> --prefix P: headers, the library with its SONAME
# links, the tool and its man page, a CMake package (Brevane::Brevane) and
# brevane.pc. The components Runtime, Development and Tools are the Debian
# packages of Packaging.cmake.
include(CMakePackageConfigHelpers)

set(BREVANE_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Brevane")
set(BREVANE_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

install(TARGETS Brevane EXPORT BrevaneTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    COMPONENT Runtime NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/brevane
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT Development
  FILES_MATCHING PATTERN "*.h")

if(TARGET brevane)
  install(TARGETS brevane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)
  if(EXISTS ${PROJECT_SOURCE_DIR}/tools/brevane.1)
    install(FILES ${PROJECT_SOURCE_DIR}/tools/brevane.1
      DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Tools)
  endif()
endif()

# libpng, zbar and libqrencode are linked privately into the shared library:
# a host links only Brevane, so the package needs no find_dependency.
install(EXPORT BrevaneTargets
  NAMESPACE Brevane::
  FILE BrevaneTargets.cmake
  DESTINATION ${BREVANE_CMAKE_DIR}
  COMPONENT Development)
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/BrevaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/BrevaneConfig.cmake
  INSTALL_DESTINATION ${BREVANE_CMAKE_DIR})
# The SONAME changes with the major version; so does compatibility.
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/BrevaneConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/BrevaneConfig.cmake
  ${PROJECT_BINARY_DIR}/BrevaneConfigVersion.cmake
  DESTINATION ${BREVANE_CMAKE_DIR}
  COMPONENT Development)

# The prefix is given only at install time, so brevane.pc finds it from its
# own place; an absolute libdir or includedir is written as it is.
function(brevane_pc_dir variable dir)
  if(IS_ABSOLUTE "${dir}")
    set(${variable} "${dir}" PARENT_SCOPE)
  else()
    set(${variable} "\${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()
file(RELATIVE_PATH BREVANE_PC_TO_PREFIX
  "/prefix/${BREVANE_PKGCONFIG_DIR}" "/prefix")
string(REGEX REPLACE "/$" "" BREVANE_PC_TO_PREFIX "${BREVANE_PC_TO_PREFIX}")
brevane_pc_dir(BREVANE_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
brevane_pc_dir(BREVANE_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/brevane.pc.in ${PROJECT_BINARY_DIR}/brevane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/brevane.pc
  DESTINATION ${BREVANE_PKGCONFIG_DIR}
  COMPONENT Development)

include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
