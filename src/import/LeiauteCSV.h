#pragma once

#include "import/LeitorLeiaute.h"
#include "import/TextoLeiaute.h"

#include <array>
#include <utility>

namespace vorna::importacao {

// "CSV": ten fields separated by ";", decimal numbers in the regional format.
class LeiauteCSV final : public LeitorLeiaute
{
public:
    using LeitorLeiaute::LeitorLeiaute;
    static constexpr int QuantidadeDelimitadores = 9;

    PadraoLayout padrao() const override { return PadraoLayout::CSV; }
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
    // The tare sums, which record nothing.
    void verificaRegra(const QString &linha, int numeroLinha, ContextoLeitura &contexto) override;
    QString textoAparado(const QString &linha, const LocalCampo &local) const override;
    // The field's caption.
    QString posicaoCampo(const LocalCampo &local) const override;
    LocalCampo localCaractere(const QString &linha, qsizetype indice) const override;

private:
    // Field 1 to 10 of the line, as campoCSV() gives it.
    QString campo(const QString &linha, int numero) const;
    QString campoAparado(const QString &linha, int numero) const
    {
        return apara(campo(linha, numero));
    }
    double numero(const QString &linha, int campo, int numeroLinha) const;
    NumeroExato exato(const QString &linha, int campo, int numeroLinha) const;

    // The line whose fields were found last (held, so that its text cannot change or go
    // while it is known by its address), and where each field of it lies: a line's fields
    // are asked for many times over.
    mutable QString mLinhaCampos;
    mutable std::array<std::pair<qsizetype, qsizetype>, 10> mCampos{};
};

} // namespace vorna::importacao
