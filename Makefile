# The README's two commands: `make run` and `make test`.
BUILD_DIR ?= build
SANITIZE  ?=
BUILD_TYPE ?= Debug
JOBS ?= $(shell nproc)
# TARGET: build only this target (CI builds `threaded_tests` in its TSan tree).
TARGET ?=
# WHOLE_PROGRAMS=1: ctest runs each test program once instead of each case alone.
WHOLE_PROGRAMS ?=
# WERROR=1: a compiler warning fails the build (CI's trees, the load script's Debug tree);
# a tree keeps it until WERROR=0.
# CTEST_ARGS: what ctest runs; by default every test but the long ones (`-L long`).
CTEST_ARGS ?= -LE long
WERROR ?=

# Sanitizer trees build with clang: under the sanitizers' instrumentation it compiles
# the test programs in about half of GCC's time.
COMPILERS := $(if $(SANITIZE),-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

# Let checkouts in different folders share ccache's results.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: deps configure build run setup test test-only clean

deps:
	bash scripts/install-deps.sh

CONFIGURE_OPTIONS := -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSANITIZE="$(SANITIZE)" $(COMPILERS) \
  -DFENLO_WHOLE_TEST_PROGRAMS=$(if $(WHOLE_PROGRAMS),ON,OFF) $(if $(WERROR),-DFENLO_WERROR=$(if $(filter 0,$(WERROR)),OFF,ON))
# The options the tree was last configured with. The same ones again skip CMake's
# configure (seconds); Ninja itself configures again when a CMakeLists.txt changed.
CONFIGURED := $(BUILD_DIR)/.configured-with

configure: deps
	@if [ -f $(BUILD_DIR)/build.ninja ] && [ "$$(cat $(CONFIGURED) 2>/dev/null)" = '$(CONFIGURE_OPTIONS)' ]; then \
	  echo "$(BUILD_DIR) is configured with these options already"; \
	else \
	  rm -f $(CONFIGURED) && cmake -S . -B $(BUILD_DIR) $(CONFIGURE_OPTIONS) && \
	  echo '$(CONFIGURE_OPTIONS)' >$(CONFIGURED); \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) $(if $(TARGET),--target $(TARGET))

# Only what Velquin runs: the program and the controller library it loads (with the
# window layer and the simulator they link); the tests are `make test`'s.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target Velquin Fenlo_DLL
	bash scripts/run-velquin.sh $(BUILD_DIR)

# The Velquin setup folder C:\Setups\Velquin of the machine under FENLO_WIN32_ROOT
# (default ~/.fenlo-win32), filled from packaging/velquin/ and the built programs;
# docs/packaging.md says how to install and remove it.
MACHINE_ROOT ?= $(or $(FENLO_WIN32_ROOT),$(HOME)/.fenlo-win32)
setup: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target Velquin Fenlo_DLL Brimtal2 Ambrel
	bash scripts/fill-setup.sh $(BUILD_DIR)/bin "$(MACHINE_ROOT)/c/Setups/Velquin"
	@echo "Setup folder: $(MACHINE_ROOT)/c/Setups/Velquin"

test: build
	$(MAKE) --no-print-directory test-only

# The tests of an already built tree.
test-only:
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

clean:
	rm -rf $(BUILD_DIR)
