// A query's rows as the data server answers them: written from the cursor in
// the binary form of a recordset, the same bytes a recordset read from the
// same rows saves, with the keys of every base table marked; and only plain
// table names are ever looked up.
#include "../drivers/BackendFixture.h"
#include "platform/db/RecordsetFile.h"
#include "platform/db/drivers/RecordsetLoader.h"
#include "services/dataserver/RecordsetRows.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::dataserver;

namespace {

class AnswerRows : public db::testing::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db->executeScript(sql("CREATE TABLE TBill (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20));"
                              "CREATE TABLE TLine (BlNo VARCHAR(20), RowNo INTEGER, Qty DECIMAL(18,4), Amount MONEY, "
                              "Rate FLOAT, BlDate DATETEXT, Memo TEXT, Pic BLOB, PRIMARY KEY (BlNo, RowNo));",
                              "CREATE TABLE TBill (ID integer PRIMARY KEY, BlNo varchar(20));"
                              "CREATE TABLE TLine (BlNo varchar(20), RowNo integer, Qty numeric(18,4), Amount numeric(19,4), "
                              "Rate double precision, BlDate timestamp(3), Memo text, Pic bytea, PRIMARY KEY (BlNo, RowNo));"));
        db->executeScript(QStringLiteral(
            "INSERT INTO TBill VALUES (1, 'B1');"
            "INSERT INTO TLine VALUES ('B1', 1, 2.5, 1234.5678, 0.125, '2026-12-29 10:20:30.456', '备注 é𝄞', NULL);"
            "INSERT INTO TLine VALUES ('B1', 2, -3, 0, -1e300, NULL, '', NULL);"
            "INSERT INTO TLine VALUES ('B1', 3, NULL, NULL, NULL, '1899-12-30 00:00:00', NULL, NULL);"));
        db->execute(sql("UPDATE TLine SET Pic = ? WHERE RowNo = 2", "UPDATE TLine SET Pic = $1 WHERE RowNo = 2"),
                    std::vector<Variant>{Variant(QByteArray("\x00\x01\xFFpic", 6))});
    }

    TableCatalogue tables;
};

TEST_P(AnswerRows, AreTheBytesARecordsetOfTheSameRowsSaves)
{
    const QString queries[] = {
        QStringLiteral("SELECT * FROM TLine ORDER BY RowNo"),
        QStringLiteral("SELECT b.ID, b.BlNo, l.BlNo AS LineNo, l.RowNo, l.Memo, b.ID + 1 AS NextID "
                       "FROM TBill b JOIN TLine l ON l.BlNo = b.BlNo ORDER BY l.RowNo"),
        QStringLiteral("SELECT * FROM TLine WHERE 1 = 2"),
    };
    for (const QString& q : queries) {
        SCOPED_TRACE(q.toStdString());
        auto cursor = db->query(q);
        const QByteArray written = answerRows(*cursor, *db, tables);
        auto again = db->query(q);
        Recordset read(answerFieldDefs(*again, *db, tables));
        db::appendRows(*again, read);
        EXPECT_EQ(written, saveRecordset(read));
        EXPECT_EQ(loadRecordset(written)->rowCount(), read.rowCount());
    }
    auto cursor = db->query(queries[1]);
    const auto joined = loadRecordset(answerRows(*cursor, *db, tables));
    ASSERT_EQ(joined->rowCount(), 3u);
    const bool keys[] = {true, false, true, true, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(joined->FieldDefs()[i].KeyColumn, keys[i]) << i;
    EXPECT_EQ(joined->value(0, 4).toString(), QStringLiteral("备注 é𝄞"));
}

TEST_P(AnswerRows, StopAtTheLimitOfTheirBytes)
{
    const QString q = QStringLiteral("SELECT Memo FROM TLine WHERE RowNo = 1");
    auto cursor = db->query(q);
    const int64_t oneRow = 8 + 8 + QStringLiteral("备注 é𝄞").toUtf8().size();
    EXPECT_EQ(loadRecordset(answerRows(*cursor, *db, tables, oneRow))->rowCount(), 1u);
    cursor = db->query(q);
    EXPECT_THROW(answerRows(*cursor, *db, tables, oneRow - 1), db::ERowsTooLarge);
}

TEST_P(AnswerRows, LookUpOnlyPlainNamesOfTables)
{
    EXPECT_EQ(tables.table(*db, QStringLiteral("tline")).keys.size(), 2);
    const QStringList billKeys = tables.table(*db, QStringLiteral("TBill")).keys;
    ASSERT_EQ(billKeys.size(), 1);
    EXPECT_EQ(billKeys[0].compare(u"ID", Qt::CaseInsensitive), 0);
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

ORVIA_BOTH_BACKENDS(AnswerRows);

} // namespace
