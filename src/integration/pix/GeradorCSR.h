#pragma once

#include <QByteArray>
#include <QString>

namespace vorna::integration::pix {

struct DadosCSR
{
    QString commonName;
    QString organizacao;
    QString unidade;
    QString localidade;
    QString estado;
    QString pais;
};

// A PEM PKCS #10 request for the key (PEM or DER, encrypted with `senha` when it is), signed
// with SHA-512. Raises std::runtime_error with a Portuguese text when the key cannot be used.
QString gerarCSR(const QByteArray &chave, const QByteArray &senha, const DadosCSR &dados);

} // namespace vorna::integration::pix
