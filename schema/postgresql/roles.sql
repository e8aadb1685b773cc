-- Login roles for the demo users and their grants. Creating roles needs CREATEROLE; without
-- it the database still works for the role that created it.
DO $$
DECLARE
    v_papel text;
BEGIN
    FOREACH v_papel IN ARRAY ARRAY['vorna', 'consulta'] LOOP
        BEGIN
            IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_papel) THEN
                EXECUTE format('CREATE ROLE %I LOGIN', v_papel);
            END IF;
        EXCEPTION WHEN insufficient_privilege OR duplicate_object OR unique_violation THEN
            NULL;
        END;
        IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_papel) THEN
            EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), v_papel);
            EXECUTE format('GRANT USAGE ON SCHEMA vorna, vorna_fis, vorna_mat, vorna_ven, vorna_pcp, vorna_pec TO %I', v_papel);
            EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA vorna, vorna_fis, vorna_mat, vorna_ven, vorna_pcp, vorna_pec TO %I', v_papel);
            EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA vorna_ven TO %I', v_papel);
        END IF;
    END LOOP;
END;
$$;
