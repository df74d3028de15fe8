# The two entry points: `make run` plays the main job headless, `make test` runs the tests.
BUILD ?= build
JOBS ?= $(shell nproc)
RUN_DIR ?= $(BUILD)/run

.PHONY: run test deps configure build bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# On fresh save files the main job goes on into the first battle, seeded so that it is always won
# the same way.
run: build
	@mkdir -p $(RUN_DIR)
	@fresh=$$(test -e $(RUN_DIR)/b.bin || echo yes); \
	$(BUILD)/host/tibolo --writable $(RUN_DIR)/ --seed 7 $(if $(wildcard host/scripts/first-run.txt),--script host/scripts/first-run.txt) && \
	if [ -n "$$fresh" ] && [ -e host/scripts/first-battle.txt ]; then \
	  $(BUILD)/host/tibolo --writable $(RUN_DIR)/ --seed 7 --script host/scripts/first-battle.txt; fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD)
