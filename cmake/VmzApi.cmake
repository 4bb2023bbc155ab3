# The project's small CMake API: one call adds a layer library, one adds a test.

set(VMZ_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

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
  target_compile_options(${target} PRIVATE ${VMZ_WARNINGS})
  target_link_libraries(${target} PRIVATE vmz_test_support ${ARG_DEPENDS} GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    VMZ_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VMZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VMZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
