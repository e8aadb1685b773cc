-- Schema vorna_ven: products, supplier integration, the import batches, the shipment and
-- reception tables. The import tables cascade header -> files -> items, so deleting a batch
-- header removes everything read into it.

CREATE TABLE vorna_ven.produto (
    SEQUENCIAL_PRODUTO bigint PRIMARY KEY,
    CODIGO_MATERIAL bigint NOT NULL,
    CODIGO_PRODUTO bigint,
    DESCRICAO VARCHAR(100)
);
CREATE INDEX ix_produto_material ON vorna_ven.produto (CODIGO_MATERIAL);

CREATE TABLE vorna_ven.fornecedor_integracao (
    id_fornecedor_integracao bigint PRIMARY KEY,
    cnpj VARCHAR(20) NOT NULL,
    descricao VARCHAR(100)
);
CREATE INDEX ix_fornecedor_integracao_cnpj ON vorna_ven.fornecedor_integracao (cnpj);

CREATE TABLE vorna_ven.importacao_produto (
    ID_IMPORTACAO_PRODUTO bigint PRIMARY KEY,
    DATA_CRIACAO timestamp(0),
    USUARIO_CRIACAO VARCHAR(64),
    CODIGO_EMPRESA bigint,
    CODIGO_FORNECEDOR bigint,
    STATUS CHAR(1) NOT NULL DEFAULT 'P',
    LAYOUT VARCHAR(10),
    DATA_IMPORTACAO timestamp(0),
    USUARIO_PROCESSAMENTO VARCHAR(64),
    SEQUENCIAL_ROMANEIO bigint,
    ORIGEM CHAR(1)
);

CREATE TABLE vorna_ven.importacao_produto_arquivo (
    ID_IMPORTACAO_PRODUTO_ARQUIVO bigint PRIMARY KEY,
    ID_IMPORTACAO_PRODUTO bigint NOT NULL
        REFERENCES vorna_ven.importacao_produto (ID_IMPORTACAO_PRODUTO) ON DELETE CASCADE,
    NOME_ARQUIVO VARCHAR(255),
    ARQUIVO text,
    LAYOUT VARCHAR(10)
);
CREATE INDEX ix_imp_prod_arquivo_imp ON vorna_ven.importacao_produto_arquivo (ID_IMPORTACAO_PRODUTO);

CREATE TABLE vorna_ven.importacao_produto_item (
    ID_IMPORTACAO_PRODUTO_ITEM bigint PRIMARY KEY,
    ID_IMPORTACAO_PRODUTO_ARQUIVO bigint NOT NULL
        REFERENCES vorna_ven.importacao_produto_arquivo (ID_IMPORTACAO_PRODUTO_ARQUIVO) ON DELETE CASCADE,
    CODIGO_PRODUTO_ARQUIVO VARCHAR(60),
    SEQUENCIAL_PRODUTO bigint,
    SEQUENCIA_PESAGEM NUMERIC,
    NUMERO_CAIXA VARCHAR(50),
    DATA_PRODUCAO DATE,
    DATA_VALIDADE DATE,
    QUANTIDADE NUMERIC(12,3),
    PESO_BRUTO NUMERIC(12,3),
    PESO_LIQUIDO NUMERIC(12,3),
    TARA_INTERNA NUMERIC(12,3),
    TARA_EXTERNA NUMERIC(12,3),
    TARA_TOTAL NUMERIC(12,3),
    NUMERO_DOCUMENTO NUMERIC,
    SERIE NUMERIC,
    CODIGO_SIF VARCHAR(20),
    SIGLA_MERCADO VARCHAR(10),
    DATA_ABATE_ETIQUETA DATE,
    BANDA NUMERIC(1),
    SEQUENCIA_ABATE NUMERIC,
    DATA_ABATE DATE,
    ID_ESPECIE NUMERIC,
    SEXO VARCHAR(1),
    ID_IDADE NUMERIC,
    DIA VARCHAR(20),
    ID_REGISTRO_ABATE NUMERIC,
    CNPJ_FORNECEDOR VARCHAR(20),
    ID_PALLET NUMERIC(20),
    TARA_PALLET NUMERIC(12,3),
    TARA_RACK NUMERIC(12,3),
    TARA_STRECH NUMERIC(12,3),
    TARA_CANTONEIRA NUMERIC(12,3),
    ID_CONSISTENCIA_ITEM_RECEPCAO bigint
);
CREATE INDEX ix_imp_prod_item_arquivo ON vorna_ven.importacao_produto_item (ID_IMPORTACAO_PRODUTO_ARQUIVO);
CREATE INDEX ix_imp_prod_item_caixa ON vorna_ven.importacao_produto_item (NUMERO_CAIXA);

