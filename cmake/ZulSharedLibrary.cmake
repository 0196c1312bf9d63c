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
# BUILD_SHARED_LIBS=OFF builds the family as static archives instead (one
# archive each, under the same names): no version script, no SONAME, and the
# macro <prefix>_STATIC (ZULMTHV_STATIC for BUILD_DEFINE ZULMTHV_BUILDING) is a
# PUBLIC definition, so that the export macro of each header expands to
# nothing for the library and everyone who links it. Where BUILD_SHARED_LIBS
# is not set (a parent project that does not say), the libraries are shared.
#
# Every library is versioned with the project (libX.so -> libX.so.1 ->
# libX.so.<VERSION> on Linux, the version read from the file VERSION), installed with its public headers into the export
# set that the package configuration is made from (ZulPackaging.cmake) when
# ZUL_INSTALL is on, and recorded in the global property ZUL_PACKAGE_TARGETS.
include(GNUInstallDirs)

# SHARED, or STATIC when BUILD_SHARED_LIBS is set and false, into `out`.
function(zul_library_type out)
  if(DEFINED BUILD_SHARED_LIBS AND NOT BUILD_SHARED_LIBS)
    set(${out} STATIC PARENT_SCOPE)
  else()
    set(${out} SHARED PARENT_SCOPE)
  endif()
endfunction()

function(zul_shared_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;PUBLIC_INCLUDE;BUILD_DEFINE" "SOURCES;EXPORT_PREFIXES" ${ARGN})
  zul_library_type(type)
  add_library(${target} ${type} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    POSITION_INDEPENDENT_CODE ON)
  if(type STREQUAL "SHARED")
    set_target_properties(${target} PROPERTIES
      VERSION ${PROJECT_VERSION}
      SOVERSION ${PROJECT_VERSION_MAJOR})
  endif()
  # (BUILD_INTERFACE: an archive exports its private links, and the build
  # flags are no business of a user.)
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:zul::compile_options>)
  if(ARG_BUILD_DEFINE)
    target_compile_definitions(${target} PRIVATE ${ARG_BUILD_DEFINE})
    if(type STREQUAL "STATIC")
      string(REGEX REPLACE "_BUILDING$" "_STATIC" static_define "${ARG_BUILD_DEFINE}")
      target_compile_definitions(${target} PUBLIC ${static_define})
      set_property(TARGET ${target} PROPERTY ZUL_STATIC_DEFINE ${static_define})
    endif()
  endif()
  if(type STREQUAL "STATIC" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # The archives are C++ inside: a program in C links the C++ runtime too.
    target_link_libraries(${target} INTERFACE stdc++)
  endif()
  if(ARG_PUBLIC_INCLUDE)
    # ZUL_SYSTEM_INCLUDES is SYSTEM when the tree is a subproject: the
    # parent's warnings do not fire inside our headers (an installed package's
    # imported targets are SYSTEM by themselves).
    target_include_directories(${target} ${ZUL_SYSTEM_INCLUDES} PUBLIC
      $<BUILD_INTERFACE:${ARG_PUBLIC_INCLUDE}>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  endif()
  if(type STREQUAL "STATIC")
    # An archive has no symbol table of its own to trim, nor a runtime
    # search path; the checks of the exports apply to the shared build.
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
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
