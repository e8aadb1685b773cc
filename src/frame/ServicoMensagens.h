#pragma once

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

// The captions of the message boxes, in the session's language.
QString tituloAviso();
QString tituloInformacao();
QString tituloConfirmacao();
QString tituloErro();

// The service in force. Until one is installed: message boxes, or the console when the
// environment variable VORNA_MENSAGENS is "console" or the process has no application object
// with widgets.
ServicoMensagens &servicoMensagens();
// Installs `servico` (not owned); nullptr goes back to the default.
void instalaServicoMensagens(ServicoMensagens *servico);

} // namespace vorna::frame
