#pragma once

// The three entry points of libvorna_importacao.so, with C linkage. The host calls them in
// this order: DBSync once, Ex_F_ImportacaoProduto any number of times, LibExit once before
// unloading. No exception leaves them: each returns 0 when its work is done and 1 when it
// failed, after showing the failure (DBSync and LibExit in an "Erro" box, the screen's
// failures through the error handler in force). A refused clock check is done work.

#if defined(VORNA_IMPORTACAO_BUILD)
#define VORNA_IMPORTACAO_EXPORT __attribute__((visibility("default")))
#else
#define VORNA_IMPORTACAO_EXPORT
#endif

extern "C" {

// `hostDriver` is the host's open QSqlDriver*; the other two are ignored.
VORNA_IMPORTACAO_EXPORT int DBSync(void *ignored1, void *hostDriver, void *ignored3) noexcept;
VORNA_IMPORTACAO_EXPORT int Ex_F_ImportacaoProduto(void *ignored, bool modal) noexcept;
VORNA_IMPORTACAO_EXPORT int LibExit() noexcept;
}

// For hosts that resolve the entry points at run time.
using DBSyncFunc = int (*)(void *, void *, void *);
using Ex_F_ImportacaoProdutoFunc = int (*)(void *, bool);
using LibExitFunc = int (*)();
