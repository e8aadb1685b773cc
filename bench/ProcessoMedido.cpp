/*
 * Runs an external program through posix_spawnp with stdin on /dev/null and stdout and stderr sent
 * to files in a temporary folder. It waits for the program with wait4 and returns the wall time,
 * exit status, peak memory, and both outputs read back from those files.
 */
#include "ProcessoMedido.h"

#include "db/Error.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

extern char **environ;

namespace vorna::bench {

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray leTudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

ProcessoMedido executaMedido(const QString &programa, const QStringList &argumentos)
{
    QTemporaryDir pasta;
    const QByteArray saida = pasta.filePath(QStringLiteral("saida")).toLocal8Bit();
    const QByteArray erros = pasta.filePath(QStringLiteral("erros")).toLocal8Bit();

    std::vector<QByteArray> textos{programa.toLocal8Bit()};
    for (const QString &a : argumentos)
        textos.push_back(a.toLocal8Bit());
    // argv is built only once textos is complete, so its pointers refer to arrays that stay in
    // place until the spawn.
    std::vector<char *> argv;
    for (QByteArray &t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 0, "/dev/null", O_RDONLY, 0);
    // Files rather than pipes, so the child never blocks on a full pipe while this process waits.
    posix_spawn_file_actions_addopen(&acoes, 1, saida.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&acoes, 2, erros.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    ProcessoMedido r;
    QElapsedTimer relogio;
    relogio.start();
    pid_t pid = 0;
    const int falhou = posix_spawnp(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (falhou != 0)
        throw db::Error(QStringLiteral("Não foi possível executar %1").arg(programa));
    int status = 0;
    rusage uso{};
    // Retries while the wait is interrupted by a signal. wait4 also fills in the child's resource
    // usage.
    while (::wait4(pid, &status, 0, &uso) < 0 && errno == EINTR) {}
    r.segundos = relogio.nsecsElapsed() / 1e9;
    // A child killed by a signal has no exit status and reports -1.
    r.saida = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.picoKb = uso.ru_maxrss;
    r.saidaPadrao = leTudo(QString::fromLocal8Bit(saida));
    r.erros = leTudo(QString::fromLocal8Bit(erros));
    return r;
}

} // namespace vorna::bench
