# Build speed. Most of a clean build was the compiler reading the same
# standard headers again for every source file, so targets that opt in
# precompile those headers once, and may compile their sources in batches
# (unity builds): a batch reads each header once and emits each inline
# function once.
set(FROSTRIKE_BUILD_SPEED_DIR ${CMAKE_CURRENT_LIST_DIR})
option(FROSTRIKE_PRECOMPILED_HEADERS "Precompile the common standard headers once" ON)
option(FROSTRIKE_UNITY_BUILD "Compile the sources of the larger targets in batches" ON)

set(FROSTRIKE_COMMON_HEADERS
    <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <filesystem> <fstream> <functional>
    <map> <memory> <optional> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>)

set(FROSTRIKE_GCC12_WARNING_OPTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC before 13 raises false alarms of these flow warnings inside
  # libstdc++'s <string> once std::string operations are inlined into our
  # code (string concatenation at -O2 and above), in a precompiled header or
  # not: the header's own "#pragma GCC diagnostic" does not reach the
  # inlined copies. Fixed in GCC 13; elsewhere the warnings stay on.
  set(FROSTRIKE_GCC12_WARNING_OPTIONS -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# frostrike_build_type_flags(VAR): the C++ flags every source of this build
# type is compiled with, before a target's own.
function(frostrike_build_type_flags var)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  set(${var} "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}" PARENT_SCOPE)
endfunction()

# frostrike_common_options(TARGET... [OPTIONS OPTION...]): the targets are
# compiled with the OPTIONS added to the build type's flags, and share the
# precompiled common headers made with the same options (each set of options
# has one header). A header made otherwise than its users are compiled is no
# saving: GCC turns it down when the debug information differs, and one made
# at another optimisation level has crashed it (an internal error in its
# interprocedural passes).
function(frostrike_common_options)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "OPTIONS")
  foreach(target ${arg_UNPARSED_ARGUMENTS})
    target_compile_options(${target} PRIVATE ${arg_OPTIONS})
  endforeach()
  if(NOT FROSTRIKE_PRECOMPILED_HEADERS)
    return()
  endif()
  set(owner frostrike_common_headers)
  foreach(option ${arg_OPTIONS})
    string(MAKE_C_IDENTIFIER "${option}" name)
    string(APPEND owner ${name})
  endforeach()
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${FROSTRIKE_BUILD_SPEED_DIR}/common_headers.cpp)
    target_compile_options(${owner} PRIVATE ${arg_OPTIONS})
    target_precompile_headers(${owner} PRIVATE ${FROSTRIKE_COMMON_HEADERS})
  endif()
  foreach(target ${arg_UNPARSED_ARGUMENTS})
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()

# frostrike_unity_batches(TARGET SIZE): the target's sources in batches of SIZE.
function(frostrike_unity_batches target size)
  if(FROSTRIKE_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                               UNITY_BUILD_BATCH_SIZE ${size})
  endif()
endfunction()

# frostrike_unity_groups(TARGET GROUP FILE... [GROUP FILE...]): named groups of
# the target's sources, each compiled as one. A source in no group is compiled
# alone, so a new file never meets another file's file-local names; a listed
# file that is no longer there is passed over.
function(frostrike_unity_groups target)
  if(NOT FROSTRIKE_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(dir ${target} SOURCE_DIR)
  set(group "")
  foreach(item ${ARGN})
    if(item MATCHES "^GROUP:(.+)$")
      set(group ${CMAKE_MATCH_1})
    elseif(group STREQUAL "")
      message(FATAL_ERROR "frostrike_unity_groups(${target}): ${item} comes before any GROUP:name")
    else()
      cmake_path(ABSOLUTE_PATH item BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE file)
      if(EXISTS ${file})
        set_property(SOURCE ${file} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${group})
        list(APPEND grouped ${file})
      endif()
    endif()
  endforeach()
  # A new source compiles alone until it joins a group: say which.
  get_target_property(sources ${target} SOURCES)
  set(alone "")
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE file)
    if(NOT file IN_LIST grouped)
      file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${file})
      list(APPEND alone ${shown})
    endif()
  endforeach()
  if(alone)
    list(JOIN alone " " alone)
    message(STATUS "${target}: in no unity group, compiled alone (cmake/unity_groups.cmake): ${alone}")
  endif()
endfunction()
