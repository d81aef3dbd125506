# Tallyhaven: `make play` to set up, build and play; `make test` to set up, build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# The checked builds live in their own folders beside the ordinary one.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzzer runs: `make fuzz FUZZ_SECONDS=3600` for a long hunt; CI runs the short one.
FUZZ_SECONDS ?= 600
FUZZ_CI_SECONDS ?= 60

.PHONY: deps configure build play test bench clean install uninstall package test-package format format-check test-sanitize fuzz-build fuzz fuzz-ci web serve-web test-web bench-web bench-window

deps:
	@bash tools/setup.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tallyhaven

# The desktop game under PREFIX (DESTDIR for a staged install); `make uninstall` takes it away.
PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f < $(BUILD)/install_manifest.txt

# A .deb of the desktop game in $(BUILD)/, for /usr; its dependencies are the Debian packages of
# the libraries it links.
package: build
	cd $(BUILD) && cpack -G DEB

# Builds the .deb, unpacks it into a scratch root and plays a script from there.
test-package: build
	bash tests/package/test_package.sh $(BUILD)

test: build web
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-web

# The browser version in build-web/ (Debian's emscripten; nothing is downloaded).
web: deps
	@JOBS=$(JOBS) bash tools/build_web.sh

# Serves build-web/ on 127.0.0.1 (HOST=0.0.0.0 to reach it from a phone on the same network).
serve-web:
	@python3 tools/serve_web.py $(if $(HOST),--host $(HOST)) $(if $(PORT),--port $(PORT))

# The browser test against build-web/ in chromium, Firefox and WebKit side by side (the last two
# in windows on an Xvfb display that the test starts and ends itself).
test-web:
	node --test tests/web/

bench: build
	./$(BUILD)/benchmarks --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# The window's figures under Xvfb beside the floor programs (CPU share of a core, start-up).
bench-window: build
	python3 bench/window/measure.py --game $(BUILD)/tallyhaven --floor $(BUILD)/floor_window

# The browser build's figures in headless chromium: frame times, the start (what is fetched before
# the first frame, when it comes, the longest tasks, slow 4G), and Lighthouse's mobile scores.
bench-web: web
	node bench/web/frames.mjs
	node bench/web/start.mjs
	node bench/web/lighthouse.mjs

# The whole test suite under AddressSanitizer (leaks checked) and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYHAVEN_SANITIZE=ON \
		-DTALLYHAVEN_BENCH=OFF > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

fuzz-build:
	@bash tools/setup.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DTALLYHAVEN_FUZZ=ON -DTALLYHAVEN_BENCH=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target storereader_fuzzer gamestart_fuzzer savecode_fuzzer

# Runs every fuzzer for FUZZ_SECONDS from the seed stores in fuzz/corpus; findings land in
# $(FUZZ_BUILD)/findings and fail the run.
fuzz: fuzz-build
	@bash tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-ci: fuzz-build
	@bash tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_CI_SECONDS)

# Every C++ source in the repository's own style (.clang-format); the check fails on a file that differs.
FORMAT_FILES = git ls-files -- '*.cpp' '*.h'

format:
	@$(FORMAT_FILES) | xargs clang-format -i

format-check: deps
	@bad=$$($(FORMAT_FILES) | while read -r f; do clang-format "$$f" | cmp -s - "$$f" || echo "$$f"; done); \
	if [ -n "$$bad" ]; then echo "Not formatted (run make format):"; echo "$$bad"; exit 1; fi

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) build-web
