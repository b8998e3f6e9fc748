# SPDX-License-Identifier: MIT
# Windows with Debian's mingw-w64 cross toolchain for PLOTFORM_CROSS_TRIPLE;
# the tests run under wine. The per-architecture files set the triple.
set(CMAKE_SYSTEM_NAME Windows)
# The POSIX-threads build of the compilers: GoogleTest needs std::mutex.
set(CMAKE_C_COMPILER ${PLOTFORM_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLOTFORM_CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PLOTFORM_CROSS_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PLOTFORM_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static programs carry their C++ runtime, so wine needs no DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
