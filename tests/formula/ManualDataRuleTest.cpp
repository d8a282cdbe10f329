// The manual report data rule over an account set of each backend: the entry
// grid with its marks and stored figures, recalculation of the formula cells
// as figures are typed, the lines a save writes and the checks of a save.
#include "tests/formula/FormulaFixture.h"

#include "modules/reports/manual/TTAF231Rule.h"
#include "platform/core/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "framework/data/bills/BillSql.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Gives each test a small report whose figures can be followed by hand: RN1 sums its children RN2
// and RN3, and COL2 is twice COL1. With 10 and 5 stored in COL1, RN1 shows 15, and COL2 shows 30,
// 20 and 10 from the top row down.
class ManualDataRuleTest : public FormulaTest {
protected:
    void SetUp() override
    {
        FormulaTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here. Without the check the inserts below would run on a fixture that is
        // not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // RN2 and RN3 carry the same expression and differ only in ExpressionsMark, 3 against 0.
        // That difference decides what the "_C" column shows and which rows the entry filter
        // keeps. RN1 has no TAF222 row at all, only its own SUM expression, and its stored 999 is
        // there to be ignored.
        run({
            "INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('01', 'A', '总公司')",
            "INSERT INTO TAF320 (NoTableName, NoField, NameField, NoPathField) VALUES ('TAF022', 'ComNo', 'ComNm', '')",
            "INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '录入')",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '合计', '', '/RN1/', 1, 'SUM[RN1]')",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn) VALUES ('R1', 'RN2', '甲', 'RN1', '/RN1/RN2/', 1)",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn) VALUES ('R1', 'RN3', '乙', 'RN1', '/RN1/RN3/', 2)",
            "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1)",
            "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) VALUES ('COL2', '两倍', 'R1', 2, 'COL1*2')",
            "INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN2', 'COL1', 'DNP16', 3)",
            "INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN3', 'COL1', 'DNP16', 0)",
            "INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, YearMonth) VALUES ('TAF231', 'B1', 'R1', '01', '2008-02-01 00:00:00.000')",
            "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN2', 'COL1', 10)",
            "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN3', 'COL1', 5)",
            "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN1', 'COL1', 999)",
        });
        // The rule is handed the bare connection pointer, so the connection must stay alive for as
        // long as the rule is used.
        rule = std::make_unique<TTAF231Rule>(conn.get());
    }
    // Flattens the grid to one text per record: name, COL1, the mark of COL1, COL2. An empty mark
    // leaves two bars side by side, as in "  合计|15||30". The leading spaces of the name come from
    // the grid and grow with the level. The walk leaves the cursor at the end, so a caller must
    // position it again before editing.
    static QStringList rows(TDataSet& grid)
    {
        QStringList out;
        for (grid.First(); !grid.Eof(); grid.Next())
            out << QStringLiteral("%1|%2|%3|%4").arg(grid.FieldByName(QStringLiteral("ProjectName")).AsString(),
                                                        grid.FieldByName(QStringLiteral("RepColBudget_COL1")).AsString(),
                                                        grid.FieldByName(QStringLiteral("RepColBudget_COL1_C")).AsString(),
                                                        grid.FieldByName(QStringLiteral("RepColBudget_COL2")).AsString());
        return out;
    }
    std::unique_ptr<TTAF231Rule> rule;
};

