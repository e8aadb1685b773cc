# The module ships one translation file per language (vorna_importacao_es.qm,
# vorna_importacao_en.qm) in bin/translations of the build tree and share/vorna/translations
# once installed, the two places the language switch looks for it. Each folder keeps the .ts
# files of its own texts and registers them here; the files of one language are compiled
# together into that language's .qm once every folder is read.

# vorna_add_translations(<file>_es.ts <file>_en.ts ...)
function(vorna_add_translations)
    foreach(ts IN LISTS ARGN)
        get_filename_component(abs ${ts} ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY VORNA_TS_FILES ${abs})
    endforeach()
endfunction()

# Called from the top-level list after every folder is added.
function(vorna_build_translations)
    get_property(all GLOBAL PROPERTY VORNA_TS_FILES)
    set(outputs)
    foreach(lang es en)
        set(files ${all})
        list(FILTER files INCLUDE REGEX "_${lang}\\.ts$")
        if(NOT files)
            continue()
        endif()
        set(qm ${CMAKE_BINARY_DIR}/bin/translations/vorna_importacao_${lang}.qm)
        add_custom_command(OUTPUT ${qm}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/translations
            COMMAND ${VORNA_LRELEASE} -silent ${files} -qm ${qm}
            DEPENDS ${files}
            COMMENT "Compiling the ${lang} translation of the module")
        list(APPEND outputs ${qm})
    endforeach()
    if(outputs)
        add_custom_target(vorna_translations ALL DEPENDS ${outputs})
        install(FILES ${outputs} DESTINATION ${VORNA_INSTALL_DADOS}/translations COMPONENT modulo)
    endif()
endfunction()
