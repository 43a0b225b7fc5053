# Runs one keno-sim script and compares its output with NAME.expected beside it.
# The script may carry directives in comments:
#   # args: --seed 7          extra arguments for keno-sim (default: --seed 1)
#   # exit: 2                 the exit status expected (default: 0)
#   # stderr: TEXT            a text the error output must contain
# Called as: cmake -DSIM=keno-sim -DSCRIPT=file.keno-script -P run_script.cmake
file(READ "${SCRIPT}" script_text)
set(args --seed 1)
if(script_text MATCHES "# args: ([^\n]*)")
  separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
set(expected_exit 0)
if(script_text MATCHES "# exit: ([0-9]+)")
  set(expected_exit ${CMAKE_MATCH_1})
endif()
string(REGEX REPLACE "\\.keno-script$" ".expected" expected_file "${SCRIPT}")
file(READ "${expected_file}" expected)

# The recall shows its rounds' times by the local clock: every machine reads them in UTC here.
set(ENV{TZ} "UTC0")
execute_process(COMMAND "${SIM}" --script "${SCRIPT}" ${args}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL expected_exit)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_exit}\n${errors}")
endif()
if(script_text MATCHES "# stderr: ([^\n]*)")
  string(FIND "${errors}" "${CMAKE_MATCH_1}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "error output lacks '${CMAKE_MATCH_1}':\n${errors}")
  endif()
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs from ${expected_file}\n--- got ---\n${output}")
endif()
