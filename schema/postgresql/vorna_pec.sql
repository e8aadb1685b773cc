-- Schema vorna_pec: how each integrated supplier's species and age codes map to ours.

CREATE TABLE vorna_pec.especie_gado_integra (
    id_fornecedor_integracao bigint NOT NULL,
    id_especie_gado_origem NUMERIC(9) NOT NULL,
    id_especie_gado NUMERIC(9),
    PRIMARY KEY (id_fornecedor_integracao, id_especie_gado_origem)
);

CREATE TABLE vorna_pec.idade_integra (
    id_fornecedor_integracao bigint NOT NULL,
    id_idade_origem NUMERIC(9) NOT NULL,
    id_idade NUMERIC(9),
    PRIMARY KEY (id_fornecedor_integracao, id_idade_origem)
);
