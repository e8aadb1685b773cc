#pragma once

#include "db/Error.h"

#include <exception>
#include <utility>

namespace vorna::importacao {

// How every operation of the import core fails: one exception that says what kind of "no" it
// is and carries the message the user reads (db::userMessage gives it). What the operation
// was asked to change stays as it was, except that a failed load or commit leaves the batch
// "D" where the operation says so; a refused or cancelled one never does.
class ErroImportacao : public db::Error
{
public:
    enum class Tipo {
        Recusa, // the batch's rules or the input refuse the request
        Inconsistente, // the file's checks recorded inconsistencies in the list
        Falha, // anything else: the file, a conversion, the database
        Cancelada // the person waiting asked to stop: the whole operation undone
    };

    ErroImportacao(Tipo tipo, QString mensagem) : db::Error(std::move(mensagem)), mTipo(tipo) {}
    Tipo tipo() const noexcept { return mTipo; }

private:
    Tipo mTipo;
};

inline ErroImportacao recusa(QString mensagem)
{
    return ErroImportacao(ErroImportacao::Tipo::Recusa, std::move(mensagem));
}

inline ErroImportacao falha(QString mensagem)
{
    return ErroImportacao(ErroImportacao::Tipo::Falha, std::move(mensagem));
}

inline QString mensagemCancelamento()
{
    return QStringLiteral("Processamento cancelado pelo usuário: nada foi gravado e o lote "
                          "continua como estava.");
}

inline ErroImportacao cancelamento()
{
    return ErroImportacao(ErroImportacao::Tipo::Cancelada, mensagemCancelamento());
}

// Runs one operation of the core: its own ErroImportacao passes as it is, any other exception
// becomes a failure with the text a user reads.
template <class Operacao>
decltype(auto) operacaoDoNucleo(Operacao &&operacao)
{
    try {
        return std::forward<Operacao>(operacao)();
    } catch (const ErroImportacao &) {
        throw;
    } catch (const std::exception &e) {
        throw falha(db::userMessage(e));
    }
}

} // namespace vorna::importacao
