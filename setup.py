"""Builds the extension module zulpoly._core with CMake.

CMake configures this tree with the Python module on (ZUL_BUILD_PYTHON) and
nothing else (no test, example or install rule), with the seven libraries as
static archives compiled position-independent, so that the module holds
everything it calls: nothing to find at run time, no clash with an installed
copy of the shared libraries, and the same compile options (no contraction,
no fast-math) as the shared build, hence the same bits. The version is the
file VERSION's, which CMake reads too.
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        build.mkdir(parents=True, exist_ok=True)
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DZUL_BUILD_PYTHON=ON",
            "-DBUILD_TESTING=OFF",
            "-DZUL_BUILD_EXAMPLES=OFF",
            "-DZUL_INSTALL=OFF",
            "-DBUILD_SHARED_LIBS=OFF",
            "-DCMAKE_POSITION_INDEPENDENT_CODE=ON",
            f"-DPython_EXECUTABLE={sys.executable}",
        ]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(min(4, os.cpu_count() or 1)))
        subprocess.run(["cmake", "--build", str(build), "--target", "zulpoly_core",
                        "-j", jobs], check=True)
        built = sorted((build / "python" / "zulpoly").glob("_core*"))
        built = [p for p in built if p.suffix in (".so", ".pyd")]
        if len(built) != 1:
            raise RuntimeError(f"expected one built module in {build}, found {built}")
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(
    version=(ROOT / "VERSION").read_text().strip(),
    ext_modules=[CMakeExtension("zulpoly._core")],
    cmdclass={"build_ext": CMakeBuild},
)
