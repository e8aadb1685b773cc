/*
 * Carries out the Pix operations of a boleto title. Each title method returns at once unless
 * fGerar is 1, copies the title's settings and charge data, and builds a ParPix that wires the
 * receiver and, for bank 341 only, the PSP. It then calls a location or charge endpoint and stores
 * the resulting QR code, location and transaction id in QrCodePIX. valorPix, novoTxId and
 * devedorDaCobranca shape the request bodies. The query methods catch failures, while the charge
 * methods let an invalid amount or debtor raise EPixException to the caller.
 */
#include "integration/pix/TituloBoletoPix.h"

#include "integration/pix/PixCDLoc.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/PixTexto.h"

#include <QUuid>

namespace vorna::integration::pix {

using nlohmann::json;

namespace {

// The component pair of one operation; every operation authenticates anew.
class ParPix
{
public:
    // The PSP is attached only when CodigoBanco is 341. Otherwise pixCD has no PSP, banco341() is
    // false, and callers skip every API call.
    ParPix(const TgbTitulo &titulo, const TConfiguracaoPix &config)
    {
        pixCD.ArqLOG = titulo.ArqLOG;
        pixCD.NivelLog = titulo.NivelLog;
        pixCD.Recebedor().setNome(config.RecebedorNome);
        pixCD.Recebedor().setCEP(config.RecebedorCEP);
        pixCD.Recebedor().setCidade(config.RecebedorCidade);
        pixCD.Recebedor().setUF(config.RecebedorUF);
        if (config.CodigoBanco == 341) {
            psp.Enderecos = titulo.EnderecosBanco;
            psp.ArquivoCertificadosConfiaveis = titulo.ArquivoCertificadosConfiaveis;
            pixCD.setPSP(&psp);
            psp.setChavePIX(config.ChavePIX);
            psp.setClientID(config.ClientID);
            psp.setClientSecret(config.ClientSecret);
            psp.setArquivoChavePrivada(config.ArqChavePrivada);
            psp.setArquivoCertificado(config.ArqCertificado);
        }
        // Ambiente is stored as a number and is cast to the enum as it stands.
        pixCD.Ambiente = TPixCDAmbienteLoc(config.Ambiente);
        pixCD.TimeOut = config.TimeOut;
    }
    // The destructor body runs before either member is destroyed, so pixCD lets go of psp while
    // both still exist.
    ~ParPix() { pixCD.setPSP(nullptr); }
    bool banco341() const { return pixCD.PSP() != nullptr; }

