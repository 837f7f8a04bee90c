# Runs EXE with ARGS (a ;-list) and passes when it exits non-zero with a line matching EXPECT.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "exit code 0 for ${ARGS}:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "no line matching '${EXPECT}' for ${ARGS}:\n${out}${err}")
endif()
