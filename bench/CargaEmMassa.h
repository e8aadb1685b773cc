#pragma once

#include <QString>

namespace vorna::bench {

// The baseline: the rows a measured run stored (a batch's items, or the reception rows of
// its items) written again, keys moved by `deslocamento`, by the database's own bulk loader
// as a process of its own: the sqlite3 shell's .import (foreign keys on, one transaction) or
// psql's \copy in one transaction. The copies go again afterwards. Returns the loader's time
// from start to exit; throws vorna::db::Error when it fails.
double cargaEmMassa(const QString &local, bool recepcao, qint64 lote, qint64 deslocamento);

} // namespace vorna::bench
