# The two entry points: `make run` starts Lunavell, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test clean

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run-lunavell.sh $(BUILD)

test: build
	@JOBS=$(JOBS) tools/run-tests.sh $(BUILD)

clean:
	rm -rf $(BUILD)
