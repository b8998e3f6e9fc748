# SPDX-License-Identifier: MIT
# 64-bit POWER, little-endian with Debian's cross compiler; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(PLOTFORM_CROSS_TRIPLE powerpc64le-linux-gnu)
set(PLOTFORM_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
