# The project's small CMake API: one call adds a layer library, one adds a test.

set(VMZ_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# The test programs carry line tables only where the build has debug information: a failing
# case's backtrace names its lines, and the compile of a test source takes about half as long
# as with full variable information (which the stripped test programs do not keep anyway).
set(VMZ_TEST_DEBUG $<$<CONFIG:RelWithDebInfo>:-g1>)

# Precompiled headers: the Qt, standard and GoogleTest headers nearly every source includes
# (cmake/pch/), parsed once per set by a small owner target and reused by every target of
# its kind (same compiler flags: every target is position-independent through Qt). Off, each
# source parses them itself, which shows a source that forgets an include of its own.
option(VMZ_PCH "Reuse precompiled Qt, standard and GoogleTest headers" ON)

# vmz_precompiled(<target> <set> <links...>): `target` reuses the set `set` (core, widgets,
# tests), whose owner vmz_pch_<set> is made at its first use and links `links`; the tests'
# owner is compiled as the tests are.
function(vmz_precompiled target set)
  if(NOT VMZ_PCH)
    return()
  endif()
  set(owner vmz_pch_${set})
  if(NOT TARGET ${owner})
    add_library(${owner} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/anchor.cpp)
    target_compile_options(${owner} PRIVATE ${VMZ_WARNINGS})
    if(set STREQUAL "tests")
      target_compile_options(${owner} PRIVATE ${VMZ_TEST_DEBUG})
    endif()
    target_link_libraries(${owner} PRIVATE ${ARGN})
    target_precompile_headers(${owner} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${set}.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# vmz_add_layer(<target> SOURCES <files...> [DEPENDS <targets...>])
# A static library for one layer folder; its folder's parent (src/) is the include root,
# so code includes "platform/text/xbase.h" and the like.
function(vmz_add_layer target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${VMZ_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
  # A layer over Qt Widgets (itself or through a layer it uses) takes the widgets set; one
  # below them the core set, so that it does not see widget classes it does not link.
  set(widgets OFF)
  foreach(dep IN LISTS ARG_DEPENDS)
    if(dep STREQUAL "Qt6::Widgets")
      set(widgets ON)
    elseif(TARGET ${dep})
      get_target_property(dep_widgets ${dep} VMZ_WIDGETS)
      if(dep_widgets)
        set(widgets ON)
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES VMZ_WIDGETS ${widgets})
  if(widgets)
    vmz_precompiled(${target} widgets Qt6::Widgets)
  else()
    vmz_precompiled(${target} core Qt6::Core)
  endif()
endfunction()

# vmz_add_test(<target> SOURCES <files...> [DEPENDS <targets...>] [TIMEOUT <s>])
# A GoogleTest executable whose cases are registered with CTest one by one. Tests run
# offscreen, with a UTF-8 locale, and find their fixtures through VMZ_FIXTURES.
function(vmz_add_test target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VMZ_WARNINGS} ${VMZ_TEST_DEBUG})
  target_link_libraries(${target} PRIVATE vmz_test_support ${ARG_DEPENDS} GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    VMZ_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VMZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VMZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  vmz_precompiled(${target} tests Qt6::Widgets GTest::gtest)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
