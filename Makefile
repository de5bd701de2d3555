# make run   – install what is missing, configure, build the game alone and start it
# make test  – the same, then build the tests and benchmarks and run the whole suite
# make test-asan – the suite under address and undefined-behaviour sanitizers
# make soak  – the whole-game soak: a million events, then 200,000 under the sanitizers (the suites run 20,000)
# make fuzz  – build the libFuzzer targets (clang) and run each FUZZ_SECONDS seconds (default 60)
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),-DQUORVEL_WERROR=ON,)
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := SaveStoreFuzz TextFuzz TemplateFuzz LevelFuzz

.PHONY: run test test-asan build build-asan fuzz soak deps clean

deps:
	@./scripts/install-deps

build/default/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset default $(WERROR)

build: deps build/default/build.ninja
	cmake --build build/default -j $(JOBS)

run: deps build/default/build.ninja
	cmake --build build/default --target quorvel -j $(JOBS)
	./build/default/app/quorvel

test: build
	ctest --test-dir build/default -j $(JOBS) --output-on-failure --timeout 300

build/asan/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset asan $(WERROR)

build-asan: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)

test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/asan -j $(JOBS) --output-on-failure --timeout 600

soak: build build-asan
	QUORVEL_SOAK_EVENTS=1000000 ctest --test-dir build/default -R TouchSoak -V --timeout 7200
	QUORVEL_SOAK_EVENTS=200000 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/asan -R TouchSoak -V --timeout 7200

build/fuzz/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset fuzz

fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./fuzz/run $(FUZZ_TARGETS)

clean:
	rm -rf build
