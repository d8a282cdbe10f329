// What the windows and editors read of the report definitions, and stored
// formulas shown as their users read them, on both backends through the data
// server; the text routines as tables of cases.
#include "tests/formula/FormulaFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/declarations/ReportsDeclaration.h"
#include "framework/data/formula/ReportLookups.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::formula;
using namespace orvia::testing;

namespace {

// Checks the texts that people see in place of report codes: names, indented rows, function calls
// and whole formulas. The first test needs no database and feeds the text routines directly. The
// others share the small set of reports, departments and functions that SetUp writes, and look
// codes up through the connection; for formulas the names are read once into FormulaNames and
// handed to each conversion.
TEST(ReportLookupTexts, IndentsCellReferencesAndFunctionCodes)
{
    // Two spaces for each level below the first: level 3 gives (3 - 1) × 2 = 4, and level 0 gives
    // none, like level 1.
    EXPECT_EQ(IndentText(3), QStringLiteral("    "));
    EXPECT_EQ(IndentText(1), QString());
    EXPECT_EQ(IndentText(0), QString());
    const auto cell = ParseCellReference(QStringLiteral("cell[RN001|COL2]"));
    ASSERT_TRUE(cell);
    EXPECT_EQ(*cell, (std::pair<QString, QString>{"RN001", "COL2"}));
    // A reference without its end is refused, and so is PIRC, although it has the same shape as
    // CELL.
    EXPECT_FALSE(ParseCellReference(QStringLiteral("CELL[")));
    EXPECT_FALSE(ParseCellReference(QStringLiteral("PIRC[RN1|COL1]")));
    EXPECT_TRUE(IsFunctionCode(QStringLiteral("dpn11")));
    EXPECT_FALSE(IsFunctionCode(QStringLiteral("RN1")));
    EXPECT_EQ(SplitFormulaTokens(QStringLiteral("RN001+(RN002-5)*2")), QStringLiteral("RN001,+,(,RN002,-,5,),*,2"));
    const QHash<QString, QString> names = {{"RN001", " 收入 "}, {"RN002", "成本"}};
    // Names are trimmed before use, and a code without a name, RN9, stays as it is.
    EXPECT_EQ(FormulaToDisplay(names, QStringLiteral("RN001-RN002+RN9")), QStringLiteral("收入-成本+RN9"));
}

class ReportLookupsTest : public FormulaTest {
protected:
    void SetUp() override
    {
        FormulaTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(schema::installDeclaredRows(*db, {&schema::declarations::reportsDeclaration()}, false), 0);
        // R1 is the report mostly read, R2 gives cells of another report, and R3 has an item but
        // no column, which is why it counts as having no structure.
        run({
            "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath) VALUES ('01', 'a', '中心', '/01/')",
            "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath) VALUES ('02', 'b', '市场', '/02/')",
            "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc) VALUES ('DPN77', '开关数', 'GetBudgetFigure')",
            "INSERT INTO TAF318 (GetDataProcNo, ParameEnName, ParameChsName, ObjectCommonParameName) VALUES ('DPN77', 'Flag', '含下级', 'Bool')",
            "INSERT INTO TAF220 (ReportNo, ReportName, ParalExpressionsList) VALUES ('R1', '费用表', 'DNP01,DNP16')",
            "INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R2', '收入表')",
            "INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R3', '无列')",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn) VALUES ('R1', 'RN1', '合计', '', '/RN1/', 1)",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn) VALUES ('R1', 'RN2', '办公', 'RN1', '/RN1/RN2/', 1)",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn) VALUES ('R2', 'RN8', '销售', '', '/RN8/', 1)",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn) VALUES ('R3', 'RN9', '孤', '', '/RN9/', 1)",
            "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1)",
            "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL2', '累计', 'R1', 2)",
            "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL8', '实际', 'R2', 1)",
        });
    }
};

