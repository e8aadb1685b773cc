-- The ERP's schemas in one database, the one-row view every portable statement selects
-- from, and the sequences.

CREATE SCHEMA vorna;
CREATE SCHEMA vorna_fis;
CREATE SCHEMA vorna_mat;
CREATE SCHEMA vorna_ven;
CREATE SCHEMA vorna_pcp;
CREATE SCHEMA vorna_pec;

-- In public, so that statements find it unqualified as on Oracle.
CREATE VIEW public.dual AS SELECT CAST('X' AS varchar(1)) AS dummy;
GRANT SELECT ON public.dual TO PUBLIC;

CREATE SEQUENCE vorna_ven.sq_importacao_produto;
CREATE SEQUENCE vorna_ven.sq_importacao_produto_arquivo;
CREATE SEQUENCE vorna_ven.sq_importacao_produto_item;
CREATE SEQUENCE vorna_ven.sq_romaneio;
CREATE SEQUENCE vorna_ven.sq_consistencia_item_recepcao;
