# make run: install what is missing, build, and start the game in the sample data folder.
# make test: install what is missing, build with the sanitizers, run every test.
# make e2e: the sanitizer build's end-to-end program (the scripted player plays the story and the
# digest runs play their scripts, each run in a process of its own), then the digests of the
# Release build and the sanitizer build held against each other.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTING := build/test

# What make run starts and the tools the README shows beside it; the tests and benchmarks are
# built by make test and make bench.
PLAYABLE := quenvary sampledata qzdpack scenerunner

.PHONY: run test e2e bench deps release clean testing

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target $(PLAYABLE)

# The sample data is generated, never committed: again whenever the generator is newer. A file
# changed in build/play since it was generated (an edited map, the player's settings) is kept and
# named; `sampledata build/play --fresh` replaces them too.
run: release
	@mkdir -p build/play
	@if [ ! -f build/play/.sampledata ] || [ $(RELEASE)/sampledata -nt build/play/.sampledata ]; then \
		$(RELEASE)/sampledata build/play && touch build/play/.sampledata; fi
	@cd build/play && ../../$(RELEASE)/quenvary

testing: deps
	@cmake -S . -B $(TESTING) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENVARY_SANITIZE=ON >/dev/null

test: testing
	@cmake --build $(TESTING) -j $(JOBS)
	@cd $(TESTING) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS) -LE e2e

# Its pictures (the first frame of every area entered) go into $(TESTING)/e2e, and so do the pad
# script and the replay folder of a run that fails; the digests into $(TESTING)/digests. The
# sanitizer build plays the story once: its replay pass is played in the Release build by
# scripts/compare-digests, which holds the two builds' digests of the story against each other.
# The sanitizer build's runs (the story, its longest, first) play beside the Release build's build
# and runs: compare-digests starts them and prints what they said once the Release part is done.
# The boss fighter's fight with every row of every boss, on normal and on hard, plays in the
# Release build only (in the sanitizer build it would be the longest part of all), beside its
# first runs; compare-digests prints the table of the rows' frames against their budgets.
e2e: testing
	@cmake --build $(TESTING) -j $(JOBS) --target quenvary_e2e
	@rm -rf $(TESTING)/e2e $(TESTING)/digests
	@CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) QUENVARY_ROW_FIGHTS=1 \
		QUENVARY_SANITIZER_TESTS='-V -L e2e -E BossRowFight' scripts/compare-digests

# Benchmarks make their own data in scratch folders.
bench: release
	@cmake --build $(RELEASE) -j $(JOBS) --target quenvary_bench
	@cd /tmp && $(CURDIR)/$(RELEASE)/quenvary_bench

clean:
	rm -rf build
