/*
 * Builds a PKCS #10 certificate request from a private key and subject fields, and returns it as
 * PEM text. The key is parsed by lerChave, and each subject field is added by acrescentaCampo,
 * which turns an OpenSSL rejection into a readable error. The request is then signed with the same
 * key, and every OpenSSL object is owned by a unique_ptr so each throw path frees it.
 */
#include "integration/pix/GeradorCSR.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

namespace vorna::integration::pix {

namespace {

// One deleter for the three OpenSSL types; overload resolution picks the matching free function.
struct LiberaSsl
{
    void operator()(BIO *b) const { BIO_free(b); }
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
    void operator()(X509_REQ *r) const { X509_REQ_free(r); }
};
template <typename T>
using Ptr = std::unique_ptr<T, LiberaSsl>;

// PEM password callback: copies the password bytes into OpenSSL's buffer, truncating at `tamanho`,
// and returns the count copied; the read/write flag is ignored.
int senhaDaChave(char *destino, int tamanho, int, void *dados)
{
    const auto *senha = static_cast<const QByteArray *>(dados);
    const int n = std::min(tamanho, int(senha->size()));
    std::copy_n(senha->constData(), n, destino);
    return n;
}

// Tries encrypted or plain PEM first. If that fails, it reads the bytes again as unencrypted DER
// from a fresh memory BIO, so parsing starts at the first byte. A null result means neither form
// parsed.
Ptr<EVP_PKEY> lerChave(const QByteArray &chave, const QByteArray &senha)
{
    Ptr<BIO> bio(BIO_new_mem_buf(chave.constData(), int(chave.size())));
    Ptr<EVP_PKEY> k(PEM_read_bio_PrivateKey(bio.get(), nullptr, senhaDaChave,
                                            const_cast<QByteArray *>(&senha)));
    if (!k) {
        Ptr<BIO> der(BIO_new_mem_buf(chave.constData(), int(chave.size())));
        k.reset(d2i_PrivateKey_bio(der.get(), nullptr));
    }
    return k;
}

// OpenSSL refuses a value longer than its attribute allows (64 characters for CN, O and OU):
// the request must not go out without it.
void acrescentaCampo(X509_NAME *nome, const char *campo, const QString &valor)
{
    const QByteArray utf8 = valor.toUtf8();
    if (X509_NAME_add_entry_by_txt(nome, campo, MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char *>(utf8.constData()),
                                   int(utf8.size()), -1, 0)
        == 1) {
        return;
    }
    // Empties the OpenSSL error queue so the failed add leaves nothing behind for later calls.
    ERR_clear_error();
    const ASN1_STRING_TABLE *regra = ASN1_STRING_TABLE_get(OBJ_txt2nid(campo));
    QString mensagem = QStringLiteral("O campo %1 do pedido de certificado não aceita \"%2\"")
                           .arg(QLatin1String(campo), valor);
    // The limit is in characters, so code points are counted rather than UTF-8 bytes; a
    // 70-character CN against a limit of 64 gives "aceita até 64 caracteres; recebeu 70".
    if (regra && regra->maxsize > 0 && valor.toUcs4().size() > regra->maxsize) {
        mensagem = QStringLiteral("O campo %1 do pedido de certificado aceita até %2 caracteres; "
                                  "recebeu %3")
                       .arg(QLatin1String(campo))
                       .arg(regra->maxsize)
                       .arg(valor.toUcs4().size());
    }
    throw std::runtime_error(mensagem.toStdString());
}

} // namespace

QString gerarCSR(const QByteArray &chave, const QByteArray &senha, const DadosCSR &dados)
{
    // A blank key is reported apart from one that fails to parse.
    if (chave.trimmed().isEmpty()) {
        throw std::runtime_error("Chave privada não informada");
    }
    Ptr<EVP_PKEY> k = lerChave(chave, senha);
    if (!k) {
        throw std::runtime_error("Chave privada inválida");
    }
    Ptr<X509_REQ> req(X509_REQ_new());
    // Version value 0 is PKCS #10 version 1.
    X509_REQ_set_version(req.get(), 0);
    X509_NAME *nome = X509_REQ_get_subject_name(req.get());
    // Subject entries appear in the order of these calls; any field that OpenSSL refuses aborts
    // the whole request.
    acrescentaCampo(nome, "CN", dados.commonName);
    acrescentaCampo(nome, "O", dados.organizacao);
    acrescentaCampo(nome, "OU", dados.unidade);
    acrescentaCampo(nome, "L", dados.localidade);
    acrescentaCampo(nome, "ST", dados.estado);
    acrescentaCampo(nome, "C", dados.pais);
    X509_REQ_set_pubkey(req.get(), k.get());
    // Signs with the key whose public half was just set, so the request proves possession of it.
    if (X509_REQ_sign(req.get(), k.get(), EVP_sha512()) <= 0) {
        throw std::runtime_error("Falha ao assinar a requisição de certificado");
    }
    Ptr<BIO> saida(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509_REQ(saida.get(), req.get());
    char *texto = nullptr;
    const long n = BIO_get_mem_data(saida.get(), &texto);
    // PEM output is ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(texto, qsizetype(n));
}

} // namespace vorna::integration::pix
