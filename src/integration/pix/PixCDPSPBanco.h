#pragma once

#include "integration/pix/PSPCertificate.h"

namespace vorna::integration::pix {

// The bank's hosts. The paths are fixed by the bank's API; the hosts are settings.
struct TEnderecosBanco
{
    QString HostAPI = QStringLiteral("https://secure.api.itau");
    QString HostSeguranca = QStringLiteral("https://sts.itau.com.br");
    QString HostPortal = QStringLiteral("https://devportal.itau.com.br");
};

enum class TPixCDPSPBancoCredencial { crePrivKey };

// The Pix API of bank 341: OAuth 2.0 client credentials over mutual TLS in production, the
// developer portal's sandbox otherwise, and the bank's certificate requests.
class TPixCDPSPBanco : public TPSPCertificate
{
public:
    TPixCDPSPBanco() : TPSPCertificate(QStringLiteral("TPixCDPSPBanco")) {}

    TPixAPIVersion APIVersion() const { return mAPIVersion; }
    void setAPIVersion(TPixAPIVersion versao) { mAPIVersion = versao; }
    // Asked for the private key when none is configured.
    std::function<void(TPixCDPSPBancoCredencial tipo, QString &valor)> QuandoNecessitarCredenciais;
    QString xCorrelationID;
    QString SandboxStatusCode;
    TEnderecosBanco Enderecos;

    void Autenticar() override;
    // Sends a CSR with the temporary token (or the held one); answers the signed certificate.
    QString SolicitarCertificado(const QString &tokenTemporario);
    QString RenovarCertificado();
    // A PKCS #10 request signed with SHA-512 for the configured private key.
    QString GerarCertificadoCSR();

    bool UsaCertificado(const QString &metodo, const QString &url) const override;
    bool UsaChavePrivada(const QString &metodo, const QString &url) const override;

protected:
    QString ObterURLAmbiente(TPixCDAmbienteLoc ambiente) override;
    void ConfigurarHeaders(const QString &metodo, const QString &url) override;
    void PrepararParametrosConsulta(const QString &metodo, const QString &endpoint) override;

private:
    bool producao() const;
    QString urlToken() const;
    QString chavePrivadaPEM();
    QString enviarCSR(const QString &url);
};

} // namespace vorna::integration::pix
