/*
 * Translates between a layout standard and the codes that represent it. Each standard maps to the
 * code kept on a batch header, the code kept per file, and the label shown to the user. A header
 * code can also be read back into a standard. QuelmoraERP is the fallback in every direction.
 */
#include "ImportacaoProduto.h"

namespace vorna::importacao {

QString codigoLayoutCabecalho(PadraoLayout padrao)
{
    switch (padrao) {
    case PadraoLayout::CSV:
        return QStringLiteral("CSV");
    case PadraoLayout::TXT218:
        return QStringLiteral("218");
    case PadraoLayout::TXT251:
        return QStringLiteral("251");
    case PadraoLayout::QuelmoraERP:
        break;
    }
    // QuelmoraERP leaves the switch and takes "206", so every standard returns a header code.
    return QStringLiteral("206");
}

PadraoLayout padraoDoCodigo(const QString &codigo)
{
    if (codigo == QLatin1String("CSV"))
        return PadraoLayout::CSV;
    if (codigo == QLatin1String("218"))
        return PadraoLayout::TXT218;
    if (codigo == QLatin1String("251"))
        return PadraoLayout::TXT251;
    // Any code other than the three listed, including "206", reads back as QuelmoraERP.
    return PadraoLayout::QuelmoraERP;
}

QVariant codigoLayoutArquivo(PadraoLayout padrao)
{
    // QuelmoraERP files carry a null string QVariant rather than "206", while the header still
    // carries "206".
    if (padrao == PadraoLayout::QuelmoraERP)
        return QVariant(QMetaType::fromType<QString>());
    return codigoLayoutCabecalho(padrao);
}

QString descricaoLayout(PadraoLayout padrao)
{
    switch (padrao) {
    case PadraoLayout::CSV:
        return QStringLiteral("CSV");
    case PadraoLayout::TXT218:
        return QStringLiteral("TXT - 218 Posições");
    case PadraoLayout::TXT251:
        return QStringLiteral("TXT - 251 Posições");
    case PadraoLayout::QuelmoraERP:
        break;
    }
    return QStringLiteral("Quelmora ERP");
}

} // namespace vorna::importacao
