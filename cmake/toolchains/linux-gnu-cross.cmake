# SPDX-License-Identifier: MIT
# A Linux target with Debian's cross toolchain for PLOTFORM_CROSS_TRIPLE; the
# tests run under PLOTFORM_CROSS_QEMU. The per-architecture files set both.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${PLOTFORM_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${PLOTFORM_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${PLOTFORM_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static programs need no target libraries at run time, so qemu needs no sysroot.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PLOTFORM_CROSS_QEMU})
