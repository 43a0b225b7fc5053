# Runs keno --screenshot and checks that the PNG it saves has the size asked for.
#   cmake -DKENO=... -DSCRIPT=... -DOUT=... -P screenshot.cmake
execute_process(COMMAND "${KENO}" --screenshot "${OUT}" --frames 10 --seed 5 --window 1200x750
                        --script "${SCRIPT}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "keno --screenshot exited with ${status}")
endif()
file(READ "${OUT}" header LIMIT 24 HEX)
# The PNG signature, then the IHDR chunk with the width and the height.
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "000004b0000002ee")
  message(FATAL_ERROR "not a 1200 x 750 PNG: ${header}")
endif()
