-- The ERP package routines the module calls. Packages become a name prefix inside the
-- schema (VORNA.PKG_VORNA.GET_EMPRESA is vorna.pkg_vorna_get_empresa); procedures are
-- functions returning void, called as SELECT f(...).
-- Users are matched case-insensitively: Oracle users are upper case, PostgreSQL roles lower.

-- Current company of the session: set by pkg_vorna_set_empresa, else the user's default
-- company, else 1.
CREATE FUNCTION vorna.pkg_vorna_get_empresa() RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    v_atual text := current_setting('vorna.empresa', true);
    v_padrao bigint;
BEGIN
    IF v_atual IS NOT NULL AND v_atual <> '' THEN
        RETURN round(v_atual::numeric);
    END IF;
    SELECT u.codigo_empresa_padrao INTO v_padrao
      FROM vorna.usuario u
     WHERE upper(u.usuario) = upper(current_user::text);
    RETURN coalesce(v_padrao, 1);
END;
$$;

-- Session-wide (not transaction-local), like an Oracle package variable.
CREATE FUNCTION vorna.pkg_vorna_set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('vorna.empresa', coalesce(p_empresa::text, ''), false);
END;
$$;

-- Rights: 1 means not allowed. A user without a row may do nothing.
CREATE FUNCTION vorna.pkg_vorna_direito(p_direito text) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_valor numeric;
BEGIN
    SELECT CASE p_direito WHEN 'INSERT' THEN u.no_insert
                          WHEN 'UPDATE' THEN u.no_update
                          ELSE u.no_delete END
      INTO v_valor
      FROM vorna.usuario u
     WHERE upper(u.usuario) = upper(current_user::text);
    RETURN CASE WHEN v_valor IS NULL OR v_valor <> 0 THEN 1 ELSE 0 END;
END;
$$;

CREATE FUNCTION vorna.pkg_vorna_get_no_insert() RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN vorna.pkg_vorna_direito('INSERT');
END;
$$;

CREATE FUNCTION vorna.pkg_vorna_get_no_update() RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN vorna.pkg_vorna_direito('UPDATE');
END;
$$;

CREATE FUNCTION vorna.pkg_vorna_get_no_delete() RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN vorna.pkg_vorna_direito('DELETE');
END;
$$;

-- 1 when the session's user may see the company.
CREATE FUNCTION vorna.permissao_empresa(p_empresa numeric) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF EXISTS (SELECT 1
                 FROM vorna.usuario_empresa ue
                WHERE upper(ue.usuario) = upper(current_user::text)
                  AND ue.codigo_empresa = p_empresa) THEN
        RETURN 1;
    END IF;
    RETURN 0;
END;
$$;

-- The server's own settings already give ISO dates and a dot as decimal separator, which is
-- what the module binds; nothing to adjust.
CREATE FUNCTION vorna.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    RETURN;
END;
$$;

-- The readable part of a raw driver message: drops the severity and ORA- prefixes, the SQL
-- state codes, the driver's own suffix (QPSQL: Unable to ...) and the context lines. The
-- SQLite routine of the same name applies the same rules.
CREATE FUNCTION vorna.pkg_erro_mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_linha text;
    v_saida text := '';
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;
    FOREACH v_linha IN ARRAY regexp_split_to_array(p_mensagem, E'\r\n|\r|\n') LOOP
        v_linha := btrim(v_linha, E' \t');
        CONTINUE WHEN v_linha ~ '^ORA-(06512|06510|04088)';
        CONTINUE WHEN v_linha ~ '^(CONTEXT|CONTEXTO|HINT|DICA|LOCATION|LOCAL|STATEMENT|COMANDO|WHERE|ONDE)\s*:';
        v_linha := regexp_replace(v_linha, '\s*Q(PSQL|SQLITE|OCI|ODBC)\s*:.*$', '');
        v_linha := regexp_replace(v_linha, '\s*Unable to [A-Za-z ]+$', '');
        v_linha := regexp_replace(v_linha, '\s*\([0-9A-Z]{5}\)$', '');
        v_linha := regexp_replace(v_linha, '^((ERROR|ERRO|FATAL|PANIC|ORA-[0-9]{5})\s*:\s*)+', '');
        v_linha := regexp_replace(v_linha, '^(DETAIL|DETALHE)\s*:\s*', '');
        v_linha := btrim(v_linha, E' \t');
        CONTINUE WHEN v_linha = '';
        IF v_saida <> '' THEN
            v_saida := v_saida || E'\n';
        END IF;
        v_saida := v_saida || v_linha;
    END LOOP;
    IF v_saida = '' THEN
        RETURN btrim(p_mensagem);
    END IF;
    RETURN v_saida;
END;
$$;

-- Accounting inconsistencies. A process adds them to the session's pending list;
-- grava_inconsistencia records that list in INCONSISTENCIA_CONTABILIZACAO for the report;
-- zera_inconsistencia clears what the session pended and recorded.
CREATE FUNCTION vorna_fis.pkg_inconsistencia_contabil_sessao() RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_sessao text := current_setting('vorna.sessao', true);
BEGIN
    IF v_sessao IS NULL OR v_sessao = '' THEN
        v_sessao := pg_backend_pid()::text || '-' || md5(random()::text || clock_timestamp()::text);
        PERFORM set_config('vorna.sessao', v_sessao, false);
    END IF;
    RETURN v_sessao;
END;
$$;

CREATE FUNCTION vorna_fis.pkg_inconsistencia_contabil_adiciona_inconsistencia(
    p_codigo_empresa numeric, p_data date, p_chave numeric, p_especie text, p_documento text,
    p_descricao_erro text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO vorna_fis.inconsistencia_contabil_pendente
        (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (vorna_fis.pkg_inconsistencia_contabil_sessao(), p_codigo_empresa, p_data, p_chave,
            p_especie, p_documento, p_descricao_erro);
END;
$$;

CREATE FUNCTION vorna_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_sessao text := vorna_fis.pkg_inconsistencia_contabil_sessao();
BEGIN
    INSERT INTO vorna_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro, sessao)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro, sessao
      FROM vorna_fis.inconsistencia_contabil_pendente
     WHERE sessao = v_sessao;
    DELETE FROM vorna_fis.inconsistencia_contabil_pendente WHERE sessao = v_sessao;
END;
$$;

CREATE FUNCTION vorna_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_sessao text := vorna_fis.pkg_inconsistencia_contabil_sessao();
BEGIN
    DELETE FROM vorna_fis.inconsistencia_contabil_pendente WHERE sessao = v_sessao;
    DELETE FROM vorna_fis.inconsistencia_contabilizacao WHERE sessao = v_sessao;
END;
$$;
