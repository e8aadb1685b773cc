#include "db/Error.h"
#include "erp/ErpDatabase.h"

#include <gtest/gtest.h>

using vorna::erp::ErpLocation;

namespace {

struct ParseCase
{
    const char *text;
    ErpLocation::Kind kind;
    const char *dirOrHost;
    const char *user;
    int port;
    const char *database;
    const char *canonical;
};

class LocationParse : public ::testing::TestWithParam<ParseCase>
{};

TEST_P(LocationParse, ReadsEveryPart)
{
    const ParseCase &c = GetParam();
    const ErpLocation location = ErpLocation::parse(QString::fromUtf8(c.text));
    EXPECT_EQ(location.kind, c.kind);
    if (c.kind == ErpLocation::Kind::SQLite) {
        EXPECT_EQ(location.sqliteDir, QString::fromUtf8(c.dirOrHost));
    } else {
        EXPECT_EQ(location.host, QString::fromUtf8(c.dirOrHost));
        EXPECT_EQ(location.user, QString::fromUtf8(c.user));
        EXPECT_EQ(location.port, c.port);
        EXPECT_EQ(location.database, QString::fromUtf8(c.database));
    }
    EXPECT_EQ(location.toString(), QString::fromUtf8(c.canonical));
    // The canonical text reads back to the same place.
    EXPECT_EQ(ErpLocation::parse(location.toString()).toString(), location.toString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocationParse,
    ::testing::Values(ParseCase{"sqlite:data/demo", ErpLocation::Kind::SQLite, "data/demo", "", 0,
                                "", "sqlite:data/demo"},
                      ParseCase{"  sqlite:/var/lib/vorna  ", ErpLocation::Kind::SQLite,
                                "/var/lib/vorna", "", 0, "", "sqlite:/var/lib/vorna"},
                      ParseCase{"sqlite:///srv/erp", ErpLocation::Kind::SQLite, "/srv/erp", "", 0,
                                "", "sqlite:/srv/erp"},
                      ParseCase{"postgresql://postgres@127.0.0.1:6543/vorna",
                                ErpLocation::Kind::PostgreSQL, "127.0.0.1", "postgres", 6543,
                                "vorna", "postgresql://postgres@127.0.0.1:6543/vorna"},
                      ParseCase{"postgres://db.plant.local/erp", ErpLocation::Kind::PostgreSQL,
                                "db.plant.local", "", 5432, "erp",
                                "postgresql://db.plant.local:5432/erp"}));

TEST(LocationParseErrors, MalformedTextsThrowInPortuguese)
{
    for (const char *text :
         {"", "data/demo", "sqlite:", "mysql://x/y", "postgresql://user:secret@host/db",
          "postgresql://host", "postgresql://host/", "postgresql:///db", "postgresql://host:abc/db",
          "postgresql://host/db/extra", "postgresql://host/db?sslmode=require"}) {
        try {
            ErpLocation::parse(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const vorna::db::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("inválido"))) << e.what();
        }
    }
}

} // namespace
