# 32-bit Windows through mingw-w64. The -posix compilers: with the win32
# thread model GCC 12 has no std::mutex or std::thread.
#
# The dependencies come from scripts/windows-deps.sh: give its prefix as
# -DBREVANE_WINDOWS_DEPS=<prefix> (or in the environment).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(BREVANE_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${BREVANE_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BREVANE_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BREVANE_TRIPLE}-windres)

# try_compile reads this file again in a scratch folder, without the cache:
# the environment carries the prefix there.
if(BREVANE_WINDOWS_DEPS)
  set(ENV{BREVANE_WINDOWS_DEPS} "${BREVANE_WINDOWS_DEPS}")
elseif(DEFINED ENV{BREVANE_WINDOWS_DEPS})
  set(BREVANE_WINDOWS_DEPS "$ENV{BREVANE_WINDOWS_DEPS}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${BREVANE_TRIPLE} ${BREVANE_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config, reading only the prefix's .pc files; they hold
# absolute paths already, so no sysroot is added.
if(BREVANE_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} "${BREVANE_WINDOWS_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
