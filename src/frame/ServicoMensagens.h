#pragma once

#include <QList>
#include <QString>

namespace vorna::frame {

// Every warning, question and error box of the module goes through here, so that tests and
// tools without a screen can answer them.
class ServicoMensagens
{
public:
    virtual ~ServicoMensagens() = default;

    // A refusal: warning icon, one OK button.
    virtual void aviso(const QString &texto) = 0;
    // A notice: information icon, one OK button. Where nothing tells them apart, a refusal.
    virtual void informacao(const QString &texto) { aviso(texto); }
    // A confirmation with Yes and No; true for Yes.
    virtual bool pergunta(const QString &texto) = 0;
    // An operation failure: caption "Erro", error icon.
    virtual void erro(const QString &texto) = 0;
};

// Message boxes of the user interface.
class ServicoMensagensQt final : public ServicoMensagens
{
public:
    void aviso(const QString &texto) override;
    void informacao(const QString &texto) override;
    bool pergunta(const QString &texto) override;
    void erro(const QString &texto) override;
};

// Writes each message as one line on the standard error; questions are answered No, the
// safe answer when nobody is there to give another.
class ServicoMensagensConsole final : public ServicoMensagens
{
public:
    void aviso(const QString &texto) override;
    bool pergunta(const QString &texto) override;
    void erro(const QString &texto) override;
};

// Keeps every message and answers questions from a script, in order. A question the script
// does not foresee throws vorna::db::Error, so an unexpected dialog fails the caller's test.
class ServicoMensagensRoteiro final : public ServicoMensagens
{
public:
    enum class Tipo { Aviso, Informacao, Pergunta, Erro };
    struct Mensagem
    {
        Tipo tipo;
        QString texto;
        bool operator==(const Mensagem &) const = default;
    };

    explicit ServicoMensagensRoteiro(QList<bool> respostas = {}) : mRespostas(std::move(respostas))
    {
    }

    void aviso(const QString &texto) override;
    void informacao(const QString &texto) override;
    bool pergunta(const QString &texto) override;
    void erro(const QString &texto) override;

    const QList<Mensagem> &mensagens() const { return mMensagens; }
    qsizetype respostasRestantes() const { return mRespostas.size(); }

private:
    QList<Mensagem> mMensagens;
    QList<bool> mRespostas;
};

// The captions of the message boxes, in the session's language.
QString tituloAviso();
QString tituloInformacao();
QString tituloConfirmacao();
QString tituloErro();

// The service in force. Until one is installed: message boxes, or the console when the
// environment variable VORNA_MENSAGENS is "console".
ServicoMensagens &servicoMensagens();
// Installs `servico` (not owned); nullptr goes back to the default.
void instalaServicoMensagens(ServicoMensagens *servico);

} // namespace vorna::frame
