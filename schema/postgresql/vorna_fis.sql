-- Schema vorna_fis: companies and accounting inconsistencies.

CREATE TABLE vorna_fis.empresa (
    CODIGO_EMPRESA bigint PRIMARY KEY,
    RAZAO_SOCIAL VARCHAR(100) NOT NULL,
    NOME_FANTASIA VARCHAR(60),
    CGC VARCHAR(20),
    LOGOTIPO bytea
);

-- Inconsistencies recorded for the session's report; SESSAO tells whose they are.
CREATE TABLE vorna_fis.inconsistencia_contabilizacao (
    CODIGO_EMPRESA bigint,
    DATA DATE,
    CHAVE NUMERIC,
    ESPECIE VARCHAR(30),
    DOCUMENTO VARCHAR(30),
    DESCRICAO_ERRO VARCHAR(4000),
    SESSAO VARCHAR(64)
);

-- Inconsistencies a session has raised but not yet recorded.
CREATE TABLE vorna_fis.inconsistencia_contabil_pendente (
    SESSAO VARCHAR(64) NOT NULL,
    CODIGO_EMPRESA bigint,
    DATA DATE,
    CHAVE NUMERIC,
    ESPECIE VARCHAR(30),
    DOCUMENTO VARCHAR(30),
    DESCRICAO_ERRO VARCHAR(4000)
);
