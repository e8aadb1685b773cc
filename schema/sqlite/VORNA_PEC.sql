-- VORNA_PEC.db: how each integrated supplier's species and age codes map to ours.

CREATE TABLE VORNA_PEC.especie_gado_integra (
    id_fornecedor_integracao INTEGER NOT NULL,
    id_especie_gado_origem NUMERIC(9) NOT NULL,
    id_especie_gado NUMERIC(9),
    PRIMARY KEY (id_fornecedor_integracao, id_especie_gado_origem)
);

CREATE TABLE VORNA_PEC.idade_integra (
    id_fornecedor_integracao INTEGER NOT NULL,
    id_idade_origem NUMERIC(9) NOT NULL,
    id_idade NUMERIC(9),
    PRIMARY KEY (id_fornecedor_integracao, id_idade_origem)
);
