# Build, test and demo. Missing Debian packages are installed when run as root.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 4)
PACKAGES   := cmake g++ make libgtest-dev ghostscript

.PHONY: all build test test-plain test-asan demo deps clean

all: build

deps:
	@bash tools/install-deps $(PACKAGES)

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: test-plain test-asan

test-plain: build
	@cd $(BUILD) && ctest --output-on-failure

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQALDO_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure

demo: build
	@bash tools/demo $(BUILD)/qaldo

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
