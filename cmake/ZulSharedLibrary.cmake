# zul_shared_library(<target> OUTPUT_NAME <name> EXPORT_PREFIXES <prefix...>
#                    SOURCES <files...> [PUBLIC_INCLUDE <dir>] [BUILD_DEFINE <macro>])
#
# Builds one of the family's shared libraries: hidden visibility by default,
# and a linker version script that keeps only the symbols starting with one of
# the given prefixes in the dynamic symbol table (this also hides the weak
# instantiations of standard-library templates, which the compiler leaves at
# default visibility).
#
# BUILD_DEFINE is the macro that turns the library's export macro into
# __declspec(dllexport) while the library itself is compiled on Windows (and
# into dllimport for everyone else).
#
# Every library is versioned with the project (libX.so -> libX.so.1 ->
# libX.so.1.42.0 on Linux), installed with its public headers into the export
# set that the package configuration is made from (ZulPackaging.cmake) when
# ZUL_INSTALL is on, and recorded in the global property ZUL_PACKAGE_TARGETS.
include(GNUInstallDirs)

function(zul_shared_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;PUBLIC_INCLUDE;BUILD_DEFINE" "SOURCES;EXPORT_PREFIXES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    POSITION_INDEPENDENT_CODE ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  target_link_libraries(${target} PRIVATE zul::compile_options)
  if(ARG_BUILD_DEFINE)
    target_compile_definitions(${target} PRIVATE ${ARG_BUILD_DEFINE})
  endif()
  if(ARG_PUBLIC_INCLUDE)
    target_include_directories(${target} PUBLIC
      $<BUILD_INTERFACE:${ARG_PUBLIC_INCLUDE}>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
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
    # The installed libraries find one another in their own directory, so a
    # program linked against one of them needs no search path for the others.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  elseif(WIN32)
    # The DLL carries the family's plain name (zulmthv142_x64.dll; the import
    # library stays libzulmthv142_x64.dll.a for MinGW). Only what the export
    # macro marks __declspec(dllexport) is exported: the linker's automatic
    # export of every global is switched off, and the runtime is linked in so
    # that a DLL needs nothing beside the system's and its siblings' DLLs.
    set_target_properties(${target} PROPERTIES PREFIX "")
    if(MINGW)
      target_link_options(${target} PRIVATE "LINKER:--exclude-all-symbols")
    endif()
  endif()

  if(ZUL_INSTALL)
    _zul_install_library(${target} "${ARG_PUBLIC_INCLUDE}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ZUL_PACKAGE_TARGETS ${target})
endfunction()

# The install rules of one library and its public headers (ZUL_INSTALL).
function(_zul_install_library target public_include)
  install(TARGETS ${target} EXPORT zulmthvTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
            NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
  if(public_include)
    install(DIRECTORY "${public_include}/"
      DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development
      FILES_MATCHING PATTERN "*.h" PATTERN "*.hpp")
  endif()
endfunction()
