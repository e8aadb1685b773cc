/*
 * Supplies the Yes/No/Cancel question the forms ask. servicoPerguntaTripla returns the service set
 * through instalaServicoPerguntaTripla when there is one, else a function-local default. The
 * default shows its own three-button box only when the message service in force is the Qt one; any
 * other message service is asked its two-way question, so Cancela never comes from it.
 */
#include "framework/forms/PerguntaTripla.h"

#include "frame/ServicoMensagens.h"

#include <QApplication>
#include <QMessageBox>

namespace vorna::framework {

namespace {

class PerguntaTriplaPadrao final : public ServicoPerguntaTripla
{
public:
    RespostaTripla pergunta(const QString &texto) override
    {
        frame::ServicoMensagens &mensagens = frame::servicoMensagens();
        // A non-Qt service's false answer becomes Nao.
        if (!dynamic_cast<frame::ServicoMensagensQt *>(&mensagens))
            return mensagens.pergunta(texto) ? RespostaTripla::Sim : RespostaTripla::Nao;
        switch (QMessageBox::question(QApplication::activeWindow(), frame::tituloConfirmacao(),
                                      texto,
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return RespostaTripla::Sim;
        case QMessageBox::No:
            return RespostaTripla::Nao;
        // Cancel, and any other result the box returns, gives Cancela.
        default:
            return RespostaTripla::Cancela;
        }
    }
};

ServicoPerguntaTripla *gInstalado = nullptr;

} // namespace

ServicoPerguntaTripla &servicoPerguntaTripla()
{
    static PerguntaTriplaPadrao padrao;
    return gInstalado ? *gInstalado : padrao;
}

void instalaServicoPerguntaTripla(ServicoPerguntaTripla *servico)
{
    gInstalado = servico;
}

} // namespace vorna::framework