TEST_P(ReportLookupsTest, NamesStructuresAndTheFunctionsAReportMayUse)
{
    EXPECT_EQ(GetReportName(*conn, QStringLiteral("R1")), QStringLiteral("费用表"));
    EXPECT_EQ(GetReportName(*conn, QStringLiteral("R9")), QString());
    EXPECT_TRUE(ReportHasStructure(*conn, QStringLiteral("R1")));
    EXPECT_FALSE(ReportHasStructure(*conn, QStringLiteral("R3")));
    EXPECT_EQ(GetParallelExpressions(*conn, QStringLiteral("R1")), QStringLiteral("DNP01,DNP16"));
    EXPECT_EQ(GetParallelExpressions(*conn, QStringLiteral("R9")), QString());

    TClientDataSet grid;
    BuildStructureDataset(*conn, grid, QStringLiteral("R1"));
    ASSERT_EQ(grid.FieldCount(), 8);
    EXPECT_EQ(grid.FieldByName(QStringLiteral("COL2")).DisplayLabel(), QStringLiteral("累计"));
    EXPECT_FALSE(grid.FieldByName(QStringLiteral("NoPath")).Visible());
    QStringList rows;
    // RN2 lies one level below RN1, so its name comes with two spaces in front, while RowNo simply
    // counts the rows from 1.
    for (grid.First(); !grid.Eof(); grid.Next()) rows << grid.FieldByName(QStringLiteral("RowNo")).AsString() + u':' + grid.FieldByName(QStringLiteral("ReportProjName")).AsString();
    EXPECT_EQ(rows, (QStringList{"1:合计", "2:  办公"}));
}

TEST_P(ReportLookupsTest, FunctionCallsAndStoredFormulasAsTheirUsersReadThem)
{
    // Parameter values are shown by name: DateType=1 becomes 上月, and 01|02 becomes two department
    // names with a comma. An empty value keeps its label, the unknown parameter Memo stays as
    // written, and a call of an unknown function comes back unchanged.
    const struct {
        const char* call; const char* shown;
    } calls[] = {
        {"DNP01[DateType=1;DeptNo=01|02]", "预算数(期间类型=上月;部门=中心,市场)"},
        {"DNP01[DateType=0;ComNo=;Memo=x]", "预算数(期间类型=本月;公司=;Memo=x)"},
        {"DNP01", "预算数"},
        {"DPN77[Flag=1]", "开关数(含下级=是)"},
        {"DPN77[Flag=0]", "开关数(含下级=否)"},
        {"XYZ[a=1]", "XYZ[a=1]"},
    };
    for (const auto& c : calls) EXPECT_EQ(DescribeFunctionCall(*conn, QString::fromUtf8(c.call)), QString::fromUtf8(c.shown)) << c.call;

    const FormulaNames names = FormulaNames::Read(*conn);
    const struct {
        const char* stored; const char* shown;
    } formulas[] = {
        {"CELL[RN1|COL1]*2", "单元格(合计,本月) * 2"},
        {"CELL[RN8|COL8]-CELL[RN2|COL2]", "收入表.单元格(销售,实际) - 单元格(办公,累计)"},
        {"SUM[RN1]", "合计的子项合计"},
        {"SUM[RN1|COL2]/4", "合计的子项合计(累计) / 4"},
        {"ADDUP[COL1]", "本月的累计"},
        {"RN2+RN77", "办公 + "},
        {"DNP01[DateType=2]+COL2", "预算数(期间类型=上年同月) + 累计"},
    };
    // R1 is the report being looked at, so its own cells carry no report name, while RN8|COL8 gets
    // 收入表 in front. Unlike FormulaToDisplay, an unknown code leaves its place blank: RN2+RN77 ends
    // after the plus sign.
    for (const auto& f : formulas)
        EXPECT_EQ(FormulaToDisplayEx(*conn, QString::fromUtf8(f.stored), names, QStringLiteral("R1")), QString::fromUtf8(f.shown)) << f.stored;
}

ORVIA_BOTH_BACKENDS(ReportLookupsTest);

} // namespace
