#pragma once

// The three entry points of libvorna_importacao.so, with C linkage. The host calls them in
// this order: DBSync once, Ex_F_ImportacaoProduto any number of times, LibExit once before
// unloading. Failures leave them as C++ exceptions derived from std::exception.

#if defined(VORNA_IMPORTACAO_BUILD)
#define VORNA_IMPORTACAO_EXPORT __attribute__((visibility("default")))
#else
#define VORNA_IMPORTACAO_EXPORT
#endif

extern "C" {

// `hostDriver` is the host's open QSqlDriver*; the other two are ignored.
VORNA_IMPORTACAO_EXPORT void DBSync(void *ignored1, void *hostDriver, void *ignored3);
VORNA_IMPORTACAO_EXPORT void Ex_F_ImportacaoProduto(void *ignored, bool modal);
VORNA_IMPORTACAO_EXPORT int LibExit();
}

// For hosts that resolve the entry points at run time.
using DBSyncFunc = void (*)(void *, void *, void *);
using Ex_F_ImportacaoProdutoFunc = void (*)(void *, bool);
using LibExitFunc = int (*)();
