/*
 * Declares a PSP that authenticates with client ID and secret and presents a client certificate.
 * The certificate is given as a PFX or as a separate certificate and key, and ConfigurarHeaders in
 * the matching source file picks among them.
 */
#pragma once

#include "integration/pix/PixCDPSP.h"
#include "integration/pix/TextoEmbaralhado.h"

namespace vorna::integration::pix {

// A PSP reached with client credentials and a client certificate. Each piece of material is
// given either as data or as a file; setting one form clears the other.
class TPSPCertificate : public TPixCDPSP
{
public:
    // The class name given here is what the base class reports in log lines and error messages.
    TPSPCertificate() : TPixCDPSP(QStringLiteral("TPSPCertificate")) {}

    QString ClientID() const { return mClientID.texto(); }
    void setClientID(const QString &valor);
    QString ClientSecret() const { return mClientSecret.texto(); }
    void setClientSecret(const QString &valor);
    QString SenhaPFX() const { return mSenhaPFX.texto(); }
    void setSenhaPFX(const QString &valor) { mSenhaPFX.definir(valor); }

    QByteArray PFX() const { return mPFX; }
    void setPFX(const QByteArray &dados);
    QString ArquivoPFX() const { return mArquivoPFX; }
    void setArquivoPFX(const QString &arquivo);
    QByteArray Certificado() const { return mCertificado; }
    void setCertificado(const QByteArray &dados);
    QString ArquivoCertificado() const { return mArquivoCertificado; }
    void setArquivoCertificado(const QString &arquivo);
    QByteArray ChavePrivada() const { return mChavePrivada; }
    void setChavePrivada(const QByteArray &dados);
    QString ArquivoChavePrivada() const { return mArquivoChavePrivada; }
    void setArquivoChavePrivada(const QString &arquivo);

    // Called on every request with its method and URL, so an override can pick the material per
    // request.
    virtual bool UsaPFX(const QString &metodo, const QString &url) const;
    virtual bool UsaCertificado(const QString &metodo, const QString &url) const;
    virtual bool UsaChavePrivada(const QString &metodo, const QString &url) const;

protected:
    // Lets a subclass report its own class name.
    explicit TPSPCertificate(const QString &nomeClasse) : TPixCDPSP(nomeClasse) {}
    void ConfigurarHeaders(const QString &metodo, const QString &url) override;
    QStringList segredos() const override;

private:
    // Credentials are kept in TextoEmbaralhado and read back only through texto().
    TextoEmbaralhado mClientID;
    TextoEmbaralhado mClientSecret;
    TextoEmbaralhado mSenhaPFX;
    QByteArray mPFX;
    QString mArquivoPFX;
    QByteArray mCertificado;
    QString mArquivoCertificado;
    QByteArray mChavePrivada;
    QString mArquivoChavePrivada;
};

} // namespace vorna::integration::pix
