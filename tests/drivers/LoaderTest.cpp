#include "tests/drivers/BackendFixture.h"

#include "platform/db/drivers/RecordsetLoader.h"

using namespace orvia;
using namespace orvia::db;
using orvia::db::testing::BackendTest;

namespace {

class Loader : public BackendTest {};

TEST_P(Loader, RowsArriveInTheRecordsetWithTheirTypes)
{
    db->executeScript(sql("CREATE TABLE TLoad (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20) COLLATE NOCASE, Amount MONEY,"
                          " Qty DECIMAL(18,4), Rate FLOAT, IfStop SMALLINT, BlDate DATETEXT, Pic BLOB)",
                          "CREATE TABLE TLoad (ID integer PRIMARY KEY, BlNo citext, Amount numeric(19,4),"
                          " Qty numeric(18,4), Rate double precision, IfStop smallint, BlDate timestamp(3), Pic bytea)"));
    const DateTime when = DateTime::fromParts(2024, 5, 6, 7, 8, 9, 10);
    const Variant full[] = {1, QStringLiteral("单据'1"), Currency::fromScaled(-12345678), Currency::fromScaled(5),
                            2.5, int16_t(1), when, QByteArray("\x00\xff", 2)};
    const Variant empty[] = {2, Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(),
                             Variant::null(), Variant::null()};
    const QString insert = sql("INSERT INTO TLoad VALUES (?,?,?,?,?,?,?,?)", "INSERT INTO TLoad VALUES ($1,$2,$3,$4,$5,$6,$7,$8)");
    db->execute(insert, full);
    db->execute(insert, empty);

    auto cur = db->query(QStringLiteral("SELECT ID, BlNo, Amount, Qty, Rate, IfStop, BlDate, Pic, Amount * 2 AS Twice FROM TLoad ORDER BY ID"));
    auto rs = loadRecordset(*cur);
    ASSERT_EQ(rs->rowCount(), 2u);
    ASSERT_EQ(rs->columnCount(), 9);
    const TFieldType types[] = {ftInteger, ftString, ftCurrency, ftBCD, ftFloat, ftSmallint, ftDateTime, ftBlob};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs->FieldDefs()[i].DataType, types[i]);
        EXPECT_EQ(rs->FieldDefs()[i].BaseColumnName.toLower(), rs->FieldDefs()[i].Name.toLower());
        EXPECT_EQ(rs->column(i).get(rs->order()[0]), full[i]) << rs->column(i).get(0).toString().toStdString();
        EXPECT_EQ(rs->column(i).isNull(rs->order()[1]), i != 0);
    }
    EXPECT_EQ(rs->FieldDefs()[1].Size, isPg() ? 0 : 20);
    EXPECT_EQ(rs->FieldDefs()[0].KeyColumn, !isPg()); // PostgreSQL learns keys from the schema catalogue
    EXPECT_FALSE(rs->FieldDefs()[1].KeyColumn);
    EXPECT_EQ(rs->FieldDefs()[8].Name, "Twice");
    EXPECT_TRUE(rs->FieldDefs()[8].BaseTableName.isEmpty());
    EXPECT_EQ(rs->column(8).get(rs->order()[0]).toCurrency(), Currency::fromScaled(-24691356));

    // More rows into the same recordset; a different shape is refused.
    auto again = db->query(QStringLiteral("SELECT ID, BlNo, Amount, Qty, Rate, IfStop, BlDate, Pic, Amount AS Twice FROM TLoad WHERE ID = 1"));
    EXPECT_EQ(appendRows(*again, *rs), 1u);
    EXPECT_EQ(rs->rowCount(), 3u);
    auto narrow = db->query(QStringLiteral("SELECT ID FROM TLoad"));
    EXPECT_THROW(appendRows(*narrow, *rs), EDbError);
}

ORVIA_BOTH_BACKENDS(Loader);

} // namespace
