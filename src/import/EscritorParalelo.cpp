/*
 * Hands rows from the caller's thread to one writer thread in blocks of 256, all shared state
 * guarded by one mutex. entrega fills the current block by swapping values in, enviaBloco queues
 * it and takes a recycled block, and executa writes the queued blocks in order and returns each
 * emptied one to the free list. Two condition variables carry the waits: the writer waits for a
 * block or the end, and the caller waits for room in a queue of at most 8 blocks, for the writer
 * to go idle in espera, or for a failure. A failure, from the optional first step or from a row,
 * is kept in mFalha and rethrown by espera; blocks still queued are dropped.
 */
#include "import/EscritorParalelo.h"

#include <utility>

namespace vorna::importacao {

namespace {

// Rows per hand-over: few enough to keep both threads busy, enough to make the locking rare.
constexpr qsizetype LinhasPorBloco = 256;
// Blocks waiting at most: the caller waits rather than holding a whole file.
constexpr size_t BlocosNaFila = 8;

} // namespace

EscritorParalelo::EscritorParalelo(Escrita escrita, std::function<void()> primeiro)
    : mEscrita(std::move(escrita)),
      mPrimeiro(std::move(primeiro)),
      mOcupado(bool(mPrimeiro)),
      mThread([this] { executa(); })
{
}

EscritorParalelo::~EscritorParalelo()
{
    {
        std::lock_guard trava(mMutex);
        mProntos.clear();
        mFim = true;
    }
    mParaEscritor.notify_all();
    mThread.join();
}

bool EscritorParalelo::entrega(ColunasItem &linha)
{
    if (mAtual.size() < size_t(LinhasPorBloco))
        mAtual.resize(size_t(LinhasPorBloco));
    // The swap hands the caller back the slot's old contents, a row from a recycled block, for it
    // to refill; the 256th row fills slot 255, the count reaches 256 and the block is sent.
    std::swap(mAtual[size_t(mNoAtual)], linha);
    if (++mNoAtual < LinhasPorBloco)
        return true;
    std::unique_lock trava(mMutex);
    mParaChamador.wait(trava, [this] { return mProntos.size() < BlocosNaFila || mFalha; });
    if (mFalha)
        return false;
    enviaBloco(trava);
    return true;
}

void EscritorParalelo::espera()
{
    std::unique_lock trava(mMutex);
    lancaFalha();
    if (mNoAtual > 0) {
        // A partial last block is trimmed to the rows it holds: 300 rows go as one full block of
        // 256, then this block of 44.
        mAtual.resize(size_t(mNoAtual));
        enviaBloco(trava);
    }
    // After a failure the writer takes no more blocks: it is idle as soon as it says so.
    mParaChamador.wait(trava, [this] { return (mProntos.empty() && !mOcupado) || mFalha; });
    lancaFalha();
}

void EscritorParalelo::enviaBloco(std::unique_lock<std::mutex> &)
{
    mProntos.push_back(std::move(mAtual));
    mNoAtual = 0;
    if (mLivres.empty()) {
        mAtual = Bloco();
    } else {
        mAtual = std::move(mLivres.back());
        mLivres.pop_back();
    }
    mParaEscritor.notify_one();
}

void EscritorParalelo::lancaFalha()
{
    if (mFalha)
        std::rethrow_exception(mFalha);
}

void EscritorParalelo::executa()
{
    std::unique_lock trava(mMutex);
    if (mPrimeiro) {
        trava.unlock();
        std::exception_ptr falha;
        try {
            mPrimeiro();
        } catch (...) {
            falha = std::current_exception();
        }
        trava.lock();
        mOcupado = false;
        mFalha = falha;
        mParaChamador.notify_all();
    }
    for (;;) {
        mParaEscritor.wait(trava, [this] { return !mProntos.empty() || mFim; });
        // The end is checked before any block: the destructor has already emptied the queue, so
        // nothing more is written.
        if (mFim)
            return;
        if (mFalha) {
            // Nothing more is written after a failure.
            mProntos.clear();
            continue;
        }
        Bloco bloco = std::move(mProntos.front());
        mProntos.pop_front();
        mOcupado = true;
        trava.unlock();
        std::exception_ptr falha;
        try {
            for (const ColunasItem &linha : bloco)
                mEscrita(linha);
        } catch (...) {
            falha = std::current_exception();
        }
        trava.lock();
        mOcupado = false;
        if (falha) {
            mFalha = falha;
            mProntos.clear();
        }
        mLivres.push_back(std::move(bloco));
        mParaChamador.notify_all();
    }
}

} // namespace vorna::importacao
