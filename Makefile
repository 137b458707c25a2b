# A thin front for CMake. `make run` builds the program in Release and starts
# it; `make test` builds and runs every test through ctest. Each target first
# installs the Debian packages it needs (see deps).

BUILD_DIR ?= build
JOBS ?= $(shell nproc)

# Compiler warnings are errors in CI (CI=true), and warnings elsewhere.
WERROR ?= $(if $(filter true 1 yes,$(CI)),ON,OFF)
CMAKE_FLAGS := -DPARABEL_WERROR=$(WERROR)

# Debian packages, one list per purpose, so that each target installs only
# what it needs: `make run` the compiler, CMake and the program's libraries
# (GMP with its C++ layer, libedit, linked statically and so with libbsd and
# ncurses' libtinfo, and ICU, from which the build makes its digit table);
# `make test` adds GoogleTest, the terminal
# descriptions of ncurses-base for the terminal tests, groff for the check of
# the manual page, python3, which reads back the JSON output and checks the
# picture files, librsvg2-bin, whose rsvg-convert renders them, and
# fonts-dejavu-core, the font they name, whose metrics the checks read.
BUILD_PACKAGES := g++ cmake make libgmp-dev libicu-dev libedit-dev libbsd-dev libncurses-dev
TEST_PACKAGES := libgtest-dev ncurses-base groff-base python3 librsvg2-bin fonts-dejavu-core
# Google Benchmark, a C compiler for the yardstick and valgrind for the
# instruction counts of `make bench`.
BENCH_PACKAGES := gcc libbenchmark-dev valgrind
# clang 14 with its runtimes (libFuzzer, sanitizers) for `make fuzz`.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
# clang-tidy and cppcheck for `make lint`, which reads every source file, tests,
# benchmarks and fuzz targets included, with clang's view of them.
LINT_PACKAGES := clang-tidy cppcheck
FORMAT_PACKAGES := clang-format
# debhelper and lintian for `make deb`.
DEB_PACKAGES := build-essential debhelper dpkg-dev lintian
# The web page (`make web`): Emscripten compiles the program's engine to
# WebAssembly; m4 and dpkg-dev build GMP for it from Debian's source (GMP's
# configure runs m4, dpkg-source unpacks the source package); python3 puts
# the page together.
WEB_PACKAGES := emscripten m4 dpkg-dev python3
# Chromium, its WebDriver and Selenium for Python drive the page in a
# headless browser for `make web-check`.
WEB_CHECK_PACKAGES := chromium chromium-driver python3-selenium

# Where `make install` puts bin/parabel and share/man/man1/parabel.1.
PREFIX ?= /usr/local

.PHONY: run program build test install uninstall deb deb-check bench sanitize fuzz lint format \
	check-format web web-check deps deps-program deps-test deps-bench deps-fuzz deps-lint \
	deps-format deps-deb deps-web deps-web-check clean

run: program
	./$(BUILD_DIR)/parabel

# The program alone. A fresh build directory is configured without the
# tests, which would need GoogleTest; one that `make build` or `make test`
# configured keeps them.
program: deps-program
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) \
	    $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DPARABEL_TESTS=OFF)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target parabel

# The program and every test.
build: deps-test
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DPARABEL_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

install: program
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Removes what `make install` put under PREFIX.
uninstall:
	rm -f $(DESTDIR)$(PREFIX)/bin/parabel $(DESTDIR)$(PREFIX)/share/man/man1/parabel.1

