# make run:  installs what building and running need, builds the interpreter
#            alone and runs an example program (EXAMPLE=FILE for another).
# make test: installs what is missing, builds, and runs every stage: the
#            tests in the release build, the same tests in a build with
#            AddressSanitizer and UBSan, a short fuzzing smoke run, the
#            Windows program's tests under Wine, and the web build's tests in
#            Node.js and in Chromium, Firefox and WebKit. Every stage runs even
#            when an earlier one fails; the result comes last.
# make windows: installs what is missing (the mingw-w64 cross compiler, and
#            Wine and the tools of its tests) and builds build-windows/atbasic.exe,
#            one self-contained 64-bit Windows program; its tests run under
#            Wine in make test (test-windows).
# make web:  installs what is missing (emscripten, the browsers, the page's
#            npm packages) and builds the static site into build-web/site/ and
#            the command-line form build-web/atbasic-node.js; its tests run in
#            Node.js and in Chromium, Firefox and WebKit in make test (test-web).
# make serve: builds the site and serves it on http://127.0.0.1:PORT/ (8080)
#            with the headers that make it cross-origin isolated.
# make publish PROGRAM=FILE [OUT=FILE.html] [KEYS=ArrowLeft,ArrowRight,Space]: builds the web
#            build (make web) and publishes the program, with the sounds and movies
#            beside it, as one HTML file that plays it (by default FILE's name with
#            .html, in the current folder): node build-web/site/publish.mjs.
# make bench: installs the peers, builds, times atbasic against them and counts its
#            instructions per statement with callgrind, then times the web
#            build's command-line form and the page in each browser engine
#            against the native build (never part of test).
# make fuzz: fuzzes each libFuzzer target for FUZZ_SECONDS on one core.
# make pictures: builds atbasic and the page and makes the README's pictures
#            again (docs/pictures/): the example game in a terminal, and the
#            page with its editor and debugger.
# make install: builds the interpreter and its manual page (in BUILD_DIR, a
#            release build unless BUILD_DIR is configured already) and
#            installs them under PREFIX, below DESTDIR if given
#            (INSTALL_STRIP=--strip strips the binary);
#            make uninstall removes what it installed.
# make deb:  builds the Debian package into DIST from the same install step,
#            in a release build of its own (DEB_BUILD_DIR) with PREFIX /usr.
# make dist: builds every release file into DIST: the Debian package, the
#            Windows zip and installer (MSI) of build-windows/atbasic.exe, and
#            the source archive of the committed tree.
JOBS ?= 2
PORT ?= 8080
EXAMPLE ?= examples/chase.bas
TEST_GROUPS = run tests desktop fuzz install windows dist web
TEST_STAGES = test-release test-sanitize test-fuzz-smoke test-windows test-web
FUZZ_SECONDS ?= 600
PREFIX ?= /usr/local
DESTDIR ?=
BUILD_DIR ?= build
DEB_BUILD_DIR ?= build-deb
DIST ?= dist
INSTALL_STRIP ?=

.PHONY: run test deps-run deps-test deps-windows deps-web build build-san build-fuzz fuzz fuzz-smoke \
        windows web serve publish $(TEST_STAGES) bench pictures clean install uninstall deb dist

deps-run:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh $(TEST_GROUPS)

deps-windows:
	@scripts/install-deps.sh windows

deps-web:
	@scripts/install-deps.sh web

run: deps-run
	@cmake -S . --preset release -B build >/dev/null
	@cmake --build build -j$(JOBS) --target atbasic
	./build/atbasic $(EXAMPLE)

build: deps-test
	@cmake -S . --preset release -B build -DATBASIC_TESTS=ON >/dev/null
	@cmake --build build -j$(JOBS)

build-san: deps-test
	@cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DATBASIC_SANITIZE=ON -DATBASIC_TESTS=ON >/dev/null
	@cmake --build build-san -j$(JOBS)

build-fuzz: deps-test
	@cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DATBASIC_FUZZ=ON -DATBASIC_TESTS=OFF >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target fuzz_load fuzz_run

windows: deps-windows
	@cmake -S . --preset windows -B build-windows >/dev/null
	@cmake --build build-windows -j$(JOBS) --target atbasic

