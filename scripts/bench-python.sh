#!/usr/bin/env bash
# The Python package against numpy (python/bench/bench_numpy.py): builds the
# module with the release preset (GCC, -O3) and runs the comparison with
# Debian's /usr/bin/python3 (or ZUL_PYTHON), whose numpy the Debian packages
# serve. Arguments go to the script: --quick for a smoke run, --update-docs
# to write the table into docs/performance.md.
#
# numpy is measured single-threaded (OPENBLAS_NUM_THREADS=1, which only an
# OpenBLAS build of numpy reads), as the library is; OPENBLAS_CORETYPE and
# OPENBLAS_L2_SIZE, which may be set on a shared machine to pin OpenBLAS to
# one kernel, are unset for this command alone, so that OpenBLAS (where
# numpy has it) picks its own kernel. The table names the BLAS and LAPACK
# numpy loaded, and OpenBLAS' core when it is one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build python
python="${ZUL_PYTHON:-}"
if [ -z "$python" ]; then
  if [ -x /usr/bin/python3 ]; then python=/usr/bin/python3; else python="$(command -v python3)"; fi
fi
cmake --preset release -DZUL_BUILD_PYTHON=ON "-DPython_EXECUTABLE=$python" >/dev/null
cmake --build --preset release --target zulpoly_core
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OPENBLAS_NUM_THREADS=1 \
  PYTHONPATH="$PWD/build/release/python" "$python" python/bench/bench_numpy.py "$@"
