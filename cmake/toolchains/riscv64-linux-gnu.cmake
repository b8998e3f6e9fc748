# SPDX-License-Identifier: MIT
# riscv64 (RV64GC, little-endian) with Debian's cross compiler; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(PLOTFORM_CROSS_TRIPLE riscv64-linux-gnu)
set(PLOTFORM_CROSS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
