#include "import/ImportacaoProduto.h"

namespace vorna::importacao {

namespace {

struct Leiaute
{
    PadraoLayout padrao;
    const char *codigo; // header LAYOUT
    const char *descricao; // the detail screen's caption
};

// In the order of the detail screen's choice; the first entry stands for any other code.
constexpr Leiaute Leiautes[] = {
    {PadraoLayout::QuelmoraERP, "206", "Quelmora ERP"},
    {PadraoLayout::CSV, "CSV", "CSV"},
    {PadraoLayout::TXT218, "218", "TXT - 218 Posições"},
    {PadraoLayout::TXT251, "251", "TXT - 251 Posições"},
};

const Leiaute &leiaute(PadraoLayout padrao)
{
    for (const Leiaute &l : Leiautes) {
        if (l.padrao == padrao)
            return l;
    }
    return Leiautes[0];
}

} // namespace

QString codigoLayoutCabecalho(PadraoLayout padrao)
{
    return QString::fromUtf8(leiaute(padrao).codigo);
}

PadraoLayout padraoDoCodigo(const QString &codigo)
{
    for (const Leiaute &l : Leiautes) {
        if (codigo == QLatin1String(l.codigo))
            return l.padrao;
    }
    return Leiautes[0].padrao;
}

QVariant codigoLayoutArquivo(PadraoLayout padrao)
{
    if (padrao == PadraoLayout::QuelmoraERP)
        return QVariant(QMetaType::fromType<QString>());
    return codigoLayoutCabecalho(padrao);
}

QString descricaoLayout(PadraoLayout padrao)
{
    return QString::fromUtf8(leiaute(padrao).descricao);
}

} // namespace vorna::importacao
