# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model):
#
#   cmake -S . -B build/windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DZUL_GTEST_SOURCE_DIR=/usr/src/googletest
#
# Test programs run under Wine when it is installed (wine64), so ctest works
# in the cross build as it does natively.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZUL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZUL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZUL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZUL_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot only. Packages may also
# come from the host: Eigen is header-only and its CMake package describes no
# binary, so the host's copy serves the cross build too.
set(CMAKE_FIND_ROOT_PATH /usr/${ZUL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

find_program(ZUL_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CACHE)
if(ZUL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${ZUL_WINE}")
endif()

# Optimised DLLs unless a build type is given (the CMake package then has its
# ...Targets-release.cmake, not a -noconfig one).
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type (Release unless given)")
endif()
