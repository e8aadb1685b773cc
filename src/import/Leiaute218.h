#pragma once

#include "import/LeitorLeiaute.h"

namespace vorna::importacao {

// "TXT - 218 Posições": at least 218 characters (up to TamanhoMaximoLinha); document and
// series come from the header.
class Leiaute218 final : public LeitorLeiaute
{
public:
    using LeitorLeiaute::LeitorLeiaute;
    static constexpr int TamanhoMinimo = 218;

    PadraoLayout padrao() const override { return PadraoLayout::TXT218; }
    void verificaEstrutura(const QString &linha, int numeroLinha,
                           ContextoLeitura &contexto) override;
    CodigoProdutoLinha codigoProduto(const QString &linha) const override;
    CaixaLinha caixa(const QString &linha) const override;
    void colunasItem(const QString &linha, int numeroLinha, const CabecalhoLote &cabecalho,
                     ColunasItem &item) const override;
    bool linhaLongaDemais(const QString &linha) const override
    {
        return linha.size() > TamanhoMaximoLinha;
    }

protected:
    void verificaCampos(const QString &linha, int numeroLinha, ContextoLeitura &contexto) override;
    // Net weight above the gross one.
    void verificaRegra(const QString &linha, int numeroLinha, ContextoLeitura &contexto) override;
};

} // namespace vorna::importacao
