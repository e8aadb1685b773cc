// The two import screens and the file dialog as a clerk sees them, in the three session
// languages: nothing outside its window or over a sibling, no caption, column title or
// footer figure cut, at the screens' own size and at 1024 by 768.

#include "ApoioTelas.h"
#include "VerificaTela.h"
#include "frame/DespachanteIdiomas.h"

using namespace vorna;
using namespace vorna::importacao::ui;
using namespace vorna::importacao::ui::teste;

namespace {

class Geometria : public BaseTelas
{};

TEST_F(Geometria, ListaEDetalheNosTresIdiomas)
{
    mostraLista();
    insereLote(40, 1, 101, "P", "CSV");
    abreLote(40, [&] { EXPECT_EQ(anexa(amostra("csv_valido.txt")), 0); });
    for (const auto &idioma : vorna::teste::IdiomasSessao) {
        SCOPED_TRACE(idioma.nome);
        frame::DespachanteIdiomas idiomas;
        idiomas.setPastaTraducoes(QStringLiteral(VORNA_TRADUCOES_DIR));
        idiomas.setActiveLanguage(idioma.codigo);
        QCoreApplication::processEvents();
        const QString nome = QString::fromUtf8(idioma.nome);
        pesquisa(0, true, true, true, true);
        vorna::teste::verificaJanela(*lista, nome);
        abreLote(40, [&] {
            EXPECT_EQ(detalhe().Q_ItensImportados->recordCount(), 3);
            vorna::teste::verificaJanela(detalhe(), nome);
            // "+" without a typed path asks for the file.
            detalhe().edtCaminhoArquivo->clear();
            const int modais = comModais(
                [&] { detalhe().btnAdicionaArquivo->click(); },
                [&](QDialog &arquivo) {
                    EXPECT_EQ(arquivo.objectName(), QStringLiteral("opdCaminhoDocumento"));
                    vorna::teste::verificaJanela(arquivo, nome);
                    captura(arquivo,
                            qPrintable(QStringLiteral("arquivo_%1.png").arg(idioma.codigo)));
                });
            EXPECT_EQ(modais, 1);
        });
    }
}

} // namespace
