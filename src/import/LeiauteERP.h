#pragma once

#include "import/LeitorLeiaute.h"

namespace vorna::importacao {

// "Quelmora ERP": fixed width, 376 characters, or 447 with the carcass's slaughter data.
class LeiauteERP final : public LeitorLeiaute
{
public:
    using LeitorLeiaute::LeitorLeiaute;
    static constexpr int TamanhoMinimo = 191;
    static constexpr int TamanhoAbate = 447;

    PadraoLayout padrao() const override { return PadraoLayout::QuelmoraERP; }
    void inicia() override;
    void verificaEstrutura(const QString &linha, int numeroLinha,
                           ContextoLeitura &contexto) override;
    CodigoProdutoLinha codigoProduto(const QString &linha) const override;
    CaixaLinha caixa(const QString &linha) const override;
    void colunasItem(const QString &linha, int numeroLinha, const CabecalhoLote &cabecalho,
                     ColunasItem &item) const override;
    bool linhaLongaDemais(const QString &linha) const override
    {
        return linha.size() > TamanhoAbate;
    }

protected:
    void verificaCampos(const QString &linha, int numeroLinha, ContextoLeitura &contexto) override;
    // Zero-tare rule: no tares and no weight difference.
    void verificaRegra(const QString &linha, int numeroLinha, ContextoLeitura &contexto) override;

private:
    // The supplier-integration look-ups of the slaughter data.
    void verificaIntegracao(const QString &linha, int numeroLinha, ContextoLeitura &contexto);

    // Last CNPJ, species and age texts: the integration look-ups run only when they change.
    QString mUltimoCnpj;
    QString mUltimaEspecie;
    QString mUltimaIdade;
};

} // namespace vorna::importacao