# The Debian package parabel_<version>_<arch>.deb, built with debhelper from
# debian/ in a copy of the tree under $(DEB_DIR)/src, so that
# dpkg-buildpackage writes the package and its .buildinfo and .changes into
# $(DEB_DIR) rather than beside the project. The package build runs no tests:
# `make test` runs them on the same sources, and `make deb-check` runs the
# packaged program. The version comes from CMakeLists.txt; debian/changelog
# must name the same one.
DEB_DIR := $(BUILD_DIR)-deb
VERSION = $(shell sed -n 's/^project.parabel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
DEB = $(DEB_DIR)/parabel_$(VERSION)_$(shell dpkg --print-architecture).deb

deb: deps-deb
	@test "$$(dpkg-parsechangelog -S Version)" = "$(VERSION)" || \
	    { echo "debian/changelog names $$(dpkg-parsechangelog -S Version), CMakeLists.txt $(VERSION)"; exit 1; }
	rm -rf $(DEB_DIR)
	mkdir -p $(DEB_DIR)/src
	tar -cf - --exclude=./.git --exclude='./$(BUILD_DIR)' --exclude='./$(BUILD_DIR)-*' . | tar -xf - -C $(DEB_DIR)/src
	cd $(DEB_DIR)/src && DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" dpkg-buildpackage -b -us -uc
	@echo "Built $(DEB)"

# The package's contents, lintian (no error and no warning), and one piped
# pass of the program unpacked from it.
deb-check: deb
	tests/deb/check_deb.sh $(DEB)

# Speed figures, never part of `make test`: the micro-benchmarks, then whole
# runs of the program (instructions per pass with valgrind's callgrind, batch
# throughput, start-up, huge entries). Batch and start-up are held against
# the program as it stood at each of BASELINE_COMMITS, built once from git
# into $(BASELINE_DIR)/<commit>.
BASELINE_COMMITS ?= c798e2d 49eda2d
BASELINE_DIR := $(BUILD_DIR)-baseline
bench: deps-bench
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DPARABEL_BENCHMARKS=ON -DPARABEL_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	./$(BUILD_DIR)-bench/bench/parabel_bench
	@set -e; for c in $(BASELINE_COMMITS); do \
	    dir=$(BASELINE_DIR)/$$c; \
	    if [ ! -x $$dir/build/parabel ]; then \
	        echo "== building the baseline $$c"; \
	        rm -rf $$dir && mkdir -p $$dir/src && \
	        git archive $$c | tar -x -C $$dir/src && \
	        cmake -S $$dir/src -B $$dir/build -DCMAKE_BUILD_TYPE=Release -DPARABEL_TESTS=OFF > /dev/null && \
	        cmake --build $$dir/build -j $(JOBS) --target parabel; \
	    fi; \
	done
	bench/whole_program.sh $(BUILD_DIR)-bench $(foreach c,$(BASELINE_COMMITS),$(c)=$(BASELINE_DIR)/$(c)/build/parabel)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps-test
	cmake -S . -B $(BUILD_DIR)-sanitize -DCMAKE_BUILD_TYPE=Debug -DPARABEL_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS)
	ctest --test-dir $(BUILD_DIR)-sanitize --output-on-failure -j $(JOBS)

# The libFuzzer targets in fuzz/, built with clang 14 under AddressSanitizer
# and UndefinedBehaviorSanitizer, each run for FUZZ_SECONDS. New inputs go to
# a scratch corpus in the build directory; the checked-in seeds in
# fuzz/corpus/ are only read. Findings land in $(FUZZ_DIR)/artifacts.
FUZZ_DIR := $(BUILD_DIR)-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= parse_rational to_double dialogue

fuzz: deps-fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DPARABEL_FUZZ=ON -DPARABEL_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	mkdir -p $(FUZZ_DIR)/artifacts
	set -e; for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(FUZZ_DIR)/corpus/$$t; \
	    echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	    $(FUZZ_DIR)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	        -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/artifacts/$$t- \
	        $(FUZZ_DIR)/corpus/$$t fuzz/corpus/$$t; \
	done

# The web page in $(WEB_DIR): parabel.html with parabel.js and parabel.wasm
# for a web server, and parabel-offline.html, the same in one file. GMP is
# built for WebAssembly once into $(WEB_DIR)/gmp-<version>-<emcc version> and
# kept. The digit table comes from the program's build.
WEB_DIR := $(BUILD_DIR)-web

web: program deps-web
	web/build.sh $(WEB_DIR) $(BUILD_DIR)/generated $(JOBS) $(WERROR)

