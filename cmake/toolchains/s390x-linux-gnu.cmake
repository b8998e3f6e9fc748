# SPDX-License-Identifier: MIT
# s390x (big-endian) with Debian's cross compiler; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(PLOTFORM_CROSS_TRIPLE s390x-linux-gnu)
set(PLOTFORM_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
