# The README's lines about keno-sim's draw speeds and denominations say what keno-sim takes, as
# its help gives it from the one list of each (src/rules/game_rules.h): a speed or denomination
# added there and not to the README fails here. Called as:
#   cmake -DSIM=keno-sim -DREADME=README.md -P readme_options.cmake
execute_process(COMMAND "${SIM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "keno-sim --help: exit status ${status}")
endif()
file(READ "${README}" readme)

# "1, 2 or 3" for 1;2;3.
function(spoken out items)
  list(POP_BACK items last)
  list(JOIN items ", " first)
  set(${out} "${first} or ${last}" PARENT_SCOPE)
endfunction()

set(problems "")
function(expect line what)
  string(FIND "${readme}" "${line}" at)
  if(at EQUAL -1)
    set(problems "${problems}\n  ${what}: ${line}" PARENT_SCOPE)
  endif()
endfunction()

string(REGEX MATCH "draw speed 1\\.\\.([0-9]+)" found "${help}")
if(NOT found)
  message(FATAL_ERROR "keno-sim --help names no draw speeds:\n${help}")
endif()
set(fastest ${CMAKE_MATCH_1})
set(speeds "")
foreach(speed RANGE 1 ${fastest})
  list(APPEND speeds ${speed})
endforeach()
list(JOIN speeds "|" choice)
spoken(speeds_spoken "${speeds}")
expect("[--speed ${choice}]" "the usage of --rounds")
expect("| `--speed` | ${fastest} | draw speed ${speeds_spoken} (${fastest} is the fastest) |"
       "the --speed row")

string(REGEX MATCH "--denom INT:{([0-9,]+)}" found "${help}")
if(NOT found)
  message(FATAL_ERROR "keno-sim --help names no denominations:\n${help}")
endif()
string(REPLACE "," ";" denominations "${CMAKE_MATCH_1}")
spoken(denominations_spoken "${denominations}")
expect("| `--denom CENTS` | 1 | ${denominations_spoken} |" "the --denom row")

if(problems)
  message(FATAL_ERROR "${README} lacks what keno-sim takes:${problems}")
endif()
