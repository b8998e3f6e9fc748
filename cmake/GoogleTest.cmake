# SPDX-License-Identifier: MIT
# GoogleTest: the installed package, or built here from a source tree such as
# Debian's /usr/src/googletest, for a target that has none installed (a cross
# build). Included before the project's own warnings, which GoogleTest's code
# is not written for.
set(PLOTFORM_GTEST_SOURCE "" CACHE PATH "GoogleTest source tree to build instead of the installed package")

if(PLOTFORM_GTEST_SOURCE)
    set(INSTALL_GTEST OFF CACHE BOOL "GoogleTest is built for the tests only")
    set(BUILD_GMOCK OFF CACHE BOOL "No test uses GoogleMock")
    add_subdirectory(${PLOTFORM_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest
        EXCLUDE_FROM_ALL SYSTEM)
    # GoogleTest's own code is not under test, and unoptimised it builds in a
    # third of the time, for every cross target.
    foreach(library gtest gtest_main)
        target_compile_options(${library} PRIVATE -O0)
    endforeach()
    # The names the installed package gives; newer sources define them themselves.
    foreach(library gtest gtest_main)
        if(NOT TARGET GTest::${library})
            add_library(GTest::${library} ALIAS ${library})
        endif()
    endforeach()
else()
    find_package(GTest REQUIRED)
endif()
