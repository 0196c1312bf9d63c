# zul_shared_library(<target> OUTPUT_NAME <name> EXPORT_PREFIX <prefix>
#                    SOURCES <files...> [PUBLIC_INCLUDE <dir>])
#
# Builds one of the family's shared libraries: hidden visibility by default,
# and a linker version script that keeps only the symbols starting with one of
# the given prefixes in the dynamic symbol table (this also hides the weak
# instantiations of standard-library templates, which the compiler leaves at
# default visibility).
function(zul_shared_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;PUBLIC_INCLUDE;BUILD_DEFINE" "SOURCES;EXPORT_PREFIXES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(${target} PRIVATE zul::compile_options)
  if(ARG_BUILD_DEFINE)
    target_compile_definitions(${target} PRIVATE ${ARG_BUILD_DEFINE})
  endif()
  if(ARG_PUBLIC_INCLUDE)
    target_include_directories(${target} PUBLIC
      $<BUILD_INTERFACE:${ARG_PUBLIC_INCLUDE}>
      $<INSTALL_INTERFACE:include>)
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
    set(globals "")
    foreach(prefix IN LISTS ARG_EXPORT_PREFIXES)
      string(APPEND globals "    ${prefix}*;\n")
    endforeach()
    file(WRITE "${script}" "{\n  global:\n${globals}  local:\n    *;\n};\n")
    target_link_options(${target} PRIVATE
      "LINKER:--version-script=${script}"
      "LINKER:--exclude-libs,ALL")
    # Sanitizer runtimes are provided by the executable, so only plain builds
    # can insist that a library resolves every symbol it uses.
    if(NOT ZUL_SANITIZE)
      target_link_options(${target} PRIVATE "LINKER:--no-undefined")
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  endif()
endfunction()
