# cmake -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DSAIDA=<folder> -P GeraPacotes.cmake
# Makes the Debian packages afresh in SAIDA: no package of an earlier version stays beside them.
file(REMOVE_RECURSE ${SAIDA})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${SAIDA} RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cpack falhou: ${resultado}")
endif()
