/*
 * Keeps the client credentials and TLS material of a certificate-based PSP, and hands them to the
 * HTTP client on each request. Changing the client ID or secret clears the authenticated flag, so
 * the next request authenticates again. ConfigurarHeaders fills the TLS material after the base
 * class has reset it.
 */
#include "integration/pix/PSPCertificate.h"

namespace vorna::integration::pix {

// Setting the same ID again keeps the current authentication; any change forces a new one.
void TPSPCertificate::setClientID(const QString &valor)
{
    if (valor != mClientID.texto()) {
        mClientID.definir(valor);
        mAutenticado = false;
    }
}

void TPSPCertificate::setClientSecret(const QString &valor)
{
    if (valor != mClientSecret.texto()) {
        mClientSecret.definir(valor);
        mAutenticado = false;
    }
}

void TPSPCertificate::setPFX(const QByteArray &dados)
{
    mPFX = dados;
    mArquivoPFX.clear();
}

void TPSPCertificate::setArquivoPFX(const QString &arquivo)
{
    // File names are trimmed, so a name of only spaces counts as no file in UsaPFX and its
    // siblings.
    mArquivoPFX = arquivo.trimmed();
    mPFX.clear();
}

void TPSPCertificate::setCertificado(const QByteArray &dados)
{
    mCertificado = dados;
    mArquivoCertificado.clear();
}

void TPSPCertificate::setArquivoCertificado(const QString &arquivo)
{
    mArquivoCertificado = arquivo.trimmed();
    mCertificado.clear();
}

void TPSPCertificate::setChavePrivada(const QByteArray &dados)
{
    mChavePrivada = dados;
    mArquivoChavePrivada.clear();
}

void TPSPCertificate::setArquivoChavePrivada(const QString &arquivo)
{
    mArquivoChavePrivada = arquivo.trimmed();
    mChavePrivada.clear();
}

// These ignore method and URL here; they are virtual so a PSP class can choose material per
// request.
bool TPSPCertificate::UsaPFX(const QString &, const QString &) const
{
    return !mPFX.isEmpty() || !mArquivoPFX.isEmpty();
}

bool TPSPCertificate::UsaCertificado(const QString &, const QString &) const
{
    return !mCertificado.isEmpty() || !mArquivoCertificado.isEmpty();
}

bool TPSPCertificate::UsaChavePrivada(const QString &, const QString &) const
{
    return !mChavePrivada.isEmpty() || !mArquivoChavePrivada.isEmpty();
}

QStringList TPSPCertificate::segredos() const
{
    // Adds the client secret and PFX password to the base list, so RegistrarLog masks them; the
    // client ID is not added.
    return TPixCDPSP::segredos() << ClientSecret() << SenhaPFX();
}

void TPSPCertificate::ConfigurarHeaders(const QString &metodo, const QString &url)
{
    // Runs first because the base call resets the TLS material; filling it before would be wiped.
    TPixCDPSP::ConfigurarHeaders(metodo, url);
    MaterialTls &tls = Http().tls;
    const QByteArray senha = SenhaPFX().toUtf8();
    if (UsaPFX(metodo, url)) {
        // Data wins over file: the file name is passed only when no data was set.
        tls.pfx = mPFX;
        tls.arquivoPfx = mPFX.isEmpty() ? mArquivoPFX : QString();
        tls.senha = senha;
        // A PFX excludes the separate certificate and key; when no PFX is given, both of those may
        // be sent together.
        return;
    }
    if (UsaCertificado(metodo, url)) {
        tls.certificado = mCertificado;
        tls.arquivoCertificado = mCertificado.isEmpty() ? mArquivoCertificado : QString();
        tls.senha = senha;
    }
    if (UsaChavePrivada(metodo, url)) {
        tls.chavePrivada = mChavePrivada;
        tls.arquivoChavePrivada = mChavePrivada.isEmpty() ? mArquivoChavePrivada : QString();
        tls.senha = senha;
    }
}

} // namespace vorna::integration::pix
