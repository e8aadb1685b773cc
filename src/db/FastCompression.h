#pragma once

namespace vorna::db {

class Database;

// Large texts written later in the current transaction are compressed with lz4 where the
// PostgreSQL server has it (14 and later, built with it): a file's text of tens of megabytes
// takes several times as long with the default pglz. The value read back is the same; the
// setting ends with the transaction. Nothing happens on other engines or servers. One round
// trip. Throws Error.
void compressLargeTextsFast(Database &db);

} // namespace vorna::db
