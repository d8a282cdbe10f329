// The Excel import base on real widgets with a small heir: which sheets it
// offers, that each sheet is read once per workbook, what an import leaves
// enabled, the notes window, and the user's workbook left as it was.

#include "framework/forms/import/TImportFromExcelFrm.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Takes the sheets whose first title is "编号"; counts the sheets it was
// given to prepare; its import reports the rows of the sheet.
class CodeImport : public TImportFromExcelFrm {
public:
    // Holds row counts as text, one for each call, not sheet names. 甲 has two rows and 乙 one, so
    // "2" and "1" tell which sheet was prepared and in what order.
    QStringList prepared;
    int imports = 0;

protected:
    bool IsSheetImportable(const QString& sheet) override
    {
        // A sheet without titles must be turned away before first() is called, since first() needs
        // a list that is not empty.
        const QStringList titles = SheetTitles(sheet);
        return !titles.isEmpty() && titles.first() == QStringLiteral("编号");
    }
    void PrepareSheetData(TDataSet& sheet) override { prepared << QString::number(sheet.RecordCount()); }
    void ImportSheet(TDataSet& sheet) override
    {
        ++imports;
        AddReportLine(QStringLiteral("导入 %1 行\r\n").arg(sheet.RecordCount()));
    }
    void GetFormatHint(QStringList& lines) override { lines << QStringLiteral("第一列为编号"); }
    QSize GetHintDialogSize() const override { return {520, 310}; }
};

// Returns a value, so it cannot use ASSERT_TRUE, which needs a void function. A file that cannot
// be opened is recorded as a failure, and the hash is then taken of no bytes.
QByteArray digest(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class ImportFromExcelFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // 甲 (two rows) and 乙 (one row) qualify; 备注 does not.
        TXlsxWriter book(dir.filePath(QStringLiteral("codes.xlsx")));
        // The sheet that does not qualify stands between the two that do, so places in the offered
        // list differ from places in the workbook: 乙 is third in the file but index 1 in Sheets().
        const struct {
            const char* sheet;
            const char* first;
            int rows;
        } sheets[] = {{"甲", "编号", 2}, {"备注", "说明", 1}, {"乙", "编号", 1}};
        for (const auto& s : sheets) {
            book.AddSheet(QString::fromUtf8(s.sheet));
            book.WriteText(0, 0, QString::fromUtf8(s.first));
            book.WriteText(0, 1, QStringLiteral("名称"));
            // Row 0 holds the titles, so data starts at 1; 甲 gets A1 and A2 and counts as two
            // records.
            for (int r = 1; r <= s.rows; ++r) {
                book.WriteText(r, 0, QStringLiteral("A%1").arg(r));
                book.WriteNumber(r, 1, r);
            }
        }
        book.Close();
        TXlsxWriter none(dir.filePath(QStringLiteral("none.xlsx")));
        none.AddSheet(QStringLiteral("备注"));
        none.WriteText(0, 0, QStringLiteral("说明"));
        none.Close();
    }
    // Each test has its own fixture and so its own folder, deleted with both workbooks after the
    // test body's form has gone.
    QTemporaryDir dir;
};

TEST_F(ImportFromExcelFormTest, AWorkbookWithoutAQualifyingSheetIsSaidAndLeavesImportDisabled)
{
    // Declared before the seam, which is given its address, and before the form, so it is
    // destroyed last.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter seam(&boxes);
    CodeImport form;
    EXPECT_FALSE(form.OpenWorkbook(dir.filePath(QStringLiteral("none.xlsx"))));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("EXCEL表中没有符合导入条件的数据表格！"));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("提示"));
    // The form is never shown in this test, so isVisible() would be false in any case; isVisibleTo
    // asks whether the tabs would appear along with the form.
    EXPECT_FALSE(form.SheetTabs->isVisibleTo(&form));
    EXPECT_EQ(form.SheetTabs->count(), 0);
    form.Actions->UpdateActions();
    EXPECT_FALSE(form.actImport->isEnabled());
}

// An heir as a user sees it: a workbook's first sheet with its tabs, then the report page of the import.
TEST_F(ImportFromExcelFormTest, Screenshots)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter seam(&boxes);
    CodeImport form;
    form.setWindowTitle(QStringLiteral("代码 导入"));
    form.resize(700, 450);
    ASSERT_TRUE(form.OpenWorkbook(dir.filePath(QStringLiteral("codes.xlsx"))));
    form.ShowAsWindow();
    EXPECT_FALSE(saveScreenshot(&form, QStringLiteral("excel-import-sheet")).isEmpty());
    form.actImportExecute();
    EXPECT_EQ(form.Pages->currentIndex(), 1);
    EXPECT_FALSE(saveScreenshot(&form, QStringLiteral("excel-import-report")).isEmpty());
    form.hide();
}

