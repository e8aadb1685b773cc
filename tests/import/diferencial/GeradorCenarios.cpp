/*
 * Builds a random supplier file from a seed. cenarioSorteado picks a layout, then, for each line,
 * takes a valid sample line of that layout, writes a box number into the layout's box field and
 * overwrites a few random fields with edge values before perhaps cutting the line short. Every
 * random choice comes from one mt19937 seeded with `semente`, so the order of the draws fixes the
 * output: adding, removing or reordering a draw changes the file produced by every existing seed.
 * Sample lines are read from files under VORNA_SAMPLES_DIR, and a missing sample throws.
 */
#include "GeradorCenarios.h"

#include <QDir>
#include <QFile>

#include <random>
#include <stdexcept>
#include <vector>

namespace vorna::importacao::teste {

namespace {

using Valores = std::vector<QByteArray>;

// Where a field lies (1-based, inclusive; a CSV field has its number in `inicio`) and the texts
// it is given.
struct Campo
{
    int inicio;
    // For a CSV field this is not read: poeCampo uses only `inicio`.
    int fim;
    Valores valores;
};

// Windows-1252: "ÇÃO", "ÁÉ".
const QByteArray Acentos = QByteArrayLiteral("\xC7\xC3O");
const QByteArray AcentosCurtos = QByteArrayLiteral("\xC1\xC9");

// Each text is exactly six characters, the width of the six-wide fields it is written to; the
// other fixed-width lists likewise match their fields (3, 9 and 20).
const Valores Pesos6 = {"010000", "000000", "999999", "  1500", "1,0005", "00,100",
                        "0,1000", "000,20", "      ", "-00100", "000001"};
const Valores Documentos = {"000012345", "000000000", "123456789", "      1,5", "         "};
const Valores Series = {"001", "000", "   ", "1,5", "999"};
const Valores Pallets = {"00000000000000000000", "00000000000000000007", "000000000000000000,4",
                         "44594882094027130,10", "44594882094027130,00", "99999999999999999999",
                         "000000000000000000,0", "                    "};
const Valores Sifs = {"1234", "    ", "0000", AcentosCurtos};
const Valores Siglas = {"ME ", "   ", Acentos, "LG "};
// Unpadded, since a CSV field takes a text of any length.
const Valores NumerosCsv = {"21,358",
                            "1,0005",
                            "0,1",
                            "0,2",
                            "0",
                            "",
                            "999999999,9995",
                            "999999999,9994",
                            "1000000000",
                            "-1",
                            "12345678901234567890,5",
                            "0,0005",
                            "1e3",
                            "2,000"};

std::vector<Campo> camposDoPadrao(PadraoLayout padrao)
{
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return {{4, 6, Series},     {7, 15, Documentos}, {19, 24, Pesos6},    {85, 90, Pesos6},
                {91, 96, Pesos6},   {97, 102, Pesos6},   {147, 149, Siglas},  {150, 155, Pesos6},
                {175, 180, Pesos6}, {329, 332, Sifs},    {333, 352, Pallets}, {353, 358, Pesos6},
                {359, 364, Pesos6}, {365, 370, Pesos6},  {371, 376, Pesos6}};
    case PadraoLayout::CSV:
        return {{5, 5, NumerosCsv}, {6, 6, NumerosCsv}, {7, 7, NumerosCsv},
                {8, 8, NumerosCsv}, {9, 9, NumerosCsv}, {10, 10, {"1234", "", "  ", Acentos}}};
    case PadraoLayout::TXT218:
        return {{158, 162, {"21358", "22000", "00000", "99999", "     ", "1,005"}},
                {168, 172, {"21358", "22000", "00000", "99999", "1,005"}}};
    case PadraoLayout::TXT251:
        return {{4, 6, Series},   {7, 12, {"000123", "000000", "   1,5"}},
                {82, 87, Pesos6}, {88, 93, Pesos6},
                {94, 99, Pesos6}, {138, 140, {"012", "000", "1,5", "999"}}};
    }
    return {};
}

QList<QByteArray> linhasAmostra(const char *nome)
{
    QFile arquivo(QDir(QStringLiteral(VORNA_SAMPLES_DIR)).filePath(QLatin1String(nome)));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("amostra ausente: ") + nome);
    QList<QByteArray> linhas;
    // Trailing CRs are stripped so CRLF and LF samples give the same lines, and empty lines are
    // dropped so a blank last line is never drawn as a model.
    for (QByteArray linha : arquivo.readAll().split('\n')) {
        while (linha.endsWith('\r'))
            linha.chop(1);
        if (!linha.isEmpty())
            linhas.append(linha);
    }
    return linhas;
}

QList<QByteArray> modelos(PadraoLayout padrao)
{
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        // The three samples are pooled, so any of their lines may be drawn for this layout.
        return linhasAmostra("erp_376_valido.txt") + linhasAmostra("erp_376_pallet_valido.txt")
            + linhasAmostra("erp_447_valido.txt");
    case PadraoLayout::CSV:
        return linhasAmostra("csv_valido.txt");
    case PadraoLayout::TXT218:
        return linhasAmostra("txt218_valido.txt");
    case PadraoLayout::TXT251:
        return linhasAmostra("txt251_valido.txt");
    }
    return {};
}

