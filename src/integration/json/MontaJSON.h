#pragma once

#include "integration/json/UDeDadosParaJSON.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QSqlRecord>
#include <QVariant>

#include <stdexcept>

namespace vorna::integration::json {

// A value that cannot be written as its field's JSON type.
class ErroJSON : public std::runtime_error
{
public:
    explicit ErroJSON(const QString &mensagem);
};

// One value as the registration API takes it: money as text with two decimals and a comma
// ("1234,50"), dates as "dd/MM/yyyy", date-times as "dd/MM/yyyy hh:mm:ss", booleans and
// numbers as JSON ones, the rest as text (a date given as text-typed keeps the short date
// form). A null value gives a null JSON value.
QJsonValue valorJSON(TJSONTipoCampo tipo, const QVariant &valor);

// The registration JSON of one data set row through a field map. An entry without a column
// name reads the column named as its key; one without an API name writes under its key.
// Columns the row lacks and null values are left out.
QJsonObject montaJSON(const ListaDeDadosParaJSON &lista, const QSqlRecord &registro);

} // namespace vorna::integration::json
