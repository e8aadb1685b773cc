/*
 * Reads the three refusal flags with one query from DUAL and turns each column into a bool.
 */
#include "framework/forms/Direitos.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QtMath>

namespace vorna::framework {

Direitos leDireitos(db::Database &db)
{
    const db::Dialect &dialeto = db.dialect();
    db::Query q(db);
    // COALESCE turns a null answer into 0, so a function that answers nothing refuses nothing.
    q.add(QStringLiteral("SELECT COALESCE(%1,0) NO_INSERT, COALESCE(%2,0) NO_UPDATE, "
                         "COALESCE(%3,0) NO_DELETE from DUAL")
              .arg(dialeto.functionCall(QStringLiteral("vorna.pkg_vorna.get_NO_INSERT")),
                   dialeto.functionCall(QStringLiteral("vorna.pkg_vorna.get_NO_UPDATE")),
                   dialeto.functionCall(QStringLiteral("vorna.pkg_vorna.get_NO_DELETE"))));
    // The statement yields exactly one row; its values are read from there.
    q.first();
    // The functions answer numbers; only the whole value 1 refuses.
    const auto recusa = [&q](const char *coluna) {
        // For example, 1.0 gives 1 and refuses, 0 does not refuse, and 2 does not refuse.
        return qRound64(q.value(QString::fromLatin1(coluna)).toDouble()) == 1;
    };
    return {recusa("NO_INSERT"), recusa("NO_UPDATE"), recusa("NO_DELETE")};
}

} // namespace vorna::framework
