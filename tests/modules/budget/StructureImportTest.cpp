// A report's structure and items from sheets: the header read from the
// leading rows (merged top cells heading every column below them), a
// replacing import in one transaction that changes nothing when it fails,
// and items appended after the last place, refused on a repeated name.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/import/ReportStructureImport.h"
#include "modules/reports/budget/import/TTAF220_ImportDlg.h"
#include "modules/reports/budget/import/TTAF221ImportForm.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// A sheet as the workbook connection gives it: the first row's texts name the fields.
void fillSheet(TClientDataSet& sheet, const QStringList& names, const std::vector<QStringList>& rows)
{
    sheet.Close();
    sheet.FieldDefs().Clear();
    // Every column is declared as text of 100, so amounts such as "1" also reach the reader as
    // text, and it cannot tell header rows from data by the type of a field.
    for (const QString& n : names) sheet.FieldDefs().Add(n, ftString, 100);
    sheet.CreateDataSet();
    for (const QStringList& row : rows) {
        sheet.Append();
        // The loop follows the row's own length: a shorter row leaves its last fields unset, while
        // one longer than the names would ask for a field that was never declared.
        for (int c = 0; c < row.size(); ++c) sheet.Fields(c).SetAsString(row[c]);
        sheet.Post();
    }
}

TEST(ReportStructure, TheHeaderIsTheLeadingRowsAndMergedCellsHeadTheirColumns)
{
    // The first row below the names whose first cell is filled ends the header. In the second case
    // the columns named F3 and F4 take 预算 from the left, giving 预算|累计, while 实际 has nothing below
    // it and stays a label by itself. In the third, 本年 passes over the empty cell to its right but
    // stops at 上年.
    const struct {
        const char* name;
        QStringList names;
        std::vector<QStringList> rows;
        QStringList labels;
        QStringList items;
    } cases[] = {
        {"one header row", {"项目", "本月", "累计"}, {{"收入", "1", "2"}, {"支出", "", ""}}, {"项目", "本月", "累计"}, {"收入", "支出"}},
        {"a top cell over three columns",
         {"项目", "预算", "F3", "F4", "实际"},
         {{"", "本月", "累计", "全年", ""}, {"收入", "1", "2", "3", "4"}},
         {"项目", "预算|本月", "预算|累计", "预算|全年", "实际"},
         {"收入"}},
        {"three header rows, a middle cell passed on",
         {"项目", "预算", "F3", "F4"},
         {{"", "本年", "", "上年"}, {"", "一月", "二月", "一月"}, {"收入", "1", "2", "3"}},
         {"项目", "预算|本年|一月", "预算|本年|二月", "预算|上年|一月"},
         {"收入"}},
        {"an empty first cell below the header is an item",
         {"项目", "本月"},
         {{"收入", "1"}, {"", "2"}, {"支出", "3"}},
         {"项目", "本月"},
         {"收入", "", "支出"}},
    };
    for (const auto& c : cases) {
        TClientDataSet sheet;
        fillSheet(sheet, c.names, c.rows);
        const ReportStructure s = ReadReportStructure(sheet);
        EXPECT_EQ(s.labels, c.labels) << c.name;
        QStringList items;
        for (const QStringList& row : s.rows) items << row.value(0);
        EXPECT_EQ(items, c.items) << c.name;
    }
}

class StructureImportTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that call, so it has to be
        // asked for here before the work goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TAF221", "TAF230"});
    }
    ReportStructure twoByTwo()
    {
        ReportStructure s;
        // Three labels make two stored columns: the first heads the item names and is left out, so
        // 预算|本月 stands at ListSn 1 after the import.
        s.labels = {"项目", "预算|本月", "实际"};
        s.rows = {{"收入", "", ""}, {"支出", "", ""}};
        return s;
    }
};