CREATE TABLE vorna_ven.romaneio (
    SEQUENCIAL_ROMANEIO bigint PRIMARY KEY,
    CODIGO_EMPRESA bigint,
    DATA DATE,
    DATA_SAIDA DATE,
    FRETE CHAR(1),
    KM_FINAL NUMERIC DEFAULT 0,
    KM_INICIAL NUMERIC DEFAULT 0,
    VALE NUMERIC DEFAULT 0,
    EXPEDIDO NUMERIC(1) DEFAULT 0,
    SOBRA NUMERIC DEFAULT 0,
    EM_EXPEDICAO NUMERIC(1) DEFAULT 0,
    IMPRESSO_FATURAMENTO NUMERIC(1) DEFAULT 0,
    IMPRESSO_ESTOQUE NUMERIC(1) DEFAULT 0,
    NAO_POSSUI_BO NUMERIC(1) DEFAULT 0,
    NAO_POSSUI_CHEQUE NUMERIC(1) DEFAULT 0,
    LIBERADO NUMERIC(1) DEFAULT 0,
    VALOR_FRETE NUMERIC(12,2) DEFAULT 0,
    PAGAR_DESCARGA NUMERIC(1) DEFAULT 0,
    PAGAR_ENTREGA NUMERIC(1) DEFAULT 0,
    DESPESA_ADICIONAL_FRETE NUMERIC(12,2) DEFAULT 0,
    EXPEDICAO_PALM NUMERIC(1) DEFAULT 0
);

-- One row per received box. Boxes that are not on a pallet leave the pallet columns to
-- their defaults: no pallet (0), destination 'SEM', type 'N', no tares.
CREATE TABLE vorna_ven.consistencia_item_recepcao (
    ID_CONSISTENCIA_ITEM_RECEPCAO bigint PRIMARY KEY,
    CODIGO_EMPRESA_ORIGEM bigint,
    CODIGO_EMPRESA_DESTINO bigint,
    SEQUENCIAL_ROMANEIO bigint,
    NUMERO_CAIXA VARCHAR(50),
    DATA_PRODUCAO DATE,
    DATA_IMPRESSA DATE,
    SEQUENCIAL_PRODUTO bigint,
    PESO NUMERIC(12,3),
    TIPO_MOVIMENTO bigint,
    ESPECIE_MOVIMENTO VARCHAR(10),
    ESTORNO NUMERIC(1) DEFAULT 0,
    SEGUNDA_VIA NUMERIC(1) DEFAULT 0,
    REPROCESSAMENTO NUMERIC(1) DEFAULT 0,
    REIMPRESSAO NUMERIC(1) DEFAULT 0,
    QUANTIDADE NUMERIC(12,3),
    TARA_TOTAL NUMERIC(12,3),
    TARA_EMBALAGEM NUMERIC(12,3),
    TARA_CAIXA NUMERIC(12,3),
    DATA_VALIDADE DATE,
    NUMERO_DOCUMENTO NUMERIC,
    NUMERO_NOTA_SAIDA NUMERIC,
    SERIE NUMERIC,
    banda VARCHAR(2),
    sequencia_abate NUMERIC,
    data_abate DATE,
    id_especie NUMERIC,
    sexo VARCHAR(1),
    id_idade NUMERIC,
    dia VARCHAR(20),
    id_registro_abate NUMERIC,
    cnpj_fornecedor VARCHAR(20),
    SIGLA_MERCADO VARCHAR(10),
    id_pallet NUMERIC(20) DEFAULT 0,
    sequencial_produto_pallet bigint DEFAULT 0,
    destino_pallet VARCHAR(3) DEFAULT 'SEM',
    desmontar_automatico_pallet NUMERIC(1) DEFAULT 0,
    tipo_pallet CHAR(1) DEFAULT 'N',
    tara_pallet NUMERIC(12,3) DEFAULT 0,
    tara_rack_pallet NUMERIC(12,3) DEFAULT 0,
    tara_strech_pallet NUMERIC(12,3) DEFAULT 0,
    tara_cantoneira_pallet NUMERIC(12,3) DEFAULT 0,
    codigo_sif VARCHAR(20)
);
CREATE INDEX ix_consistencia_item_romaneio ON vorna_ven.consistencia_item_recepcao (SEQUENCIAL_ROMANEIO);

CREATE TABLE vorna_ven.recepcao_produto (
    ID_RECEPCAO_PRODUTO bigint PRIMARY KEY,
    CODIGO_EMPRESA bigint,
    DATA_RECEPCAO DATE,
    NUMERO_ROMANEIO bigint
);
CREATE INDEX ix_recepcao_produto_romaneio ON vorna_ven.recepcao_produto (NUMERO_ROMANEIO);
