include(GNUInstallDirs)

# Public headers install under one folder of the prefix, so that clients include them as the
# sources do ("runtime/ZEL_BaseObj.h") with -I<prefix>/include/zel.
set(ZEL_INCLUDE_DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zel)

# zel_add_library(<name> DESCRIPTION <text> SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...]
#                 [INTERNAL_HEADERS ...])
# A shared library of the system: hidden symbols by default, its own calls bound to itself,
# versioned, installed with its public headers, exported as zel::<name>, with a pkg-config
# file. Public headers are every header of the library's folder (subfolders with a
# CMakeLists.txt of their own excepted) and every generated header among the sources, less
# INTERNAL_HEADERS (paths relative to the library's folder, or absolute).
function(zel_add_library name)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "SOURCES;DEPENDS;PRIVATE_DEPENDS;INTERNAL_HEADERS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(zel::${name} ALIAS ${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  target_compile_features(${name} PUBLIC cxx_std_17)
  # Static helpers linked in (the text routines) stay internal to each library.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions -Wl,--exclude-libs,ALL)
  # clang links its sanitizer runtime into executables only (the fuzzers' too), so a
  # sanitized library has undefined sanitizer symbols until it is loaded.
  if(NOT ((SANITIZE OR FUZZ) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_BUILDING)
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    # Installed, the libraries find each other in their own folder.
    INSTALL_RPATH "$ORIGIN")

  # Two sets, since the build tree may lie inside the source tree.
  zel_public_headers(headers generated "${ARG_SOURCES}" "${ARG_INTERNAL_HEADERS}")
  target_sources(${name}
    PUBLIC FILE_SET headers TYPE HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${headers}
    PUBLIC FILE_SET generated TYPE HEADERS BASE_DIRS ${ZEL_GEN_DIR} FILES ${generated})
  install(TARGETS ${name} EXPORT zelTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          FILE_SET headers DESTINATION ${ZEL_INCLUDE_DESTINATION}
          FILE_SET generated DESTINATION ${ZEL_INCLUDE_DESTINATION})
  zel_install_pkgconfig(${name} "${ARG_DESCRIPTION}" "${ARG_DEPENDS}")
  zel_package_dependencies("${ARG_DEPENDS}")
  set_property(GLOBAL APPEND PROPERTY ZEL_COMPONENTS ${name})
endfunction()

# The installed package finds only the packages whose targets an installed target names among
# its public dependencies (a private one, linked into the library, is nobody else's business).
function(zel_package_dependencies depends)
  foreach(dependency ${depends})
    if(dependency STREQUAL "XercesC::XercesC")
      set(package "XercesC")
    elseif(dependency MATCHES "^ICU::(.+)$")
      set(package "ICU COMPONENTS ${CMAKE_MATCH_1}")
    elseif(TARGET ${dependency} AND NOT dependency MATCHES "::")
      continue()  # a library of this project
    else()
      message(FATAL_ERROR "zel_add_library: the package of ${dependency} is not known to the installed config")
    endif()
    set_property(GLOBAL APPEND PROPERTY ZEL_PACKAGE_DEPENDENCIES "find_dependency(${package})")
  endforeach()
endfunction()

function(zel_public_headers out_headers out_generated sources internal)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${own_lists})
    get_filename_component(folder ${list} DIRECTORY)
    list(FILTER headers EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(generated ${sources})
  list(FILTER generated INCLUDE REGEX "^${ZEL_GEN_DIR}/.*\\.h$")
  foreach(header ${internal})
    get_filename_component(header ${header} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(REMOVE_ITEM headers ${header})
    list(REMOVE_ITEM generated ${header})
  endforeach()
  set(${out_headers} ${headers} PARENT_SCOPE)
  set(${out_generated} ${generated} PARENT_SCOPE)
endfunction()

# <name>.pc: Requires names the libraries of this project and Xerces-C among the public
# dependencies. Paths are relative to the file, so the installed tree can move.
function(zel_install_pkgconfig name description depends)
  set(requires "")
  foreach(dependency ${depends})
    if(dependency STREQUAL "XercesC::XercesC")
      list(APPEND requires xerces-c)
    elseif(TARGET ${dependency})
      list(APPEND requires ${dependency})
    endif()
  endforeach()
  list(JOIN requires " " requires)
  set(pc_folder ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  file(RELATIVE_PATH up /${pc_folder} /)
  string(REGEX REPLACE "/$" "" up "${up}")
  set(pc ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc)
  file(WRITE ${pc}
    "prefix=\${pcfiledir}/${up}\n"
    "libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}\n"
    "includedir=\${prefix}/${ZEL_INCLUDE_DESTINATION}\n"
    "\n"
    "Name: ${name}\n"
    "Description: ${description}\n"
    "Version: ${PROJECT_VERSION}\n"
    "Requires: ${requires}\n"
    "Cflags: -I\${includedir}\n"
    "Libs: -L\${libdir} -l${name}\n")
  install(FILES ${pc} DESTINATION ${pc_folder})
endfunction()

# zel_install_package(): the CMake package of every library added above, found with
# find_package(zel [COMPONENTS <library> ...]).
function(zel_install_package)
  include(CMakePackageConfigHelpers)
  set(destination ${CMAKE_INSTALL_LIBDIR}/cmake/zel)
  get_property(dependencies GLOBAL PROPERTY ZEL_PACKAGE_DEPENDENCIES)
  list(REMOVE_DUPLICATES dependencies)
  list(JOIN dependencies "\n" ZEL_FIND_DEPENDENCIES)
  get_property(ZEL_COMPONENTS GLOBAL PROPERTY ZEL_COMPONENTS)
  install(EXPORT zelTargets NAMESPACE zel:: DESTINATION ${destination})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/zelConfig.cmake.in
    ${PROJECT_BINARY_DIR}/zelConfig.cmake INSTALL_DESTINATION ${destination})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/zelConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/zelConfig.cmake ${PROJECT_BINARY_DIR}/zelConfigVersion.cmake
          DESTINATION ${destination})
endfunction()

# zel_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
function(zel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${ZEL_GEN_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
