# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test deps build build-asan build-tsan format format-check bench screenshots clean

# Builds only what the window needs; `make test` builds the rest.
play: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target flagshot flagshot_levels
	./build/default/bin/flagshot

test: deps build build-asan build-tsan format-check
	ctest --preset default
	ctest --preset asan
	ctest --preset tsan

deps:
	@scripts/install-deps.sh

build:
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

build-tsan:
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)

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
