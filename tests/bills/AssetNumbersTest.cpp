// Asset numbers from their series: serials, digits, renumbering of changed rows,
// and the depreciation rows that go only with the assets removed.

#include "tests/bills/BillDatabase.h"

#include "database/procedures/AssetNumbers.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class Assets : public BillDatabase {
protected:
    void SetUp() override
    {
        BillDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        suite->executeScript(QStringLiteral("CREATE TABLE AssetRows (BlKindNo varchar(30), BlNo varchar(30), "
                                            "RowMark integer, BankrollNo varchar(30), Num integer, Memo varchar(50))"));
    }
    void series(int id, const char* key, const char* prefix, int now, int digits)
    {
        run("INSERT INTO TAC043 (ID, BankrollNo, BankrollNoPrefix, BankrollNoStartSn, BankrollNoNowSn, "
            "BankrollNoSnDigit, StopUseState) VALUES (?, ?, ?, 1, ?, ?, 1)",
            {id, key, prefix, now, digits});
    }
    void row(const char* no, int mark, const char* key, int num)
    {
        run("INSERT INTO AssetRows (BlKindNo, BlNo, RowMark, BankrollNo, Num, Memo) VALUES ('TCD001', ?, ?, ?, ?, 'm')",
            {no, mark, key, num});
    }
    void numbering(const char* no, int mode, QList<int> changed = {})
    {
        procedures::AssetNumbering a;
        a.blKindNo = "TCD001";
        a.blNo = no;
        a.detailTable = "AssetRows";
        a.mode = mode;
        a.seriesChanged = changed;
        a.handlerNo = "E1";
        db::Transaction t(*suite);
        procedures::runAssetNumbering(*suite, a);
        t.commit();
    }
    // "mark|sn|number" of the bill's assets.
    QStringList assets(const char* no)
    {
        return rows("SELECT RowMark, Sn, BankrollNo FROM TCD005 WHERE BlKindNo = 'TCD001' AND BlNo = ? "
                    "ORDER BY RowMark, Sn",
                    {no});
    }
    QStringList seriesState(const char* key)
    {
        return rows("SELECT BankrollNoNowSn, BankrollNoSnDigit FROM TAC043 WHERE BankrollNo = ?", {key});
    }
};

TEST_P(Assets, NewBillsTakeSerialsFromTheirSeries)
{
    series(101, "S9", "", 9, 1);
    series(102, "PX", "AB", 7, 4);
    series(103, "S5", "", 5, 1);
    row("A1", 1, "S9", 2);
    row("A2", 1, "PX", 1);
    row("A3", 1, "S5", 2);
    row("A3", 2, "S5", 3);
    row("A4", 1, "NEW", 3);
    row("A5", 1, "S5", 0);
    for (const char* no : {"A1", "A2", "A3", "A4", "A5"}) numbering(no, 1);

    // 9 -> 10 widens the series to two digits.
    EXPECT_EQ(assets("A1"), QStringList({"1|1|9", "1|2|10"}));
    EXPECT_EQ(seriesState("S9"), QStringList{"11|2"});
    EXPECT_EQ(assets("A2"), QStringList{"1|1|AB0007"});
    EXPECT_EQ(seriesState("PX"), QStringList{"8|4"});
    // Two rows of one series continue one after the other.
    EXPECT_EQ(assets("A3"), QStringList({"1|1|5", "1|2|6", "2|1|7", "2|2|8", "2|3|9"}));
    // A key without a series gets one, starting at 1.
    EXPECT_EQ(assets("A4"), QStringList({"1|1|1", "1|2|2", "1|3|3"}));
    EXPECT_EQ(seriesState("NEW"), QStringList{"4|1"});
    // A row of no assets leaves its series alone (S5 stands at 10 after A3).
    EXPECT_EQ(assets("A5"), QStringList{});
    EXPECT_EQ(seriesState("S5"), QStringList{"10|1"});
}

TEST_P(Assets, ChangedBillsRenumberAndRemoveOnlyTheirOwnDepreciation)
{
    series(101, "S", "", 1, 1);
    series(102, "T", "T", 1, 2);
    row("A1", 1, "S", 5);
    row("A1", 2, "S", 3);
    row("A1", 3, "S", 1);
    row("OTHER", 1, "S", 1);
    numbering("A1", 1);
    numbering("OTHER", 1);
    // Depreciation rows of every asset, and of one that belongs to no bill run here.
    run("INSERT INTO TCD006 (BankrollID) SELECT BankrollID FROM TCD005");
    run("INSERT INTO TCD006 (BankrollID) VALUES ('registered-elsewhere')");

    run("UPDATE AssetRows SET Num = 2 WHERE BlNo = 'A1' AND RowMark = 1");                 // 5 -> 2
    run("UPDATE AssetRows SET Num = 4, BankrollNo = 'T' WHERE BlNo = 'A1' AND RowMark = 2"); // new series
    run("DELETE FROM AssetRows WHERE BlNo = 'A1' AND RowMark = 3");                          // row gone
    row("A1", 4, "S", 2);                                                                    // new row
    numbering("A1", 2, {2});
    EXPECT_EQ(assets("A1"),
              QStringList({"1|1|1", "1|2|2", "2|1|T01", "2|2|T02", "2|3|T03", "2|4|T04", "4|1|11", "4|2|12"}));
    EXPECT_EQ(assets("OTHER"), QStringList{"1|1|10"});

    // Growing a row gives fresh serials to the new places only.
    run("UPDATE AssetRows SET Num = 3 WHERE BlNo = 'A1' AND RowMark = 1");
    numbering("A1", 2);
    EXPECT_EQ(assets("A1").mid(0, 3), QStringList({"1|1|1", "1|2|2", "1|3|13"}));

    // Depreciation went with removed assets only; the others, and the one registered elsewhere, stay.
    auto kept = rows("SELECT BankrollID FROM TCD006 ORDER BY BankrollID");
    EXPECT_TRUE(kept.contains("registered-elsewhere"));
    EXPECT_EQ(kept.size(), 1 + 2 + 1); // A1 row 1 places 1-2, OTHER's one asset
    numbering("A1", 3);
    EXPECT_EQ(assets("A1"), QStringList{});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TCD006"), QStringList{"2"});
}

ORVIA_BOTH_BACKENDS(Assets);

} // namespace
