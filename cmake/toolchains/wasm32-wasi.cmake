# SPDX-License-Identifier: MIT
# WebAssembly with Debian's own toolchain: clang 14 for wasm32-wasi, wasi-libc,
# LLVM's libc++ for it and lld. No Emscripten: the page's script gives the
# module the few WASI calls it makes (web/wasi-shim.js).
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Platform/WASI.cmake beside this file.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
# clang 14 has no C++ exceptions for wasm32.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)
# A module, not a program: no main, its functions called by the page.
set(CMAKE_EXE_LINKER_FLAGS_INIT -mexec-model=reactor)
# wasm-ld takes no archive index made by the host's ar.
set(CMAKE_AR llvm-ar-14)
set(CMAKE_RANLIB llvm-ranlib-14)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
