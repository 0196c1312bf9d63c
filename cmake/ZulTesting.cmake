# zul_add_gtest(<target> SOURCES <files...> LIBRARIES <targets...>)
#
# One GoogleTest executable, its cases registered with CTest one by one.
#
# A cross build (MinGW for Windows) has no GoogleTest of its own: it builds
# one from the sources given by ZUL_GTEST_SOURCE_DIR (Debian's googletest
# package puts them in /usr/src/googletest). Its test programs cannot be asked
# for their cases at build time, so each is registered as one test, which CTest
# runs through the cross-compiling emulator (Wine), in a Wine prefix of the
# build's own.
include(GoogleTest)

set(ZUL_GTEST_SOURCE_DIR "" CACHE PATH
  "Build GoogleTest from these sources instead of using an installed one (for cross builds)")

if(ZUL_GTEST_SOURCE_DIR)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Static, whatever BUILD_SHARED_LIBS says of our libraries: a GoogleTest DLL
  # would need the MinGW C++ runtime DLLs beside every test.
  set(zul_saved_shared_libs ${BUILD_SHARED_LIBS})
  set(BUILD_SHARED_LIBS OFF)
  add_subdirectory("${ZUL_GTEST_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/_deps/googletest"
    EXCLUDE_FROM_ALL)
  set(BUILD_SHARED_LIBS ${zul_saved_shared_libs})
  # Its headers are system headers to our tests, as an installed GoogleTest's
  # are (set by hand: add_subdirectory's SYSTEM needs CMake 3.25).
  foreach(gtest_target IN ITEMS gtest gtest_main)
    get_target_property(gtest_includes ${gtest_target} INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(${gtest_target} PROPERTIES
      INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${gtest_includes}")
  endforeach()
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
  endif()
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  # The tests are on by default in a build of this tree; without GoogleTest
  # the configure stops and says how to build without them, rather than
  # going on silently without a test suite.
  find_package(GTest)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR
      "GoogleTest was not found, and the test suite needs it. Either install it "
      "(Debian: apt-get install libgtest-dev, or run scripts/install-deps.sh), or build "
      "the libraries without tests: configure with -DBUILD_TESTING=OFF, or use the "
      "`libraries` preset (cmake --preset libraries).")
  endif()
endif()

set(ZUL_TEST_ENVIRONMENT "")
if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  set(ZUL_WINE_PREFIX "${PROJECT_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix the tests run in")
  set(ZUL_TEST_ENVIRONMENT
    "WINEPREFIX=${ZUL_WINE_PREFIX}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=")
endif()

function(zul_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} zul::compile_options GTest::gtest GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 600 ENVIRONMENT "${ZUL_TEST_ENVIRONMENT}")
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 600)
  endif()
endfunction()
