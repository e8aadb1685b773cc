// A host with no application object of its own: loads the module, calls DBSync (which fails
// on the missing connection) and LibExit, and says what application object the module left.
// Exits 0 only when the module made one with widgets and everything unloaded cleanly.

#include "EntradasModulo.h"

#include <QApplication>

#include <dlfcn.h>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s MODULO\n", argv[0]);
        return 2;
    }
    void *modulo = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto dbSync = reinterpret_cast<DBSyncFunc>(dlsym(modulo, "DBSync"));
    auto libExit = reinterpret_cast<LibExitFunc>(dlsym(modulo, "LibExit"));
    if (!dbSync || !libExit)
        return 2;
    try {
        dbSync(nullptr, nullptr, nullptr);
        std::printf("DBSync sem conexão não falhou\n");
    } catch (const std::exception &e) {
        std::printf("DBSync: %s\n", e.what());
    }
    const bool comJanelas = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    std::printf("aplicacao=%s\n", comJanelas ? "QApplication" : "nenhuma");
    std::printf("LibExit=%d\n", libExit());
    std::fflush(stdout);
    dlclose(modulo);
    return comJanelas ? 0 : 1;
}
