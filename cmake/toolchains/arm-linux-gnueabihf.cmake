# SPDX-License-Identifier: MIT
# 32-bit ARM, hard-float (VFP), with Debian's cross compiler; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv7)
set(PLOTFORM_CROSS_TRIPLE arm-linux-gnueabihf)
set(PLOTFORM_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
