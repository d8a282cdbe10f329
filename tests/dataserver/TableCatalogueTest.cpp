// The tables an answer's columns come from: their keys are marked for the
// client's later updates, and only plain table names are ever looked up.
#include "services/dataserver/RecordsetRows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::dataserver;

namespace {

struct Tables : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> db;
    TableCatalogue tables;

    void SetUp() override
    {
        db::ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("t.db"));
        db = db::Connection::open(s);
        db->executeScript(QStringLiteral("CREATE TABLE TBill (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20));"
                                         "CREATE TABLE TLine (BlNo VARCHAR(20), RowNo INTEGER, Qty INTEGER, "
                                         "PRIMARY KEY (BlNo, RowNo));"
                                         "INSERT INTO TBill VALUES (1, 'B1'); INSERT INTO TLine VALUES ('B1', 1, 5);"));
    }
};

TEST_F(Tables, KeysOfEveryBaseTableOfAJoinAreMarked)
{
    auto cursor = db->query(QStringLiteral("SELECT b.ID, b.BlNo, l.BlNo, l.RowNo, l.Qty, b.ID + 1 AS Next "
                                           "FROM TBill b JOIN TLine l ON l.BlNo = b.BlNo"));
    const auto rs = readRecordset(*cursor, *db, tables);
    ASSERT_EQ(rs->rowCount(), 1u);
    const bool keys[] = {true, false, true, true, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rs->FieldDefs()[i].KeyColumn, keys[i]) << i;
}

TEST_F(Tables, OnlyPlainNamesOfTablesAreLookedUp)
{
    EXPECT_EQ(tables.table(*db, QStringLiteral("tline")).keys, (QStringList{QStringLiteral("BlNo"), QStringLiteral("RowNo")}));
    EXPECT_TRUE(tables.table(*db, QStringLiteral("TBill")).keys == QStringList{QStringLiteral("ID")});
    const QString longest = QStringLiteral("T") + QString(62, u'x');
    for (const QString& name : {QString(), QStringLiteral("1TBill"), QStringLiteral("TBill;DROP TABLE TLine"),
                                QStringLiteral("T Bill"), QStringLiteral("T-Bill"), QStringLiteral("main.TBill"),
                                QStringLiteral("表一"), QString(longest + u'x')}) {
        try {
            tables.table(*db, name);
            ADD_FAILURE() << "looked up " << name.toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("表名“%1”无效。").arg(name));
        }
    }
    for (const QString& name : {longest, QStringLiteral("_T9")}) {
        try {
            tables.table(*db, name);
            ADD_FAILURE() << "found " << name.toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("表“%1”不存在。").arg(name)) << "a plain name is asked for";
        }
    }
}

} // namespace
