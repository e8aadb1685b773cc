/*
 * Holds the receiver, proxy, timeout, environment and log settings that a linked TPixCDPSP reads,
 * and builds static and dynamic Pix QR code payloads. The loc and its PSP point at each other.
 * setPSP here and the destructors on both sides keep that link two-way, so neither is left holding
 * a pointer to a destroyed object. Log lines go first to QuandoGravarLog and then, level
 * permitting, are appended to ArqLOG. Payload building validates the receiver and the key,
 * collects all problems and raises them together as one EPixException.
 */
#include "integration/pix/PixCDLoc.h"

#include "integration/pix/PixCDPSP.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/PixTexto.h"
#include "integration/pix/brcode/BRCode.h"

#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorna::integration::pix {

namespace {

// Appends to the log, which is readable by its owner only.
void gravarNoArquivo(const QString &arquivo, const QByteArray &linha)
{
    // The creation mode applies only when the file is new, so the mode is set again on the open
    // descriptor for an existing file.
    const int fd = ::open(QFile::encodeName(arquivo).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A log that cannot be opened is skipped silently; logging never stops a Pix call.
    if (fd < 0) {
        return;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    qsizetype escrito = 0;
    // Loops because write may accept only part of the line; an error or zero-byte write gives up
    // on the rest.
    while (escrito < linha.size()) {
        const ssize_t n = ::write(fd, linha.constData() + escrito, size_t(linha.size() - escrito));
        if (n <= 0) {
            break;
        }
        escrito += n;
    }
    ::close(fd);
}

} // namespace

TPixCDLoc::TPixCDLoc() = default;

TPixCDLoc::~TPixCDLoc()
{
    // Unlinks the PSP, so it does not call back into this destroyed object from its own
    // destructor.
    if (mPSP) {
        mPSP->mPixCD = nullptr;
    }
}

void TPixCDLoc::setPSP(TPixCDPSP *psp)
{
    // Reassigning the same PSP neither logs nor touches the link.
    if (psp == mPSP) {
        return;
    }
    if (psp) {
        RegistrarLog(
            QStringLiteral("Atribuindo PSP: %1, Nome: %2").arg(psp->nomeClasse(), psp->Name));
    } else {
        RegistrarLog(QStringLiteral("Atribuindo PSP: Nil"));
    }
    // The old PSP is released before the new one is taken.
    TPixCDPSP *anterior = mPSP;
    mPSP = nullptr;
    if (anterior) {
        anterior->mPixCD = nullptr;
    }
    if (psp) {
        // A PSP has one loc at a time; its previous loc loses its pointer, so the link stays
        // two-way.
        if (psp->mPixCD) {
            psp->mPixCD->mPSP = nullptr;
        }
        psp->mPixCD = this;
    }
    mPSP = psp;
}

// Called only from the PSP's destructor while the link is still set, so mPSP is valid for the log
// line.
void TPixCDLoc::aoDestruirPSP()
{
    RegistrarLog(QStringLiteral("Removendo PSP: %1, Nome: %2").arg(mPSP->nomeClasse(), mPSP->Name));
    mPSP = nullptr;
}

void TPixCDLoc::RegistrarLog(const QString &linha, quint8 nivel)
{
    // The handler sees every line, even those above NivelLog; the file gets only lines the handler
    // left untreated, at or below the level, and only when a file is named.
    bool tratado = false;
    if (QuandoGravarLog) {
        QuandoGravarLog(linha, tratado);
    }
    if (tratado || nivel > NivelLog || ArqLOG.isEmpty()) {
        return;
    }
    // Two-digit day, month and year, then time with three-digit milliseconds.
    const QString momento =
        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz"));
    gravarNoArquivo(ArqLOG, (momento + QStringLiteral(" - ") + linha + QLatin1Char('\n')).toUtf8());
}

void TPixCDLoc::validarRecebedor(QStringList &erros) const
{
    if (mRecebedor.Nome().isEmpty()) {
        erros << QStringLiteral("Nome do Recebedor não informado");
    }
    if (mRecebedor.Cidade().isEmpty()) {
        erros << QStringLiteral("Cidade do Recebedor não informada");
    }
}

void TPixCDLoc::lancarErrosQRCode(const QStringList &erros)
{
    // Each error takes its own line, with a trailing newline; two receiver errors give "Nome do
    // Recebedor não informado\nCidade do Recebedor não informada\n". The error is logged before it
    // is thrown.
    const EPixException erro(erros.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    RegistrarLog(erro.nomeClasse() + QStringLiteral(": ") + erro.mensagem());
    throw erro;
}

QString TPixCDLoc::GerarQRCodeEstatico(Moeda valor, const QString &infoAdicional,
                                       const QString &txId)
{
    if (!mPSP) {
        throw EPixException(msgComponenteNaoAtribuido());
    }
    // Uses the key stored in the linked PSP, which setChavePIX has already normalized.
    return GerarQRCodeEstatico(mPSP->ChavePIX(), valor, infoAdicional, txId);
}

QString TPixCDLoc::GerarQRCodeEstatico(const QString &chavePix, Moeda valor,
                                       const QString &infoAdicional, const QString &txId)
{
    RegistrarLog(QStringLiteral("GerarQRCodeEstatico( %1, %2, %3, %4 )")
                     .arg(valor.texto(), chavePix, infoAdicional, txId));
    // The key is normalized before checking, and the receiver and key errors are collected so one
    // exception reports them all.
    const QString chave = normalizaChavePix(chavePix);
    QStringList erros;
    validarRecebedor(erros);
    if (chave.isEmpty()) {
        erros << QStringLiteral("Chave Pix não informada");
    } else if (tipoDaChave(chave) == TPixTipoChave::tchNenhuma) {
        erros << QStringLiteral("Chave Pix inválida");
    }
    if (!erros.isEmpty()) {
        lancarErrosQRCode(erros);
    }
    DadosBRCode dados;
    dados.tipo = TipoBRCode::Estatico;
    dados.nome = mRecebedor.Nome();
    dados.cidade = mRecebedor.Cidade();
    dados.cep = mRecebedor.CEP();
    dados.chave = chave;
    dados.valor = valor;
    dados.infoAdicional = infoAdicional.trimmed();
    dados.txid = txId;
    // Builder errors are rethrown as EPixException through the same logging path.
    QString payload;
    try {
        payload = montaBRCode(dados);
    } catch (const ErroBRCode &e) {
        lancarErrosQRCode({e.mensagem()});
    }
    RegistrarLog(QStringLiteral("   ") + payload);
    return payload;
}

QString TPixCDLoc::GerarQRCodeDinamico(const QString &location, const QString &txId, Moeda valor)
{
    // txId and amount appear in the log line only when given: a non-empty id and a positive
    // amount.
    QString chamada = QStringLiteral("GerarQRCodeDinamico( ") + location;
    if (!txId.isEmpty()) {
        chamada += QStringLiteral(", ") + txId;
    }
    if (valor.decimosDeMilesimo() > 0) {
        chamada += QStringLiteral(", ") + valor.texto();
    }
    RegistrarLog(chamada + QStringLiteral(" )"));
    QStringList erros;
    validarRecebedor(erros);
    if (!erros.isEmpty()) {
        lancarErrosQRCode(erros);
    }
    DadosBRCode dados;
    dados.tipo = TipoBRCode::Dinamico;
    dados.nome = mRecebedor.Nome();
    dados.cidade = mRecebedor.Cidade();
    dados.cep = mRecebedor.CEP();
    // Here the location stands in for the key; only the receiver is checked before the builder
    // runs.
    dados.url = location;
    dados.txid = txId;
    dados.valor = valor;
    QString payload;
    try {
        payload = montaBRCode(dados);
    } catch (const ErroBRCode &e) {
        lancarErrosQRCode({e.mensagem()});
    }
    RegistrarLog(QStringLiteral("   ") + payload);
    return payload;
}

} // namespace vorna::integration::pix
