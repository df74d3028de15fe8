# The two entry points: `make run` builds the game and plays the main job headless, `make test`
# builds everything and runs the tests; `make play` plays the game in a desktop window.
BUILD ?= build
JOBS ?= $(shell nproc)
RUN_DIR ?= $(BUILD)/run
SEASON_DIR ?= $(BUILD)/season
PLAY_DIR ?= $(BUILD)/play
FRAME ?= 720x1280

.PHONY: run play test deps configure build build-game bench art clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# What the game needs: the host program, and the loopback game server the season plays against.
# Built quietly: the build's output goes to a file, its progress to one line (scripts/build-game).
GAME_TARGETS = tibolo tibolo-loopback-server
GAME_BUILD_LOG = $(BUILD)/build-game.log

build-game: configure
	@scripts/build-game $(BUILD) $(JOBS) $(GAME_BUILD_LOG) $(GAME_TARGETS)

# The main job on whatever saves the last run left in $(RUN_DIR) (scripts/main-job), then a season
# of play from a new player in $(SEASON_DIR), against the loopback game server, its trace and device
# log kept beside its saves and pictures.
run: build-game
	@scripts/main-job $(BUILD)/host/tibolo $(RUN_DIR)
	@rm -rf $(SEASON_DIR) && mkdir -p $(SEASON_DIR)
	@echo "tibolo: playing host/scripts/season.txt on $(SEASON_DIR)/ (a new player, against the loopback game server)"
	@TIBOLO_LOOPBACK_SERVER=$(BUILD)/tests/tibolo-loopback-server TIBOLO_LOOPBACK_LOG=$(SEASON_DIR)/server.txt \
	  scripts/with-loopback-server sh -c \
	  '$(BUILD)/host/tibolo --writable $(SEASON_DIR)/ --seed 86 --clock 1798794000 --frames 300000 \
	   --trust-store-stand-in --server "$$TIBOLO_LOOPBACK_URL" --log $(SEASON_DIR)/log.txt \
	   --script host/scripts/season.txt' >$(SEASON_DIR)/trace.txt; status=$$?; tail -n 1 $(SEASON_DIR)/trace.txt; \
	  [ $$status -eq 0 ] || { echo "tibolo: the season stopped: see $(SEASON_DIR)/log.txt" >&2; exit $$status; }; \
	  echo "tibolo: the pictures (*.png), saves, trace.txt and log.txt are in $(SEASON_DIR)/"

play: build-game
	@mkdir -p $(PLAY_DIR)
	@echo "tibolo: the window plays on $(PLAY_DIR)/; its log goes to $(PLAY_DIR)/log.txt"
	@$(BUILD)/host/tibolo --window --frame $(FRAME) --writable $(PLAY_DIR)/

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

# Draws every picture and writes every layout document of Resources/ again.
art: deps
	@scripts/draw-all

clean:
	rm -rf $(BUILD)
