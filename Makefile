# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make run` starts Kestrova, `make test` runs every test.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# No "Entering directory" lines from the build's own recursive makes.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build test run test-sanitize fuzz bench install uninstall package \
	screenshots clean

all: build

deps:
	@./tools/install-deps

# The developer targets treat warnings as errors; a plain cmake build does not. They build with
# Debian's flags, as the package does: fortify, stack protector, relro, bind-now, and source
# paths mapped to "." so that the build folder leaves no trace in the programs. Their debug
# information is line tables (-g1): backtraces and profiles name every function, file and line,
# at about two thirds of the compile time of full -g; for a debugger's view of variables, use a Debug
# build (`make test-sanitize` is one). The package (debian/rules) keeps full debug information.
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
# A new build folder is made for Ninja, which starts a program's compiles as soon as the headers
# they need are there; the Makefiles start them only once every library the program links is
# built, and leave cores idle while the last libraries build. A folder made before keeps its
# generator, which CMake cannot change.
GENERATOR = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-G Ninja)
configure: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_WERROR=ON \
	    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DKESTROVA_BATCH_CLI_SOURCES=ON \
	    -DKESTROVA_BATCH_SOURCES=ON \
	    -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CXXFLAGS) $$($(BUILDFLAGS) CPPFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer; without precompiled
# headers, so that this build also checks that every test source includes what it uses.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKESTROVA_SANITIZE=ON -DKESTROVA_WERROR=ON \
	    -DKESTROVA_BENCH=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Every fuzz target of fuzz/ for FUZZ_SECONDS seconds each, built with clang.
FUZZ_SECONDS ?= 60
fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./tools/run-fuzz

# Only the desktop program, its build output kept in a log that is shown when it fails.
run: configure
	@echo "Building the desktop program (log: $(BUILD)/run-build.log)"
	@cmake --build $(BUILD) --target kestrova -j $(JOBS) >$(BUILD)/run-build.log 2>&1 || \
	    { cat $(BUILD)/run-build.log; exit 1; }
	@./tools/run-desktop $(BUILD)

bench: build
	@./tools/run-benchmarks $(BUILD)

# The programs stripped, their manual pages and desktop files, under CMAKE_INSTALL_PREFIX;
# $(BUILD)/install_manifest.txt lists them for `make uninstall`.
install: build
	@cmake --install $(BUILD) --strip

uninstall:
	@./tools/uninstall $(BUILD)/install_manifest.txt

# The Debian package, $(BUILD)/kestrova_VERSION_ARCH.deb, from this build (tools/build-deb).
# A distribution builds the same package with `dpkg-buildpackage -us -uc -b`.
package: build
	@./tools/build-deb $(BUILD) $(BUILD)

# Every window of the desktop program as a PNG file in docs/, drawn offscreen.
screenshots: build
	@$(BUILD)/kestrova-screenshots docs

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) build-clang build-fuzz
