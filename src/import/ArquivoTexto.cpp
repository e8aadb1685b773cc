#include "import/ArquivoTexto.h"

#include "db/Error.h"

#include <QFile>
#include <QStringDecoder>

#include <array>
#include <bit>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vorna::importacao {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes keep
// their C1 code, as Windows decodes them.
constexpr char16_t Cp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

namespace {

// Room for a large text. On Linux its memory is asked for in 2 MiB pages where the kernel
// allows it: a file of a million lines is then touched a few hundred times, not tens of
// thousands, when it is read, scanned and stored.
QByteArray espacoGrande(qsizetype tamanho)
{
    QByteArray espaco(tamanho, Qt::Uninitialized);
#ifdef __linux__
    constexpr quintptr Pagina = 2 * 1024 * 1024;
    const auto base = reinterpret_cast<quintptr>(espaco.data());
    const quintptr inicio = (base + Pagina - 1) & ~(Pagina - 1);
    const quintptr fim = (base + quintptr(tamanho)) & ~(Pagina - 1);
    // Only advice: where it is not taken, the pages come as always.
    if (fim > inicio)
        madvise(reinterpret_cast<void *>(inicio), fim - inicio, MADV_HUGEPAGE);
#endif
    return espaco;
}

// The whole file; one that grows or shrinks while it is read is read as it ends up.
QByteArray leTudo(QFile &arquivo)
{
    const qint64 tamanho = arquivo.size();
    // A pipe or a special file tells no size.
    if (tamanho <= 0)
        return arquivo.readAll();
    QByteArray bytes = espacoGrande(qsizetype(tamanho));
    qint64 lidos = 0;
    while (lidos < tamanho) {
        const qint64 n = arquivo.read(bytes.data() + lidos, tamanho - lidos);
        if (n <= 0)
            break;
        lidos += n;
    }
    bytes.truncate(qsizetype(lidos));
    if (lidos == tamanho)
        bytes.append(arquivo.readAll());
    return bytes;
}

} // namespace

ArquivoTexto ArquivoTexto::le(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                            .arg(caminho, arquivo.errorString()));
    const QByteArray bytes = leTudo(arquivo);
    if (arquivo.error() != QFileDevice::NoError)
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                            .arg(caminho, arquivo.errorString()));
    return deBytes(bytes);
}

namespace {

// Appends one character as UTF-8.
char *poeUtf8(char *destino, char32_t c)
{
    if (c < 0x80) {
        *destino++ = char(c);
    } else if (c < 0x800) {
        *destino++ = char(0xC0 | (c >> 6));
        *destino++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *destino++ = char(0xE0 | (c >> 12));
        *destino++ = char(0x80 | ((c >> 6) & 0x3F));
        *destino++ = char(0x80 | (c & 0x3F));
    } else {
        *destino++ = char(0xF0 | (c >> 18));
        *destino++ = char(0x80 | ((c >> 12) & 0x3F));
        *destino++ = char(0x80 | ((c >> 6) & 0x3F));
        *destino++ = char(0x80 | (c & 0x3F));
    }
    return destino;
}

} // namespace

// `decodifica` takes the units from `i` on and returns one character, advancing `i` past it.
template <typename Unidade, typename Decodifica>
void ArquivoTexto::monta(const Unidade *dados, qsizetype tamanho, Decodifica decodifica)
{
    // Every break becomes CR LF, and no unit grows past four bytes: a first pass finds the
    // size, so the text is allocated once.
    qsizetype bytes = 0;
    qsizetype quebras = 0;
    for (qsizetype i = 0; i < tamanho;) {
        if (dados[i] == Unidade('\n') || dados[i] == Unidade('\r')) {
            ++quebras;
            ++i;
            continue;
        }
        char buffer[4];
        bytes += poeUtf8(buffer, decodifica(dados, tamanho, i)) - buffer;
    }
    mTexto = espacoGrande(bytes + 2 * quebras + 2);
    mInicios.reserve(size_t(quebras + 1));
    char *inicioTexto = mTexto.data();
    char *destino = inicioTexto;
    qsizetype inicioLinha = 0;
    const auto fecha = [&] {
        mInicios.push_back(inicioLinha);
        *destino++ = '\r';
        *destino++ = '\n';
        inicioLinha = destino - inicioTexto;
    };
    for (qsizetype i = 0; i < tamanho;) {
        const Unidade c = dados[i];
        if (c == Unidade('\n') || c == Unidade('\r')) {
            fecha();
            ++i;
            if (c == Unidade('\r') && i < tamanho && dados[i] == Unidade('\n'))
                ++i;
            continue;
        }
        destino = poeUtf8(destino, decodifica(dados, tamanho, i));
    }
    if (destino - inicioTexto > inicioLinha)
        fecha();
    mTexto.truncate(destino - inicioTexto);
}

