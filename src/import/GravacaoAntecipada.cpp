#include "import/GravacaoAntecipada.h"

#include "db/CopyIn.h"
#include "db/Error.h"
#include "db/NativeHandles.h"
#include "db/TextStatement.h"
#include "import/LeitorLeiaute.h"
#include "import/RegistroArquivo.h"

namespace vorna::importacao {

Q_LOGGING_CATEGORY(registroGravacaoAntecipada, "vorna.importacao.gravacao")

namespace {

const QString Ponto = QStringLiteral("VORNA_GRAVACAO_ANTECIPADA");
// The largest text stored beside the structure pass (see inicia()).
constexpr qsizetype RegistroEmParalelo = 64 * 1024 * 1024;

} // namespace

GravacaoAntecipada::GravacaoAntecipada(db::Database &db)
    : mDb(db),
      mInsercao(std::in_place, db, QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"),
                InsercaoEmBloco::Via::Fluxo)
{
}

bool GravacaoAntecipada::possivel(db::Database &db, bool transacaoPropria)
{
    return transacaoPropria && (db::sqliteHandle(db) != nullptr || db::CopyIn::available(db));
}

void GravacaoAntecipada::inicia(const CabecalhoLote &cabecalho, const QString &nome,
                                const QByteArray &texto, PadraoLayout padrao, qsizetype linhas)
{
    db::execWithText(mDb, QStringLiteral("SAVEPOINT ") + Ponto, {});
    mAberta = true;
    const bool sqlite = db::sqliteHandle(mDb) != nullptr;
    std::function<void()> registro;
    tenta("o registro do arquivo", [&] {
        mIdArquivo = SequenciaBanco(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"))
                         .proximo();
        // On SQLite the writer's thread stores the text while the structure pass reads the
        // lines. The engine copies the text once more to store it: a larger one goes first,
        // before the pass fills its lists.
        if (sqlite && texto.size() <= RegistroEmParalelo)
            registro = registroArquivoPreparado(mDb, mIdArquivo, cabecalho, nome, texto, padrao);
        else
            insereRegistroArquivo(mDb, mIdArquivo, cabecalho, nome, texto, padrao);
        mSequencia.emplace(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM"));
        mSequencia->reserva(linhas);
    });
    // PostgreSQL's COPY already stores on the server while the checks go on.
    if (mEstado != Estado::Gravando || !sqlite)
        return;
    std::function<void()> primeiro;
    if (registro) {
        primeiro = [this, registro] {
            try {
                registro();
            } catch (...) {
                mFalhaNoRegistro = true;
                throw;
            }
        };
    }
    mEscritor.emplace([this](const ColunasItem &linha) { mInsercao->escreve(linha); },
                      std::move(primeiro));
}

void GravacaoAntecipada::grava(ColunasItem *item, const QVariant &produto, int indiceCodigo)
{
    if (mEstado != Estado::Gravando)
        return;
    // A value that cannot be read stops the load in the storing pass with its own message.
    if (!item) {
        abandona();
        return;
    }
    // The writer is idle before another statement is prepared.
    if (mEscritor && !mInsercao->colunasProntas(*item)) {
        esperaEscritor();
        if (mEstado != Estado::Gravando)
            return;
    }
    bool entregue = true;
    tenta("um item", [&] {
        defineChaves(*item, mSequencia->proximo(), produto);
        if (!mInsercao->colunasProntas(*item))
            mInsercao->preparaColunas(*item);
        if (mEscritor)
            entregue = mEscritor->entrega(*item);
        else
            mInsercao->escreve(*item);
        if (size_t(indiceCodigo) >= mProdutos.size())
            mProdutos.resize(size_t(indiceCodigo) + 1);
        mProdutos[size_t(indiceCodigo)] = produto;
        ++mGravadas;
    });
    if (!entregue)
        esperaEscritor();
}

void GravacaoAntecipada::para()
{
    if (mEstado != Estado::Gravando)
        return;
    mEstado = Estado::Parada;
    // The look-ups of the lines still to check need the connection free and the
    // transaction sound.
    desfaz();
}

void GravacaoAntecipada::pausa()
{
    esperaEscritor();
    if (mEstado == Estado::Gravando)
        tenta("os itens antes de uma consulta", [&] { mInsercao->descarrega(); });
}

bool GravacaoAntecipada::conclui(qsizetype linhas)
{
    esperaEscritor();
    if (mEstado == Estado::Gravando && mGravadas == linhas)
        tenta("os últimos itens", [&] { mInsercao->descarrega(); });
    if (mEstado != Estado::Gravando || mGravadas != linhas)
        return false;
    db::execWithText(mDb, QStringLiteral("RELEASE ") + Ponto, {});
    mAberta = false;
    return true;
}

void GravacaoAntecipada::defineChaves(ColunasItem &item, qint64 idItem, const QVariant &produto)
{
    item.alteraValor("ID_IMPORTACAO_PRODUTO_ITEM", idItem);
    item.alteraValor("ID_IMPORTACAO_PRODUTO_ARQUIVO", mIdArquivo);
    item.alteraValor("SEQUENCIAL_PRODUTO", produto);
}

template <class Passo>
void GravacaoAntecipada::tenta(const char *etapa, Passo &&passo)
{
    try {
        passo();
    } catch (const std::exception &e) {
        // The storing pass writes (or fails) as always; the log keeps why it had to.
        qCWarning(registroGravacaoAntecipada).noquote()
            << QStringLiteral("Gravação durante a verificação abandonada em %1; a gravação "
                              "segue depois da verificação. Erro: %2")
                   .arg(QString::fromUtf8(etapa), db::userMessage(e));
        abandona();
    }
}

void GravacaoAntecipada::abandona()
{
    mEstado = Estado::Abandonada;
    desfaz();
}

void GravacaoAntecipada::esperaEscritor()
{
    if (mEstado != Estado::Gravando || !mEscritor)
        return;
    std::exception_ptr falha;
    try {
        mEscritor->espera();
    } catch (...) {
        falha = std::current_exception();
    }
    if (falha)
        tenta(mFalhaNoRegistro ? "o registro do arquivo" : "um item",
              [&] { std::rethrow_exception(falha); });
}

void GravacaoAntecipada::desfaz()
{
    // The rows not written yet are dropped; the writer is gone before the rollback.
    mEscritor.reset();
    mInsercao.reset();
    if (!mAberta)
        return;
    mAberta = false;
    db::execWithText(mDb, QStringLiteral("ROLLBACK TO ") + Ponto, {});
    db::execWithText(mDb, QStringLiteral("RELEASE ") + Ponto, {});
}

} // namespace vorna::importacao