void poeCampo(QByteArray &linha, PadraoLayout padrao, int inicio, int fim, const QByteArray &valor)
{
    if (padrao == PadraoLayout::CSV) {
        QList<QByteArray> campos = linha.split(';');
        // A field number past the line's field count leaves the fields as they were; the line is
        // only rejoined.
        if (inicio <= campos.size())
            campos[inicio - 1] = valor;
        linha = campos.join(';');
        return;
    }
    const int largura = fim - inicio + 1;
    // A short line is padded with blanks up to `fim` first, then the value is padded or cut to the
    // field width: "ME" into a three-wide field becomes "ME ", and "12345" into positions 4 to 6
    // becomes "123".
    if (linha.size() < fim)
        linha = linha.leftJustified(fim, ' ');
    linha.replace(inicio - 1, largura, valor.leftJustified(largura, ' ', true));
}

// Box field of each layout, and its text for a box number.
Campo campoCaixa(PadraoLayout padrao)
{
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return {182, 206, {}};
    case PadraoLayout::CSV:
        return {1, 1, {}};
    case PadraoLayout::TXT218:
        return {5, 14, {}};
    case PadraoLayout::TXT251:
        return {179, 203, {}};
    }
    return {1, 1, {}};
}

QByteArray textoCaixa(PadraoLayout padrao, const QByteArray &caixa)
{
    // Only TXT251 boxes are zero-filled to 25 characters, so an empty number becomes 25 zeros;
    // other layouts get the raw text, padded with blanks by poeCampo.
    return padrao == PadraoLayout::TXT251 ? caixa.rightJustified(25, '0') : caixa;
}

} // namespace

int fornecedorDoPadrao(PadraoLayout padrao)
{
    return padrao == PadraoLayout::TXT218 || padrao == PadraoLayout::TXT251 ? 102 : 101;
}

Cenario cenarioSorteado(quint32 semente)
{
    std::mt19937 gerador(semente);
    // chance(p) is true when a draw from 0 to 99 falls below p, so roughly p percent of the time.
    const auto sorteia = [&](int n) { return int(gerador() % unsigned(n)); };
    const auto chance = [&](int porCento) { return sorteia(100) < porCento; };

    Cenario cenario;
    // A draw from 0 to 3 cast to the layout enum.
    cenario.padrao = PadraoLayout(sorteia(4));
    cenario.nome = QStringLiteral("semente_%1").arg(semente);
    // Document and series are drawn independently from the same list, so both may come out empty
    // or over-long.
    const Valores digitados = {"123", "", "12345678901234567", "1,5", "0", " 77 "};
    cenario.documento = QString::fromLatin1(digitados[size_t(sorteia(int(digitados.size())))]);
    cenario.serie = QString::fromLatin1(digitados[size_t(sorteia(int(digitados.size())))]);

    const QList<QByteArray> amostras = modelos(cenario.padrao);
    const std::vector<Campo> campos = camposDoPadrao(cenario.padrao);
    const Campo caixa = campoCaixa(cenario.padrao);
    // One line ending is chosen for the whole file.
    const QByteArray fimLinha = chance(50) ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const int linhas = 1 + sorteia(5);
    QByteArray anterior;
    for (int n = 0; n < linhas; ++n) {
        QByteArray linha = amostras.at(sorteia(int(amostras.size())));
        // New boxes of this seed; now and then the line before's, one the demo already holds,
        // or none at all.
        QByteArray numero = QByteArray::number(7000000000LL + qint64(semente) * 8 + n);
        // Repeating the previous box is only possible from the second line; each later chance is
        // drawn only when the earlier ones failed.
        if (n > 0 && chance(10))
            numero = anterior;
        else if (chance(8))
            numero = QByteArrayLiteral("9000000001");
        else if (chance(4))
            numero.clear();
        anterior = numero;
        poeCampo(linha, cenario.padrao, caixa.inicio, caixa.fim,
                 textoCaixa(cenario.padrao, numero));
        // From zero to three overrides; the same field may be picked twice, and the later value
        // wins.
        for (int trocas = sorteia(4); trocas > 0; --trocas) {
            const Campo &campo = campos[size_t(sorteia(int(campos.size())))];
            poeCampo(linha, cenario.padrao, campo.inicio, campo.fim,
                     campo.valores[size_t(sorteia(int(campo.valores.size())))]);
        }
        if (chance(6))
            linha.truncate(sorteia(int(linha.size())));
        cenario.conteudo += linha;
        // A line ending follows every line but the last, which gets one 80 percent of the time.
        if (n + 1 < linhas || chance(80))
            cenario.conteudo += fimLinha;
    }
    return cenario;
}

} // namespace vorna::importacao::teste
