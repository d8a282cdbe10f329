/*
 * Writes rows through the database layer and reads them back into a Recordset, on SQLite and on
 * PostgreSQL; where the dialects differ, sql() is given a statement for each. A cursor from
 * query() either becomes a new recordset through loadRecordset, or supplies the field definitions
 * for one that appendRows then fills. Appending needs a cursor of the same shape as the recordset
 * and adds after the rows already there.
 */
#include "tests/drivers/BackendFixture.h"

#include "platform/db/drivers/DriverSupport.h"
#include "platform/db/drivers/RecordsetLoader.h"

using namespace orvia;
using namespace orvia::db;
using orvia::db::testing::BackendTest;

namespace {

class Loader : public BackendTest {};

TEST_P(Loader, RowsArriveInTheRecordsetWithTheirTypes)
{
    // On PostgreSQL Amount and Qty have the same scale and differ in precision alone, yet one must
    // load as ftCurrency and the other as ftBCD.
    db->executeScript(sql("CREATE TABLE TLoad (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20) COLLATE NOCASE, Amount MONEY,"
                          " Qty DECIMAL(18,4), Rate FLOAT, IfStop SMALLINT, BlDate DATETEXT, Pic BLOB)",
                          "CREATE TABLE TLoad (ID integer PRIMARY KEY, BlNo citext, Amount numeric(19,4),"
                          " Qty numeric(18,4), Rate double precision, IfStop smallint, BlDate timestamp(3), Pic bytea)"));
    const DateTime when = DateTime::fromParts(2024, 5, 6, 7, 8, 9, 10);
    // The blob starts with a zero byte, so its length has to be given; without it QByteArray would
    // stop at that byte and be empty.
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
        // ID is the one column filled in the second row.
        EXPECT_EQ(rs->column(i).isNull(rs->order()[1]), i != 0);
    }
    // citext carries no length, so there is none to report.
    EXPECT_EQ(rs->FieldDefs()[1].Size, isPg() ? 0 : 20);
    EXPECT_EQ(rs->FieldDefs()[0].KeyColumn, !isPg()); // PostgreSQL learns keys from the schema catalogue
    EXPECT_FALSE(rs->FieldDefs()[1].KeyColumn);
    EXPECT_EQ(rs->FieldDefs()[8].Name, "Twice");
    EXPECT_TRUE(rs->FieldDefs()[8].BaseTableName.isEmpty());
    EXPECT_EQ(rs->column(8).get(rs->order()[0]).toCurrency(), Currency::fromScaled(-24691356));

    // More rows into the same recordset; a different shape is refused.
    auto again = db->query(QStringLiteral("SELECT ID, BlNo, Amount, Qty, Rate, IfStop, BlDate, Pic, Amount AS Twice FROM TLoad WHERE ID = 1"));
    // The result counts the rows this call added, while rowCount covers the whole recordset: 2 + 1
    // = 3.
    EXPECT_EQ(appendRows(*again, *rs), 1u);
    EXPECT_EQ(rs->rowCount(), 3u);
    auto narrow = db->query(QStringLiteral("SELECT ID FROM TLoad"));
    EXPECT_THROW(appendRows(*narrow, *rs), EDbError);
}

// Each value goes in once; a value that does not convert stops the load on its
// row, and the rows before it stay whole for the next load to go on after.
TEST_P(Loader, AValueThatDoesNotConvertLeavesTheRowsBeforeItWhole)
{
    // BlDate holds text on both backends, so the bad date below can be stored and fails only when
    // loading converts it.
    db->executeScript(sql("CREATE TABLE TLoad (ID INTEGER, BlNo VARCHAR(20), Amount MONEY, BlDate DATETEXT)",
                          "CREATE TABLE TLoad (ID integer, BlNo citext, Amount numeric(19,4), BlDate text)"));
    const QString insert = sql("INSERT INTO TLoad VALUES (?,?,?,?)", "INSERT INTO TLoad VALUES ($1,$2,$3,$4)");
    const DateTime day = DateTime::fromParts(2024, 5, 6, 7, 8, 9, 10);
    for (int i = 1; i <= 3; ++i) {
        const Variant row[] = {i, QStringLiteral("B%1").arg(i), Currency::fromInt(i), isoDateTimeText(day)};
        db->execute(insert, row);
    }
    const Variant bad[] = {4, QStringLiteral("B4"), Currency::fromInt(4), QStringLiteral("not a date")};
    db->execute(insert, bad);
    // A computed column takes the type its caller gives it.
    const QString select = QStringLiteral("SELECT ID, BlNo, Amount, BlDate || '' AS D FROM TLoad ORDER BY ID");
    const StatementOptions asDates{{}, {ftUnknown, ftUnknown, ftUnknown, ftDateTime}};
    auto cur = db->query(select, {}, asDates);
    // Made before loading, so that the rows read up to the failure can still be looked at after
    // appendRows throws.
    auto rs = std::make_shared<Recordset>(fieldDefsOf(*cur));
    ASSERT_EQ(rs->FieldDefs()[3].DataType, ftDateTime);
    EXPECT_THROW(appendRows(*cur, *rs), EConvertError);
    ASSERT_EQ(rs->rowCount(), 3u);
    // ID, BlNo and Amount of the fourth row are good values; left behind, they would make their
    // columns longer than the date column.
    for (int c = 0; c < rs->columnCount(); ++c) EXPECT_EQ(rs->column(c).size(), 3u) << c;

    db->execute(QStringLiteral("DELETE FROM TLoad WHERE ID = 4"));
    auto more = db->query(select, {}, asDates);
    EXPECT_EQ(appendRows(*more, *rs), 3u);
    ASSERT_EQ(rs->rowCount(), 6u);
    // Rows 0 to 2 come from the failed load and 3 to 5 from the second: r = 4 gives 4 % 3 + 1 = 2,
    // the second record again.
    for (uint32_t r = 0; r < 6; ++r) {
        EXPECT_EQ(rs->value(r, 0).toInt(), int(r % 3 + 1));
        EXPECT_EQ(rs->value(r, 1).toString(), QStringLiteral("B%1").arg(r % 3 + 1));
        EXPECT_EQ(rs->value(r, 2).toCurrency(), Currency::fromInt(r % 3 + 1));
        EXPECT_EQ(rs->value(r, 3).toDateTime(), day);
    }
}

ORVIA_BOTH_BACKENDS(Loader);

} // namespace