# The page against the program: the digits of doubles, the module's passes
# over a table of cases and generated ones, and the page in headless Chromium
# (by keyboard, from its address and from file://, its messages, and no
# request beyond its own files).
web-check: web deps-web-check
	g++ -std=c++20 -O2 -Wall -Wextra -I. web/check/float_check.cpp forms/text/float_digits.cpp \
	    -o $(WEB_DIR)/float_check
	node web/check/float_check.js $(WEB_DIR)/float_check $(WEB_DIR)/obj/float_check.js
	node web/check/compare.js $(BUILD_DIR)/parabel $(WEB_DIR)
	/usr/bin/python3 web/check/browser.py $(BUILD_DIR)/parabel $(WEB_DIR)

# clang-tidy (checks in .clang-tidy) and cppcheck over every source file, with
# the compile commands of a build directory that holds the tests, benchmarks
# and fuzz targets too, where only the generated digit table is built.
LINT_DIR := $(BUILD_DIR)-lint
LINT_SOURCES = $(shell git ls-files '*.cpp')

lint: deps-lint
	cmake -S . -B $(LINT_DIR) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
	    -DPARABEL_TESTS=ON -DPARABEL_BENCHMARKS=ON -DPARABEL_FUZZ=ON > /dev/null
	cmake --build $(LINT_DIR) --target parabel_digit_table > /dev/null
	run-clang-tidy -quiet -p $(LINT_DIR) -j $(JOBS) $(addprefix $(CURDIR)/,$(LINT_SOURCES)) > $(LINT_DIR)/clang-tidy.log 2>&1 \
	    || { grep -E 'warning:|error:' -A3 $(LINT_DIR)/clang-tidy.log; exit 1; }
	@echo "clang-tidy: clean"
	cppcheck --project=$(LINT_DIR)/compile_commands.json --library=googletest \
	    --enable=warning,performance,portability,style \
	    --error-exitcode=1 --inline-suppr --quiet -j $(JOBS) \
	    --suppressions-list=.cppcheck-suppressions -i$(CURDIR)/$(LINT_DIR)
	@echo "cppcheck: clean"

SOURCES = $(shell git ls-files '*.cpp' '*.hpp')

format: deps-format
	clang-format -i $(SOURCES)

check-format: deps-format
	clang-format --dry-run --Werror $(SOURCES)

# Installs the Debian packages of the list $(1) that the machine lacks, with
# apt-get as root, or stops and prints the command to run.
define install_missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    if [ "$$(id -u)" = 0 ]; then \
	        echo "Installing:" $$missing; \
	        apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	    else \
	        echo "Missing packages. Run: sudo apt-get install -y" $$missing; exit 1; \
	    fi; \
	fi
endef

# What each target needs, and with `make deps` all of it.
deps-program:
	$(call install_missing,$(BUILD_PACKAGES))
deps-test:
	$(call install_missing,$(BUILD_PACKAGES) $(TEST_PACKAGES))
deps-bench:
	$(call install_missing,$(BUILD_PACKAGES) $(BENCH_PACKAGES))
deps-fuzz:
	$(call install_missing,$(BUILD_PACKAGES) $(FUZZ_PACKAGES))
deps-lint:
	$(call install_missing,$(BUILD_PACKAGES) $(TEST_PACKAGES) $(BENCH_PACKAGES) $(FUZZ_PACKAGES) \
	    $(LINT_PACKAGES))
deps-format:
	$(call install_missing,$(FORMAT_PACKAGES))
deps-deb:
	$(call install_missing,$(BUILD_PACKAGES) $(DEB_PACKAGES))
deps-web:
	$(call install_missing,$(BUILD_PACKAGES) $(WEB_PACKAGES))
deps-web-check:
	$(call install_missing,$(BUILD_PACKAGES) $(WEB_PACKAGES) $(WEB_CHECK_PACKAGES))
deps:
	$(call install_missing,$(BUILD_PACKAGES) $(TEST_PACKAGES) $(BENCH_PACKAGES) $(FUZZ_PACKAGES) \
	    $(LINT_PACKAGES) $(FORMAT_PACKAGES) $(DEB_PACKAGES) $(WEB_PACKAGES) $(WEB_CHECK_PACKAGES))

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-sanitize $(FUZZ_DIR) $(LINT_DIR) $(DEB_DIR) \
	    $(BASELINE_DIR) $(WEB_DIR)
