cmake_minimum_required(VERSION 3.25)

# Checks the include direction of the source tree: every quoted #include of a file under SRC must
# name a header of its own layer or of a layer that its layer may include, and only the SDL
# backend and the programs include SDL. Prints every offending line and fails when there is one.
#   cmake -DSRC=<src folder> [-DSTAMP=<file to touch on success>] -P check_layers.cmake
#
# The layers, bottom to top, each with the layers its files may include besides its own. A file
# belongs to the longest layer path that starts its own path; so does an included header.
set(layers
    "runtime|"
    "runtime/headless|runtime"
    "runtime/sdl|runtime"
    "rules|"
    "save|rules runtime"
    "game|save rules runtime"
    "game/ads|game save rules runtime"
    "game/board|game/ads game save rules runtime"
    "game/round|game/board game/ads game save rules runtime"
    "game/screens|game/round game/board game/ads game save rules runtime"
    "app|game/screens game/round game/board game/ads game save rules runtime runtime/headless runtime/sdl")
set(sdl_layers runtime/sdl app)

if(NOT SRC)
  message(FATAL_ERROR "check_layers: give -DSRC=<src folder>")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)
list(JOIN sdl_layers " and " sdl_text)

set(layer_names)
foreach(entry ${layers})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(APPEND layer_names ${name})
  set(may_include_${name} ${name})
  list(LENGTH parts count)
  if(count GREATER 1)
    list(GET parts 1 below)
    separate_arguments(below UNIX_COMMAND "${below}")
    list(APPEND may_include_${name} ${below})
  endif()
endforeach()

# The layer of a path relative to SRC ("game/board/marking.h" is game/board), or "" for none.
function(layer_of path out)
  set(best "")
  string(LENGTH "${best}" best_length)
  foreach(name ${layer_names})
    string(LENGTH "${name}/" length)
    string(SUBSTRING "${path}/" 0 ${length} start)
    if(start STREQUAL "${name}/" AND length GREATER best_length)
      set(best ${name})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(problems)
file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "check_layers: no sources under ${SRC}")
endif()
foreach(source ${sources})
  layer_of("${source}" layer)
  if(layer STREQUAL "")
    list(APPEND problems "${source}: in no layer")
    continue()
  endif()
  file(STRINGS "${SRC}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      layer_of("${header}" target)
      if(target STREQUAL "")
        list(APPEND problems "${source}: includes \"${header}\", which is in no layer")
      elseif(NOT target IN_LIST may_include_${layer})
        list(APPEND problems "${source} (${layer}): includes \"${header}\" of ${target}, a layer above or beside it")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<(SDL[^>]*)>" AND NOT layer IN_LIST sdl_layers)
      list(APPEND problems "${source} (${layer}): includes <${CMAKE_MATCH_1}>; only ${sdl_text} include SDL")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The include direction of the layers is broken:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
