/*
 * Declares the CSV reader: its separator and length structure checks, its field checks, its item
 * columns, and the caption and field lookups used in its entries.
 */
#pragma once

#include "LeitorLeiaute.h"

namespace vorna::importacao {

// "CSV": ten fields separated by ";", decimal numbers in the regional format.
class LeiauteCSV final : public LeitorLeiaute
{
public:
    using LeitorLeiaute::LeitorLeiaute;
    // Nine separators make ten fields; verificaEstrutura refuses a line with fewer and a line with
    // more.
    static constexpr int QuantidadeDelimitadores = 9;

    PadraoLayout padrao() const override { return PadraoLayout::CSV; }
    void verificaEstrutura(const QString &linha, int numeroLinha,
                           ContextoLeitura &contexto) override;
    CodigoProdutoLinha codigoProduto(const QString &linha) const override;
    CaixaLinha caixa(const QString &linha) const override;
    void colunasItem(const QString &linha, int numeroLinha, const CabecalhoLote &cabecalho,
                     ColunasItem &item) const override;
    // Counts the characters of the whole line; verificaCampos also uses this test to skip the tare
    // conversions on an oversized line.
    bool linhaLongaDemais(const QString &linha) const override
    {
        return linha.size() > TamanhoMaximoLinha;
    }

protected:
    void verificaCampos(const QString &linha, int numeroLinha, ContextoLeitura &contexto) override;
    // The field's caption.
    QString posicaoCampo(const LocalCampo &local) const override;
    // Maps a character index to the number of the field that holds it, by counting the separators
    // before it.
    LocalCampo localCaractere(const QString &linha, qsizetype indice) const override;
};

} // namespace vorna::importacao
