#pragma once

// The outcome of an operation of the import core as the assertions read it: done, or the
// kind and message of the ErroImportacao it threw.

#include "import/ErroImportacao.h"
#include "import/ImportacaoArquivo.h"
#include "import/ResultadoImportacao.h"

#include <QString>

#include <optional>

namespace vorna::importacao::teste {

struct Desfecho
{
    bool ok = true;
    ErroImportacao::Tipo tipo = ErroImportacao::Tipo::Falha;
    QString mensagem;
};

template <class Operacao>
Desfecho desfecho(Operacao &&operacao)
{
    try {
        operacao();
        return {};
    } catch (const ErroImportacao &e) {
        return {false, e.tipo(), e.message()};
    }
}

// A file load: stored (or valid, for a dry run), or refused with the kind of its error.
enum class Situacao { Gravado, Valido, Inconsistente, Erro, Recusado, Cancelado };

struct Carga
{
    Situacao situacao = Situacao::Erro;
    QString mensagem;
    std::optional<qint64> idArquivo;
    int itens = 0;
};

template <class Operacao>
Carga carga(Situacao sucesso, Operacao &&operacao)
{
    try {
        const ResultadoImportacao r = operacao();
        return {sucesso, QString(), r.idArquivo, r.itens};
    } catch (const ErroImportacao &e) {
        switch (e.tipo()) {
        case ErroImportacao::Tipo::Recusa:
            return {Situacao::Recusado, e.message(), std::nullopt, 0};
        case ErroImportacao::Tipo::Inconsistente:
            return {Situacao::Inconsistente, e.message(), std::nullopt, 0};
        case ErroImportacao::Tipo::Cancelada:
            return {Situacao::Cancelado, e.message(), std::nullopt, 0};
        case ErroImportacao::Tipo::Falha:
            break;
        }
        return {Situacao::Erro, e.message(), std::nullopt, 0};
    }
}

inline Carga carrega(ImportacaoArquivo &importacao, CabecalhoLote &cabecalho,
                     const QString &caminho, PadraoLayout padrao)
{
    return carga(Situacao::Gravado,
                 [&] { return importacao.importaArquivo(cabecalho, caminho, padrao); });
}

inline Carga valida(ImportacaoArquivo &importacao, const CabecalhoLote &cabecalho,
                    const QString &caminho, PadraoLayout padrao)
{
    return carga(Situacao::Valido,
                 [&] { return importacao.validaArquivo(cabecalho, caminho, padrao); });
}

} // namespace vorna::importacao::teste
