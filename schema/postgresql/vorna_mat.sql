-- Schema vorna_mat: suppliers, materials, warehouses and movement types.

CREATE TABLE vorna_mat.fornecedor (
    CODIGO_FORNECEDOR bigint PRIMARY KEY,
    RAZAO_SOCIAL VARCHAR(100) NOT NULL,
    NOME_FANTASIA VARCHAR(60),
    CGC VARCHAR(20)
);
CREATE INDEX ix_fornecedor_cgc ON vorna_mat.fornecedor (CGC);

CREATE TABLE vorna_mat.material (
    CODIGO_MATERIAL bigint PRIMARY KEY,
    DESCRICAO VARCHAR(100),
    UNIDADE VARCHAR(3)
);

-- The code under which a supplier knows one of our materials.
CREATE TABLE vorna_mat.material_fornecedor (
    CODIGO_MATERIAL bigint NOT NULL,
    CODIGO_FORNECEDOR bigint NOT NULL,
    CODIGO_MATERIAL_FORNECEDOR VARCHAR(60) NOT NULL,
    PRIMARY KEY (CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR, CODIGO_MATERIAL)
);

CREATE TABLE vorna_mat.almoxarifado (
    CODIGO_ALMOXARIFADO bigint PRIMARY KEY,
    CODIGO_EMPRESA bigint NOT NULL,
    DESCRICAO VARCHAR(60)
);

CREATE TABLE vorna_mat.tipo_movimentacao (
    CODIGO_TIPO_MOVIMENTACAO bigint PRIMARY KEY,
    DESCRICAO VARCHAR(60),
    ESPECIE_RELACIONADA VARCHAR(10)
);
