# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

# The fuzz targets' time each, and the soak's frames (make fuzz, make soak); make test runs
# both briefly.
FUZZ_SECONDS ?= 300
SOAK_FRAMES ?= 10000000

.PHONY: play test deps build build-asan build-tsan build-plain fuzz soak format format-check \
	bench screenshots levels clean
.PHONY: deps-web deps-package web serve-web web-node package bench-web web-screenshots
PORT ?= 8080

# Builds only what the window needs; `make test` builds the rest.
play: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target flagshot flagshot_levels
	./build/default/bin/flagshot

# The page and the package are built first: the browser test and the package test use them.
test: deps deps-web deps-package build build-asan build-tsan build-plain web web-node package \
	format-check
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

# A packager's plain build, as the README shows it: gcc, Release, CMake's own generator, no
# preset, so warnings stay warnings. The game alone, to keep the time.
build-plain:
	cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DFLAGSHOT_BENCHMARKS=OFF >/dev/null
	cmake --build build/plain -j $(JOBS) --target flagshot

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

# docs/levels.md and docs/difficulty.svg: every level measured, each share of luck to within
# half a point (longer than the fairness test, which stops once a share is clearly settled).
levels: deps build
	scripts/levels-report.py --threads $(JOBS)

# The game as a web page in build/web/site, with SDL2 built from Debian's source package.
deps-web:
	@scripts/install-deps.sh web

web: deps-web
	@JOBS=$(JOBS) scripts/web-sdl2.sh build/web-sdl2
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

serve-web: web
	node web/serve.js build/web/site $(PORT)

# playwright-core for the browser test, as its lock file pins it.
web-node: build/web-node/node_modules/playwright-core/package.json

build/web-node/node_modules/playwright-core/package.json: tests/web/package.json tests/web/package-lock.json
	@scripts/install-deps.sh web
	mkdir -p build/web-node
	cp tests/web/package.json tests/web/package-lock.json build/web-node/
	cd build/web-node && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
	touch $@

# The Debian package in build/default/packages.
deps-package:
	@scripts/install-deps.sh package

# lintian holds it to Debian's policy: an error fails the step.
package: deps deps-package build
	cd build/default && cpack
	lintian --fail-on error build/default/packages/flagshot_*.deb

bench-web: web web-node build
	bench/web_bare.sh build/bench-web-bare
	BARE_SITE=build/bench-web-bare \
	  FLAGSHOT_SIM=build/default/bin/flagshot-sim FLAGSHOT_SIM_WEB=build/web/node/flagshot-sim.js \
	  NODE_PATH=build/web-node/node_modules node bench/web_page.js build/web/site

# The README's pictures of the page on a phone: docs/web-*.png.
web-screenshots: web web-node build
	FLAGSHOT_SITE=build/web/site FLAGSHOT_SOLVE=build/default/bin/flagshot-solve \
	  FLAGSHOT_WEB_SHOTS=docs NODE_PATH=build/web-node/node_modules node --test tests/web/page.test.js
