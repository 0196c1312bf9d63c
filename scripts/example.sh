#!/usr/bin/env bash
# Builds the libraries and runs the example program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release --target roots_example
./build/release/examples/roots_example