TEST_P(ManualDataRuleTest, TheEntryGridShowsEntryCellsAndRecalculatesTheRest)
{
    TClientDataSet grid;
    rule->BuildEntryGrid(grid, QStringLiteral("R1"), QStringLiteral("B1"));
    // The rule must not stay marked as busy once the build has returned.
    EXPECT_FALSE(rule->Busy());
    EXPECT_EQ(grid.FieldByName(QStringLiteral("RepColBudget_COL2")).DisplayLabel(), QStringLiteral("两倍"));
    EXPECT_FALSE(grid.FieldByName(QStringLiteral("RepColBudget_COL1_C")).Visible());
    // RN1's stored 999 is no entry cell's: it shows what its formula gives.
    EXPECT_EQ(rows(grid), (QStringList{"  合计|15||30", "    甲|10|100|20", "    乙|5||10"}));

    // The cursor stands at the end after rows(), and First lands on the total RN1, so one Next is
    // needed to reach RN2, the row open for entry.
    grid.First();
    grid.Next();
    grid.Edit();
    grid.FieldByName(QStringLiteral("RepColBudget_COL1")).SetValue(12.0);
    grid.Post();
    // Typing 12 over 10 changes no other cell until this call. Then RN1 becomes 12 + 5 = 17, its
    // COL2 34, and RN2's COL2 24, while RN3 keeps its figures.
    rule->Recalculate(grid, QStringLiteral("R1"), QStringLiteral("01"), QDate(2008, 2, 1));
    EXPECT_EQ(rows(grid), (QStringList{"  合计|17||34", "    甲|12|100|24", "    乙|5||10"}));

    // Only the rows offered for entry in the entry column, then all again.
    rule->SetEntryColumn(QStringLiteral("COL1"), QStringLiteral("本月"));
    // False narrows the grid to the entry rows of the column set just before, which leaves RN2
    // alone; true lifts the filter again. The edited figures survive both.
    rule->FilterEntryRows(grid, false);
    EXPECT_EQ(rows(grid), (QStringList{"    甲|12|100|24"}));
    rule->FilterEntryRows(grid, true);
    EXPECT_EQ(rows(grid).size(), 3);

    // A save writes every row and column of the report, formula results included.
    conn->BeginTrans();
    // The filter is off again at this point, so the three rows are in the grid when it is written.
    // They make 3 x 2 = 6 lines. The fixture had already stored three lines for B1, so the count
    // also shows that old lines are replaced and not added to.
    rule->WriteEntryRows(QStringLiteral("B1"), QStringLiteral("R1"), &grid);
    conn->CommitTrans();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF232 WHERE BlNo = 'B1'")).toIntOr(0), 6);
    // This cell had no stored line before the save. Its 34 is the recalculated 17 x 2, so the
    // writer takes what the grid holds and not what was last stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum FROM TAF232 WHERE BlNo = 'B1' AND ReportProjNo = 'RN1' AND ReportColumnNo = 'COL2'")).toCurrency(),
              Currency::fromInt(34));
}

TEST_P(ManualDataRuleTest, OneBillPerReportCompanyAndMonthWhateverTheDay)
{
    // The stored bill is dated the 1st, yet the 20th finds it, because only year and month count.
    // Company numbers are compared as text, so "1" does not match "01".
    EXPECT_TRUE(rule->ExistsManualData(QStringLiteral("R1"), QStringLiteral("01"), QDate(2008, 2, 20)));
    EXPECT_FALSE(rule->ExistsManualData(QStringLiteral("R1"), QStringLiteral("01"), QDate(2008, 3, 1)));
    EXPECT_FALSE(rule->ExistsManualData(QStringLiteral("R1"), QStringLiteral("1"), QDate(2008, 2, 1)));

    // An in-memory stand for the bill's master record, with just the number, report, company and
    // month that these checks are given.
    TClientDataSet master;
    for (const char* f : {"BlNo", "ReportNo", "ComNo"}) master.FieldDefs().Add(QString::fromLatin1(f), ftString, 30);
    master.FieldDefs().Add(QStringLiteral("YearMonth"), ftDateTime);
    master.CreateDataSet();
    // The record is appended but not posted, so CheckMaster sees it as a save in progress, and
    // Cancel drops it before the next bill is tried.
    const auto bill = [&](const char* no, const char* com, const QDate& month) {
        master.Append();
        master.FieldByName(QStringLiteral("BlNo")).SetAsString(QString::fromLatin1(no));
        master.FieldByName(QStringLiteral("ReportNo")).SetAsString(QStringLiteral("R1"));
        master.FieldByName(QStringLiteral("ComNo")).SetAsString(QString::fromLatin1(com));
        if (month.isValid()) master.FieldByName(QStringLiteral("YearMonth")).SetValue(DateTime::fromQDate(month));
    };
    bill("B2", "01", QDate(2008, 2, 15));
    // Caught by hand and not with EXPECT_THROW because the wording shown to the user is part of
    // what is tested.
    try {
        rule->CheckMaster(master);
        ADD_FAILURE() << "a second bill of the month passed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("此报表已有相同年月、编制单位的报表数据单，请重新录入年月、编制单位！"));
    }
    master.Cancel();
    // The stored bill of that month is B1 itself, so it must not count as its own duplicate;
    // otherwise no existing bill could be saved again.
    bill("B1", "01", QDate(2008, 2, 15)); // the bill itself, its month made its first day
    EXPECT_NO_THROW(rule->CheckMaster(master));
    EXPECT_EQ(master.FieldByName(QStringLiteral("YearMonth")).AsDateTime().toQDateTime().date(), QDate(2008, 2, 1));
    master.Cancel();
    // April has no stored bill, so this refusal cannot come from the duplicate check; the blank
    // company is what differs from the bills above.
    bill("B3", "", QDate(2008, 4, 1));
    EXPECT_THROW(rule->CheckMaster(master), Exception);
}