namespace {

constexpr quint64 BitsAltos = 0x8080808080808080ULL;

quint64 palavra(const uchar *p)
{
    quint64 w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Bytes of 0x80 and above, eight at a time.
qsizetype contaAltos(const uchar *dados, qsizetype tamanho)
{
    qsizetype altos = 0;
    qsizetype k = 0;
    for (; k + 8 <= tamanho; k += 8)
        altos += std::popcount(palavra(dados + k) & BitsAltos);
    for (; k < tamanho; ++k)
        altos += dados[k] >> 7;
    return altos;
}

bool temAltos(const uchar *dados, qsizetype tamanho)
{
    quint64 todos = 0;
    qsizetype k = 0;
    for (; k + 8 <= tamanho; k += 8)
        todos |= palavra(dados + k);
    for (; k < tamanho; ++k)
        todos |= dados[k];
    return (todos & BitsAltos) != 0;
}

qsizetype conta(const uchar *dados, qsizetype tamanho, uchar byte)
{
    qsizetype vezes = 0;
    const uchar *fim = dados + tamanho;
    for (const uchar *p = dados; p < fim; ++vezes) {
        p = static_cast<const uchar *>(std::memchr(p, byte, size_t(fim - p)));
        if (!p)
            break;
        ++p;
    }
    return vezes;
}

} // namespace

void ArquivoTexto::montaAnsi(const QByteArray &bytes)
{
    // The UTF-8 of every byte, made once.
    struct Utf8
    {
        char bytes[3];
        int tamanho;
    };
    static const auto tabela = [] {
        std::array<Utf8, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char32_t c = (b >= 0x80 && b < 0xA0) ? Cp1252Alto[b - 0x80] : char32_t(b);
            t[size_t(b)].tamanho = int(poeUtf8(t[size_t(b)].bytes, c) - t[size_t(b)].bytes);
        }
        return t;
    }();
    const auto *dados = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype tamanho = bytes.size();
    // No byte grows past three, no break past two: room for the worst case is at most the
    // breaks' bytes more than the text needs.
    const qsizetype altos = contaAltos(dados, tamanho);
    const qsizetype lfs = conta(dados, tamanho, '\n');
    const qsizetype crs = conta(dados, tamanho, '\r');
    if (altos == 0 && lfs == crs && guardaComoEsta(bytes))
        return;
    const qsizetype quebras = lfs + crs;
    mTexto = espacoGrande(tamanho + 2 * altos + quebras + 2);
    mInicios.reserve(size_t(quebras + 1));
    char *const inicioTexto = mTexto.data();
    char *destino = inicioTexto;
    qsizetype inicioLinha = 0;
    const auto fecha = [&] {
        mInicios.push_back(inicioLinha);
        *destino++ = '\r';
        *destino++ = '\n';
        inicioLinha = destino - inicioTexto;
    };
    qsizetype i = 0;
    while (i < tamanho) {
        const auto *lf =
            static_cast<const uchar *>(std::memchr(dados + i, '\n', size_t(tamanho - i)));
        const qsizetype fim = lf ? lf - dados : tamanho;
        // The line without the CR of its CR LF (or of the file's last CR).
        const qsizetype corpo = fim > i && dados[fim - 1] == '\r' ? fim - 1 : fim;
        // A line of plain ASCII, the usual case, is copied whole.
        if (!temAltos(dados + i, corpo - i) && !std::memchr(dados + i, '\r', size_t(corpo - i))) {
            std::memcpy(destino, dados + i, size_t(corpo - i));
            destino += corpo - i;
            if (lf || corpo < fim)
                fecha();
            i = lf ? fim + 1 : tamanho;
            continue;
        }
        for (; i < fim; ++i) {
            const uchar b = dados[i];
            if (b == '\r') {
                fecha();
            } else {
                const Utf8 &u = tabela[b];
                for (int k = 0; k < u.tamanho; ++k)
                    *destino++ = u.bytes[k];
            }
        }
        if (i < tamanho) {
            // CR LF is one break: the CR already closed the line.
            if (!(i > 0 && dados[i - 1] == '\r'))
                fecha();
            ++i;
        }
    }
    if (destino - inicioTexto > inicioLinha)
        fecha();
    mTexto.truncate(destino - inicioTexto);
}

bool ArquivoTexto::guardaComoEsta(const QByteArray &bytes)
{
    // Plain ASCII whose every line ends in CR LF is already the text kept: it is shared, not
    // copied, and only the starts of its lines are found.
    const auto *dados = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype tamanho = bytes.size();
    if (tamanho < 2 || dados[tamanho - 1] != '\n' || dados[tamanho - 2] != '\r')
        return false;
    std::vector<qsizetype> inicios;
    for (qsizetype i = 0; i < tamanho;) {
        const auto *lf =
            static_cast<const uchar *>(std::memchr(dados + i, '\n', size_t(tamanho - i)));
        const qsizetype fim = lf - dados;
        // A CR anywhere but before its LF is a break of its own.
        if (fim == i || dados[fim - 1] != '\r' || std::memchr(dados + i, '\r', size_t(fim - 1 - i)))
            return false;
        inicios.push_back(i);
        i = fim + 1;
    }
    mTexto = bytes;
    mInicios = std::move(inicios);
    return true;
}

QString ArquivoTexto::linha(qsizetype i) const
{
    const qsizetype inicio = mInicios[size_t(i)];
    const qsizetype fim = size_t(i + 1) < mInicios.size() ? mInicios[size_t(i + 1)] : mTexto.size();
    return QString::fromUtf8(mTexto.constData() + inicio, fim - inicio - 2);
}

QStringList ArquivoTexto::linhas() const
{
    QStringList todas;
    todas.reserve(quantidade());
    for (qsizetype i = 0; i < quantidade(); ++i)
        todas.append(linha(i));
    return todas;
}

ArquivoTexto ArquivoTexto::deBytes(const QByteArray &bytes)
{
    ArquivoTexto arquivo;
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        QString texto = decoder.decode(bytes);
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
        arquivo.monta(reinterpret_cast<const char16_t *>(texto.constData()), texto.size(),
                      [](const char16_t *u, qsizetype n, qsizetype &i) -> char32_t {
                          const char16_t c = u[i++];
                          // A pair makes one character; a lone half is no character at all.
                          if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(u[i]))
                              return QChar::surrogateToUcs4(c, u[i++]);
                          return QChar::isSurrogate(c) ? char32_t(QChar::ReplacementCharacter)
                                                       : char32_t(c);
                      });
    } else {
        arquivo.montaAnsi(bytes);
    }
    return arquivo;
}

} // namespace vorna::importacao
