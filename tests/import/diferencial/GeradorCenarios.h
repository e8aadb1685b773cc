#pragma once

#include "import/ImportacaoProduto.h"

#include <QByteArray>
#include <QString>

namespace vorna::importacao::teste {

// One supplier file to load, commit and reverse on every database.
struct Cenario
{
    QString nome;
    PadraoLayout padrao = PadraoLayout::CSV;
    QByteArray conteudo; // Windows-1252, as the file holds it
    QString documento; // typed on the header (CSV and 218)
    QString serie;
};

// The demo supplier whose materials the codes of the layout's samples are.
int fornecedorDoPadrao(PadraoLayout padrao);

// A file drawn from `semente`: lines of the layout's valid samples whose fields get edge
// values, empty texts, fractions, big numbers and accents, some lines cut short, boxes new,
// repeated or already imported, lines ending in CR LF or LF, the last one sometimes without.
// The same seed gives the same file.
Cenario cenarioSorteado(quint32 semente);

} // namespace vorna::importacao::teste
