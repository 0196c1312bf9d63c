#!/usr/bin/env bash
# Builds everything with the default development preset, the Python package
# zulpoly included, and runs the whole test suite under CTest (the package's
# pytest suite is one of its tests).
#
# Python: Debian's /usr/bin/python3, for which python3-numpy, python3-pybind11
# and python3-pytest are installed (a python3 earlier on PATH, pyenv's for
# instance, may lack them); ZUL_PYTHON names another interpreter that has them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build python
python="${ZUL_PYTHON:-}"
if [ -z "$python" ]; then
  if [ -x /usr/bin/python3 ]; then python=/usr/bin/python3; else python="$(command -v python3)"; fi
fi
cmake --preset dev -DZUL_BUILD_PYTHON=ON "-DPython_EXECUTABLE=$python" >/dev/null
cmake --build --preset dev
ctest --preset dev -j "$(nproc)"