TEST_P(ManualDataRuleTest, TheServerRefusesASecondBillOfTheMonthInsideTheSave)
{
    // Days apart, so that the unique index lets both rows in; the save's own check does not.
    run({"INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, YearMonth) VALUES ('TAF231', 'B2', 'R1', '01', '2008-02-15 00:00:00.000')",
         "INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, YearMonth) VALUES ('TAF231', 'B3', 'R1', '01', '2008-03-01 00:00:00.000')",
         "INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, DeptNo, YearMonth) VALUES ('TAF231', 'B4', 'R1', '03', '2008-02-01 00:00:00.000')"});
    // Runs the server's own check for one bill number against rows already in the table, with no
    // help from the rule's client-side CheckMaster.
    const auto check = [this](const char* bill) {
        bills::callProcedure(*conn, QStringLiteral("CheckManualReportData;1"), {{QStringLiteral("@BlNo"), QString::fromLatin1(bill)}});
    };
    try {
        check("B2");
        ADD_FAILURE() << "a second bill of the month passed";
    } catch (const Exception& e) {
        // Matched as a part of the message, so that other text around it does not fail the test.
        EXPECT_TRUE(e.message().contains(QStringLiteral("此报表已有相同年月、编制单位的报表数据单"))) << e.message().toStdString();
    }
    // The check works in both directions: B1 of the 1st and B2 of the 15th share February, so each
    // of them is refused while the other exists.
    EXPECT_ANY_THROW(check("B1"));
    EXPECT_NO_THROW(check("B3"));
    EXPECT_NO_THROW(check("B4")); // a department's bill, without a company
    // No bill B9 is stored; a number without a row has nothing to collide with and passes.
    EXPECT_NO_THROW(check("B9"));
}

TEST_P(ManualDataRuleTest, TheCompaniesOfAReportAreChosenAndReplacedAsAWhole)
{
    // A StopUseState of 0 is what takes company 09 out of the offer. The other companies are
    // inserted without a value for that column.
    run({"INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('02', 'B', '分公司')",
         "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('09', 'Z', '停用', 0)",
         "INSERT INTO TAF233 (ReportNo, ComNo) VALUES ('R1', '01')"});
    // The presenter records message boxes in place of showing them, so the test does not wait for
    // a user. It is declared before the scope that points to it and so outlives that scope.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    TReportUnitsChoice offered;
    // The hook stands in for the dialog: it keeps what was offered and returns false, as a user
    // who cancels would.
    TTAF231Rule::UnitChooser() = [&offered](TReportUnitsChoice& choice) {
        offered = choice;
        return false;
    };
    rule->EditReportUnits({}, QStringLiteral("录入"));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.front().text, QStringLiteral("报表为空，无法设置编制单位！"));
    EXPECT_EQ(boxes.requests.front().caption, QStringLiteral("错误"));
    // An empty caption shows that the chooser was not reached: a blank report number ends in the
    // message box.
    EXPECT_TRUE(offered.Caption.isEmpty());

    rule->EditReportUnits(QStringLiteral("R1"), QStringLiteral("录入"));
    EXPECT_EQ(offered.Caption, QStringLiteral("设置“录入”的关联编制单位"));
    ASSERT_EQ(offered.Candidates.size(), 2u); // the company out of use is not offered
    EXPECT_EQ(offered.Chosen, QStringList{"01"});
    // Reads the table anew on each call, so the comparisons below see what was really stored and
    // not the list handed to the chooser.
    const auto stored = [this] {
        QStringList out;
        auto r = bills::openRows(*conn, QStringLiteral("SELECT ComNo FROM TAF233 WHERE ReportNo = 'R1' ORDER BY ComNo"));
        for (r->First(); !r->Eof(); r->Next()) out << r->Fields(0).AsString();
        return out;
    };
    EXPECT_EQ(stored(), QStringList{"01"}); // cancelled: as it was
    TTAF231Rule::UnitChooser() = [](TReportUnitsChoice& choice) {
        choice.Chosen = {QStringLiteral("02")};
        return true;
    };
    // The old company 01 must be gone, not joined by 02: the chosen list replaces the stored one.
    rule->EditReportUnits(QStringLiteral("R1"), QStringLiteral("录入"));
    EXPECT_EQ(stored(), QStringList{"02"});
    // The hook is shared beyond this rule object, so it is cleared to keep this test's chooser out
    // of later ones.
    TTAF231Rule::UnitChooser() = nullptr;
}

// The TEST_P bodies above run only through this instantiation, once for each backend.
ORVIA_BOTH_BACKENDS(ManualDataRuleTest);

} // namespace