TEST_F(ImportFromExcelFormTest, EachSheetIsReadOnceAndAnImportHidesTheTabsUntilTheNextWorkbook)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter seam(&boxes);
    const QString file = dir.filePath(QStringLiteral("codes.xlsx"));
    const QByteArray before = digest(file);
    CodeImport form;
    // The text of the first box is added only when the assertion fails, and the list is checked
    // for being empty first because a failure need not have raised a box.
    ASSERT_TRUE(form.OpenWorkbook(file)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests[0].text.toStdString());
    EXPECT_EQ(form.Sheets(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_TRUE(form.SheetTabs->isVisibleTo(&form));
    EXPECT_EQ(form.prepared, QStringList{QStringLiteral("2")}) << "the first sheet is shown at once";
    EXPECT_EQ(form.ChosenSheet(), 0);
    // Sheet 0 is already prepared from the opening, sheet 1 is new, and going back to 0 must add
    // nothing, so the list ends as 2, 1.
    form.ChooseSheet(0);
    form.ChooseSheet(1);
    form.ChooseSheet(0);
    EXPECT_EQ(form.prepared, (QStringList{QStringLiteral("2"), QStringLiteral("1")})) << "one read per sheet";
    EXPECT_EQ(form.SheetData.RecordCount(), 2) << "the first sheet's rows again";
    form.Actions->UpdateActions();
    EXPECT_TRUE(form.actImport->isEnabled());

    form.actImportExecute();
    EXPECT_EQ(form.imports, 1);
    EXPECT_EQ(form.ReportText(), QStringLiteral("导入 2 行\r\n"));
    EXPECT_EQ(form.Pages->currentIndex(), 1) << "the report page";
    EXPECT_FALSE(form.Pages->isTabVisible(1)) << "shown by the import, without a tab of its own";
    EXPECT_FALSE(form.SheetTabs->isVisibleTo(&form));
    form.Actions->UpdateActions();
    EXPECT_FALSE(form.actImport->isEnabled());
    // Called directly, the handler runs without regard to the disabled action, so this checks that
    // it refuses by itself.
    form.actImportExecute();
    EXPECT_EQ(form.imports, 1) << "nothing to import until a workbook is read again";

    // A new reading reads every sheet again.
    ASSERT_TRUE(form.OpenWorkbook(file));
    // Opening again prepares the first sheet once more, which turns two entries into three;
    // choosing it adds none, and 乙 is not read until it is chosen.
    form.ChooseSheet(0);
    EXPECT_EQ(form.prepared.size(), 3);
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(digest(file), before) << "the user's workbook is never written";
}

TEST_F(ImportFromExcelFormTest, EveryWorkingCopyStaysUntilTheWindowGoes)
{
    const QString file = dir.filePath(QStringLiteral("codes.xlsx"));
    // Outlives the inner scope, whose end destroys the form, so the same paths can be looked for
    // before and after.
    QStringList copies;
    {
        CodeImport form;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(form.OpenWorkbook(file));
        copies = form.TempWorkbooks();
        ASSERT_EQ(copies.size(), 3);
        EXPECT_EQ(QSet<QString>(copies.begin(), copies.end()).size(), 3);
        for (const QString& c : copies) EXPECT_TRUE(QFile::exists(c)) << c.toStdString();
    }
    for (const QString& c : copies) EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(ImportFromExcelFormTest, TheNotesWindowIsBuiltOnceAtTheHeirsSize)
{
    CodeImport form;
    form.setWindowTitle(QStringLiteral("编码导入"));
    QList<QDialog*> shown;
    // Takes the place of running the dialog, so nothing waits for a user. It keeps the address,
    // and the dialog must still exist when the pointers are used below.
    form.RunHintDialog = [&](QDialog& d) {
        shown << &d;
        return true;
    };
    form.ShowFormatHint();
    form.ShowFormatHint();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0]->size(), QSize(520, 310));
    EXPECT_EQ(shown[0]->windowTitle(), QStringLiteral("编码导入:导入格式说明"));
    EXPECT_EQ(shown[0]->findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("第一列为编号"));
}

} // namespace
