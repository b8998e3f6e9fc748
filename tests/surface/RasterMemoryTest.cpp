// SPDX-License-Identifier: MIT
// The raster surface where memory is refused for real: in a child process
// whose address space is capped a little above what it has mapped, a new
// backing image and the mask of a new text cannot be had. Each fails as an
// operation that could not get memory, nothing is drawn or moved, and what
// was had before goes on working.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include <QColor>
#include <QFont>

#include "support/Sanitizers.h"
#include "raster/RasterSurface.h"

namespace {

// Room for the small allocations of the calls, not for an image or a mask.
constexpr rlim_t kHeadroom = rlim_t{4} << 20;

// The bytes of address space the process has mapped.
rlim_t mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Pixels that are not paper; counted in place, as a copy could not be had under the cap.
long long inked(const QImage& image) {
    long long n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != QColor(Qt::white).rgb();
    }
    return n;
}

RasterSurface surfaceAt(double ratio) {
    return {QSize(369, 369), ratio, Qt::white, Qt::black, QFont()};
}

// In the child: says what went wrong, if anything, and ends with 0 or 1.
[[noreturn]] void refusedMemoryInTheChild() {
    bool ok = true;
    auto expect = [&ok](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "not so: %s\n", what);
            ok = false;
        }
    };
    // 2,952 device pixels a side: 35 MB, had before the cap.
    RasterSurface had = surfaceAt(8.0);
    expect(had.hasImage(), "the surface made before the cap has its image");
    const PrintItem known[] = {std::string_view("x =")};
    expect(had.PSet(10, 10) == Status::Ok && had.Print(known) == Status::Ok, "a first Print");
    const QPointF position = had.currentPosition();

    const rlimit cap{mappedBytes() + kHeadroom, RLIM_INFINITY};
    expect(setrlimit(RLIMIT_AS, &cap) == 0, "the address space is capped");

    // 1,476 pixels a side at ratio 4: 8.7 MB, more than the headroom.
    RasterSurface refused = surfaceAt(4.0);
    expect(!refused.hasImage(), "a surface made under the cap has no image");
    expect(refused.Scale(-3, 3, 3, -3) == Status::NoMemory, "its Scale fails for want of memory");

    // At ratio 8 this text's mask takes some 12 MB.
    const std::string wide(300, 'W');
    const PrintItem items[] = {std::string_view(wide)};
    const long long before = inked(had.image());
    expect(had.Print(items) == Status::NoMemory, "a new text's Print fails for want of memory");
    expect(had.currentPosition() == position, "the failed Print moved nothing");
    expect(inked(had.image()) == before, "the failed Print drew nothing");
    expect(had.Print(known) == Status::Ok, "a text already rendered still prints");

    const rlimit lifted{RLIM_INFINITY, RLIM_INFINITY};
    expect(setrlimit(RLIMIT_AS, &lifted) == 0, "the cap is lifted");
    expect(had.Print(items) == Status::Ok, "with memory back the same text prints");
    // At once: the application and these surfaces are not to be torn down in the child.
    std::_Exit(ok ? EXIT_SUCCESS : EXIT_FAILURE);
}

TEST(RasterSurfaceUnderAMemoryCap, RefusedMemoryFailsTheOperationAndNothingElse) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory; an address-space cap "
                        "stops it, not the surface";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(refusedMemoryInTheChild(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace
