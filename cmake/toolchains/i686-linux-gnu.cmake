# SPDX-License-Identifier: MIT
# i686 with Debian's cross compiler, whose default is the x87 FPU; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PLOTFORM_CROSS_TRIPLE i686-linux-gnu)
set(PLOTFORM_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
