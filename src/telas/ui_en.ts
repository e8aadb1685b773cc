<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>vorna::importacao::ui::RelatorioInconsistencia</name>
    <message>
        <source>Importação de Produtos</source>
        <translation>Product Import</translation>
    </message>
    <message>
        <source>Arquivo: </source>
        <translation>File: </translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>&amp;CSV</source>
        <translation>&amp;CSV</translation>
    </message>
    <message>
        <source>Salvar as inconsistências em CSV</source>
        <translation>Save the inconsistencies as CSV</translation>
    </message>
    <message>
        <source>Arquivos CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::RelatorioLeiaute</name>
    <message>
        <source>Alfa-Numérico</source>
        <translation>Alphanumeric</translation>
    </message>
    <message>
        <source>Numérico</source>
        <translation>Numeric</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>String</source>
        <translation>String</translation>
    </message>
    <message>
        <source>As informações  do tipo  numérica deverão  ser  preenchidas com zeros à esquerda e as informações </source>
        <translation>Numeric data must be padded with zeros on the left and </translation>
    </message>
    <message>
        <source>alfa-numéricas deverão ser alinhadas à esquerda, preenchida com espaços  em branco à direita.</source>
        <translation>alphanumeric data must be aligned on the left, padded with blanks on the right.</translation>
    </message>
    <message>
        <source>O arquivo deverá possuir a extensão txt.</source>
        <translation>The file must have the extension txt.</translation>
    </message>
    <message>
        <source>Obrigatório</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>Leiaute Importação de Produtos</source>
        <translation>Product Import Layout</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Restrição</source>
        <translation>Restriction</translation>
    </message>
    <message>
        <source>Código da Filial</source>
        <translation>Branch Code</translation>
    </message>
    <message>
        <source>Série do Documento</source>
        <translation>Document Series</translation>
    </message>
    <message>
        <source>Número do documento com 9 posições e zeros a  esquerda</source>
        <translation>Document number, 9 positions, zeros on the left</translation>
    </message>
    <message>
        <source>No. do item do documento com 3 posições e zeros a esquerda</source>
        <translation>Document item no., 3 positions, zeros on the left</translation>
    </message>
    <message>
        <source>Seq. de pesagem com 6 posições e zeros a esquerda, não pode se repetir no arquivo</source>
        <translation>Weighing seq., 6 positions, zeros on the left, must not repeat in the file</translation>
    </message>
    <message>
        <source>Cod Filial + Série Volume + Numero volume (Mandar com 12 zeros)</source>
        <translation>Branch code + volume series + volume number (send 12 zeros)</translation>
    </message>
    <message>
        <source>Cod. Produto com 12 posições alinhado a esquerda</source>
        <translation>Product code, 12 positions, aligned on the left</translation>
    </message>
    <message>
        <source>Cod. Referencia do Produto fixo  0 + mais 3 espaços</source>
        <translation>Product reference code, fixed 0 + 3 blanks</translation>
    </message>
    <message>
        <source>Data de produção do volume</source>
        <translation>Production date of the volume</translation>
    </message>
    <message>
        <source>Data de Validade do volume</source>
        <translation>Expiry date of the volume</translation>
    </message>
    <message>
        <source>Data de validade da caixa</source>
        <translation>Expiry date of the box</translation>
    </message>
    <message>
        <source>Brancos</source>
        <translation>Blanks</translation>
    </message>
    <message>
        <source>Peso Líquido - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500</source>
        <translation>Net Weight - KG with 3 decimals, e.g. 53.5 kg becomes 053500</translation>
    </message>
    <message>
        <source>Tara Interna - com 3 decimais Ex. 100 g ficaria 000100</source>
        <translation>Inner Tare - 3 decimals, e.g. 100 g becomes 000100</translation>
    </message>
    <message>
        <source>Tara Externa - com 3 decimais Ex. 1 kg ficaria 001000</source>
        <translation>Outer Tare - 3 decimals, e.g. 1 kg becomes 001000</translation>
    </message>
    <message>
        <source>E = em estoque, B = Baixado (Mandar com B)</source>
        <translation>E = in stock, B = written off (send B)</translation>
    </message>
    <message>
        <source>Preencher com * + 9 espaços em branco</source>
        <translation>Fill with * + 9 blanks</translation>
    </message>
    <message>
        <source>Quant. Interna do Volume</source>
        <translation>Inner Qty of the Volume</translation>
    </message>
    <message>
        <source>Quant. dentro das embalagens dentro do volume</source>
        <translation>Qty in the packages inside the volume</translation>
    </message>
    <message>
        <source>Sigla do Mercado Destino da Caixa (LG, CHN, CH, MI ... )</source>
        <translation>Code of the box&apos;s destination market (LG, CHN, CH, MI ... )</translation>
    </message>
    <message>
        <source>Peso Bruto - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500</source>
        <translation>Gross Weight - KG with 3 decimals, e.g. 53.5 kg becomes 053500</translation>
    </message>
    <message>
        <source>Preencher com TMV</source>
        <translation>Fill with TMV</translation>
    </message>
    <message>
        <source>Hora de geração do volume Ex. 14h:48m:09s &apos; 144809</source>
        <translation>Time the volume was made, e.g. 14h:48m:09s &apos; 144809</translation>
    </message>
    <message>
        <source>Preencger com TMV</source>
        <translation>Fill with TMV</translation>
    </message>
    <message>
        <source>Qtde PC/CX com 3 decimais Ex. 2 PC ficaria 002000</source>
        <translation>Pcs/box with 3 decimals, e.g. 2 pcs becomes 002000</translation>
    </message>
    <message>
        <source>Numero caixa + Brancos (10 Para o numero da caixa + 15 brancos)</source>
        <translation>Box number + blanks (10 for the box number + 15 blanks)</translation>
    </message>
    <message>
        <source>Codigo de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box Number</translation>
    </message>
    <message>
        <source>Unidade de Produção</source>
        <translation>Production Unit</translation>
    </message>
    <message>
        <source>Data da Embalagem (formato DDMMYYYY)</source>
        <translation>Packing Date (format DDMMYYYY)</translation>
    </message>
    <message>
        <source>Número SIF</source>
        <translation>SIF Number</translation>
    </message>
    <message>
        <source>ID Pallet</source>
        <translation>Pallet ID</translation>
    </message>
    <message>
        <source>Tara Pallet</source>
        <translation>Pallet Tare</translation>
    </message>
    <message>
        <source>Tara Rack</source>
        <translation>Rack Tare</translation>
    </message>
    <message>
        <source>Tara Strech</source>
        <translation>Stretch Film Tare</translation>
    </message>
    <message>
        <source>Tara Cantoneira</source>
        <translation>Corner Board Tare</translation>
    </message>
    <message>
        <source>Banda (1 ou 2)</source>
        <translation>Side (1 or 2)</translation>
    </message>
    <message>
        <source>Sequência Abate Exemplo 0001</source>
        <translation>Slaughter Sequence, e.g. 0001</translation>
    </message>
    <message>
        <source>Data de Abate DDMMYYYY</source>
        <translation>Slaughter Date DDMMYYYY</translation>
    </message>
    <message>
        <source>Id Espécie Animal</source>
        <translation>Animal Species Id</translation>
    </message>
    <message>
        <source>Sexo M ou F</source>
        <translation>Sex M or F</translation>
    </message>
    <message>
        <source>Id Idade Animal</source>
        <translation>Animal Age Id</translation>
    </message>
    <message>
        <source>D.I.A</source>
        <translation>D.I.A</translation>
    </message>
    <message>
        <source>Id Registro Abate</source>
        <translation>Slaughter Record Id</translation>
    </message>
    <message>
        <source>CNPJ Fornecedor</source>
        <translation>Supplier CNPJ</translation>
    </message>
    <message>
        <source>* tamanho 376 ou 447 bytes</source>
        <translation>* size 376 or 447 bytes</translation>
    </message>
    <message>
        <source>Campos obrigatórios na caso o registro do aquivo tenha 447 bytes</source>
        <translation>Required fields when the file record has 447 bytes</translation>
    </message>
    <message>
        <source>NúmeroCaixa</source>
        <translation>BoxNumber</translation>
    </message>
    <message>
        <source>Número da Caixa que esta no código de Barras</source>
        <translation>Box number as in the barcode</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Código do Produto para ser identificado</source>
        <translation>Code that identifies the product</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Expiry Date</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Peso Líquido do Produto</source>
        <translation>Net weight of the product</translation>
    </message>
    <message>
        <source>Embalagem Primária</source>
        <translation>Primary Packaging</translation>
    </message>
    <message>
        <source>Tara Interna com 3 decimais</source>
        <translation>Inner tare with 3 decimals</translation>
    </message>
    <message>
        <source>Embalagem Secundária</source>
        <translation>Secondary Packaging</translation>
    </message>
    <message>
        <source>Tara Externa com 3 decimais</source>
        <translation>Outer tare with 3 decimals</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso Bruto de Qtde KG com 3 decimais</source>
        <translation>Gross weight in KG with 3 decimals</translation>
    </message>
    <message>
        <source>Quantidade Peças</source>
        <translation>Piece Count</translation>
    </message>
    <message>
        <source>Qtde PC/CX com 3 decimais</source>
        <translation>Pcs/box with 3 decimals</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Lay-Out Importação de Produtos - Padrão CSV</source>
        <translation>Product Import Layout - CSV Standard</translation>
    </message>
    <message>
        <source>Não precisa de tamanho fixo de campos </source>
        <translation>Fields need no fixed size </translation>
    </message>
    <message>
        <source>As informações precisam seguir a ordem dos campos descritos abaixo</source>
        <translation>The data must follow the order of the fields below</translation>
    </message>
    <message>
        <source>As informações  devem ser separadas por </source>
        <translation>The data must be separated by </translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Código de Barras Reduzido</source>
        <translation>Short Barcode</translation>
    </message>
    <message>
        <source>Código de Barras Normal</source>
        <translation>Full Barcode</translation>
    </message>
    <message>
        <source>Código do Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Descrição do Produto</source>
        <translation>Product Description</translation>
    </message>
    <message>
        <source>Peso Líquido, com 3 decimais. Exemplo 21,358 Kg = 21358</source>
        <translation>Net weight, 3 decimals. Example 21.358 kg = 21358</translation>
    </message>
    <message>
        <source>Peso Bruto, com 3 decimais. Exemplo 21,358 Kg = 21358</source>
        <translation>Gross weight, 3 decimals. Example 21.358 kg = 21358</translation>
    </message>
    <message>
        <source>Data de Produção. Exemplo 01/12/2020 = 01122020</source>
        <translation>Production date. Example 01/12/2020 = 01122020</translation>
    </message>
    <message>
        <source>Data de Validade. Exemplo 01/12/2020 = 01122020</source>
        <translation>Expiry date. Example 01/12/2020 = 01122020</translation>
    </message>
    <message>
        <source>* tamanho 218 bytes</source>
        <translation>* size 218 bytes</translation>
    </message>
    <message>
        <source>Data Produção DDMMYYYY</source>
        <translation>Production Date DDMMYYYY</translation>
    </message>
    <message>
        <source>Código do Produto (Alinhado à esquerda com espaços à direita)</source>
        <translation>Product code (aligned on the left, blanks on the right)</translation>
    </message>
    <message>
        <source>Peso Líquido Qte KG com 3 decimais Ex. 53,5 kg ficaria 053500</source>
        <translation>Net Weight KG with 3 decimals, e.g. 53.5 kg becomes 053500</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Data Validade DDMMYYYY</source>
        <translation>Expiry Date DDMMYYYY</translation>
    </message>
    <message>
        <source>Número Documento</source>
        <translation>Document Number</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Tara Caixa  com 3 decimais Ex. 100 g ficaria 000100</source>
        <translation>Box Tare with 3 decimals, e.g. 100 g becomes 000100</translation>
    </message>
    <message>
        <source>Tara Embalagem com 3 decimais Ex. 100 g fcaria 000100</source>
        <translation>Packaging Tare with 3 decimals, e.g. 100 g becomes 000100</translation>
    </message>
    <message>
        <source>* tamanho 251 bytes</source>
        <translation>* size 251 bytes</translation>
    </message>
    <message>
        <source>Informações gerais sobre o arquivo.</source>
        <translation>General information about the file.</translation>
    </message>
    <message>
        <source>Estrutura lógica do arquivo.</source>
        <translation>Logical structure of the file.</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::TF_ImportacaoProduto</name>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>Deseja cancelar o registro selecionado?</source>
        <translation>Cancel the selected record?</translation>
    </message>
    <message>
        <source>Importação de Produtos</source>
        <translation>Product Import</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancelar o Registro Selecionado</source>
        <translation>Cancel the Selected Record</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Importado</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Divergent</translation>
    </message>
    <message>
        <source>Cancelados</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>&amp;Campo</source>
        <translation>&amp;Field</translation>
    </message>
    <message>
        <source>&amp;Operador</source>
        <translation>&amp;Operator</translation>
    </message>
    <message>
        <source>Co&amp;nteúdo</source>
        <translation>Co&amp;ntent</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Created On</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Created By</translation>
    </message>
    <message>
        <source>Data Importação</source>
        <translation>Imported On</translation>
    </message>
    <message>
        <source>Usuário Processamento</source>
        <translation>Processed By</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Lote %1 (%2), fornecedor %3</source>
        <translation>Batch %1 (%2), supplier %3</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::TF_ImportacaoProdutoDetalhe</name>
    <message>
        <source>Nenhuma importação em edição.</source>
        <translation>No import is being edited.</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Divergent</translation>
    </message>
    <message>
        <source>Importado</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>Cancelado</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Lote %1: %2</source>
        <translation>Batch %1: %2</translation>
    </message>
    <message>
        <source>&amp;Desfaz Importação</source>
        <translation>&amp;Undo Import</translation>
    </message>
    <message>
        <source>Desfazer Importação.</source>
        <translation>Undo the import.</translation>
    </message>
    <message>
        <source>&amp;Importar</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Importar Produtos.</source>
        <translation>Import products.</translation>
    </message>
    <message>
        <source>Importar Produtos</source>
        <translation>Import Products</translation>
    </message>
    <message>
        <source>A pesquisa não está disponível.</source>
        <translation>The search is not available.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Empresa não localizada. Por favor verifique.</source>
        <translation>ATTENTION! Company not found. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Fornecedor não localizado. Por favor verifique.</source>
        <translation>ATTENTION! Supplier not found. Please check.</translation>
    </message>
    <message>
        <source>Arquivo informado não localizado. Por favor verifique.</source>
        <translation>The file given was not found. Please check.</translation>
    </message>
    <message>
        <source>Deseja importar o arquivo?</source>
        <translation>Import the file?</translation>
    </message>
    <message>
        <source>Falha ao importar o arquivo.</source>
        <translation>The file could not be imported.</translation>
    </message>
    <message>
        <source>Deseja remover o arquivo selecionado?</source>
        <translation>Remove the selected file?</translation>
    </message>
    <message>
        <source>Não Existem itens a serem importados!</source>
        <translation>There are no items to import!</translation>
    </message>
    <message>
        <source>Desfazendo a importação...</source>
        <translation>Undoing the import...</translation>
    </message>
    <message>
        <source>Importação desfeita.</source>
        <translation>Import undone.</translation>
    </message>
    <message>
        <source>Importando produtos...</source>
        <translation>Importing products...</translation>
    </message>
    <message>
        <source>Importação dos produtos concluída.</source>
        <translation>Product import finished.</translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 tem %n inconsistência(s) no leiaute &quot;%2&quot;. Nada foi gravado.</source>
        <translation>
            <numerusform>The file %1 has %n inconsistency in the layout &quot;%2&quot;. Nothing was saved.</numerusform>
            <numerusform>The file %1 has %n inconsistencies in the layout &quot;%2&quot;. Nothing was saved.</numerusform>
        </translation>
    </message>
    <message>
        <source>Teste do arquivo concluído: nenhuma inconsistência.</source>
        <translation>File test finished: no inconsistencies.</translation>
    </message>
    <message numerus="yes">
        <source>O arquivo %1 está consistente no leiaute &quot;%2&quot;: %n item(ns) pode(m) ser importado(s). Nada foi gravado.</source>
        <translation>
            <numerusform>The file %1 is consistent in the layout &quot;%2&quot;: %n item can be imported. Nothing was saved.</numerusform>
            <numerusform>The file %1 is consistent in the layout &quot;%2&quot;: %n items can be imported. Nothing was saved.</numerusform>
        </translation>
    </message>
    <message>
        <source>Detalhe Importação de Produtos</source>
        <translation>Product Import Detail</translation>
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
        <translation>Inconsistencies</translation>
    </message>
    <message>
        <source>Relatório de Inconsistências</source>
        <translation>Inconsistency Report</translation>
    </message>
    <message>
        <source>Testar arquivo</source>
        <translation>Test file</translation>
    </message>
    <message>
        <source>Verifica o arquivo no leiaute escolhido e mostra as inconsistências, sem gravar nada</source>
        <translation>Checks the file in the chosen layout and shows the inconsistencies, saving nothing</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Interrompe o processamento; nada do que ele fez fica gravado</source>
        <translation>Stops the processing; nothing it did is saved</translation>
    </message>
    <message>
        <source>I&amp;mprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Adiciona Arquivo</source>
        <translation>Add File</translation>
    </message>
    <message>
        <source>Remove Arquivo</source>
        <translation>Remove File</translation>
    </message>
    <message>
        <source>Pesquisa empresa (F3)</source>
        <translation>Find company (F3)</translation>
    </message>
    <message>
        <source>Pesquisa fornecedor (F3)</source>
        <translation>Find supplier (F3)</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Padrão Leiaute</source>
        <translation>Layout Standard</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box Number</translation>
    </message>
    <message>
        <source>Código Produto Arquivo</source>
        <translation>Product Code in File</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Seq. Pesagem</source>
        <translation>Weighing Seq.</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Expiry Date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Tara Interna</source>
        <translation>Inner Tare</translation>
    </message>
    <message>
        <source>Tara Externa</source>
        <translation>Outer Tare</translation>
    </message>
    <message>
        <source>Tara Total</source>
        <translation>Total Tare</translation>
    </message>
    <message>
        <source>O último arquivo não tem inconsistências.</source>
        <translation>The last file has no inconsistencies.</translation>
    </message>
    <message>
        <source>Itens Importados - Lote %1</source>
        <translation>Imported Items - Batch %1</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::RodapeGrade</name>
    <message>
        <source>Caixas: %1</source>
        <translation>Boxes: %1</translation>
    </message>
</context>
<context>
    <name>vorna::importacao::ui::ImpressaoItens</name>
    <message>
        <source>Emissão: %1</source>
        <translation>Issued: %1</translation>
    </message>
    <message>
        <source>Página %1/%2</source>
        <translation>Page %1/%2</translation>
    </message>
</context>
</TS>
