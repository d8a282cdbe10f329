# Shared build settings and the small helpers every folder uses.

include(OrviaSpeed)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
add_compile_definitions(QT_NO_KEYWORDS_DEPRECATED QT_USE_QSTRINGBUILDER)

# orvia_library(<target> SOURCES ... [LIBS ...] [PUBLIC_LIBS ...])
# A static library whose include root is the project's top folder, so that
# every header is included by its path: #include "platform/core/Variant.h".
function(orvia_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
endfunction()

# orvia_test(<target> SOURCES ... LIBS ...)
# A GoogleTest executable registered with CTest test by test.
function(orvia_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE ORVIA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# orvia_bench(<target> SOURCES ... LIBS ...)
function(orvia_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# orvia_fuzz(<target> SOURCES ... LIBS ...): a libFuzzer target (clang only).
# Its seed inputs are the files in corpus/<target>/ beside it, when that folder
# exists. Every target joins the `fuzzers` target that scripts/fuzz builds.
function(orvia_fuzz target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY ORVIA_FUZZ_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY ORVIA_FUZZ_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${target})
endfunction()

# orvia_module(<area> SOURCES ... [LIBS ...] REGISTER <function>)
# A business module under modules/<area>/: the static library orvia_module_<area>
# and the function (fully qualified, taking nothing) that registers its forms,
# rules and procedures by name. The composition root in app/ links every module
# and calls every register function at start-up.
function(orvia_module area)
  cmake_parse_arguments(ARG "" "REGISTER" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_REGISTER)
    message(FATAL_ERROR "orvia_module(${area}): REGISTER <function> is required")
  endif()
  orvia_library(orvia_module_${area} SOURCES ${ARG_SOURCES} PUBLIC_LIBS ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY ORVIA_MODULE_TARGETS orvia_module_${area})
  set_property(GLOBAL APPEND PROPERTY ORVIA_MODULE_REGISTERS ${ARG_REGISTER})
endfunction()
