# The two entry points: `make run` plays the main job headless, `make test` runs the tests;
# `make play` plays the game in a desktop window.
BUILD ?= build
JOBS ?= $(shell nproc)
RUN_DIR ?= $(BUILD)/run
SEASON_DIR ?= $(BUILD)/season
PLAY_DIR ?= $(BUILD)/play
FRAME ?= 720x1280

.PHONY: run play test deps configure build bench art clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# On fresh save files the main job goes on into the first battle, seeded so that it is always won
# the same way. Then a season of play from a new player in $(SEASON_DIR), against the loopback game
# server, its trace and device log kept beside its saves and pictures.
run: build
	@mkdir -p $(RUN_DIR)
	@fresh=$$(test -e $(RUN_DIR)/b.bin || echo yes); \
	$(BUILD)/host/tibolo --writable $(RUN_DIR)/ --seed 7 $(if $(wildcard host/scripts/first-run.txt),--script host/scripts/first-run.txt) && \
	if [ -n "$$fresh" ] && [ -e host/scripts/first-battle.txt ]; then \
	  $(BUILD)/host/tibolo --writable $(RUN_DIR)/ --seed 7 --script host/scripts/first-battle.txt; fi
	@rm -rf $(SEASON_DIR) && mkdir -p $(SEASON_DIR)
	@TIBOLO_LOOPBACK_SERVER=$(BUILD)/tests/tibolo-loopback-server scripts/with-loopback-server sh -c \
	  '$(BUILD)/host/tibolo --writable $(SEASON_DIR)/ --seed 82 --clock 1798794000 --frames 300000 \
	   --trust-store-stand-in --server "$$TIBOLO_LOOPBACK_URL" --script host/scripts/season.txt' >$(SEASON_DIR)/trace.txt \
	  2>$(SEASON_DIR)/log.txt; status=$$?; tail -n 1 $(SEASON_DIR)/trace.txt; \
	  [ $$status -eq 0 ] || echo "the season stopped: see $(SEASON_DIR)/log.txt" >&2; exit $$status

play: build
	@mkdir -p $(PLAY_DIR)
	$(BUILD)/host/tibolo --window --frame $(FRAME) --writable $(PLAY_DIR)/

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

# Draws every picture and writes every layout document of Resources/ again.
art: deps
	@scripts/draw-all

clean:
	rm -rf $(BUILD)
