# The README's commands: `make run` opens the window, `make test` runs every test.
.PHONY: deps build run test bench screenshot clean

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	build/app/plotform

# docs/screenshot.png, taken from the real window after one press in a private X session.
screenshot: build
	cmake --build --preset default --target screenshot

# Every test, then all of them again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build
	ctest --preset default
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# One press on each surface against the loops that bound it: medians and ratios.
bench: build
	tools/bench-table.sh build/bench/press_bench

clean:
	rm -rf build build-*
