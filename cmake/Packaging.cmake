# cpack -G DEB: libbrevane0 (the shared library), libbrevane-dev (headers,
# CMake package, brevane.pc, the .so link) and brevane-tools (the tool and
# its man page), from the install components Runtime, Development and Tools.
set(CPACK_PACKAGE_NAME brevane)
set(CPACK_PACKAGE_VENDOR "the Brevane developers")
set(CPACK_PACKAGE_CONTACT "the Brevane developers")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# On Windows a folder to unpack anywhere (cpack -G ZIP): bin/, include/ and
# lib/ at its top.
if(WIN32)
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
set(CPACK_COMPONENTS_ALL Runtime Development)
if(TARGET brevane)
  list(APPEND CPACK_COMPONENTS_ALL Tools)
endif()

set(CPACK_DEB_COMPONENT_INSTALL ON)
# A build for another architecture (an i386 toolchain, say) makes packages of
# that architecture, not of the machine that builds them.
find_program(BREVANE_DPKG_ARCHITECTURE dpkg-architecture)
if(BREVANE_DPKG_ARCHITECTURE AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(
    COMMAND ${BREVANE_DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE brevane_deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE brevane_deb_arch_status ERROR_QUIET)
  if(brevane_deb_arch_status EQUAL 0 AND brevane_deb_arch)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${brevane_deb_arch})
  endif()
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libbrevane${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libbrevane-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME brevane-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION graphics)
# Each description's first line is its package's own synopsis, which a
# common summary would push down.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "QR code images: shared library\n Makes and reads QR code images, and reads and writes PNG images.")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "QR code images: development files\n Headers, CMake package and pkg-config file of the Brevane library.")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION
  "QR code images: command-line tool\n The brevane tool encodes texts to QR code PNG images and decodes them.")

# Dependencies on other packages come from the binaries (dpkg-shlibdeps);
# the ones between these packages from the components, as "(= version)".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
get_target_property(brevane_library_dir Brevane BINARY_DIR)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${brevane_library_dir}")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
# libBrevane is in no installed package while it is packaged, so
# dpkg-shlibdeps cannot name libbrevane0 for a tool linked to it.
if(TARGET brevane)
  get_target_property(brevane_tool_libraries brevane LINK_LIBRARIES)
  if(Brevane IN_LIST brevane_tool_libraries OR Brevane::Brevane IN_LIST brevane_tool_libraries)
    set(CPACK_COMPONENT_TOOLS_DEPENDS Runtime)
  endif()
endif()

# Each package carries the licence where Debian looks for it.
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
    RENAME copyright
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
