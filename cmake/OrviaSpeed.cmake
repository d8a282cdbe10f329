# What keeps the build cheap: the compiler cache, thin archives and unity builds.

option(ORVIA_UNITY "Compile the many small files of one kind (schema texts and the like) a batch at a time" ON)

# The compiler cache, with its settings on the launcher so that a plain `cmake --build` has them
# as well as the scripts: paths below the source folder hashed relative to it, so that a fresh
# clone hits what another clone at another path cached; and the sloppiness that precompiled
# headers need to be cached at all (__DATE__/__TIME__ are not used); and the hashes of files
# kept by inode, so that the large precompiled header is not read again for every file that
# uses it. CCACHE_DISABLE=1 in the environment still turns it off.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(orvia_ccache env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=true
      CCACHE_INODECACHE=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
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