    TPixCDPSPBanco psp;
    TPixCDLoc pixCD;
};

// The QR code of a created charge: its copy-and-paste text or the payload of its location.
TDadosQrCode resultadoDaCobranca(ParPix &par, const json &cob, const QString &txId)
{
    TDadosQrCode dados;
    // A charge without a loc member reads as an empty object, whose members textoJson turns into
    // empty text.
    const json loc = cob.value("loc", json::object());
    // The PSP's copy-and-paste text wins; only when it is absent or blank is the QR code built
    // from the location URL.
    dados.QrCode = textoJson(cob, "pixCopiaECola").trimmed();
    if (dados.QrCode.isEmpty()) {
        dados.QrCode = par.pixCD.GerarQRCodeDinamico(textoJson(loc, "location"));
    }
    // A numeric id comes back as its JSON text, so 17 becomes "17".
    dados.idLocation = textoJson(loc, "id");
    dados.Location = textoJson(loc, "location");
    dados.IdTX = txId;
    return dados;
}

} // namespace

std::string valorPix(Moeda valor)
{
    if (!valor.valido()) {
        throw EPixException(QStringLiteral("Valor da cobrança fora da faixa"));
    }
    // Sent as 0.00, a fraction of a cent would not be what the title asks for.
    if (valor.abaixoDeUmCentavo()) {
        throw EPixException(
            QStringLiteral("Valor menor que um centavo: %1").arg(valor.textoQuatroCasas()));
    }
    return valor.texto().toStdString();
}

QString novoTxId()
{
    // Id128 writes the 128 bits as 32 lower-case hexadecimal digits, with no braces or dashes.
    return QUuid::createUuid().toString(QUuid::Id128);
}

json devedorDaCobranca(const TCobranca &cobranca)
{
    json devedor = json::object();
    const QString nome = cobranca.CompradorNome.trimmed();
    // Without a name no debtor is sent and the document is never looked at; the empty object tells
    // the caller to leave the member out.
    if (nome.isEmpty()) {
        return devedor;
    }
    const QString documento = somenteDigitos(cobranca.CompradorDocumento);
    if (documento.isEmpty()) {
        throw EPixException(QStringLiteral(
            "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"));
    }
    devedor["nome"] = nome.toStdString();
    // The digit count picks the member: up to 11 digits go as cpf, 12 or more as cnpj. A CNPJ
    // typed with dots, slash and dash keeps its 14 digits and goes as cnpj.
    devedor[documento.size() < 12 ? "cpf" : "cnpj"] = documento.toStdString();
    return devedor;
}

void TgbTitulo::guardar(const TDadosQrCode &dados)
{
    // IdTX is not copied here; each caller sets fIdTX itself, since some of them keep the stored
    // one.
    QrCodePIX.fQrCode = dados.QrCode;
    QrCodePIX.fidLocation = dados.idLocation;
    QrCodePIX.fLocation = dados.Location;
}

TQrCodePIX &TgbTitulo::GerarLocationPix()
{
    // Any flag other than 1 clears the QR code and its ids.
    if (fGerar != 1) {
        QrCodePIX.limpar();
        return QrCodePIX;
    }
    const TConfiguracaoPix config = EmissaoQrCode.Configuracao;
    const TCobranca cobranca = EmissaoQrCode.Cobranca;
    // Starts from the stored TxId, which stays when a location is reused but no stored txid comes
    // with it.
    QrCodePIX.fIdTX = TxId;
    TDadosQrCode dados;
    // A stored location id means the location exists. Its QR code is rebuilt from the stored URL
    // and txid, and no location is created; with a stored id but no URL, the QR fields end up
    // empty.
    if (!cobranca.QR_IDLOCATION.isEmpty()) {
        if (!cobranca.QR_LOCATION.isEmpty()) {
            ParPix par(*this, config);
            dados.QrCode = par.pixCD.GerarQRCodeDinamico(cobranca.QR_LOCATION, cobranca.QR_TXID);
            dados.Location = cobranca.QR_LOCATION;
            dados.idLocation = cobranca.QR_IDLOCATION;
            dados.IdTX = cobranca.QR_TXID;
        }
        if (!dados.IdTX.trimmed().isEmpty()) {
            QrCodePIX.fIdTX = dados.IdTX;
        }
    } else {
        // A new location: the stored TxId is dropped and a fresh txid is requested. If the bank is
        // not 341 or creation fails, all QR fields and fIdTX end up empty.
        TxId.clear();
        ParPix par(*this, config);
        if (par.banco341()) {
            TPixEndPointLoc &loc = par.psp.epLoc();
            if (loc.CriarLocation(novoTxId())) {
                const TPixLocPayload &completa = loc.LocCompleta();
                dados.QrCode = loc.CopiaECola().trimmed().isEmpty()
                    ? par.pixCD.GerarQRCodeDinamico(completa.location)
                    : loc.CopiaECola();
                dados.idLocation = QString::number(completa.id);
                dados.Location = completa.location;
                dados.IdTX = completa.txId;
            }
        }
        QrCodePIX.fIdTX = dados.IdTX;
    }
    guardar(dados);
    return QrCodePIX;
}

TQrCodePIX &TgbTitulo::ConsultarLocation()
{
    // Unlike the generating methods, a flag other than 1 leaves QrCodePIX untouched.
    if (fGerar != 1) {
        return QrCodePIX;
    }
    try {
        const TConfiguracaoPix config = EmissaoQrCode.Configuracao;
        const TCobranca cobranca = EmissaoQrCode.Cobranca;
        QrCodePIX.fQrCode.clear();
        // Only a positive numeric id is queried. Text such as "abc" converts to 0, which leaves
        // everything but the cleared QR code as it was.
        if (cobranca.QR_IDLOCATION.toLongLong() > 0) {
            TxId.clear();
            ParPix par(*this, config);
            TDadosQrCode dados;
            if (par.banco341() && par.psp.epLoc().ConsultarLocation(cobranca.QR_IDLOCATION)) {
                const TPixLocPayload &completa = par.psp.epLoc().LocCompleta();
                dados.QrCode = par.pixCD.GerarQRCodeDinamico(completa.location);
                dados.idLocation = QString::number(completa.id);
                dados.Location = completa.location;
                dados.IdTX = completa.txId;
            }
            // A failed query still stores empty data, which clears location, id and txid.
            guardar(dados);
            QrCodePIX.fIdTX = dados.IdTX;
        }
    } catch (const std::exception &) {
        // Reading is best effort: the title keeps no QR code.
        QrCodePIX.fQrCode.clear();
    }
    return QrCodePIX;
}

TQrCodePIX &TgbTitulo::GerarCobrancaImediataPix()
{
    if (fGerar != 1) {
        QrCodePIX.limpar();
        return QrCodePIX;
    }
    const TConfiguracaoPix config = EmissaoQrCode.Configuracao;
    const TCobranca cobranca = EmissaoQrCode.Cobranca;
    QrCodePIX.fQrCode.clear();
    TxId.clear();
    TDadosQrCode dados;
    ParPix par(*this, config);
    if (par.banco341()) {
        // The request is built before the reuse check, so an invalid amount or a name without a
        // document raises EPixException even when the stored charge would be reused.
        json pedido;
        pedido["chave"] = par.psp.ChavePIX().toStdString();
        pedido["calendario"]["expiracao"] = cobranca.TempoExpiracao;
        pedido["solicitacaoPagador"] = "";
        const json devedor = devedorDaCobranca(cobranca);
        if (!devedor.empty()) {
            pedido["devedor"] = devedor;
        }
        pedido["valor"]["original"] = valorPix(cobranca.ValorOriginal);
        pedido["valor"]["modalidadeAlteracao"] = cobranca.AlterarValor ? 1 : 0;

        TPixEndPointCob &cob = par.psp.epCob();
        // The stored charge is reused only if a txid is stored, the PSP still finds it, its status
        // is ATIVA and a location URL is stored. A failure to rebuild its QR code falls through to
        // a new charge.
        if (!cobranca.QR_TXID.isEmpty() && cob.ConsultarCobrancaImediata(cobranca.QR_TXID)
            && statusDaCobranca(textoJson(cob.CobCompleta(), "status"))
                == TPixStatusCobranca::stcATIVA
            && !cobranca.QR_LOCATION.isEmpty()) {
            dados.Location = cobranca.QR_LOCATION;
            dados.idLocation = cobranca.QR_IDLOCATION;
            dados.IdTX = cobranca.QR_TXID;
            try {
                dados.QrCode =
                    par.pixCD.GerarQRCodeDinamico(cobranca.QR_LOCATION, cobranca.QR_TXID);
            } catch (const EPixException &) {
                dados.QrCode.clear();
            }
        }
        // An empty QR code, whether no reuse applied or the rebuild failed, asks for a new charge
        // under a new txid; a failed creation leaves all fields empty.
        if (dados.QrCode.isEmpty()) {
            const QString txId = novoTxId();
            cob.CobSolicitada = pedido;
            dados = cob.CriarCobrancaImediata(txId)
                ? resultadoDaCobranca(par, cob.CobGerada(), txId)
                : TDadosQrCode();
        }
    }
    guardar(dados);
    QrCodePIX.fIdTX = dados.IdTX;
    return QrCodePIX;
}

TQrCodePIX &TgbTitulo::GerarCobrancaPix()
{
    if (fGerar != 1) {
        QrCodePIX.limpar();
        return QrCodePIX;
    }
    const TConfiguracaoPix config = EmissaoQrCode.Configuracao;
    const TCobranca cobranca = EmissaoQrCode.Cobranca;
    ParPix par(*this, config);
    // When the title holds a TxId and a stored txid, the old charge is first marked removed.
    // Neither the outcome of that revision nor a failure in it stops the new charge.
    if (!TxId.isEmpty() && !cobranca.QR_TXID.isEmpty() && par.banco341()) {
        try {
            TPixEndPointCobV &cobv = par.psp.epCobV();
            cobv.CobVRevisada = {{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}};
            cobv.RevisarCobranca(cobranca.QR_TXID);
        } catch (const std::exception &) {
            // The old charge may already be gone; a new one is made all the same.
        }
    }
    TxId.clear();
    TDadosQrCode dados;
    if (par.banco341()) {
        json pedido;
        pedido["chave"] = par.psp.ChavePIX().toStdString();
        // Vencimento goes in ISO form, yyyy-MM-dd.
        pedido["calendario"]["dataDeVencimento"] =
            cobranca.Vencimento.toString(Qt::ISODate).toStdString();
        pedido["calendario"]["validadeAposVencimento"] = cobranca.DiasPagarAposVenc;
        const json devedor = devedorDaCobranca(cobranca);
        if (!devedor.empty()) {
            pedido["devedor"] = devedor;
        }
        json &valor = pedido["valor"];
        valor["original"] = valorPix(cobranca.ValorOriginal);
        // Fine and interest are always sent, each with its modality and an amount or percentage
        // passed through valorPix.
        valor["multa"] = {{"modalidade", cobranca.MultaModaliade},
                          {"valorPerc", valorPix(cobranca.MultaValorPerc)}};
        valor["juros"] = {{"modalidade", cobranca.JurosModaliade},
                          {"valorPerc", valorPix(cobranca.JurosValorPerc)}};
        valor["desconto"]["modalidade"] = cobranca.DescontoModaliade;
        // Modalities 1 and 2 send one fixed-date discount dated at the due date; any other
        // modality sends a plain valorPerc.
        if (cobranca.DescontoModaliade == 1 || cobranca.DescontoModaliade == 2) {
            valor["desconto"]["descontoDataFixa"] =
                json::array({{{"data", cobranca.Vencimento.toString(Qt::ISODate).toStdString()},
                              {"valorPerc", valorPix(cobranca.DescontoValorPerc)}}});
        } else {
            valor["desconto"]["valorPerc"] = valorPix(cobranca.DescontoValorPerc);
        }
        TPixEndPointCobV &cobv = par.psp.epCobV();
        const QString txId = novoTxId();
        cobv.CobVSolicitada = pedido;
        // When creation fails, dados stays empty, and the title's QR fields and fIdTX are cleared.
        if (cobv.CriarCobranca(txId)) {
            dados = resultadoDaCobranca(par, cobv.CobVGerada(), txId);
        }
    }
    guardar(dados);
    QrCodePIX.fIdTX = dados.IdTX;
    return QrCodePIX;
}

TConsultaImediata TgbTitulo::ConsultarCobrancaImediataTXId()
{
    TConsultaImediata consulta;
    if (fGerar != 1) {
        return consulta;
    }
    try {
        // Refreshes QrCodePIX and its txid from the stored location first; that call catches its
        // own failures.
        ConsultarLocation();
        consulta.fQrCodePIX = QrCodePIX;
        consulta.fConsultaJson = QrCodePIX.fIdTX;
        if (!QrCodePIX.fIdTX.isEmpty()) {
            // The found txid becomes the title's TxId, which GerarCobrancaPix checks before
            // removing an old charge.
            TxId = QrCodePIX.fIdTX;
            ParPix par(*this, EmissaoQrCode.Configuracao);
            if (par.banco341() && par.psp.epCob().ConsultarCobrancaImediata(TxId)) {
                const json &cob = par.psp.epCob().CobCompleta();
                TDadosPagamento pagamento;
                pagamento.Status = statusDaCobranca(textoJson(cob, "status"));
                // Retorno holds the whole charge as compact JSON text.
                pagamento.Retorno = QByteArray::fromStdString(cob.dump());
                const json pix = cob.value("pix", json::array());
                // Payment details are read only for a CONCLUIDA charge with at least one pix
                // entry, and only from the first entry. A valor of "10.50" gives 10.5, and horario
                // is read with milliseconds.
                if (pagamento.Status == TPixStatusCobranca::stcCONCLUIDA && pix.is_array()
                    && !pix.empty()) {
                    pagamento.Valor = textoJson(pix.at(0), "valor").toDouble();
                    pagamento.endToEndId = textoJson(pix.at(0), "endToEndId");
                    pagamento.DataHora =
                        QDateTime::fromString(textoJson(pix.at(0), "horario"), Qt::ISODateWithMs);
                }
                consulta.fDadosPagamento = {pagamento.endToEndId, pagamento.Valor,
                                            pagamento.DataHora, pagamento.Status,
                                            pagamento.Retorno};
                consulta.fRetornoJson = pagamento.Retorno;
                consulta.fCobCompleta = cob;
            }
        }
    } catch (const std::exception &) {
        // The payment query is best effort; the answer stays as far as it came.
    }
    // After an exception, consulta keeps every member set before it, such as the QR code once the
    // location query has run.
    return consulta;
}

} // namespace vorna::integration::pix
