# Runs keno-sim with ARGS (words separated by spaces) and compares its output with the file
# EXPECTED. Called as: cmake -DSIM=keno-sim "-DARGS=--odds --json" -DEXPECTED=file -P run_output.cmake
# With -DHASHED=ON, EXPECTED holds only the SHA-256 of the output as its first word: a run too
# long to keep whole, kept by its hash.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${SIM}" ${args} OUTPUT_VARIABLE output ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${errors}")
endif()
file(READ "${EXPECTED}" expected)
if(HASHED)
  string(SHA256 hash "${output}")
  string(REGEX MATCH "^[0-9a-f]+" expected "${expected}")
  if(NOT hash STREQUAL expected)
    message(FATAL_ERROR "keno-sim ${ARGS} gave output of hash ${hash}, not the recorded ${expected}"
                        " (${EXPECTED}):\n${output}")
  endif()
elseif(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${output}")
endif()
