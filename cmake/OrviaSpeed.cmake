# What keeps the build cheap: the compiler cache, thin archives, precompiled headers and unity builds.
# Folders add their files the usual way; orvia_speed_up() at the end of the top
# CMakeLists.txt hands every target its precompiled header.

# Precompiled headers halve the compile time of a cold build. They are off in a tree of your own by
# default: gcc's precompiled header differs from build to build, so the files compiled with it hit
# the compiler cache only in the tree (or the clone at the same path) that made it, not in another
# worktree. CI and the sanitizer tree turn them on (scripts/test, scripts/sanitized-build).
option(ORVIA_PCH "Compile each target with a precompiled header of the Qt, standard-library and GoogleTest headers" OFF)
option(ORVIA_UNITY "Compile the many small files of one kind (schema texts and the like) a batch at a time" ON)

# The compiler cache, with its settings on the launcher so that a plain `cmake --build` has them
# as well as the scripts: paths below the source folder hashed relative to it, so that a fresh
# clone hits what another clone at another path cached; and the sloppiness that precompiled
# headers need to be cached at all (__DATE__/__TIME__ are not used). A file changed while it is
# compiled is never cached (no include_file_mtime/ctime sloppiness): with several worktrees on one
# cache, an edit during a build would otherwise store the new text's object under the old text's
# hash, and every other tree and clone would take it for the old text. And the hashes of files
# kept by inode, so that the large precompiled header is not read again for every file that
# uses it. CCACHE_DISABLE=1 in the environment still turns it off. The cache may grow to
# ORVIA_CCACHE_SIZE: the main, sanitizer and fuzz trees of a few clones together outgrow
# ccache's default of 5 GB, and a cache that evicts as it fills makes a warm build a cold one.
set(ORVIA_CCACHE_SIZE "20G" CACHE STRING "Largest size of the compiler cache")
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(orvia_ccache env
      CCACHE_MAXSIZE=${ORVIA_CCACHE_SIZE}
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=true
      CCACHE_INODECACHE=true
      CCACHE_SLOPPINESS=pch_defines,time_macros
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${orvia_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${orvia_ccache})
endif()

# Thin static libraries: an archive names its object files instead of holding a second copy of
# them, which halves a build tree and makes archiving nearly free. The linkers read them as usual.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# How much debug information: full (-g), or lines: line tables only, which give a backtrace or a
# sanitizer report its files, lines and inlined frames, at three quarters of the compile time and
# half the size. CI builds with lines (scripts/test); a tree of your own keeps full by default.
set(ORVIA_DEBUG_INFO full CACHE STRING "Debug information: full or lines")
set_property(CACHE ORVIA_DEBUG_INFO PROPERTY STRINGS full lines)
if(ORVIA_DEBUG_INFO STREQUAL "lines")
  foreach(lang C CXX)
    if(CMAKE_${lang}_COMPILER_ID STREQUAL "Clang")
      set(lines -gline-tables-only)
    else()
      set(lines -g1)
    endif()
    foreach(config RELWITHDEBINFO DEBUG)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1${lines}\\2" CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
    endforeach()
  endforeach()
elseif(NOT ORVIA_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "ORVIA_DEBUG_INFO is full or lines, not ${ORVIA_DEBUG_INFO}")
endif()

# Links share a pool sized by the machine's memory: a test program's link holds a large part of the
# stack in memory, and as many links as cores at once ran out of memory on a 15-core machine with
# 23 GB (the kernel ended ld). Compiles keep every core.
cmake_host_system_information(RESULT orvia_memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR orvia_links "${orvia_memory_mb} / 3072")
if(orvia_links LESS 1)
  set(orvia_links 1)
endif()
set(ORVIA_LINK_JOBS ${orvia_links} CACHE STRING "Links run at once (one per 3 GB of memory by default)")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS orvia_link=${ORVIA_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK orvia_link)

# lld links a test program, which holds most of the stack, three to four times faster than ld, but
# it is off: in a program it links, an exception thrown from the tree-path procedure on the data
# server's side of a test (TreePathTest) no longer reaches the test's catch and ends the program,
# where the same objects linked by ld behave. Until that is understood, ld links.
option(ORVIA_LLD "Link with lld when the compiler can" OFF)
if(ORVIA_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld ORVIA_HAS_LLD)
  if(ORVIA_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# orvia_unity(<target> [MATCHING <regex>] [BATCH <n>]): compiles the target's sources whose path
# relative to the target's folder matches <regex> -- all by default -- <n> at a time (default 40);
# the others stay on their own. For the many small files of one kind, whose own code is a
# fraction of the headers they include; the top CMakeLists.txt names them, so that the folders'
# lists stay as they are. A file whose file-local names clash with another's in its batch keeps
# compiling alone with, beside its target,
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
function(orvia_unity target)
  cmake_parse_arguments(ARG "" "MATCHING;BATCH" "" ${ARGN})
  if(NOT ORVIA_UNITY OR NOT TARGET ${target})
    return()
  endif()
  if(NOT ARG_BATCH)
    set(ARG_BATCH 40)
  endif()
  if(NOT DEFINED ARG_MATCHING)
    set(ARG_MATCHING ".")
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(count 0)
  foreach(source ${sources})
    if(IS_ABSOLUTE "${source}")
      set(path "${source}")
    else()
      set(path "${dir}/${source}")
    endif()
    file(RELATIVE_PATH relative "${dir}" "${path}")
    if(NOT relative MATCHES "\\.(cpp|cc|cxx)$" OR NOT relative MATCHES "${ARG_MATCHING}")
      continue()
    endif()
    get_source_file_property(skip "${path}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    math(EXPR batch "${count} / ${ARG_BATCH}")
    set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${target}_${batch}")
    math(EXPR count "${count} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# The usage requirements a target compiles with: what it links, and what those pass on.
function(_orvia_compile_closure target out)
  set(seen "")
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending "")
  endif()
  while(pending)
    list(POP_FRONT pending lib)
    if(lib MATCHES "^\\$<LINK_ONLY:" OR lib MATCHES "^-" OR NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(aliased ${lib} ALIASED_TARGET)
    if(aliased)
      set(lib ${aliased})
    endif()
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND pending ${next})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_orvia_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _orvia_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets that make the precompiled headers, one per kind of code: without widgets or with,
# test code or not. A target reuses the one of its kind; the owner's compile definitions are a
# subset of every user's, which clang requires of a shared precompiled header.
function(_orvia_pch_owner kind header libs)
  set(owner orvia_pch_${kind})
  add_library(${owner} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
  target_link_libraries(${owner} PRIVATE ${libs})
  set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_precompile_headers(${owner} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without its header timestamps the precompiled header is the same in every clone, so the
    # compiler cache can hit on the files that use it.
    target_compile_options(${owner} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

function(orvia_speed_up)
  if(NOT ORVIA_PCH)
    return()
  endif()
  set(test_libs "")
  if(TARGET GTest::gtest)
    set(test_libs GTest::gtest)
  endif()
  _orvia_pch_owner(core Core.h "Qt6::Core")
  _orvia_pch_owner(widgets Widgets.h "Qt6::Widgets")
  if(test_libs)
    _orvia_pch_owner(test Test.h "Qt6::Core;${test_libs}")
    _orvia_pch_owner(test_widgets TestWidgets.h "Qt6::Widgets;${test_libs}")
  endif()

  _orvia_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(corpus ${target} ORVIA_FUZZ_CORPUS)
    # libFuzzer targets compile with other sanitizer options than the precompiled header.
    if(own OR reused OR corpus OR target MATCHES "^orvia_pch_")
      continue()
    endif()
    _orvia_compile_closure(${target} closure)
    set(kind "")
    if("Qt6::Widgets" IN_LIST closure OR "Qt::Widgets" IN_LIST closure)
      set(kind widgets)
    elseif("Qt6::Core" IN_LIST closure OR "Qt::Core" IN_LIST closure)
      set(kind core)
    else()
      continue()
    endif()
    if(test_libs AND ("GTest::gtest" IN_LIST closure OR "GTest::GTest" IN_LIST closure))
      if(kind STREQUAL "widgets")
        set(kind test_widgets)
      else()
        set(kind test)
      endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM orvia_pch_${kind})
  endforeach()
endfunction()
