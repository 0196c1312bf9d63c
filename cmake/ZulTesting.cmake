# zul_add_gtest(<target> SOURCES <files...> LIBRARIES <targets...>)
#
# One GoogleTest executable, its cases registered with CTest one by one.
find_package(GTest REQUIRED)
include(GoogleTest)

function(zul_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} zul::compile_options GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
