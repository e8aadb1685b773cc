#pragma once

#include "LeitorLeiaute.h"

namespace vorna::importacao {

// "CSV": ten fields separated by ";", decimal numbers in the regional format.
class LeiauteCSV final : public LeitorLeiaute
{
public:
    static constexpr int QuantidadeDelimitadores = 9;

    PadraoLayout padrao() const override { return PadraoLayout::CSV; }
    void verificaEstrutura(const QString &linha, int numeroLinha,
                           ContextoLeitura &contexto) override;
    void verificaConteudo(const QString &linha, int numeroLinha,
                          ContextoLeitura &contexto) override;
    CodigoProdutoLinha codigoProduto(const QString &linha) const override;
    void colunasItem(const QString &linha, int numeroLinha, const CabecalhoLote &cabecalho,
                     ColunasItem &item) const override;
};

} // namespace vorna::importacao
