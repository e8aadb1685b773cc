// A host that calls the module without a display: loads the module, calls DBSync without a
// connection (which fails) and LibExit, and says what each returned and what application
// object the module left. With "nucleo" the host first makes an application object without
// widgets, on which the module cannot show anything. Exits 0 when it reached its end: no
// entry point threw back into it.

#include "modulo/EntradasModulo.h"

#include <QApplication>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "nucleo") != 0)) {
        std::fprintf(stderr, "uso: %s MODULO [nucleo]\n", argv[0]);
        return 2;
    }
    // Nobody is there to close a message box the module's own application object could show;
    // on one without widgets the module must find the standard error by itself.
    std::unique_ptr<QCoreApplication> nucleo;
    int argcNucleo = 1;
    if (argc == 3)
        nucleo = std::make_unique<QCoreApplication>(argcNucleo, argv);
    else
        qputenv("VORNA_MENSAGENS", "console");

    void *modulo = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto dbSync = reinterpret_cast<DBSyncFunc>(dlsym(modulo, "DBSync"));
    auto libExit = reinterpret_cast<LibExitFunc>(dlsym(modulo, "LibExit"));
    if (!dbSync || !libExit)
        return 2;
    std::printf("DBSync: %d\n", dbSync(nullptr, nullptr, nullptr));
    std::fflush(stdout);
    const bool comJanelas = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    std::printf("aplicacao=%s\n", comJanelas ? "QApplication" : "sem janelas");
    std::printf("LibExit=%d\n", libExit());
    std::fflush(stdout);
    dlclose(modulo);
    return 0;
}
