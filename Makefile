# Build, test and demo; fuzzing, the lapack corpus check and the benchmark; the format check.
# Missing Debian packages are installed when run as root. WERROR=ON makes every warning an error
# (CI builds so).
BUILD        ?= build
ASAN_BUILD   ?= build-asan
FUZZ_BUILD   ?= build-fuzz
JOBS         ?= $(shell nproc 2>/dev/null || echo 4)
FUZZ_SECONDS ?= 30
FUZZ_TIMEOUT ?= 20
WERROR       ?= OFF
PACKAGES     := cmake g++ make libgtest-dev ghostscript
FUZZ_PACKAGES  := clang
CORPUS_PACKAGES := dpkg-dev
BENCH_PACKAGES := ftnchek bc
FORMAT_PACKAGES := clang-format-14

.PHONY: all build test test-plain test-asan demo deps fuzz corpus corpus-check bench snapshot \
  format format-check clean

all: build

deps:
	@bash tools/install-deps $(PACKAGES)

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQALDO_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: test-plain test-asan

test-plain: build
	@cd $(BUILD) && ctest --output-on-failure

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQALDO_SANITIZE=ON \
	  -DQALDO_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure

demo: build
	@bash tools/demo $(BUILD)/qaldo

# Every libFuzzer target NAME-fuzz replays its committed corpus tests/fuzz/corpus/NAME, then
# fuzzes for FUZZ_SECONDS (an input that runs longer than FUZZ_TIMEOUT seconds counts as a hang);
# the inputs it finds stay in the build folder, FUZZ_BUILD/found-NAME. The coverage edges after
# the replay and at the end are shown.
fuzz: deps
	@bash tools/install-deps $(FUZZ_PACKAGES)
	@cmake -S . -B $(FUZZ_BUILD) -DQALDO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQALDO_WERROR=$(WERROR) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for t in $(FUZZ_BUILD)/*-fuzz; do \
	  name=$$(basename $$t -fuzz); found=$(FUZZ_BUILD)/found-$$name; mkdir -p $$found; \
	  seeds=tests/fuzz/corpus/$$name; \
	  [ -d $$seeds ] || { echo "fuzz: $$name has no corpus in $$seeds"; exit 1; }; \
	  echo "fuzz: $$name for $(FUZZ_SECONDS) s, seeds: $$seeds"; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) -print_final_stats=0 \
	    $$found $$seeds 2>$(FUZZ_BUILD)/fuzz-$$name.log || { tail -40 $(FUZZ_BUILD)/fuzz-$$name.log; exit 1; }; \
	  grep -E '^#[0-9]+.*(INITED|DONE)' $(FUZZ_BUILD)/fuzz-$$name.log | sed 's/^/  /'; \
	done

# The Fortran sources of Debian's lapack and calculix-ccx source packages (network step).
corpus:
	@for p in $(CORPUS_CHECK_PACKAGES); do bash tools/fetch-corpus $$p; done

# Every fixed-form file of lapack and of calculix-ccx (whose solver input routines are rich in
# input-output statements) through the sanitizer build, ten files per run; a package that cannot
# be fetched is skipped, saying so.
CORPUS_CHECK_PACKAGES := lapack calculix-ccx
corpus-check: test-asan
	@bash tools/install-deps $(CORPUS_PACKAGES)
	@for p in $(CORPUS_CHECK_PACKAGES); do \
	  bash tools/fetch-corpus $$p; status=$$?; \
	  if [ $$status -eq 2 ]; then echo "corpus-check: $$p SKIPPED, its corpus could not be fetched"; continue; fi; \
	  [ $$status -eq 0 ] || exit $$status; \
	  ASAN_OPTIONS=detect_leaks=0 bash tools/corpus-check $(ASAN_BUILD)/qaldo .corpus/$$p || exit 1; \
	done

# lapack's SRC folder in runs of ten files, beside ftnchek over the same runs, and with the
# global check on; BENCH_ROUNDS rounds (default 3), the least time of each kept.
bench: build
	@bash tools/install-deps $(CORPUS_PACKAGES) $(BENCH_PACKAGES)
	@bash tools/fetch-corpus; status=$$?; \
	if [ $$status -eq 2 ]; then echo "bench: SKIPPED, the corpus could not be fetched"; exit 0; fi; \
	[ $$status -eq 0 ] || exit $$status; \
	bash tools/bench $(BUILD)/qaldo .corpus/lapack/SRC

# The listings of the working tree's build against those of COMMIT (default HEAD) over the lapack
# corpus with three option records, date and time masked; the first differing lines of each.
COMMIT ?= HEAD
snapshot: build
	@bash tools/install-deps $(CORPUS_PACKAGES)
	@bash tools/fetch-corpus; status=$$?; \
	if [ $$status -eq 2 ]; then echo "snapshot: SKIPPED, the corpus could not be fetched"; exit 0; fi; \
	[ $$status -eq 0 ] || exit $$status; \
	SNAPSHOT_JOBS=$(JOBS) bash tools/snapshot $(COMMIT) .corpus/lapack

# Every C++ file formatted as .clang-format says (clang-format 14): checked, or formatted in place.
format-check:
	@bash tools/install-deps $(FORMAT_PACKAGES)
	@bash tools/format-check

format:
	@bash tools/install-deps $(FORMAT_PACKAGES)
	@bash tools/format-check --fix

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
