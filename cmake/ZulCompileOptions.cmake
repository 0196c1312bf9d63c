# Compile options shared by every target of the project.
#
# The results of the solvers are fixed to the last bit by the order of their
# floating-point operations, so contraction into fused multiply-adds is off and
# no fast-math style flag may ever be added here.

add_library(zul_compile_options INTERFACE)
add_library(zul::compile_options ALIAS zul_compile_options)

target_compile_options(zul_compile_options INTERFACE
  -ffp-contract=off
  -fno-fast-math
  -Wall -Wextra -Wpedantic
  -Wshadow -Wconversion -Wsign-conversion -Wdouble-promotion
  -Wcast-qual -Wformat=2 -Wundef -Wnull-dereference
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Woverloaded-virtual>)

# MinGW: the C and C++ runtimes are linked in statically, so that a DLL or test
# program needs only the system's DLLs and the family's own.
if(MINGW)
  target_link_options(zul_compile_options INTERFACE -static)
endif()

if(ZUL_WARNINGS_AS_ERRORS)
  target_compile_options(zul_compile_options INTERFACE -Werror)
endif()

# Sanitizers are chosen by presets through ZUL_SANITIZE (a comma list as given
# to -fsanitize=).
set(ZUL_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
if(ZUL_SANITIZE)
  target_compile_options(zul_compile_options INTERFACE
    -fsanitize=${ZUL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  target_link_options(zul_compile_options INTERFACE -fsanitize=${ZUL_SANITIZE})
endif()
