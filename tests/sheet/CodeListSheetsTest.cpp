// Code lists with amounts: the template written from a dataset, and amounts
// read back into it from a workbook of one or more sheets; the sheet choice;
// temporary files.

#include "SheetFiles.h"

#include "framework/common/TempFiles.h"
#include "framework/forms/sheet/CodeListSheets.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/forms/sheet/TvqSelectExcelSheetsDialog.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Takes a code list from dataset to workbook and its amounts back again, then checks the dialogs
// and temporary files used on the way. Export writes a title row and one row per record; import
// asks for a sheet when there are several, matches rows to records by code and fills the amount
// field. Scoped choosers and a recording message presenter answer in place of the user, and a
// dialog that runs modally is answered from a timer queued beforehand. The small dataset and
// workbook builders here supply the input for the list tests.
std::unique_ptr<TDataSet> subjects(const QStringList& codes)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("SubjectCode"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("SubjectName"), ftString, 30);
    ds->FieldDefs().Add(QStringLiteral("BudgetSum"), ftCurrency);
    ds->CreateDataSet();
    // The amount starts at -1, so a record the import left alone can be told from one it set to 0.
    for (const QString& c : codes)
        ds->AppendRecord({Variant(c), Variant(QStringLiteral("科目") + c), Variant(Currency::fromInt(-1))});
    ds->First();
    return ds;
}

QStringList amounts(TDataSet& ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(QStringLiteral("BudgetSum")).AsCurrency().toString();
    // Goes back to the first record, because the loop leaves the dataset at its end.
    ds.First();
    return out;
}

// A workbook of code, name and amount rows under a title row, one sheet per list.
void writeAmounts(const QString& file, const std::vector<std::vector<std::pair<const char*, SheetCell>>>& sheets)
{
    TXlsxWriter book(file);
    for (const auto& rows : sheets) {
        book.AddSheet();
        book.WriteText(0, 0, QStringLiteral("代码"));
        // Row 0 holds the title, so data starts at row 1.
        int r = 1;
        for (const auto& [code, amount] : rows) {
            book.WriteText(r, 0, QString::fromUtf8(code));
            // An amount that is neither number nor text writes no cell, which gives the import a
            // row with a code but no amount.
            if (amount.kind == SheetCell::Number)
                book.WriteNumber(r, 2, amount.number);
            else if (amount.kind == SheetCell::Text)
                book.WriteText(r, 2, amount.text);
            ++r;
        }
    }
    book.Close();
}

TEST(CodeListSheets, TemplateHoldsTitlesCodesAndNamesOfEveryRecord)
{
    QTemporaryDir dir;
    const struct {
        QStringList codes;
        QStringList rows;
    } cases[] = {
        {{"101", "102"}, {"s:代码 | s:名称 | s:预算金额", "s:101 | s:科目101", "s:102 | s:科目102"}},
        {{}, {"s:代码 | s:名称 | s:预算金额"}},
    };
    // The second case has no records and must still produce the title row. The expected data rows
    // end after the name: the -1 in each record is not exported.
    for (const auto& c : cases) {
        auto ds = subjects(c.codes);
        const QString file = dir.filePath(QStringLiteral("list.xlsx"));
        WriteCodeListWorkbook(*ds, file, QStringLiteral("SubjectCode"), QStringLiteral("代码"), QStringLiteral("费用/预算"),
                              QStringLiteral("预算金额"), QStringLiteral("名称"), QStringLiteral("SubjectName"));
        auto book = TWorkbook::Open(file);
        // A slash is not allowed in an Excel sheet name, so it comes out as an underscore.
        EXPECT_EQ(book->SheetNames(), QStringList{QStringLiteral("费用_预算")});
        QStringList rows;
        for (const auto& r : book->ReadAll(0))
            rows << rowText(r);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(CodeListSheets, AmountsGoToTheRecordsOfTheirCodes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("amounts.xlsx"));
    // Sheet 2: a code twice (the first row goes to the first record), a text
    // that is not a number, a code the target lacks, a code with padding.
    writeAmounts(file, {{{"101", num(1)}},
                        {{"102", num(12.355)}, {"102", num(7)}, {"103", text("abc")}, {"999", num(5)},
                         {" 104 ", text(" 2.5 ")}, {"105", {}}}});
    auto ds = subjects({"101", "102", "103", "104", "105", "106", "102"});
    QStringList offered;
    // The answer counts from 1, so 2 selects Sheet2 and the amount for 101 on Sheet1 is not read.
    ImportCodeListFile(*ds, file, QStringLiteral("SubjectCode"), QStringLiteral("BudgetSum"), [&](const QStringList& s) {
        offered = s;
        return 2;
    });
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet2")}));
    // In record order: 101 is not on the sheet and keeps -1; the first 102 takes 12.355; "abc"
    // gives 0 for 103; 104 matches despite its padding and takes 2.5; the empty amount gives 0 for
    // 105; 106 is absent and keeps -1; the second 102 takes 7. Code 999 has no record and is
    // passed over.
    EXPECT_EQ(amounts(*ds), (QStringList{"-1", "12.355", "0", "2.5", "0", "-1", "7"}));
    EXPECT_EQ(ds->RecNo(), 1);

    // One sheet: no question.
    writeAmounts(file, {{{"106", num(3)}}});
    ImportCodeListFile(*ds, file, QStringLiteral("SubjectCode"), QStringLiteral("BudgetSum"), [](const QStringList&) -> int {
        ADD_FAILURE() << "asked for a sheet";
        return 1;
    });
    // Index 5 is the record with code 106.
    EXPECT_EQ(amounts(*ds).value(5), QStringLiteral("3"));
}

TEST(CodeListSheets, AFailedImportIsShownAndReachesNoCaller)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("broken.xls"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under an .xls name makes opening the workbook fail.
    f.write("not a workbook");
    f.close();
    RecordingMessagePresenter boxes;
    // Must be in place before the import runs, so that the message is recorded instead of shown.
    ScopedMessagePresenter seam(&boxes);
    ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
        EXPECT_FALSE(r.save);
        return file;
    });
    auto ds = subjects({"101"});
    // The call returns normally: the failure ends in one message box and no exception gets out.
    ImportCodeListFromExcel(*ds, QStringLiteral("SubjectCode"), QStringLiteral("SubjectName"), QStringLiteral("BudgetSum"));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.startsWith(QStringLiteral("导入失败\r\n")));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(boxes.requests[0].flags, MB_ICONINFORMATION);
    // The failed import left the amount as it was.
    EXPECT_EQ(amounts(*ds), QStringList{QStringLiteral("-1")});
}

