# SPDX-License-Identifier: MIT
# What CMake knows of no WASI of its own: a module is a .wasm file, linked
# statically, with no shared libraries.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
