#pragma once

#include "import/LeitorLeiaute.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vorna::importacao {

// Rows written by a thread of their own while the caller goes on making the next ones: the
// caller's thread keeps the checks, this one the statement. The rows go in blocks and are
// written in the order they came. The caller must leave the connection alone until espera()
// returns: only then is the writer idle. Going away drops the rows not written yet.
class EscritorParalelo
{
public:
    using Escrita = std::function<void(const ColunasItem &)>;

    // `primeiro`, when given, runs on the thread before any row: its failure is the
    // writer's like a row's.
    explicit EscritorParalelo(Escrita escrita, std::function<void()> primeiro = {});
    // Drops what was not written yet and waits for the thread.
    ~EscritorParalelo();
    EscritorParalelo(const EscritorParalelo &) = delete;
    EscritorParalelo &operator=(const EscritorParalelo &) = delete;

    // Takes the row's values (the row gets back room of an earlier one, to fill again).
    // False once the writer failed: it takes no more rows, and espera() throws why.
    bool entrega(ColunasItem &linha);
    // Until every row handed over is written. Throws the writer's failure, if one came.
    void espera();

private:
    using Bloco = std::vector<ColunasItem>;

    void executa();
    void enviaBloco(std::unique_lock<std::mutex> &trava);
    void lancaFalha();

    Escrita mEscrita;
    std::function<void()> mPrimeiro;
    std::mutex mMutex;
    std::condition_variable mParaEscritor;
    std::condition_variable mParaChamador;
    // Blocks handed over, oldest first; the one being filled; emptied ones to fill again.
    std::deque<Bloco> mProntos;
    Bloco mAtual;
    std::vector<Bloco> mLivres;
    qsizetype mNoAtual = 0;
    bool mOcupado = false;
    bool mFim = false;
    std::exception_ptr mFalha;
    std::thread mThread;
};

} // namespace vorna::importacao
