#include "integration/soap/ErroSoap.h"

namespace vorna::integration::soap {

// Keeps the kind, HTTP status and fault code beside the message, which becomes what() as UTF-8.
ErroSoap::ErroSoap(Tipo tipo, const QString &mensagem, int statusHttp, const QString &codigoFalha)
    : std::runtime_error(mensagem.toStdString()),
      mTipo(tipo),
      mStatusHttp(statusHttp),
      mCodigoFalha(codigoFalha)
{
}

} // namespace vorna::integration::soap
