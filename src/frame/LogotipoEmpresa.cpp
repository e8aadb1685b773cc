/*
 * Reads the current company's logo for report headers. One query picks the LOGOTIPO column of the
 * EMPRESA row whose code the database function GET_EMPRESA returns, and the bytes are decoded as
 * an image. A missing row, a null column, undecodable bytes or any exception all give nullopt.
 */
#include "frame/LogotipoEmpresa.h"

#include "db/Database.h"
#include "db/Query.h"

namespace vorna::frame {

std::optional<QImage> LogotipoEmpresa(db::Database &db)
{
    // A report header without a logo is better than a report that fails.
    try {
        db::Query q(db);
        q.add(QStringLiteral("SELECT LOGOTIPO FROM VORNA_FIS.EMPRESA"));
        q.add(QStringLiteral(" WHERE CODIGO_EMPRESA = ")
              + db.dialect().functionCall(QStringLiteral("VORNA.PKG_VORNA.GET_EMPRESA")));
        if (!q.first())
            return std::nullopt;
        const QVariant coluna = q.value(QStringLiteral("LOGOTIPO"));
        if (coluna.isNull())
            return std::nullopt;
        QImage imagem;
        // loadFromData works out the image format from the bytes themselves.
        if (!imagem.loadFromData(coluna.toByteArray()))
            return std::nullopt;
        return imagem;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace vorna::frame
