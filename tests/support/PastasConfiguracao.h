#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vorna::test {

// While it lives, the process's settings folders are scratch ones: the user's
// ($XDG_CONFIG_HOME) and the system's ($XDG_CONFIG_DIRS), both empty at first.
class PastasConfiguracao
{
public:
    PastasConfiguracao();
    ~PastasConfiguracao();
    PastasConfiguracao(const PastasConfiguracao &) = delete;
    PastasConfiguracao &operator=(const PastasConfiguracao &) = delete;

    // VORNA/<ferramenta>.conf in the user's or the system's folder.
    QString arquivoUsuario(const QString &ferramenta) const;
    QString arquivoSistema(const QString &ferramenta) const;
    // Writes `texto` into `caminho`, making its folder; an empty text removes the file.
    static void escreve(const QString &caminho, const QByteArray &texto);

private:
    QTemporaryDir mPasta;
    QByteArray mUsuarioAntes;
    QByteArray mSistemaAntes;
};

} // namespace vorna::test
