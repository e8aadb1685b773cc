#pragma once

#include <QString>

namespace vorna::framework {

// A confirmation that may also be cancelled: Yes, No and Cancel. frame::ServicoMensagens
// only knows Yes and No; until it learns this question, the forms ask it here.
enum class RespostaTripla { Sim, Nao, Cancela };

class ServicoPerguntaTripla
{
public:
    virtual ~ServicoPerguntaTripla() = default;
    virtual RespostaTripla pergunta(const QString &texto) = 0;
};

// The service in force. By default: a message box with Yes, No and Cancel when the message
// service in force is the message boxes' one; otherwise the Yes/No question of that service
// (so the console answers No and a scripted service keeps its script).
ServicoPerguntaTripla &servicoPerguntaTripla();
// Installs `servico` (not owned); nullptr goes back to the default.
void instalaServicoPerguntaTripla(ServicoPerguntaTripla *servico);

} // namespace vorna::framework
