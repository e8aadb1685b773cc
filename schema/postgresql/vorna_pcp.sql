-- Schema vorna_pcp: stock lots and the production parameters of each company.

CREATE TABLE vorna_pcp.lote_entrada (
    ID_LOTE_ENTRADA bigint PRIMARY KEY,
    NUMERO_CAIXA VARCHAR(50),
    CODIGO_ALMOXARIFADO bigint,
    SEQUENCIAL_PRODUTO bigint,
    PESO NUMERIC(12,3),
    DATA_ENTRADA DATE,
    EXPEDIDO NUMERIC(1) NOT NULL DEFAULT 0,
    CANCELADO NUMERIC(1) NOT NULL DEFAULT 0
);
CREATE INDEX ix_lote_entrada_caixa ON vorna_pcp.lote_entrada (NUMERO_CAIXA);

CREATE TABLE vorna_pcp.parametros (
    CODIGO_EMPRESA bigint PRIMARY KEY,
    RECEPCAO_IMPORTACAO_PRODUTO bigint,
    desmontar_pallet_ler_etq_exp NUMERIC(1) DEFAULT 0
);