web: deps-web
	@scripts/make-web.sh

# The site on http://127.0.0.1:PORT/, cross-origin isolated from the first visit.
serve: web
	node web/serve.mjs build-web/site $(PORT)

publish: web
	@[ -n "$(PROGRAM)" ] || { echo "make publish: name the program: make publish PROGRAM=FILE"; exit 2; }
	node build-web/site/publish.mjs "$(PROGRAM)" $(if $(OUT),-o "$(OUT)") $(if $(KEYS),--keys "$(KEYS)")

test: deps-test
	@failed=""; \
	for stage in $(TEST_STAGES); do \
	  $(MAKE) --no-print-directory $$stage || failed="$$failed $$stage"; \
	done; \
	if [ -n "$$failed" ]; then echo "make test: FAILED:$$failed"; exit 1; fi; \
	echo "make test: every stage passed ($(TEST_STAGES))"

test-release: build
	cd build && ctest --output-on-failure -j$(JOBS)

test-sanitize: build-san
	cd build-san && ctest --output-on-failure -j$(JOBS)

# Its install group builds the zip and the MSI (make dist's tools).
test-windows: windows
	@scripts/install-deps.sh dist
	python3 tests/windows/run.py build-windows/atbasic.exe

# The command line under Node.js: the golden programs, the acceptance cases
# (where ../shared/acceptance is beside the checkout), --check's cases and its
# own cases, the examples compared with the native build's output; then the
# page in Chromium, Firefox and WebKit (ATBASIC_ENGINES=firefox for one alone,
# see docs/browser-engines.md). Every part runs; the stage fails if any did.
NODE_FORM = node build-web/atbasic-node.js
test-web: web build
	@failed=""; \
	python3 tests/programs/run_programs.py '$(NODE_FORM)' tests/programs || failed="$$failed golden"; \
	if [ -d ../shared/acceptance ]; then \
	  python3 ../shared/acceptance/run.py '$(NODE_FORM)' -j $(JOBS) || failed="$$failed acceptance"; \
	else echo "test-web: ../shared/acceptance is not here; its cases were not run"; fi; \
	python3 tests/check/run_checks.py '$(NODE_FORM)' tests/check/cases || failed="$$failed check"; \
	python3 tests/web/node_form.py build-web/atbasic-node.js build/atbasic || failed="$$failed node-form"; \
	node --test tests/web/unit/ || failed="$$failed page-units"; \
	node tests/web/run.mjs build-web/site || failed="$$failed page"; \
	if [ -n "$$failed" ]; then echo "test-web: FAILED:$$failed"; exit 1; fi

test-fuzz-smoke fuzz-smoke: build-fuzz
	scripts/fuzz.sh smoke

fuzz: build-fuzz
	scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build web
	@scripts/install-deps.sh bench
	python3 bench/run.py --statements build/bench/count_statements ./build/atbasic
	python3 bench/web.py ./build/atbasic build-web/atbasic-node.js
	node bench/page.mjs build-web/site ./build/atbasic $${BENCH_RUNS:-3}

pictures: build web
	scripts/pictures.sh build/atbasic build-web/site

install: deps-run
	@[ -f "$(BUILD_DIR)/CMakeCache.txt" ] || \
	  cmake -S . --preset release -B "$(BUILD_DIR)" >/dev/null
	@cmake --build "$(BUILD_DIR)" -j$(JOBS) --target atbasic manual
	DESTDIR="$(DESTDIR)" cmake --install "$(BUILD_DIR)" --prefix "$(PREFIX)" $(INSTALL_STRIP)

uninstall:
	@scripts/uninstall.sh "$(BUILD_DIR)" "$(PREFIX)" "$(DESTDIR)"

deb:
	@scripts/install-deps.sh run deb
	@scripts/make-deb.sh "$(DEB_BUILD_DIR)" "$(DIST)"

dist: deb windows
	@scripts/install-deps.sh dist
	@scripts/make-dist.sh build-windows "$(DIST)"

clean:
	rm -rf build build-san build-fuzz build-deb build-windows build-web
