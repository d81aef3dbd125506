# Tallyhaven: `make play` to set up, build and play; `make test` to set up, build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build play test bench clean web serve-web test-web

deps:
	@bash tools/setup.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tallyhaven

test: build web
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-web

# The browser version in build-web/ (Debian's emscripten; nothing is downloaded).
web: deps
	@JOBS=$(JOBS) bash tools/build_web.sh

# Serves build-web/ on 127.0.0.1 (HOST=0.0.0.0 to reach it from a phone on the same network).
serve-web:
	@python3 tools/serve_web.py $(if $(HOST),--host $(HOST)) $(if $(PORT),--port $(PORT))

# The browser test: Debian's chromium driven by playwright-core against build-web/.
test-web:
	node --test --test-reporter=spec tests/web/

bench: build
	./$(BUILD)/benchmarks --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf $(BUILD) build-web
