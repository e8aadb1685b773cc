#pragma once

#include <QImage>

#include <optional>

namespace vorna::db {
class Database;
}

namespace vorna::frame {

// Logo of the session's company for the reports' headers; nothing on any failure.
std::optional<QImage> LogotipoEmpresa(db::Database &db);

} // namespace vorna::frame
