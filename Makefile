# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

# The fuzz targets' time each, and the soak's frames (make fuzz, make soak); make test runs
# both briefly.
FUZZ_SECONDS ?= 300
SOAK_FRAMES ?= 10000000

.PHONY: play test deps build build-asan build-tsan fuzz soak format format-check \
	bench screenshots clean

# Builds only what the window needs; `make test` builds the rest.
play: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target flagshot flagshot_levels
	./build/default/bin/flagshot

test: deps build build-asan build-tsan format-check
	ctest --preset default
	ctest --preset asan
	ctest --preset tsan
	scripts/fuzz.sh 12
	./build/asan/bin/flagshot-soak --frames 30000

deps:
	@scripts/install-deps.sh

build:
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

# clang, warnings as errors, with the address, undefined-behaviour and float-cast sanitizers in
# every file: the whole game, its tools and tests, the fuzz targets and the soak.
build-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

build-tsan:
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)

fuzz: deps build-asan
	scripts/fuzz.sh $(FUZZ_SECONDS)

soak: deps build-asan
	./build/asan/bin/flagshot-soak --frames $(SOAK_FRAMES) --keep-going

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

bench: deps build
	./build/default/bin/flagshot_bench

clean:
	rm -rf build

screenshots: deps build
	scripts/screenshots.sh
