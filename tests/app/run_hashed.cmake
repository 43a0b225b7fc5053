# Runs keno-sim with ARGS (words separated by spaces) and compares the SHA-256 of its output with
# the first word of the file EXPECTED: a run too long to keep whole, kept by its hash. Called as:
#   cmake -DSIM=keno-sim "-DARGS=--rounds 10000 --seed 2024 --json" -DEXPECTED=file -P run_hashed.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${SIM}" ${args} OUTPUT_VARIABLE output ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${errors}")
endif()
string(SHA256 hash "${output}")
file(READ "${EXPECTED}" expected)
string(REGEX MATCH "^[0-9a-f]+" expected "${expected}")
if(NOT hash STREQUAL expected)
  message(FATAL_ERROR "keno-sim ${ARGS} gave output of hash ${hash}, not the recorded ${expected}"
                      " (${EXPECTED}):\n${output}")
endif()
