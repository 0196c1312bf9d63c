# zul_package()
#
# Install rules for what users build against, called once after every library
# has been defined (the libraries and headers themselves are installed by
# zul_shared_library):
#
#   <libdir>/cmake/zulmthv/   zulmthvConfig.cmake, zulmthvConfigVersion.cmake and
#                             the exported targets zul::<library>, one for the
#                             polynomial library and one for each sibling
#   <libdir>/pkgconfig/       one <library>.pc per library
#   <datadir>/doc/zulmthv/    LICENSE
#
# The dependencies between the libraries are read from the targets themselves:
# a sibling linked PUBLIC (its types appear in the library's header) becomes a
# Requires of the .pc file and an interface dependency of the imported target;
# a sibling linked PRIVATE becomes Requires.private; a plain system library
# (m) becomes Libs.private. Header-only build dependencies (Eigen, linked
# privately into the matrix library) leave no trace in either: an installed
# tree needs nothing but itself.
#
# In a static build (BUILD_SHARED_LIBS=OFF) a program links every archive
# itself: the siblings a library calls become Requires (not .private), the
# system libraries and the C++ runtime become Libs, and Cflags carries the
# library's <prefix>_STATIC define, so that plain `pkg-config --libs` links.
#
# The .pc files hold absolute, normalised paths, written at install time from
# the prefix of that install (cmake --install --prefix, or
# CMAKE_INSTALL_PREFIX); a tree moved after installation is found with
# `pkg-config --define-prefix`. Include directories are given as -isystem
# (but under /usr, as -I), so that a program's warnings do not fire inside our
# headers.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(ZUL_PACKAGE_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/zulmthv")
set(ZUL_PACKAGE_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

# One line on each library, for its .pc file.
set(ZUL_DESCRIPTION_zulmthv142_x64 "Real roots of polynomials and least-squares cubic fits")
set(ZUL_DESCRIPTION_zulmthx142_x64 "C entry points for complex roots, evaluation with an error bound, status names and polynomial fits of any degree")
set(ZUL_DESCRIPTION_zulstdv142_x64 "Growable vector of doubles (cstd_vectord)")
set(ZUL_DESCRIPTION_zulstvm142_x64 "Growable vector of 2-D points (cstd_vector_cmath_vect)")
set(ZUL_DESCRIPTION_zulmthc142_x64 "N x M matrices of doubles with linear solve and eigenvalues (cmath_nmmatrix)")
set(ZUL_DESCRIPTION_zulmath142_x64 "2-D points and 2 x 2 matrices (cmath_vect, cmath_matrix)")
set(ZUL_DESCRIPTION_zulmthl142_x64 "Scalar helpers on doubles (cmath_double_equal, cmath_double_max)")
set(ZUL_DESCRIPTION_zulsys142_x64 "Runner of local cleanup lists (csys_cleanupExecute_)")

# The family libraries among `items` (a link-library list), as plain target
# names, into `out`.
function(_zul_family_libraries out items)
  get_property(family GLOBAL PROPERTY ZUL_PACKAGE_TARGETS)
  set(result "")
  foreach(item IN LISTS items)
    string(REGEX REPLACE "^zul::" "" name "${item}")
    if(name IN_LIST family)
      list(APPEND result ${name})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The plain system libraries among `items` (names without "::", not targets,
# not generator expressions), as -l flags, into `out`.
function(_zul_system_libraries out items)
  set(result "")
  foreach(item IN LISTS items)
    if(item MATCHES "^[A-Za-z0-9_+.-]+$" AND NOT TARGET "${item}")
      list(APPEND result "-l${item}")
    endif()
  endforeach()
  list(JOIN result " " joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

function(_zul_write_pkgconfig target)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  get_target_property(all ${target} LINK_LIBRARIES)
  if(NOT interface)
    set(interface "")
  endif()
  if(NOT all)
    set(all "")
  endif()
  _zul_family_libraries(public "${interface}")
  _zul_family_libraries(linked "${all}")
  set(private "")
  foreach(name IN LISTS linked)
    if(NOT name IN_LIST public)
      list(APPEND private ${name})
    endif()
  endforeach()
  _zul_system_libraries(libs_private "${all}")
  get_target_property(type ${target} TYPE)
  set(ZUL_PC_CFLAGS "")
  set(ZUL_PC_LIBS_EXTRA "")
  if(type STREQUAL "STATIC_LIBRARY")
    list(APPEND public ${private})
    set(private "")
    get_target_property(static_define ${target} ZUL_STATIC_DEFINE)
    if(static_define)
      set(ZUL_PC_CFLAGS " -D${static_define}")
    endif()
    # The archives are C++ inside; a C program's link needs the runtime.
    string(STRIP "${libs_private} -lstdc++" libs)
    set(ZUL_PC_LIBS_EXTRA " ${libs}")
    set(libs_private "")
  endif()
  # The family is released as one: each library asks for its siblings at
  # exactly its own version.
  list(TRANSFORM public APPEND " = ${PROJECT_VERSION}")
  list(TRANSFORM private APPEND " = ${PROJECT_VERSION}")
  list(JOIN public ", " requires)
  list(JOIN private ", " requires_private)
  set(ZUL_PC_OPTIONAL_FIELDS "")
  if(requires)
    string(APPEND ZUL_PC_OPTIONAL_FIELDS "Requires: ${requires}\n")
  endif()
  if(requires_private)
    string(APPEND ZUL_PC_OPTIONAL_FIELDS "Requires.private: ${requires_private}\n")
  endif()
  if(libs_private)
    string(APPEND ZUL_PC_OPTIONAL_FIELDS "Libs.private: ${libs_private}\n")
  endif()

  # The prefix is filled in at install time (below), from the prefix of that
  # install.
  set(ZUL_PC_PREFIX "@ZUL_PC_INSTALL_PREFIX@")
  set(ZUL_PC_INCLUDE_FLAG "@ZUL_PC_INCLUDE_FLAG@")
  foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
      set(ZUL_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
      set(ZUL_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
  endforeach()
  get_target_property(ZUL_PC_LIBRARY ${target} OUTPUT_NAME)
  set(ZUL_PC_NAME ${target})
  set(ZUL_PC_DESCRIPTION "${ZUL_DESCRIPTION_${target}}")
  if(NOT ZUL_PC_DESCRIPTION)
    set(ZUL_PC_DESCRIPTION "${target}")
  endif()

  set(template "${PROJECT_BINARY_DIR}/pkgconfig/${target}.pc.in")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/zul-library.pc.in" "${template}" @ONLY)
  if(IS_ABSOLUTE "${ZUL_PACKAGE_PKGCONFIG_DIR}")
    set(destination "${ZUL_PACKAGE_PKGCONFIG_DIR}")
  else()
    set(destination "\${CMAKE_INSTALL_PREFIX}/${ZUL_PACKAGE_PKGCONFIG_DIR}")
  endif()
  # At install time: the prefix made absolute and normalised (no trailing
  # slash, no "." or ".."), written into the file, which is then installed
  # (DESTDIR and the install manifest apply as for any file).
  install(CODE "
    set(ZUL_PC_INSTALL_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    get_filename_component(ZUL_PC_INSTALL_PREFIX \"\${ZUL_PC_INSTALL_PREFIX}\" ABSOLUTE)
    # -isystem /usr/include would reorder the compiler's own system
    # directories (and break #include_next in the C++ headers).
    if(ZUL_PC_INSTALL_PREFIX STREQUAL \"/usr\")
      set(ZUL_PC_INCLUDE_FLAG \"-I\")
    else()
      set(ZUL_PC_INCLUDE_FLAG \"-isystem \")
    endif()
    configure_file(\"${template}\" \"${PROJECT_BINARY_DIR}/pkgconfig/install/${target}.pc\" @ONLY)
    file(INSTALL DESTINATION \"${destination}\" TYPE FILE
      FILES \"${PROJECT_BINARY_DIR}/pkgconfig/install/${target}.pc\")
    " COMPONENT Development)
endfunction()

function(zul_package)
  get_property(targets GLOBAL PROPERTY ZUL_PACKAGE_TARGETS)

  install(EXPORT zulmthvTargets
    NAMESPACE zul::
    FILE zulmthvTargets.cmake
    DESTINATION ${ZUL_PACKAGE_CMAKE_DIR}
    COMPONENT Development)

  set(ZUL_PACKAGE_COMPONENTS "${targets}")
  configure_package_config_file(
    "${PROJECT_SOURCE_DIR}/cmake/zulmthvConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/package/zulmthvConfig.cmake"
    INSTALL_DESTINATION ${ZUL_PACKAGE_CMAKE_DIR}
    NO_SET_AND_CHECK_MACRO)
  # The library's interface is fixed within a major version (the SONAME
  # carries it); a newer minor release serves a request for an older one.
  write_basic_package_version_file(
    "${PROJECT_BINARY_DIR}/package/zulmthvConfigVersion.cmake"
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
  install(FILES
    "${PROJECT_BINARY_DIR}/package/zulmthvConfig.cmake"
    "${PROJECT_BINARY_DIR}/package/zulmthvConfigVersion.cmake"
    DESTINATION ${ZUL_PACKAGE_CMAKE_DIR}
    COMPONENT Development)

  foreach(target IN LISTS targets)
    _zul_write_pkgconfig(${target})
  endforeach()

  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE"
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)
endfunction()
