#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace vorna::cli {

// Where a setting's value came from, strongest first.
enum class OrigemValor {
    Opcao, // the command line
    ArquivoIndicado, // a settings file the command line names
    ArquivoUsuario, // the user's settings file
    ArquivoSistema, // the system's settings file
    Padrao // none of them: the tool's default
};

struct ValorConfigurado
{
    QString valor;
    OrigemValor origem = OrigemValor::Padrao;
    QString arquivo; // the settings file, for the origins that are files

    // A path as the value names it; a relative one in a settings file is taken from the
    // file's folder, not from wherever the tool happens to run.
    QString caminho() const;
    // "opção", "arquivo do usuário (CAMINHO)", "arquivo do sistema (CAMINHO)", "padrão".
    QString descricaoOrigem() const;
};

// A settings file that exists but cannot be read or is not INI, or an indicated file that
// does not exist.
class ErroConfiguracao : public std::runtime_error
{
public:
    explicit ErroConfiguracao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mMensagem(mensagem)
    {
    }
    const QString &mensagem() const { return mMensagem; }

private:
    QString mMensagem;
};

// The settings of one tool: INI files named VORNA/<ferramenta>.conf, the user's in
// $XDG_CONFIG_HOME (~/.config) and the system's in each folder of $XDG_CONFIG_DIRS
// (/etc/xdg). A value on the command line wins over an indicated file, which wins over the
// user's file, which wins over the system's. Secrets are never read from here.
class ConfiguracaoCli
{
public:
    // Reads the files now; throws ErroConfiguracao. `arquivoIndicado` (empty for none) must
    // exist; the user's and the system's files may be absent.
    explicit ConfiguracaoCli(const QString &ferramenta, const QString &arquivoIndicado = {});

    // The value of `chave` ("Grupo/Chave"): `opcao` when the command line gave one, else the
    // strongest file's, else `padrao`.
    ValorConfigurado valor(const QString &chave, const std::optional<QString> &opcao = {},
                           const QString &padrao = {}) const;
    // The keys under `grupo` in any of the files, without the group, each with its value.
    QMap<QString, ValorConfigurado> grupo(const QString &grupo) const;

    // Where the files of `ferramenta` are looked for, whether they exist or not: the user's,
    // and the system's strongest first.
    static QString arquivoUsuario(const QString &ferramenta);
    static QStringList arquivosSistema(const QString &ferramenta);

private:
    struct Arquivo
    {
        QString caminho;
        OrigemValor origem;
        QMap<QString, QString> valores;
    };
    void le(const QString &caminho, OrigemValor origem);

    QList<Arquivo> mArquivos; // those that exist, strongest first
};

} // namespace vorna::cli
