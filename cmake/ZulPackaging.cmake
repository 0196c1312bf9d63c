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
#
# The dependencies between the libraries are read from the targets themselves:
# a sibling linked PUBLIC (its types appear in the library's header) becomes a
# Requires of the .pc file and an interface dependency of the imported target;
# a sibling linked PRIVATE becomes Requires.private; a plain system library
# (m) becomes Libs.private. Header-only build dependencies (Eigen, linked
# privately into the matrix library) leave no trace in either: an installed
# tree needs nothing but itself.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(ZUL_PACKAGE_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/zulmthv")
set(ZUL_PACKAGE_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

# One line on each library, for its .pc file.
set(ZUL_DESCRIPTION_zulmthv142_x64 "Real roots of polynomials and least-squares cubic fits")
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
  # The family is released as one: each library asks for its siblings at
  # exactly its own version.
  list(TRANSFORM public APPEND " = ${PROJECT_VERSION}")
  list(TRANSFORM private APPEND " = ${PROJECT_VERSION}")
  list(JOIN public ", " requires)
  list(JOIN private ", " requires_private)
  _zul_system_libraries(libs_private "${all}")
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

  # The prefix is found from the .pc file's own place, so that an installed
  # tree can be moved.
  if(IS_ABSOLUTE "${ZUL_PACKAGE_PKGCONFIG_DIR}")
    set(ZUL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  else()
    file(RELATIVE_PATH up "/prefix/${ZUL_PACKAGE_PKGCONFIG_DIR}" "/prefix")
    string(REGEX REPLACE "/$" "" up "${up}")
    set(ZUL_PC_PREFIX "\${pcfiledir}/${up}")
  endif()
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

  set(file "${PROJECT_BINARY_DIR}/pkgconfig/${target}.pc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/zul-library.pc.in" "${file}" @ONLY)
  install(FILES "${file}" DESTINATION ${ZUL_PACKAGE_PKGCONFIG_DIR} COMPONENT Development)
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
endfunction()
