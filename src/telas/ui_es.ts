<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>vorna::importacao::ui::RelatorioInconsistencia</name>
    <message>
        <source>Importação de Produtos</source>
        <translation>Importación de Productos</translation>
    </message>
    <message>
        <source>Arquivo: </source>
        <translation>Archivo: </translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>&amp;CSV</source>
        <translation>&amp;CSV</translation>
    </message>
    <message>
        <source>Salvar as inconsistências em CSV</source>
        <translation>Guardar las inconsistencias en CSV</translation>
    </message>
    <message>
        <source>Arquivos CSV (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::RelatorioLeiaute</name>
    <message>
        <source>Alfa-Numérico</source>
        <translation>Alfanumérico</translation>
    </message>
    <message>
        <source>Numérico</source>
        <translation>Numérico</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>As informações  do tipo  numérica deverão  ser  preenchidas com zeros à esquerda e as informações </source>
        <translation>Los datos de tipo numérico deberán completarse con ceros a la izquierda y los datos </translation>
    </message>
    <message>
        <source>alfa-numéricas deverão ser alinhadas à esquerda, preenchida com espaços  em branco à direita.</source>
        <translation>alfanuméricos deberán alinearse a la izquierda, completados con espacios en blanco a la derecha.</translation>
    </message>
    <message>
        <source>O arquivo deverá possuir a extensão txt.</source>
        <translation>El archivo deberá tener la extensión txt.</translation>
    </message>
    <message>
        <source>Obrigatório</source>
        <translation>Obligatorio</translation>
    </message>
    <message>
        <source>Leiaute Importação de Produtos</source>
        <translation>Layout de Importación de Productos</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Restrição</source>
        <translation>Restricción</translation>
    </message>
    <message>
        <source>Código da Filial</source>
        <translation>Código de la Sucursal</translation>
    </message>
    <message>
        <source>Série do Documento</source>
        <translation>Serie del Documento</translation>
    </message>
    <message>
        <source>Número do documento com 9 posições e zeros a  esquerda</source>
        <translation>Número del documento con 9 posiciones y ceros a la izquierda</translation>
    </message>
    <message>
        <source>No. do item do documento com 3 posições e zeros a esquerda</source>
        <translation>N.º del ítem del documento con 3 posiciones y ceros a la izquierda</translation>
    </message>
    <message>
        <source>Seq. de pesagem com 6 posições e zeros a esquerda, não pode se repetir no arquivo</source>
        <translation>Sec. de pesaje con 6 posiciones y ceros a la izquierda, no puede repetirse en el archivo</translation>
    </message>
    <message>
        <source>Cod Filial + Série Volume + Numero volume (Mandar com 12 zeros)</source>
        <translation>Cód. Sucursal + Serie Volumen + Número volumen (Enviar con 12 ceros)</translation>
    </message>
    <message>
        <source>Cod. Produto com 12 posições alinhado a esquerda</source>
        <translation>Cód. Producto con 12 posiciones alineado a la izquierda</translation>
    </message>
    <message>
        <source>Cod. Referencia do Produto fixo  0 + mais 3 espaços</source>
        <translation>Cód. Referencia del Producto fijo 0 + 3 espacios</translation>
    </message>
    <message>
        <source>Data de produção do volume</source>
        <translation>Fecha de producción del volumen</translation>
    </message>
    <message>
        <source>Data de Validade do volume</source>
        <translation>Fecha de Vencimiento del volumen</translation>
    </message>
    <message>
        <source>Data de validade da caixa</source>
        <translation>Fecha de vencimiento de la caja</translation>
    </message>
    <message>
        <source>Brancos</source>
        <translation>Blancos</translation>
    </message>
    <message>
        <source>Peso Líquido - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500</source>
        <translation>Peso Neto - Cant. KG con 3 decimales Ej. 53,5 kg quedaría 053500</translation>
    </message>
    <message>
        <source>Tara Interna - com 3 decimais Ex. 100 g ficaria 000100</source>
        <translation>Tara Interna - con 3 decimales Ej. 100 g quedaría 000100</translation>
    </message>
    <message>
        <source>Tara Externa - com 3 decimais Ex. 1 kg ficaria 001000</source>
        <translation>Tara Externa - con 3 decimales Ej. 1 kg quedaría 001000</translation>
    </message>
    <message>
        <source>E = em estoque, B = Baixado (Mandar com B)</source>
        <translation>E = en existencia, B = Dado de baja (Enviar con B)</translation>
    </message>
    <message>
        <source>Preencher com * + 9 espaços em branco</source>
        <translation>Completar con * + 9 espacios en blanco</translation>
    </message>
    <message>
        <source>Quant. Interna do Volume</source>
        <translation>Cant. Interna del Volumen</translation>
    </message>
    <message>
        <source>Quant. dentro das embalagens dentro do volume</source>
        <translation>Cant. dentro de los envases dentro del volumen</translation>
    </message>
    <message>
        <source>Sigla do Mercado Destino da Caixa (LG, CHN, CH, MI ... )</source>
        <translation>Sigla del Mercado Destino de la Caja (LG, CHN, CH, MI ... )</translation>
    </message>
    <message>
        <source>Peso Bruto - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500</source>
        <translation>Peso Bruto - Cant. KG con 3 decimales Ej. 53,5 kg quedaría 053500</translation>
    </message>
    <message>
        <source>Preencher com TMV</source>
        <translation>Completar con TMV</translation>
    </message>
    <message>
        <source>Hora de geração do volume Ex. 14h:48m:09s &apos; 144809</source>
        <translation>Hora de generación del volumen Ej. 14h:48m:09s &apos; 144809</translation>
    </message>
    <message>
        <source>Preencger com TMV</source>
        <translation>Completar con TMV</translation>
    </message>
    <message>
        <source>Qtde PC/CX com 3 decimais Ex. 2 PC ficaria 002000</source>
        <translation>Cant. PZ/CJ con 3 decimales Ej. 2 PZ quedaría 002000</translation>
    </message>
    <message>
        <source>Numero caixa + Brancos (10 Para o numero da caixa + 15 brancos)</source>
        <translation>Número caja + Blancos (10 para el número de la caja + 15 blancos)</translation>
    </message>
    <message>
        <source>Codigo de Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Unidade de Produção</source>
        <translation>Unidad de Producción</translation>
    </message>
    <message>
        <source>Data da Embalagem (formato DDMMYYYY)</source>
        <translation>Fecha del Envase (formato DDMMAAAA)</translation>
    </message>
    <message>
        <source>Número SIF</source>
        <translation>Número SIF</translation>
    </message>
    <message>
        <source>ID Pallet</source>
        <translation>ID Pallet</translation>
    </message>
    <message>
        <source>Tara Pallet</source>
        <translation>Tara Pallet</translation>
    </message>
    <message>
        <source>Tara Rack</source>
        <translation>Tara Rack</translation>
    </message>
    <message>
        <source>Tara Strech</source>
        <translation>Tara Stretch</translation>
    </message>
    <message>
        <source>Tara Cantoneira</source>
        <translation>Tara Esquinero</translation>
    </message>
    <message>
        <source>Banda (1 ou 2)</source>
        <translation>Media res (1 o 2)</translation>
    </message>
    <message>
        <source>Sequência Abate Exemplo 0001</source>
        <translation>Secuencia Faena Ejemplo 0001</translation>
    </message>
    <message>
        <source>Data de Abate DDMMYYYY</source>
        <translation>Fecha de Faena DDMMAAAA</translation>
    </message>
    <message>
        <source>Id Espécie Animal</source>
        <translation>Id Especie Animal</translation>
    </message>
    <message>
        <source>Sexo M ou F</source>
        <translation>Sexo M o F</translation>
    </message>
    <message>
        <source>Id Idade Animal</source>
        <translation>Id Edad Animal</translation>
    </message>
    <message>
        <source>D.I.A</source>
        <translation>D.I.A</translation>
    </message>
    <message>
        <source>Id Registro Abate</source>
        <translation>Id Registro Faena</translation>
    </message>
    <message>
        <source>CNPJ Fornecedor</source>
        <translation>CNPJ Proveedor</translation>
    </message>
    <message>
        <source>* tamanho 376 ou 447 bytes</source>
        <translation>* tamaño 376 o 447 bytes</translation>
    </message>
    <message>
        <source>Campos obrigatórios na caso o registro do aquivo tenha 447 bytes</source>
        <translation>Campos obligatorios si el registro del archivo tiene 447 bytes</translation>
    </message>
    <message>
        <source>NúmeroCaixa</source>
        <translation>NúmeroCaja</translation>
    </message>
    <message>
        <source>Número da Caixa que esta no código de Barras</source>
        <translation>Número de la Caja que está en el código de barras</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Código Producto</translation>
    </message>
    <message>
        <source>Código do Produto para ser identificado</source>
        <translation>Código del Producto a identificar</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Fecha Vencimiento</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Peso Líquido do Produto</source>
        <translation>Peso Neto del Producto</translation>
    </message>
    <message>
        <source>Embalagem Primária</source>
        <translation>Envase Primario</translation>
    </message>
    <message>
        <source>Tara Interna com 3 decimais</source>
        <translation>Tara Interna con 3 decimales</translation>
    </message>
    <message>
        <source>Embalagem Secundária</source>
        <translation>Envase Secundario</translation>
    </message>
    <message>
        <source>Tara Externa com 3 decimais</source>
        <translation>Tara Externa con 3 decimales</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso Bruto de Qtde KG com 3 decimais</source>
        <translation>Peso Bruto en KG con 3 decimales</translation>
    </message>
    <message>
        <source>Quantidade Peças</source>
        <translation>Cantidad Piezas</translation>
    </message>
    <message>
        <source>Qtde PC/CX com 3 decimais</source>
        <translation>Cant. PZ/CJ con 3 decimales</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Lay-Out Importação de Produtos - Padrão CSV</source>
        <translation>Layout Importación de Productos - Estándar CSV</translation>
    </message>
    <message>
        <source>Não precisa de tamanho fixo de campos </source>
        <translation>Los campos no necesitan tamaño fijo </translation>
    </message>
    <message>
        <source>As informações precisam seguir a ordem dos campos descritos abaixo</source>
        <translation>Los datos deben seguir el orden de los campos descritos abajo</translation>
    </message>
    <message>
        <source>As informações  devem ser separadas por </source>
        <translation>Los datos deben separarse por </translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Código de Barras Reduzido</source>
        <translation>Código de Barras Reducido</translation>
    </message>
    <message>
        <source>Código de Barras Normal</source>
        <translation>Código de Barras Normal</translation>
    </message>
    <message>
        <source>Código do Produto</source>
        <translation>Código del Producto</translation>
    </message>
    <message>
        <source>Descrição do Produto</source>
        <translation>Descripción del Producto</translation>
    </message>
    <message>
        <source>Peso Líquido, com 3 decimais. Exemplo 21,358 Kg = 21358</source>
        <translation>Peso Neto, con 3 decimales. Ejemplo 21,358 Kg = 21358</translation>
    </message>
    <message>
        <source>Peso Bruto, com 3 decimais. Exemplo 21,358 Kg = 21358</source>
        <translation>Peso Bruto, con 3 decimales. Ejemplo 21,358 Kg = 21358</translation>
    </message>
    <message>
        <source>Data de Produção. Exemplo 01/12/2020 = 01122020</source>
        <translation>Fecha de Producción. Ejemplo 01/12/2020 = 01122020</translation>
    </message>
    <message>
        <source>Data de Validade. Exemplo 01/12/2020 = 01122020</source>
        <translation>Fecha de Vencimiento. Ejemplo 01/12/2020 = 01122020</translation>
    </message>
    <message>
        <source>* tamanho 218 bytes</source>
        <translation>* tamaño 218 bytes</translation>
    </message>
    <message>
        <source>Data Produção DDMMYYYY</source>
        <translation>Fecha Producción DDMMAAAA</translation>
    </message>
    <message>
        <source>Código do Produto (Alinhado à esquerda com espaços à direita)</source>
        <translation>Código del Producto (alineado a la izquierda con espacios a la derecha)</translation>
    </message>
    <message>
        <source>Peso Líquido Qte KG com 3 decimais Ex. 53,5 kg ficaria 053500</source>
        <translation>Peso Neto Cant. KG con 3 decimales Ej. 53,5 kg quedaría 053500</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Data Validade DDMMYYYY</source>
        <translation>Fecha Vencimiento DDMMAAAA</translation>
    </message>
    <message>
        <source>Número Documento</source>
        <translation>Número Documento</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Tara Caixa  com 3 decimais Ex. 100 g ficaria 000100</source>
        <translation>Tara Caja con 3 decimales Ej. 100 g quedaría 000100</translation>
    </message>
    <message>
        <source>Tara Embalagem com 3 decimais Ex. 100 g fcaria 000100</source>
        <translation>Tara Envase con 3 decimales Ej. 100 g quedaría 000100</translation>
    </message>
    <message>
        <source>* tamanho 251 bytes</source>
        <translation>* tamaño 251 bytes</translation>
    </message>
    <message>
        <source>Informações gerais sobre o arquivo.</source>
        <translation>Información general sobre el archivo.</translation>
    </message>
    <message>
        <source>Estrutura lógica do arquivo.</source>
        <translation>Estructura lógica del archivo.</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::TF_ImportacaoProduto</name>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; Todas &gt;</translation>
    </message>
    <message>
        <source>Deseja cancelar o registro selecionado?</source>
        <translation>¿Desea cancelar el registro seleccionado?</translation>
    </message>
    <message>
        <source>Importação de Produtos</source>
        <translation>Importación de Productos</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Cancelar o Registro Selecionado</source>
        <translation>Cancelar el Registro Seleccionado</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pendientes</translation>
    </message>
    <message>
        <source>Importado</source>
        <translation>Importado</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Divergente</translation>
    </message>
    <message>
        <source>Cancelados</source>
        <translation>Cancelados</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>&amp;Campo</source>
        <translation>&amp;Campo</translation>
    </message>
    <message>
        <source>&amp;Operador</source>
        <translation>&amp;Operador</translation>
    </message>
    <message>
        <source>Co&amp;nteúdo</source>
        <translation>Co&amp;ntenido</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Usuario Creación</translation>
    </message>
    <message>
        <source>Data Importação</source>
        <translation>Fecha Importación</translation>
    </message>
    <message>
        <source>Usuário Processamento</source>
        <translation>Usuario Procesamiento</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Lote %1 (%2), fornecedor %3</source>
        <translation>Lote %1 (%2), proveedor %3</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::TF_ImportacaoProdutoDetalhe</name>
    <message>
        <source>Nenhuma importação em edição.</source>
        <translation>Ninguna importación en edición.</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Divergente</translation>
    </message>
    <message>
        <source>Importado</source>
        <translation>Importado</translation>
    </message>
    <message>
        <source>Cancelado</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Lote %1: %2</source>
        <translation>Lote %1: %2</translation>
    </message>
    <message>
        <source>&amp;Desfaz Importação</source>
        <translation>&amp;Deshacer Importación</translation>
    </message>
    <message>
        <source>Desfazer Importação.</source>
        <translation>Deshacer Importación.</translation>
    </message>
    <message>
        <source>&amp;Importar</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Importar Produtos.</source>
        <translation>Importar Productos.</translation>
    </message>
    <message>
        <source>Importar Produtos</source>
        <translation>Importar Productos</translation>
    </message>
    <message>
        <source>A pesquisa não está disponível.</source>
        <translation>La búsqueda no está disponible.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Empresa não localizada. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Empresa no encontrada. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Fornecedor não localizado. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Proveedor no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>Arquivo informado não localizado. Por favor verifique.</source>
        <translation>Archivo informado no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>Deseja importar o arquivo?</source>
        <translation>¿Desea importar el archivo?</translation>
    </message>
    <message>
        <source>Falha ao importar o arquivo.</source>
        <translation>Falla al importar el archivo.</translation>
    </message>
    <message>
        <source>Deseja remover o arquivo selecionado?</source>
        <translation>¿Desea quitar el archivo seleccionado?</translation>
    </message>
    <message>
        <source>Não Existem itens a serem importados!</source>
        <translation>¡No existen ítems para importar!</translation>
    </message>
    <message>
        <source>Desfazendo a importação...</source>
        <translation>Deshaciendo la importación...</translation>
    </message>
    <message>
        <source>Importação desfeita.</source>
        <translation>Importación deshecha.</translation>
    </message>
    <message>
        <source>Importando produtos...</source>
        <translation>Importando productos...</translation>
    </message>
    <message>
        <source>Importação dos produtos concluída.</source>
        <translation>Importación de los productos concluida.</translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 tem %n inconsistência(s) no leiaute &quot;%2&quot;. Nada foi gravado.</source>
        <translation>
            <numerusform>El archivo %1 tiene %n inconsistencia en el layout &quot;%2&quot;. No se grabó nada.</numerusform>
            <numerusform>El archivo %1 tiene %n inconsistencias en el layout &quot;%2&quot;. No se grabó nada.</numerusform>
        </translation>
    </message>
    <message>
        <source>Teste do arquivo concluído: nenhuma inconsistência.</source>
        <translation>Prueba del archivo concluida: ninguna inconsistencia.</translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 está consistente no leiaute &quot;%2&quot;: %n item(ns) pode(m) ser importado(s). Nada foi gravado.</source>
        <translation>
            <numerusform>El archivo %1 es consistente en el layout &quot;%2&quot;: %n ítem puede importarse. No se grabó nada.</numerusform>
            <numerusform>El archivo %1 es consistente en el layout &quot;%2&quot;: %n ítems pueden importarse. No se grabó nada.</numerusform>
        </translation>
    </message>
    <message>
        <source>Detalhe Importação de Produtos</source>
        <translation>Detalle Importación de Productos</translation>
    </message>
    <message>
        <source>&amp;Leiaute</source>
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>Lay-out</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Inconsistências</source>
        <translation>Inconsistencias</translation>
    </message>
    <message>
        <source>Relatório de Inconsistências</source>
        <translation>Informe de Inconsistencias</translation>
    </message>
    <message>
        <source>Testar arquivo</source>
        <translation>Probar archivo</translation>
    </message>
    <message>
        <source>Verifica o arquivo no leiaute escolhido e mostra as inconsistências, sem gravar nada</source>
        <translation>Verifica el archivo en el layout elegido y muestra las inconsistencias, sin grabar nada</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Interrompe o processamento; nada do que ele fez fica gravado</source>
        <translation>Interrumpe el procesamiento; nada de lo que hizo queda grabado</translation>
    </message>
    <message>
        <source>I&amp;mprimir</source>
        <translation>I&amp;mprimir</translation>
    </message>
    <message>
        <source>Adiciona Arquivo</source>
        <translation>Agrega Archivo</translation>
    </message>
    <message>
        <source>Remove Arquivo</source>
        <translation>Quita Archivo</translation>
    </message>
    <message>
        <source>Pesquisa empresa (F3)</source>
        <translation>Busca empresa (F3)</translation>
    </message>
    <message>
        <source>Pesquisa fornecedor (F3)</source>
        <translation>Busca proveedor (F3)</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Padrão Leiaute</source>
        <translation>Estándar Layout</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Código Produto Arquivo</source>
        <translation>Código Producto Archivo</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Código Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Seq. Pesagem</source>
        <translation>Sec. Pesaje</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Fecha Vencimiento</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Tara Interna</source>
        <translation>Tara Interna</translation>
    </message>
    <message>
        <source>Tara Externa</source>
        <translation>Tara Externa</translation>
    </message>
    <message>
        <source>Tara Total</source>
        <translation>Tara Total</translation>
    </message>
    <message>
        <source>O último arquivo não tem inconsistências.</source>
        <translation>El último archivo no tiene inconsistencias.</translation>
    </message>
    <message>
        <source>Itens Importados - Lote %1</source>
        <translation>Ítems Importados - Lote %1</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::RodapeGrade</name>
    <message>
        <source>Caixas: %1</source>
        <translation>Cajas: %1</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::ImpressaoItens</name>
    <message>
        <source>Emissão: %1</source>
        <translation>Emisión: %1</translation>
    </message>
    <message>
        <source>Página %1/%2</source>
        <translation>Página %1/%2</translation>
    </message>
</context>
</TS>
