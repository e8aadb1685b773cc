/*
 * Declares the reader for the 251-position layout, whose single length bound is applied to the
 * trimmed line both in the structure check and in linhaLongaDemais().
 */
#pragma once

#include "import/LeitorLeiaute.h"

namespace vorna::importacao {

// "TXT - 251 Posições": exactly 251 characters once trimmed; 25-digit box number.
class Leiaute251 final : public LeitorLeiaute
{
public:
    using LeitorLeiaute::LeitorLeiaute;
    // Serves as both the lower and the upper bound on the trimmed length.
    static constexpr int Tamanho = 251;

    PadraoLayout padrao() const override { return PadraoLayout::TXT251; }
    void verificaEstrutura(const QString &linha, int numeroLinha,
                           ContextoLeitura &contexto) override;
    CodigoProdutoLinha codigoProduto(const QString &linha) const override;
    CaixaLinha caixa(const QString &linha) const override;
    void colunasItem(const QString &linha, int numeroLinha, const CabecalhoLote &cabecalho,
                     ColunasItem &item) const override;
    // Uses the trimmed size like verificaEstrutura(), so trailing blanks alone never make a line
    // too long here.
    bool linhaLongaDemais(const QString &linha) const override
    {
        return aparaVista(linha).size() > Tamanho;
    }

protected:
    void verificaCampos(const QString &linha, int numeroLinha, ContextoLeitura &contexto) override;
    // Packaging and box tares that leave no tare.
    void verificaRegra(const QString &linha, int numeroLinha, ContextoLeitura &contexto) override;
};

} // namespace vorna::importacao
