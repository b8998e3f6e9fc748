# SPDX-License-Identifier: MIT
# AArch64 (little-endian) with Debian's cross compiler; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PLOTFORM_CROSS_TRIPLE aarch64-linux-gnu)
set(PLOTFORM_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
