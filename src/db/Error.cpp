/*
 * Chooses the text a user reads for an exception by its dynamic type, most specific first.
 */
#include "db/Error.h"

#include <new>

namespace vorna::db {

QString userMessage(const std::exception &e)
{
    // DatabaseError derives from Error, so it also lands here.
    if (const auto *erro = dynamic_cast<const Error *>(&e))
        return erro->message();
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return QStringLiteral("Memória insuficiente para concluir a operação.");
    return QString::fromUtf8(e.what());
}

} // namespace vorna::db
