# make run: install what is missing, build, and start the game in the sample data folder.
# make test: install what is missing, build with the sanitizers, run every test.
# make e2e: the end-to-end program in the sanitizer build, then the digests of the Release build
# and the sanitizer build held against each other.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTING := build/test

# What make run starts and the tools the README shows beside it; the tests and benchmarks are
# built by make test and make bench.
PLAYABLE := quenvary sampledata qzdpack scenerunner

.PHONY: run test e2e bench deps release clean

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target $(PLAYABLE)

# The sample data is generated, never committed: again whenever the generator is newer.
run: release
	@mkdir -p build/play
	@if [ ! -f build/play/.sampledata ] || [ $(RELEASE)/sampledata -nt build/play/.sampledata ]; then \
		$(RELEASE)/sampledata build/play && touch build/play/.sampledata; fi
	@cd build/play && ../../$(RELEASE)/quenvary

test: deps
	@cmake -S . -B $(TESTING) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENVARY_SANITIZE=ON >/dev/null
	@cmake --build $(TESTING) -j $(JOBS)
	@cd $(TESTING) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

e2e: deps
	@cmake -S . -B $(TESTING) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENVARY_SANITIZE=ON >/dev/null
	@cmake --build $(TESTING) -j $(JOBS) --target quenvary_e2e
	@rm -rf $(TESTING)/digests
	@cd $(TESTING) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./quenvary_e2e
	@touch $(TESTING)/digests/.played
	@CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) scripts/compare-digests

# Benchmarks make their own data in scratch folders.
bench: release
	@cmake --build $(RELEASE) -j $(JOBS) --target quenvary_bench
	@cd /tmp && $(CURDIR)/$(RELEASE)/quenvary_bench

clean:
	rm -rf build
