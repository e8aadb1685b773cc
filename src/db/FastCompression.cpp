#include "db/FastCompression.h"

#include "db/NativeHandles.h"
#include "db/TextStatement.h"

namespace vorna::db {

void compressLargeTextsFast(Database &db)
{
    if (!postgresHandle(db))
        return;
    // The choices of the setting list lz4 only where the server was built with it; asked
    // this way, an older or smaller server just sets nothing instead of failing the
    // transaction.
    execWithText(db,
                 QStringLiteral("SELECT set_config('default_toast_compression', 'lz4', true) "
                                "FROM pg_settings WHERE name = 'default_toast_compression' "
                                "AND 'lz4' = ANY(enumvals)"),
                 {});
}

} // namespace vorna::db
