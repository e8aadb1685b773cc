# Where `cmake --install` puts things, the Debian way (GNUInstallDirs): the programs in bin,
# the module the host loads in lib/vorna, translations, samples and schema scripts in
# share/vorna. The programs find these folders from their own through the paths between
# them (src/instalacao), so an installed tree works wherever it is unpacked.
#
# Every install rule names the component of its package (cmake/Pacotes.cmake):
#   importa      vorna-importa, the samples and the schema scripts (package vorna-importa)
#   modulo       the module, its translations and vorna-host (package vorna-importacao)
#   integracao   vorna-soap and vorna-pix (package vorna-integracao)
# A rule that names none lands in `importa`.
include(GNUInstallDirs)

set(VORNA_INSTALL_DADOS ${CMAKE_INSTALL_DATADIR}/vorna)
set(VORNA_INSTALL_MODULOS ${CMAKE_INSTALL_LIBDIR}/vorna)
set(VORNA_INSTALL_FULL_DADOS ${CMAKE_INSTALL_FULL_DATADIR}/vorna)
set(VORNA_INSTALL_FULL_MODULOS ${CMAKE_INSTALL_FULL_LIBDIR}/vorna)
set(VORNA_COMPONENTES importa modulo integracao)
# Where the Debian packages install the tree.
set(VORNA_PREFIXO_PACOTES /usr)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME importa)

# vorna_install_dados(): the schema scripts and the sample supplier files, for the DBA and
# for `vorna-importa demo`.
function(vorna_install_dados)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/schema/ DESTINATION ${VORNA_INSTALL_DADOS}/schema
        COMPONENT importa)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/ DESTINATION ${VORNA_INSTALL_DADOS}/samples
        COMPONENT importa
        FILES_MATCHING PATTERN "*.txt" PATTERN "*.tsv" PATTERN "README.md")
endfunction()
