#pragma once

#include <QString>
#include <QVariant>

namespace vorna::importacao {

// Batch status codes.
inline const QString StatusPendente = QStringLiteral("P");
inline const QString StatusDivergente = QStringLiteral("D");
inline const QString StatusImportado = QStringLiteral("I");
inline const QString StatusCancelado = QStringLiteral("C");

// A batch in "P" or "D" is still open: files may be added and removed, it may be committed,
// cancelled or deleted, and a failure marks it "D".
inline bool loteAberto(const QString &status)
{
    return status == StatusPendente || status == StatusDivergente;
}

// Layout standards in the order of the detail screen's choice.
enum class PadraoLayout { QuelmoraERP = 0, CSV = 1, TXT218 = 2, TXT251 = 3 };

// Header LAYOUT code of an entry: "206", "CSV", "218", "251".
QString codigoLayoutCabecalho(PadraoLayout padrao);
// Entry for a stored header code; unknown or null codes map to the first entry.
PadraoLayout padraoDoCodigo(const QString &codigo);
// File LAYOUT value: null for the first entry, else the header code.
QVariant codigoLayoutArquivo(PadraoLayout padrao);
// Caption shown on the detail screen ("Quelmora ERP", "CSV", "TXT - 218 Posições", ...).
QString descricaoLayout(PadraoLayout padrao);

// One batch header as the screens hold it: the header columns plus the document and
// series the clerk types on the detail screen (never stored in the header itself).
struct CabecalhoLote
{
    qint64 idImportacaoProduto = 0;
    QVariant codigoEmpresa;
    QVariant codigoFornecedor;
    QString status = StatusPendente;
    QString layout;
    QVariant dataCriacao;
    QVariant usuarioCriacao;
    QVariant dataImportacao;
    QVariant usuarioProcessamento;
    QVariant sequencialRomaneio;
    QString numeroDocumento; // text of the document edit
    QString serie; // text of the series edit

    PadraoLayout padrao() const { return padraoDoCodigo(layout); }
};

} // namespace vorna::importacao
