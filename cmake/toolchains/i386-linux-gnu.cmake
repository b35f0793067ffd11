# 32-bit x86 Linux on an x86_64 Debian machine: the native compilers with
# -m32 (g++-multilib) and Debian's i386 packages (scripts/setup.sh i386).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -m32)
endforeach()

# Libraries and packages from the i386 folders only; programs are the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

# The host's pkg-config on the i386 .pc files. Debian's libzbar-dev cannot
# be installed for i386 beside the amd64 one; its header does not depend on
# the architecture, so the zbar.pc beside this file joins the installed
# zbar.h to the i386 libzbar.so.0.
set(ENV{PKG_CONFIG_LIBDIR}
    "${CMAKE_CURRENT_LIST_DIR}/i386-linux-gnu:/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
