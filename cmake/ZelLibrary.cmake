# zel_add_library(<name> SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# A shared library of the system: hidden symbols by default, its own calls bound to itself.
function(zel_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${ZEL_GEN_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  # Static helpers linked in (the text routines) stay internal to each library.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions -Wl,--exclude-libs,ALL)
  if(NOT FUZZ)  # a fuzzer's sanitizer runtime lives in the program that loads the libraries
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_BUILDING)
endfunction()

# zel_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
function(zel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${ZEL_GEN_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
