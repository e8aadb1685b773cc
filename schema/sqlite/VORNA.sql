-- VORNA.db: session hand-over rows and the users' rights.

CREATE TABLE VORNA.VORNA_SESSION (
    name VARCHAR(100) NOT NULL,
    c_value VARCHAR(4000),
    n_value NUMERIC
);

-- One row per database user. The NO_* flags are 1 when the user may not insert, change or
-- delete; CODIGO_EMPRESA_PADRAO is the session company until one is set.
CREATE TABLE VORNA.USUARIO (
    USUARIO VARCHAR(64) PRIMARY KEY,
    NOME VARCHAR(100),
    CODIGO_EMPRESA_PADRAO INTEGER,
    NO_INSERT NUMERIC(1) NOT NULL DEFAULT 0,
    NO_UPDATE NUMERIC(1) NOT NULL DEFAULT 0,
    NO_DELETE NUMERIC(1) NOT NULL DEFAULT 0
);

-- Companies a user may see.
CREATE TABLE VORNA.USUARIO_EMPRESA (
    USUARIO VARCHAR(64) NOT NULL,
    CODIGO_EMPRESA INTEGER NOT NULL,
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);
