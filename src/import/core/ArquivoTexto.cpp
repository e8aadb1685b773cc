/*
 * Reads a supplier file into one QString in which every line ends in CR LF, plus a list of lines
 * that point into that string. Bytes that begin with a byte-order mark are decoded by
 * QStringDecoder. All other bytes are read as Windows-1252: 0x80..0x9F go through the table, every
 * other byte keeps its own code. monta works in two passes for either source: it counts breaks to
 * size the buffer, then decodes each unit and records where each line starts and how long it is.
 */
#include "ArquivoTexto.h"

#include "Error.h"

#include <QFile>
#include <QStringDecoder>

namespace vorna::importacao {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes keep
// their C1 code, as Windows decodes them.
constexpr char16_t Cp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

ArquivoTexto ArquivoTexto::le(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                            .arg(caminho, arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    // A failed read is checked apart from a failed open, since readAll() itself reports no error.
    if (arquivo.error() != QFileDevice::NoError)
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                            .arg(caminho, arquivo.errorString()));
    return deBytes(bytes);
}

template <typename Unidade, typename Decodifica>
void ArquivoTexto::monta(const Unidade *dados, qsizetype tamanho, Decodifica decodifica)
{
    // Every break becomes CR LF: at most one character more per source unit of a break.
    qsizetype quebras = 0;
    // Each CR or LF unit counts, even inside CR LF, so the buffer is never too small. The extra 2
    // covers a last line without a break. "a\nb" has 3 units and 1 break, so 6 characters are
    // reserved, and "a\r\nb\r\n" needs exactly 6.
    for (qsizetype i = 0; i < tamanho; ++i) {
        if (dados[i] == Unidade('\n') || dados[i] == Unidade('\r'))
            ++quebras;
    }
    mTexto = QString(tamanho + quebras + 2, Qt::Uninitialized);
    char16_t *inicioTexto = reinterpret_cast<char16_t *>(mTexto.data());
    char16_t *destino = inicioTexto;
    QList<std::pair<qsizetype, qsizetype>> limites; // start and length of each line
    qsizetype inicioLinha = 0;
    // The recorded length leaves out the CR LF written after the line.
    const auto fecha = [&] {
        limites.append({inicioLinha, (destino - inicioTexto) - inicioLinha});
        *destino++ = u'\r';
        *destino++ = u'\n';
        inicioLinha = destino - inicioTexto;
    };
    qsizetype i = 0;
    for (; i < tamanho; ++i) {
        const Unidade c = dados[i];
        if (c == Unidade('\n') || c == Unidade('\r')) {
            fecha();
            // A CR followed by an LF is one break, not two.
            if (c == Unidade('\r') && i + 1 < tamanho && dados[i + 1] == Unidade('\n'))
                ++i;
            continue;
        }
        *destino++ = decodifica(c);
    }
    // The last line is closed only if it holds characters. A final break therefore adds no empty
    // line, and an empty file has no lines.
    if (destino - inicioTexto > inicioLinha)
        fecha();
    mTexto.truncate(destino - inicioTexto);

    mLinhas.reserve(limites.size());
    for (const auto &[inicio, comprimento] : limites)
        mLinhas.append(QString::fromRawData(mTexto.constData() + inicio, comprimento));
}

ArquivoTexto ArquivoTexto::deBytes(const QByteArray &bytes)
{
    ArquivoTexto arquivo;
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        QString texto = decoder.decode(bytes);
        // A byte-order mark that the decoder kept is removed, so it does not start the first line.
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
        arquivo.monta(reinterpret_cast<const char16_t *>(texto.constData()), texto.size(),
                      [](char16_t c) { return c; });
    } else {
        arquivo.monta(
            reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(),
            [](uchar c) { return (c >= 0x80 && c < 0xA0) ? Cp1252Alto[c - 0x80] : char16_t(c); });
    }
    return arquivo;
}

} // namespace vorna::importacao
