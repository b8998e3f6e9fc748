# The README's commands: `make run` opens the window, `make test` runs every test.
# `make build` only configures and builds; the others install what is missing first.
.PHONY: deps deps-run deps-package deps-web build run test package web bench screenshot clean
JOBS ?= $(shell nproc)
# deps, then build, then the command itself: one at a time, in the order written.
.NOTPARALLEL:

# What the program needs to build and run, and no more.
deps-run:
	@tools/install-deps.sh run

# That and what making the .deb needs.
deps-package:
	@tools/install-deps.sh package

# That and what the web page needs: the wasm toolchain.
deps-web:
	@tools/install-deps.sh web

# That and what the tests, the benchmarks and the package checks need.
deps:
	@tools/install-deps.sh test

build:
	cmake --preset default
	cmake --build --preset default

# The program alone, in build-run/: no test, benchmark or analyzer is configured or built.
run: deps-run
	cmake --preset run
	cmake --build --preset run
	build-run/app/plotform

# docs/screenshot.png, taken from the real window after one press in a private X session.
screenshot: deps build
	cmake --build --preset default --target screenshot

# Every test, then all of them again under AddressSanitizer and UndefinedBehaviorSanitizer.
# Tests run side by side, one per core: each starts its own servers.
test: deps build
	ctest --preset default --parallel $(JOBS)
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan --parallel $(JOBS)

# build-package/plotform_VERSION_ARCH.deb, from what `cmake --install` lays
# out of the product built alone: no test, benchmark or analyzer.
package: deps-package
	cmake --preset package
	cmake --build --preset package
	cpack --preset package

# The web page in build-web/web/site/: its text masks rendered by Qt in
# build-run/, then the module built to WebAssembly beside the page's files.
WEB_SITE := build-web/web/site
web: deps-web
	cmake --preset run
	cmake --build --preset run --target web-masks
	cmake --preset web
	cmake --build --preset web
	@echo "The page is in $(WEB_SITE)/; serve it with:"
	@echo "  python3 -m http.server -d $(WEB_SITE)"

# One press on each surface against the loops that bound it, then start-up
# and the first press of the real program against a bare window, then the web
# module's press in Chromium against the same press natively: medians and ratios.
bench: deps build
	tools/bench-table.sh build/bench/press_bench
	tools/startup-bench.sh build
	tools/web-bench.sh build

clean:
	rm -rf build build-*
