cmake_minimum_required(VERSION 3.25)

# Checks the include direction of the source tree: every #include of every file under SRC must
# name a header of its own layer or of a layer that its layer may include, and only the SDL
# backend and the programs include SDL. Prints every offending line and fails when there is one.
#   cmake -DSRC=<src folder> [-DSTAMP=<file to touch on success>] -P check_layers.cmake
#
# Every file is read, whatever its extension (.hpp and .inl as well as .h and .cpp), after the
# preprocessor's own first steps: lines continued with a backslash are joined and comments are
# blanked. An include is refused when its header
#   - is in a layer above or beside the file's own ("game/game.h" in the rules, <game/game.h> too);
#   - is spelt with a relative or absolute path ("rules/../game/game.h", "../game/game.h",
#     "./x.h", "/src/game/game.h"): only the path from src/ names a header's layer;
#   - is named through a macro (#include HEADER): the check cannot see which header it is;
#   - is in no layer at all (a quoted "x.h" beside the file).
# A header unit imported (import "game/game.h"; export import <game/game.h>;) is held to the same
# rules as an include. A named module (import keno.game;), or a macro after import, names no
# header and so no layer: it is refused, `import std;` and `import std.compat;` apart.
# Each library also sees only the headers of its own layer and of those below it (the include
# roots of src/CMakeLists.txt), so what this reading might miss the compiler refuses too.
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

# The text of a file as the preprocessor sees its directives: continued lines joined, comments
# blanked, each line of the result one logical line.
function(logical_lines file out)
  file(READ "${file}" text)
  # CMake splits a list at ";" outside brackets only: neither may reach the list.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REGEX REPLACE "\\\\[ \t]*\n" "" text "${text}")
  # Block comments, however many lines they span (a directive may hide behind #/**/include).
  set(kept "")
  while(TRUE)
    string(FIND "${text}" "/*" open)
    if(open EQUAL -1)
      string(APPEND kept "${text}")
      break()
    endif()
    string(SUBSTRING "${text}" 0 ${open} before)
    string(APPEND kept "${before} ")
    math(EXPR after "${open} + 2")
    string(SUBSTRING "${text}" ${after} -1 text)
    string(FIND "${text}" "*/" close)
    if(close EQUAL -1)
      break()
    endif()
    # The lines the comment spanned stay lines.
    string(SUBSTRING "${text}" 0 ${close} comment)
    string(REGEX REPLACE "[^\n]" "" comment "${comment}")
    string(APPEND kept "${comment}")
    math(EXPR after "${close} + 2")
    string(SUBSTRING "${text}" ${after} -1 text)
  endwhile()
  string(REGEX REPLACE "//[^\n]*" "" kept "${kept}")
  string(REPLACE "\n" ";" lines "${kept}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# A header's path as written, when it names a place by a relative or absolute path.
function(is_path_spelling header out)
  set(${out} FALSE PARENT_SCOPE)
  if(header MATCHES "^/" OR header MATCHES "\\\\" OR header MATCHES "//"
     OR "/${header}/" MATCHES "/\\.\\.?/")
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

set(problems)
file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*")
if(NOT sources)
  message(FATAL_ERROR "check_layers: no sources under ${SRC}")
endif()
# The directive's name: #include, #include_next, #import, also opened with the digraph %: or the
# trigraph ??=.
set(directive "^[ \t]*(#|%:|\\?\\?=)[ \t]*(include_next|include|import)([^a-zA-Z0-9_].*|)$")
# A C++20 import: of a header unit, a named module or a module partition, exported or not, up to
# its semicolon. The page's scripts and data files have imports of their own, not the compiler's.
set(import_line "^[ \t]*(export[ \t]+)?import([ \t]*[<\":].*|[ \t]+.*)$")
set(not_cpp "\\.(js|mjs|cjs|ts|html|htm|css|json|webmanifest|rsp|desktop|txt|md|cmake|py|sh)$|CMakeLists\\.txt$")
foreach(source ${sources})
  logical_lines("${SRC}/${source}" lines)
  layer_of("${source}" layer)
  set(cpp TRUE)
  if(source MATCHES "${not_cpp}")
    set(cpp FALSE)
  endif()
  foreach(line IN LISTS lines)
    if(line MATCHES "${directive}")
      set(verb includes)
      string(STRIP "${CMAKE_MATCH_3}" operand)
    elseif(cpp AND line MATCHES "${import_line}")
      set(verb imports)
      # What stands before the semicolon (which logical_lines turned into a comma).
      string(REGEX REPLACE ",.*$" "" operand "${CMAKE_MATCH_2}")
      string(STRIP "${operand}" operand)
    else()
      continue()
    endif()
    if(layer STREQUAL "")
      list(APPEND problems "${source}: in no layer, yet it ${verb} ${operand}")
      continue()
    endif()
    if(operand MATCHES "^\"([^\"]*)\"")
      set(quoted TRUE)
      set(spelt "\"${CMAKE_MATCH_1}\"")
    elseif(operand MATCHES "^<([^>]*)>")
      set(quoted FALSE)
      set(spelt "<${CMAKE_MATCH_1}>")
    elseif(verb STREQUAL "imports" AND operand MATCHES "^std(\\.compat)?$")
      continue()
    elseif(verb STREQUAL "imports")
      list(APPEND problems "${source} (${layer}): imports ${operand}, a module or macro that names no header; import or include the header itself")
      continue()
    else()
      list(APPEND problems "${source} (${layer}): includes through a macro (${operand}); name the header itself")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    is_path_spelling("${header}" by_path)
    if(by_path)
      list(APPEND problems "${source} (${layer}): ${verb} ${spelt}, a relative or absolute path; name the header from src/")
      continue()
    endif()
    layer_of("${header}" target)
    if(target STREQUAL "")
      if(quoted)
        list(APPEND problems "${source}: ${verb} \"${header}\", which is in no layer")
      elseif(header MATCHES "^SDL" AND NOT layer IN_LIST sdl_layers)
        list(APPEND problems "${source} (${layer}): ${verb} <${header}>; only ${sdl_text} include SDL")
      endif()
    elseif(NOT target IN_LIST may_include_${layer})
      list(APPEND problems "${source} (${layer}): ${verb} ${spelt} of ${target}, a layer above or beside it")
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
