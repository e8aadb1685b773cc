#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vorna::integration::json {

enum class TJSONTipoCampo {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney
};

// One entry of a field map: a data set column, the JSON type of its value and the name of the
// field in the boleto registration API.
class TDeDadosParaJSON
{
public:
    TDeDadosParaJSON(const QString &nomeColunaDataSet, TJSONTipoCampo tipoDoCampoJSON,
                     const QString &nomeColunaAPI);

    QString NomeColunaDataSet() const { return mNomeColunaDataSet; }
    TJSONTipoCampo TipoDoCampoJSON() const { return mTipoDoCampoJSON; }
    QString NomeColunaAPI() const { return mNomeColunaAPI; }
    void setNomeColunaDataSet(const QString &nome) { mNomeColunaDataSet = nome; }
    void setTipoDoCampoJSON(TJSONTipoCampo tipo) { mTipoDoCampoJSON = tipo; }
    void setNomeColunaAPI(const QString &nome) { mNomeColunaAPI = nome; }

private:
    QString mNomeColunaDataSet;
    TJSONTipoCampo mTipoDoCampoJSON;
    QString mNomeColunaAPI;
};

// A field map: keys in the order they were added, each owning its entry.
class ListaDeDadosParaJSON
{
public:
    void adiciona(const QString &chave, std::unique_ptr<TDeDadosParaJSON> entrada);

    int count() const { return int(mChaves.size()); }
    QString chave(int indice) const { return mChaves.at(indice); }
    const TDeDadosParaJSON &entrada(int indice) const { return *mEntradas.at(indice); }
    // The entry of a key, or null.
    const TDeDadosParaJSON *procura(const QString &chave) const;

private:
    QStringList mChaves;
    std::vector<std::unique_ptr<TDeDadosParaJSON>> mEntradas;
};

// The five maps of the boleto registration API, built once for the whole process on first
// use and freed at its end.
const ListaDeDadosParaJSON &ListaCamposTitulo();
const ListaDeDadosParaJSON &ListaTipoImpressao();
const ListaDeDadosParaJSON &ListaCedente();
const ListaDeDadosParaJSON &ListaConta();
const ListaDeDadosParaJSON &ListaConvenio();

} // namespace vorna::integration::json
