# The README's commands: `make run` opens the window, `make test` runs every test.
.PHONY: deps build run test bench clean

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	build/app/plotform

# Every test, then all of them again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build
	ctest --preset default
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

clean:
	rm -rf build build-*
