# SPDX-License-Identifier: MIT
# Hardened code generation where the toolchain takes it: the stack protector,
# fortified libc calls and full RELRO. Each is tried at configure time, since
# not every linker knows them (a PE linker has no -z relro); PLOTFORM_HARDENED
# says whether all of them were taken, so that the check of the executables
# runs only then.
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

function(plotform_harden)
    # A function with a buffer, so that the protector and the fortified call
    # are really there and their run-time support must link.
    set(buffer_program [[
        #include <cstring>
        int main(int argc, char** argv) {
            char buffer[8];
            std::memcpy(buffer, argv[0], static_cast<std::size_t>(argc) % sizeof buffer);
            return buffer[0];
        }]])
    # On the link line too: where the protector's support is a library of its
    # own (mingw-w64's libssp), the compiler driver then adds it.
    set(CMAKE_REQUIRED_FLAGS -fstack-protector-strong)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fstack-protector-strong)
    check_cxx_source_compiles("${buffer_program}" PLOTFORM_TAKES_STACK_PROTECTOR)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    # The fortified calls need a C library that has them, linked as it is here.
    set(CMAKE_REQUIRED_FLAGS "-O2 -D_FORTIFY_SOURCE=2")
    check_cxx_source_compiles("${buffer_program}" PLOTFORM_TAKES_FORTIFY)
    unset(CMAKE_REQUIRED_FLAGS)
    check_linker_flag(CXX "LINKER:-z,relro,-z,now" PLOTFORM_TAKES_FULL_RELRO)

    if(PLOTFORM_TAKES_STACK_PROTECTOR)
        add_compile_options(-fstack-protector-strong)
        add_link_options(-fstack-protector-strong)
    endif()
    if(PLOTFORM_TAKES_FORTIFY)
        # Fortify needs optimisation and warns without it.
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    endif()
    if(PLOTFORM_TAKES_FULL_RELRO)
        add_link_options(LINKER:-z,relro,-z,now)
    endif()
    if(PLOTFORM_TAKES_STACK_PROTECTOR AND PLOTFORM_TAKES_FORTIFY AND PLOTFORM_TAKES_FULL_RELRO)
        set(PLOTFORM_HARDENED ON PARENT_SCOPE)
    else()
        set(refused "")
        foreach(kind STACK_PROTECTOR FORTIFY FULL_RELRO)
            if(NOT PLOTFORM_TAKES_${kind})
                list(APPEND refused ${kind})
            endif()
        endforeach()
        list(JOIN refused ", " refused)
        message(STATUS "Hardening: this toolchain refuses ${refused}; built without it")
        set(PLOTFORM_HARDENED OFF PARENT_SCOPE)
    endif()
endfunction()
