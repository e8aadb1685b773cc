# The Debian packages, one per component of the install rules (cmake/Instalacao.cmake):
#   vorna-importa      the command-line tool, samples and schema scripts: Qt Core and Sql, no
#                      widget library
#   vorna-importacao   the module the ERP host loads, its translations and vorna-host
#   vorna-integracao   vorna-soap and vorna-pix: libcurl, OpenSSL, libqrencode
# dpkg-shlibdeps declares the shared libraries each package links; what is loaded at run time
# (Qt's database drivers) is declared by hand. `./vorna package` builds them into build/.
# Included at the end of the top-level list, once every install rule is known.

get_cmake_property(componentes COMPONENTS)
foreach(componente IN LISTS componentes)
    if(NOT componente IN_LIST VORNA_COMPONENTES)
        message(FATAL_ERROR "Componente de instalação sem pacote: ${componente} "
                            "(componentes: ${VORNA_COMPONENTES})")
    endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorna)
set(CPACK_PACKAGE_VENDOR VORNA)
set(CPACK_PACKAGE_CONTACT "Equipe VORNA <vorna@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGING_INSTALL_PREFIX ${VORNA_PREFIXO_PACOTES})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# A build without screens or integration clients packages what it has.
set(CPACK_COMPONENTS_ALL ${componentes})

set(CPACK_DEBIAN_IMPORTA_PACKAGE_NAME vorna-importa)
set(CPACK_DEBIAN_IMPORTA_PACKAGE_DEPENDS libqt6sql6-sqlite)
set(CPACK_DEBIAN_IMPORTA_PACKAGE_RECOMMENDS libqt6sql6-psql)
set(CPACK_COMPONENT_IMPORTA_DESCRIPTION
    "VORNA: importação de produtos pela linha de comando\n\
vorna-importa cria lotes de importação, lê os arquivos dos fornecedores nos quatro \
leiautes, importa e desfaz lotes na base do ERP (SQLite ou PostgreSQL). Traz os \
arquivos de exemplo e os scripts do esquema do ERP.")

set(CPACK_DEBIAN_MODULO_PACKAGE_NAME vorna-importacao)
set(CPACK_DEBIAN_MODULO_PACKAGE_DEPENDS libqt6sql6-sqlite)
set(CPACK_DEBIAN_MODULO_PACKAGE_RECOMMENDS "libqt6sql6-psql, qt6-translations-l10n")
set(CPACK_COMPONENT_MODULO_DESCRIPTION
    "VORNA: módulo de importação de produtos e hospedeiro de demonstração\n\
libvorna_importacao.so, o módulo que o ERP carrega, com as telas de importação e suas \
traduções para espanhol e inglês, e vorna-host, que faz o papel do ERP.")

set(CPACK_DEBIAN_INTEGRACAO_PACKAGE_NAME vorna-integracao)
set(CPACK_COMPONENT_INTEGRACAO_DESCRIPTION
    "VORNA: ferramentas de integração SOAP e Pix\n\
vorna-soap monta e envia as chamadas dos serviços SOAP e vorna-pix gera e lê BR Codes, \
pedidos de certificado e fala com a API Pix do banco.")

include(CPack)

# vorna_alvos_produto(<saida> <pasta>): the targets built by default under <pasta> and its
# subfolders, tests, benchmarks and fuzz targets left out: all that install rules can name.
function(vorna_alvos_produto saida pasta)
    get_property(alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
    set(escolhidos)
    foreach(alvo IN LISTS alvos)
        get_target_property(tipo ${alvo} TYPE)
        get_target_property(fora ${alvo} EXCLUDE_FROM_ALL)
        if(NOT tipo STREQUAL INTERFACE_LIBRARY AND NOT fora)
            list(APPEND escolhidos ${alvo})
        endif()
    endforeach()
    get_property(subpastas DIRECTORY ${pasta} PROPERTY SUBDIRECTORIES)
    foreach(subpasta IN LISTS subpastas)
        file(RELATIVE_PATH relativa ${PROJECT_SOURCE_DIR} ${subpasta})
        if(NOT relativa MATCHES "^(tests|bench|fuzz)(/|$)")
            vorna_alvos_produto(mais ${subpasta})
            list(APPEND escolhidos ${mais})
        endif()
    endforeach()
    set(${saida} ${escolhidos} PARENT_SCOPE)
endfunction()

# What the packages carry, built without the tests: `./vorna package` builds this, then runs
# cpack.
vorna_alvos_produto(alvos_produto ${PROJECT_SOURCE_DIR})
add_custom_target(vorna_produto)
add_dependencies(vorna_produto ${alvos_produto})
