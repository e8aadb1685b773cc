#pragma once

#include <QString>

#include <optional>

namespace vorna::importacao {

// Outcome of loading one supplier file. The core never shows it; the detail screen puts
// `mensagem` in an "Erro" box and the command-line tool prints it.
struct ResultadoImportacao
{
    enum class Situacao {
        Gravado,       // file row and items committed
        Inconsistente, // the checks recorded inconsistencies; nothing stored
        Erro,          // any other failure (empty file, conversion, database); nothing stored
        Valido,        // a dry run found nothing to refuse; nothing stored
        Recusado       // the batch's status forbids adding files; nothing changed
    };

    Situacao situacao = Situacao::Erro;
    QString mensagem;
    std::optional<qint64> idArquivo; // set when stored
    int itens = 0;                   // items stored (or that would be stored by a dry run)
};

// Outcome of a commit, reversal, cancel or delete of a batch.
struct ResultadoOperacao
{
    bool ok = false;
    QString mensagem;
};

} // namespace vorna::importacao
