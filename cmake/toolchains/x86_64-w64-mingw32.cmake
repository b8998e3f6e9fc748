# SPDX-License-Identifier: MIT
# 64-bit Windows with mingw-w64 (SSE2 arithmetic, the system's C runtime); run under wine.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(PLOTFORM_CROSS_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