TEST_P(StructureImportTest, AReplacingImportRemovesTheReportsDataAndAFailureChangesNothing)
{
    // A failure on the way (a trigger refusing the companies' delete) leaves every row.
    db->executeScript(sql("CREATE TRIGGER RefuseCompanies BEFORE DELETE ON TAF233 BEGIN SELECT RAISE(ABORT, 'refused'); END",
                          "CREATE FUNCTION refuse_companies() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql; "
                          "CREATE TRIGGER RefuseCompanies BEFORE DELETE ON taf233 FOR EACH ROW EXECUTE FUNCTION refuse_companies()"));
    // The refusal comes while the old rows are being deleted. Afterwards the counts and the link
    // of N2 to its parent must read as before, so a delete or update done ahead of the trigger
    // would show here if it were kept.
    EXPECT_ANY_THROW(ImportReportStructure(dm->DBConn, QStringLiteral("N1"), twoByTwo(), true));
    EXPECT_EQ(rowsOf("N1"), QStringLiteral("2 1 1 1 1 1 1"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParentReport FROM TAF220 WHERE ReportNo = 'N2'")), QStringLiteral("N1"));
    // Dropped before the second import, which deletes from the same table and would be refused
    // again.
    db->executeScript(sql("DROP TRIGGER RefuseCompanies", "DROP TRIGGER RefuseCompanies ON taf233"));

    ImportReportStructure(dm->DBConn, QStringLiteral("N1"), twoByTwo(), true);
    EXPECT_EQ(rowsOf("N1"), QStringLiteral("2 2 0 0 0 0 0"));
    EXPECT_EQ(rowsOf("N3"), QStringLiteral("1 1 1 1 1 1 1")) << "another report's rows stay";
    EXPECT_EQ(text(QStringLiteral("SELECT ParentReport FROM TAF220 WHERE ReportNo = 'N2'")), QString());
    // A new item is a root: level 1, with a path that holds nothing but its own number between
    // slashes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportNo = 'N1' AND Level = 1 AND ReportProjNo LIKE 'RN%' "
                                   "AND NoPath = '/' || ReportProjNo || '/'")),
              2);
    EXPECT_EQ(text(QStringLiteral("SELECT ReportColumnNm FROM TAF230 WHERE AscrReportNo = 'N1' AND ListSn = 1")), QStringLiteral("预算|本月"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF230 WHERE AscrReportNo = 'N1' AND ReportColumnNo LIKE 'COL%'")), 2);
}

TEST_P(StructureImportTest, TheWindowReadsAMergedHeaderAndAsksBeforeReplacing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("结构.xlsx"));
    {
        TXlsxWriter w(file);
        w.AddSheet(QStringLiteral("Sheet1"));
        w.WriteText(0, 0, QStringLiteral("项目"));
        // The merge covers row 0, columns 1 and 2, so 预算 heads both 本月 and 累计 written below it.
        // The writer is closed before the dialog reads the file.
        w.Merge(0, 1, 0, 2, QStringLiteral("预算"), {});
        w.WriteText(1, 1, QStringLiteral("本月"));
        w.WriteText(1, 2, QStringLiteral("累计"));
        w.WriteText(2, 0, QStringLiteral("收入"));
        w.WriteText(3, 0, QStringLiteral("支出"));
        w.Close();
    }
    RecordingMessagePresenter answers;
    // Holds a pointer to the recorder, which is declared first and therefore outlives it.
    ScopedMessagePresenter presenter(&answers);
    TTAF220_ImportDlg dialog;
    dialog.setDataModule(dm.get());
    dialog.ReportNo = QStringLiteral("N1");
    dialog.ReportName = QStringLiteral("费用预算");
    dialog.ChooseFile = [&file] { return file; };
    dialog.runModal = [&answers](TTAF220_ImportDlg& d) {
        EXPECT_EQ(d.Structure().labels, (QStringList{"项目", "预算|本月", "预算|累计"}));
        // The dialog ends with mrOk after No as well as after Yes, so the modal result does not
        // tell the two apart; the boxes and the stored rows do. The second round needs two
        // answers, one for the question and one for the success box.
        answers.answers = {IDNO};
        d.ActOKExecute();
        EXPECT_EQ(d.ModalResult(), mrOk);
        answers.answers = {IDYES, IDOK};
        d.ActOKExecute();
        return d.ModalResult();
    };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(answers.requests.first().text, QStringLiteral("该报表数据已经存在，是否覆盖?"));
    EXPECT_EQ(answers.requests.last().text, QStringLiteral("保存成功"));
    EXPECT_EQ(rowsOf("N1"), QStringLiteral("2 2 0 0 0 0 0"));
}

TEST_P(StructureImportTest, ItemsFollowTheLastPlaceAndARepeatedNameWritesNothing)
{
    // With this item moved to place 12, the two accepted items must take 13 and 14, which shows
    // that numbering goes by the highest ListSn and not by the count of items.
    direct(QStringLiteral("UPDATE TAF221 SET ListSn = 12 WHERE ReportProjNo = 'RN2'"));
    EXPECT_FALSE(AppendReportItems(dm->DBConn, QStringLiteral("N1"), {"差旅费", "办公费"}));
    // The name is repeated within the list itself. The first 差旅费 is not written either, as the
    // count stays at 2.
    EXPECT_FALSE(AppendReportItems(dm->DBConn, QStringLiteral("N1"), {"差旅费", "差旅费"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportNo = 'N1'")), 2);
    EXPECT_TRUE(AppendReportItems(dm->DBConn, QStringLiteral("N1"), {"差旅费", "培训费"}));
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF221 WHERE ReportProjName = '培训费'")), 14);
    EXPECT_EQ(count(QStringLiteral("SELECT Level FROM TAF221 WHERE ReportProjName = '差旅费'")), 1);
    EXPECT_EQ(levels("N1"), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(StructureImportTest);
