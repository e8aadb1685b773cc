#pragma once

namespace vorna::db {
class Database;
}

namespace vorna::framework {

// The user's rights as the host's package tells them: a right is refused exactly when its
// function answers 1.
struct Direitos
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Asks the three functions of vorna.pkg_vorna in one statement. Throws db::Error.
Direitos leDireitos(db::Database &db);

} // namespace vorna::framework
