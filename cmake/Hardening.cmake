# SPDX-License-Identifier: MIT
# Hardened code generation where the toolchain takes it: the stack protector,
# fortified libc calls and full RELRO. Each is tried at configure time, since
# not every linker knows them (a PE linker has no -z relro); PLOTFORM_HARDENED
# says whether all of them were taken, so that the check of the executables
# runs only then.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

function(plotform_harden)
    check_cxx_compiler_flag(-fstack-protector-strong PLOTFORM_TAKES_STACK_PROTECTOR)
    # The fortified calls need a C library that has them, linked as it is here.
    set(CMAKE_REQUIRED_FLAGS "-O2 -D_FORTIFY_SOURCE=2")
    check_cxx_source_compiles([[
        #include <cstring>
        int main(int argc, char** argv) {
            char buffer[8];
            std::memcpy(buffer, argv[0], static_cast<std::size_t>(argc) % sizeof buffer);
            return buffer[0];
        }]] PLOTFORM_TAKES_FORTIFY)
    unset(CMAKE_REQUIRED_FLAGS)
    check_linker_flag(CXX "LINKER:-z,relro,-z,now" PLOTFORM_TAKES_FULL_RELRO)

    if(PLOTFORM_TAKES_STACK_PROTECTOR)
        add_compile_options(-fstack-protector-strong)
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
        message(STATUS "Hardening: only what this toolchain takes "
                       "(stack protector ${PLOTFORM_TAKES_STACK_PROTECTOR}, "
                       "fortify ${PLOTFORM_TAKES_FORTIFY}, full RELRO ${PLOTFORM_TAKES_FULL_RELRO})")
        set(PLOTFORM_HARDENED OFF PARENT_SCOPE)
    endif()
endfunction()
