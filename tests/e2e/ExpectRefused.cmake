# Runs EXE with ARGS (a ;-list) and passes when it exits non-zero (or with CODE, when given) with a line
# matching EXPECT.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(DEFINED CODE AND NOT code EQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, not ${CODE}, for ${ARGS}:\n${out}${err}")
elseif(code EQUAL 0)
  message(FATAL_ERROR "exit code 0 for ${ARGS}:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "no line matching '${EXPECT}' for ${ARGS}:\n${out}${err}")
endif()
