#pragma once

#include "LeitorLeiaute.h"

namespace vorna::importacao {

// "TXT - 218 Posições": at least 218 characters; document and series come from the header.
class Leiaute218 final : public LeitorLeiaute
{
public:
    static constexpr int TamanhoMinimo = 218;

    PadraoLayout padrao() const override { return PadraoLayout::TXT218; }
    void verificaEstrutura(const QString &linha, int numeroLinha,
                           ContextoLeitura &contexto) override;
    void verificaConteudo(const QString &linha, int numeroLinha,
                          ContextoLeitura &contexto) override;
    CodigoProdutoLinha codigoProduto(const QString &linha) const override;
    void colunasItem(const QString &linha, int numeroLinha, const CabecalhoLote &cabecalho,
                     ColunasItem &item) const override;
};

// A typed document or series: null when empty, else its number.
QVariant numeroDigitado(const QString &texto, const QString &campo);

} // namespace vorna::importacao
