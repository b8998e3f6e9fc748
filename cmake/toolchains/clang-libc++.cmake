# SPDX-License-Identifier: MIT
# This machine with Clang and LLVM's C++ library, libc++, in place of GCC and
# libstdc++: the second compiler and the second standard library.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
