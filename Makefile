# Thin wrapper over the CMake presets. `make run` plays the game, `make test` runs every test, `make fuzz`
# runs each fuzz target (clang, libFuzzer) for FUZZ_SECONDS.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup run test test-tsan bench fuzz clean

setup:
	@bash scripts/setup.sh

run: setup
	cmake --preset dev
	cmake --build --preset dev --target quillmere -j $(JOBS)
	./build/dev/src/app/quillmere $(ARGS)

test: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

test-tsan: setup
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

bench: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	bash bench/run.sh build/release/bench/*_bench

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(or $(FUZZ_SECONDS),60) bash scripts/fuzz.sh

clean:
	rm -rf build