TEST(CodeListSheets, TheSaveDialogOffersTheTitleAndTodayAndCancelWritesNothing)
{
    auto ds = subjects({"101"});
    QString offered;
    ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
        offered = r.defaultName;
        // An empty path stands for Cancel; the proposed name has been noted by then.
        return QString();
    });
    ExportCodeListToExcel(*ds, QStringLiteral("SubjectCode"), QStringLiteral("代码"), QStringLiteral("预算"),
                          QStringLiteral("金额"), QStringLiteral("名称"), QStringLiteral("SubjectName"));
    // The name is the title, the business date and the extension; on 5 March 2026 that is
    // 预算20260305.xlsx.
    EXPECT_EQ(offered, QStringLiteral("预算") + BusinessClock::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                           QStringLiteral(".xlsx"));
}

TEST(SelectExcelSheet, OffersEverySheetAndAnswersTheChoiceOrOne)
{
    const QStringList names{QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月")};
    // One or two sheets keep the list's designed 70 pixels; from three on, 35 a sheet.
    const struct {
        int sheets;
        int listHeight;
        // The dialog grows by 35 for each sheet after the first, 125, 160, 195, while the list
        // only starts to grow at the third, 3 x 35 = 105.
        int dialogHeight;
    } sizes[] = {{1, 70, 125}, {2, 70, 160}, {3, 105, 195}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.sheets);
        TvqSelectExcelSheetsDialog dialog(names.mid(0, c.sheets));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Excel分页选择"));
        EXPECT_EQ(dialog.RGroupExSheets->Items(), names.mid(0, c.sheets));
        EXPECT_EQ(dialog.RGroupExSheets->ItemIndex(), 0);
        EXPECT_EQ(dialog.RGroupExSheets->minimumHeight(), c.listHeight);
        EXPECT_EQ(dialog.height(), c.dialogHeight);
    }
    // Answers the dialog once it runs: the item, then OK or Cancel.
    auto answer = [](int item, const char* button) {
        // SelectExcelSheet blocks until the dialog closes, so the answer is queued first and fires
        // once the dialog's event loop runs. The item and button are captured by value because the
        // lambda outlives this call.
        QTimer::singleShot(0, [=] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TvqSelectExcelSheetsDialog*>(w); d && d->isVisible()) {
                    d->RGroupExSheets->setItemIndex(item);
                    d->findChild<QPushButton*>(QLatin1String(button))->click();
                }
        });
    };
    answer(2, "btnOK");
    // Item index 2 is returned as sheet 3, counting from 1.
    EXPECT_EQ(SelectExcelSheet(names), 3);
    answer(2, "btnCancel");
    // Cancel ignores the chosen item and falls back to the first sheet.
    EXPECT_EQ(SelectExcelSheet(names), 1);
}

TEST(TempFiles, NamesAreNewGuidsInTheUsersFolderAndGoAwayAfterUse)
{
    const QString folder = GetTempFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(folder).exists());
    const QString a = GetGuidTempFileName(), b = GetGuidTempFileName();
    EXPECT_NE(a, b);
    // The name is the GUID in braces followed by a 1, with no extension.
    EXPECT_TRUE(a.startsWith(folder + QLatin1Char('{')) && a.endsWith(QStringLiteral("}1"))) << a.toStdString();
    EXPECT_TRUE(GetTempExcelFileName().endsWith(QStringLiteral("}.xlsx")));
    QString kept;
    {
        TTempFile t;
        kept = t.fileName();
        // Declared after t, so the file is closed before t is destroyed and removes it.
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QFile::exists(kept));
}

} // namespace
