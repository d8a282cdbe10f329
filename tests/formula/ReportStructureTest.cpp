// A user report's item tree and value columns, filled with the engine's
// figures and written as the rows of its page, on both backends through the
// data server; the field names and captions of the columns as a table.
#include "tests/formula/FormulaFixture.h"

#include "framework/reports/user/ReportStructure.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Follows a user report from its definition to the rows of a page. BuildReportStructure makes the
// item tree and one column per report column and condition, FillItemValues puts the calculated
// figures into the items, and WriteUserRows writes them to a dataset. LinkItemRows comes last,
// since it ties items to rows that must exist by then. The column names and captions are checked
// apart, without a database.
TEST(UserReportColumns, FieldNamesAndCaptions)
{
    const struct {
        const char* key; int index; const char* field;
    } names[] = {{"COL1_2008年03月", 0, "COL1_0"}, {"COL1_2008年03月_总公司", 3, "COL1_3"}, {"COL7", 12, "COL712"}, {"_x", 1, "_1"}};
    // The key is cut at its first underscore and the index put after it: COL1_2008年03月_总公司 with 3
    // gives COL1_3. Without an underscore the index follows directly, so COL7 with 12 gives
    // COL712.
    for (const auto& n : names) EXPECT_EQ(MakeColumnFieldName(QString::fromUtf8(n.key), n.index), QString::fromUtf8(n.field)) << n.key;
    // 全部 is dropped only at the front; between other parts it stays.
    EXPECT_EQ(ShownColumnCaption(QStringLiteral("全部|本月")), QStringLiteral("本月"));
    EXPECT_EQ(ShownColumnCaption(QStringLiteral("2008年01月|全部|本月")), QStringLiteral("2008年01月|全部|本月"));
}

class ReportStructureTest : public FormulaTest {
protected:
    void SetUp() override
    {
        FormulaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // RN4 names a parent RN9 that does not exist. The only stored figure is 5 for RN2 in
        // April, so March and May stay without one.
        run({
                 "INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '结构')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '合计', '', '/RN1/', 1, 'SUM[RN1]')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '甲', 'RN1', '/RN1/RN2/', 1, '')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn, ProjExpressions) VALUES ('R1', 'RN3', '乙', 'RN1', '/RN1/RN3/', 2, '0')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn, ProjExpressions) VALUES ('R1', 'RN4', '孤', 'RN9', '/RN9/RN4/', 3, '7')",
                 "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1)",
                 "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) VALUES ('COL2', '两倍', 'R1', 2, 'COL1*2')",
                 "INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B1', 'R1', '01', '2008-04-01 00:00:00.000')",
                 "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN2', 'COL1', 5)",
        });
    }
};

TEST_P(ReportStructureTest, ItemsColumnsAndFiguresAsThePageShowsThem)
{
    // JQ_1 splits by month: three months times two report columns make six value columns.
    formula::RunArguments args{QStringLiteral("R1"), QDate(2008, 3, 1), QDate(2008, 5, 31), QStringLiteral("JQ_1"), QString(), formula::RunMode::None};
    TReportStructCreate make;
    ReportStructure s = make.BuildReportStructure(*conn, args);

    // Every column of the report once per month, month by month.
    QStringList keys, captions;
    for (const auto& c : *s.Columns) {
        keys << c->Key;
        captions << c->Caption;
    }
    EXPECT_EQ(keys, (QStringList{"COL1_2008年03月", "COL2_2008年03月", "COL1_2008年04月", "COL2_2008年04月", "COL1_2008年05月", "COL2_2008年05月"}));
    EXPECT_EQ(captions.front(), QStringLiteral("2008年03月|本月"));

    // The tree: the root first; an item of a missing parent under the root.
    QStringList items;
    // Shown as number, ID and RcdFlg. IDs count from 1 after the root, and RcdFlg is the depth: 0
    // for the root, 2 for the children of RN1.
    for (const auto& [no, item] : s.Items) items << QStringLiteral("%1:%2:%3").arg(no).arg(item->ID).arg(item->RcdFlg);
    EXPECT_EQ(items, (QStringList{"-1000000:-1000000:0", "RN1:1:1", "RN2:2:2", "RN3:3:2", "RN4:4:1"}));
    ASSERT_EQ(s.Root->ChildCount(), 2);
    EXPECT_EQ(s.Root->UserChild(0)->ReportItemNo, QStringLiteral("RN1"));
    EXPECT_EQ(s.Root->UserChild(0)->UserChild(1)->ReportItemNo, QStringLiteral("RN3"));

    formula::ReportCalculation calculation(*conn);
    TReportStructCreate::FillItemValues(s, *calculation.CalculateReportValues(args));
    TActiveReportEx page;
    page.Columns = s.Columns;
    // The page gets a plain pointer to a tree that s owns, so s must outlive the page.
    page.UserRoot = s.Root.get();
    TClientDataSet rows;
    page.WriteUserRows(rows);
    // Six value columns follow six others, so field 8 is the third value column, index 2: COL1 of
    // April.
    EXPECT_EQ(rows.FieldCount(), 12);
    EXPECT_EQ(rows.Fields(8).FieldName(), QStringLiteral("COL1_2"));
    EXPECT_EQ(rows.Fields(8).DisplayLabel(), QStringLiteral("2008年04月|本月"));
    QStringList got;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // RN1 sums its children in April, 5 + 0 = 5, and COL2 doubles that to 10. RN4 has the
        // constant 7 and shows 7 and 14 in each month.
        QStringList f;
        for (int i = 1; i < rows.FieldCount(); ++i) f << rows.Fields(i).AsString();
        got << f.join(u' ');
    }
    // The root writes no row; 0 is shown empty (RN3's figures, the months without any).
    EXPECT_EQ(got, (QStringList{"1 -1000000 1 RN1 合计   5 10  ", "2 1 2 RN2 甲   5 10  ", "3 1 2 RN3 乙      ",
                                "4 -1000000 1 RN4 孤 7 14 7 14 7 14"}));

    TReportStructCreate::LinkItemRows(s, rows);
    // Items[0] is the root, so index 3 is RN3, whose bookmark was set by LinkItemRows.
    rows.SetBookmark(s.Items[3].second->Bookmark);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("ReportItemNo")).AsString(), QStringLiteral("RN3"));
}

TEST_P(ReportStructureTest, AWholeRangeRunKeepsOneColumnPerConditionAndAReportWithoutRowsARootAlone)
{
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R2', '空')"));
    TReportStructCreate make;
    ReportStructure empty = make.BuildReportStructure(*conn, {QStringLiteral("R2"), QDate(2008, 1, 1), QDate(2008, 1, 31), QString(), QString(), formula::RunMode::None});
    EXPECT_EQ(empty.Items.size(), 1u);
    EXPECT_TRUE(empty.Columns->empty());
    ReportStructure whole = make.BuildReportStructure(*conn, {QStringLiteral("R1"), QDate(2008, 1, 1), QDate(2008, 1, 31), QString(), QString(), formula::RunMode::None});
    ASSERT_EQ(whole.Columns->size(), 2u);
    // The caption itself keeps 全部 in front; ShownColumnCaption is what takes it off.
    EXPECT_EQ(whole.Columns->front()->Caption, QStringLiteral("全部|本月"));
}

ORVIA_BOTH_BACKENDS(ReportStructureTest);

} // namespace
