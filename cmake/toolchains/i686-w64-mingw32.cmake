# SPDX-License-Identifier: MIT
# 32-bit Windows with mingw-w64, whose default is the x87 FPU; run under wine.
set(CMAKE_SYSTEM_PROCESSOR X86)
set(PLOTFORM_CROSS_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
