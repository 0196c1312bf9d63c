#!/usr/bin/env bash
# The Python package as a user installs it: `pip install .` from the tree
# into a fresh virtual environment (build/python-venv) made from Debian's
# /usr/bin/python3 (or ZUL_PYTHON) with its system packages visible, so that
# Debian's numpy, pybind11, setuptools and pytest serve it and no package
# index is needed (--no-build-isolation); then the package's tests against
# the installed copy, from outside the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/install-deps.sh build python
python="${ZUL_PYTHON:-}"
if [ -z "$python" ]; then
  if [ -x /usr/bin/python3 ]; then python=/usr/bin/python3; else python="$(command -v python3)"; fi
fi
venv="$root/build/python-venv"
rm -rf "$venv"
"$python" -m venv --system-site-packages "$venv"
"$venv/bin/python" -m pip install --quiet --no-build-isolation --no-deps "$root"
cd "$venv"
"$venv/bin/python" - <<'PY'
import sys, zulpoly
assert zulpoly.__file__.startswith(sys.prefix), zulpoly.__file__
print("installed", zulpoly.__version__, "at", zulpoly.__file__)
PY
# Any non-zero exit fails the script, exit 5 (no test collected) included.
"$venv/bin/python" -m pytest -q -p no:cacheprovider "$root/python/tests"
