# SPDX-License-Identifier: MIT
# The figure depends on every bit of its IEEE arithmetic. These flags let the
# compiler reorder it, assume there is no NaN or infinity, or link start-up
# code (crtfastmath.o) that switches on flush-to-zero for the whole process,
# so the numbers would change without a word. Refused wherever they are given.
set(PLOTFORM_INEXACT_MATH_FLAGS
    -ffast-math -Ofast -funsafe-math-optimizations -ffinite-math-only -mdaz-ftz)

function(plotform_refuse_inexact_math)
    set(variables "")
    foreach(kind CXX_FLAGS EXE_LINKER_FLAGS SHARED_LINKER_FLAGS MODULE_LINKER_FLAGS)
        list(APPEND variables CMAKE_${kind})
        foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL ${CMAKE_BUILD_TYPE})
            string(TOUPPER "${config}" config)
            list(APPEND variables CMAKE_${kind}_${config})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES variables)
    foreach(variable IN LISTS variables)
        separate_arguments(arguments UNIX_COMMAND "${${variable}}")
        foreach(flag IN LISTS PLOTFORM_INEXACT_MATH_FLAGS)
            if(flag IN_LIST arguments)
                message(FATAL_ERROR
                    "${variable} holds ${flag}. It lets the compiler or the start-up code change "
                    "floating-point results (reordered sums, no NaN or infinity, subnormals "
                    "flushed to zero), and every number of the figure depends on exact IEEE "
                    "arithmetic. Configure without it (check CXXFLAGS and LDFLAGS too).")
            endif()
        endforeach()
    endforeach()
endfunction()

plotform_refuse_inexact_math()
