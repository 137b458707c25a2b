# A thin front for CMake. `make run` builds in Release and starts parabel;
# `make test` builds and runs every test through ctest.

BUILD_DIR ?= build
JOBS ?= $(shell nproc)

# Debian packages the build needs: compilers (C for the benchmarks' yardstick),
# CMake, GMP with its C++ layer, ICU, GoogleTest and Google Benchmark.
PACKAGES := g++ gcc cmake make libgmp-dev libicu-dev libgtest-dev libbenchmark-dev clang-format

.PHONY: run build test bench sanitize format check-format deps clean

run: build
	./$(BUILD_DIR)/parabel

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Speed figures, never part of `make test`: the micro-benchmarks, then whole
# runs of the program (batch throughput, start-up, huge entries).
bench: deps
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DPARABEL_BENCHMARKS=ON -DPARABEL_TESTS=OFF
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	./$(BUILD_DIR)-bench/bench/parabel_bench
	bench/whole_program.sh $(BUILD_DIR)-bench

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B $(BUILD_DIR)-sanitize -DCMAKE_BUILD_TYPE=Debug -DPARABEL_SANITIZE=ON
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS)
	ctest --test-dir $(BUILD_DIR)-sanitize --output-on-failure -j $(JOBS)

SOURCES = $(shell git ls-files '*.cpp' '*.hpp')

format:
	clang-format -i $(SOURCES)

check-format:
	clang-format --dry-run --Werror $(SOURCES)

# Installs what a fresh machine lacks, or says how to.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    if [ "$$(id -u)" = 0 ]; then \
	        echo "Installing:" $$missing; \
	        apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	    else \
	        echo "Missing packages. Run: sudo apt-get install -y" $$missing; exit 1; \
	    fi; \
	fi

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-sanitize
