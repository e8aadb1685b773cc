#pragma once

#include "integration/pix/PixCDPSPBanco.h"
#include "integration/pix/PixEndPoint.h"
#include "integration/pix/brcode/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

namespace vorna::integration::pix {

// The Pix settings of a title.
struct TConfiguracaoPix
{
    QString ChavePIX;
    QString RecebedorNome;
    QString RecebedorCEP;
    QString RecebedorCidade;
    QString RecebedorUF;
    int Ambiente = 0; // a TPixCDAmbienteLoc as number
    int TimeOut = 90000;
    double CodigoBanco = 0;
    QString ClientID;
    QString ClientSecret;
    QString ArqChavePrivada;
    QString ArqCertificado;
};

// The charge data of a title and what it stored of its last Pix operation.
struct TCobranca
{
    QString CompradorDocumento;
    QString CompradorNome;
    QDate Vencimento;
    int DiasPagarAposVenc = 0;
    double ValorOriginal = 0;
    int MultaModaliade = 0;
    double MultaValorPerc = 0;
    int JurosModaliade = 0;
    double JurosValorPerc = 0;
    int DescontoModaliade = 0;
    double DescontoValorPerc = 0;
    int TempoExpiracao = 0;
    bool AlterarValor = false;
    QString QR_TXID;
    QString QR_IDLOCATION;
    QString QR_LOCATION;
};

struct TEmissaoQrCode
{
    TConfiguracaoPix Configuracao;
    TCobranca Cobranca;
};

struct TDadosQrCode
{
    QString idLocation;
    QString Location;
    QString QrCode;
    QString IdTX;
};

struct TQrCodePIX
{
    QString fQrCode;
    QString fidLocation;
    QString fLocation;
    QString fIdTX;
    void limpar() { *this = TQrCodePIX(); }
};

struct TDadosPagamento
{
    QString endToEndId;
    double Valor = 0;
    QDateTime DataHora;
    TPixStatusCobranca Status = TPixStatusCobranca::stcNENHUM;
    QByteArray Retorno;
};

struct TPagamentoPix
{
    QString fendToEndId;
    double fValor = 0;
    QDateTime fDataHora;
    TPixStatusCobranca fStatus = TPixStatusCobranca::stcNENHUM;
    QByteArray fRetorno;
};

struct TConsultaImediata
{
    TQrCodePIX fQrCodePIX;
    QString fConsultaJson;
    QByteArray fRetornoJson;
    TPagamentoPix fDadosPagamento;
    nlohmann::json fCobCompleta;
};

// A boleto title as its Pix operations see it: the flag, the Pix data, the stored transaction
// id and the QR code of the last operation. The hosts of bank 341, the trusted authorities and
// the log are settings of the installation.
class TgbTitulo
{
public:
    int fGerar = 0;
    TEmissaoQrCode EmissaoQrCode;
    TQrCodePIX QrCodePIX;
    QString TxId;

    TEnderecosBanco EnderecosBanco;
    QString ArquivoCertificadosConfiaveis;
    QString ArqLOG;
    quint8 NivelLog = 1;

    TQrCodePIX &GerarLocationPix();
    TQrCodePIX &ConsultarLocation();
    TQrCodePIX &GerarCobrancaImediataPix();
    TQrCodePIX &GerarCobrancaPix();
    TConsultaImediata ConsultarCobrancaImediataTXId();

private:
    void guardar(const TDadosQrCode &dados);
};

// The two-decimal text with which a charge sends an amount or a percentage, rounded as the
// BR Code rounds its amount. Raises EPixException for an amount out of range or a positive
// one below a cent.
std::string valorPix(Moeda valor);

// A new transaction id: a GUID's 32 hexadecimal digits.
QString novoTxId();

// The debtor of a charge; raises EPixException for a name without a document.
nlohmann::json devedorDaCobranca(const TCobranca &cobranca);

} // namespace vorna::integration::pix
