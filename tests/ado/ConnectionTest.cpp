// What a connection decides without asking anyone: its path and its level.
#include "framework/data/ado/TADOConnection.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

TEST(Connection, ExcelStringsAndForceLocalMakeItLocal)
{
    EXPECT_FALSE(IsLocal(nullptr));
    const struct {
        const char* text;
        bool local;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.xls;Extended Properties=Excel 8.0;", true},
        {"provider=x;extended properties=excel 8.0", true},
        // The quoted value does not match: such strings need ForceLocal.
        {"Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=\"Excel 8.0;HDR=YES;IMEX=1;\"", false},
        {"Provider=SQLOLEDB.1;Initial Catalog=ORVIA01;Data Source=(LOCAL)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        TADOConnection conn;
        conn.SetConnectionString(QString::fromUtf8(c.text));
        EXPECT_EQ(IsLocal(&conn), c.local) << c.text;
        conn.ForceLocal = true;
        EXPECT_TRUE(IsLocal(&conn)) << c.text;
    }
}

TEST(Connection, LevelsCountAndNeverGoBelowZero)
{
    TADOConnection conn;
    EXPECT_EQ(conn.BeginTrans(), 1);
    EXPECT_EQ(conn.BeginTrans(), 2);
    conn.CommitTrans();
    EXPECT_TRUE(conn.InTransaction());
    conn.RollbackTrans();
    EXPECT_FALSE(conn.InTransaction());
    conn.RollbackTrans(); // an empty queue at level 0: nothing to send or drop
    conn.CommitTrans();
    EXPECT_EQ(conn.TransLevel(), 0);
    EXPECT_EQ(conn.BeginTrans(), 1);
    // Two connections of one name are two sessions.
    TADOConnection a(QStringLiteral("DBConn")), b(QStringLiteral("DBConn"));
    EXPECT_NE(a.SessionKey(), b.SessionKey());
    EXPECT_TRUE(a.SessionKey().contains(QStringLiteral("*DBConn*")));
}

} // namespace
