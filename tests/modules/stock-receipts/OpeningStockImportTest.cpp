// Opening-stock bills from a workbook, each case from an .xlsx and the same
// workbook converted to .xls: names become codes, a new product is made once
// for the whole import, a bill that fails its checks is listed in the question
// and the user decides about the others, which go in unaudited and are never
// imported twice; a damaged file says so.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqDialog.h"
#include "modules/stock-receipts/opening/TOpeningStockImport.h"
#include "modules/stock-receipts/opening/TTBC023Form.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "tests/sheet/LibreOffice.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

using Cells = std::vector<QString>;

// Writes the two-sheet workbook the import reads. Titles go into row 0 and data starts in row 1,
// hence the "+ 1" on each data row. The titles come from TOpeningStockImport itself, so the test
// workbook follows the importer's own column lists.
void writeWorkbook(const QString& file, const std::vector<Cells>& bills, const std::vector<Cells>& rows)
{
    TXlsxWriter book(file);
    const auto sheet = [&](const QString& name, const QStringList& titles, const std::vector<Cells>& data) {
        book.AddSheet(name);
        for (int c = 0; c < titles.size(); ++c) book.WriteText(0, c, titles[c]);
        for (size_t r = 0; r < data.size(); ++r)
            for (size_t c = 0; c < data[r].size(); ++c) {
                bool number = false;
                const double value = data[r][c].toDouble(&number);
                // Only cells from the fourth column on may become numeric: "10" and "250" are
                // written as numbers, while "2026-01-01" does not parse as a double and stays
                // text. A bill number or product name made of digits alone would also stay text,
                // because it stands in the first columns.
                if (number && c >= 3) book.WriteNumber(int(r) + 1, int(c), value);
                else book.WriteText(int(r) + 1, int(c), data[r][c]);
            }
    };
    sheet(QStringLiteral("库存期初主表"), TOpeningStockImport::BillColumns(), bills);
    sheet(QStringLiteral("库存期初从表"), TOpeningStockImport::RowColumns(), rows);
    book.Close();
}

class OpeningStockImportTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A return or failed ASSERT in the base SetUp leaves only that function, so this one must
        // check for itself before it writes to a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // Both depots belong to company C9. 不存在库 is deliberately not among them, which is what
        // makes Q2 fail.
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) "
                              "VALUES ('K9', 'K9', '九号库', 'C9', 0, 1), ('K8', 'K8', '八号库', 'C9', 0, 1)"));
        numberAbove({"TAF068", "TBC023"});
        ASSERT_TRUE(dir.isValid());
        // Q1 passes with a new product; Q2 names an unknown depot; Q3 holds 毛巾 twice; Q4 brings the new
        // product into another depot; Q5 stands twice.
        const std::vector<Cells> bills = {{"Q1", "华东九公司", "九号库", "李九"}, {"Q2", "华东九公司", "不存在库", "李九"},
                                          {"Q3", "华东九公司", "八号库", "李九"}, {"Q4", "华东九公司", "八号库", "李九"},
                                          {"Q5", "华东九公司", "九号库", "李九"}, {"Q5", "华东九公司", "八号库", "李九"}};
        // The new product is spelled differently in Q1 and Q4, with other blanks and another
        // comma. Both must clean to 新,冰柜, or two products would be made. Only the Q1 row has the
        // seventh cell, the product code XG-1; the shorter rows leave it out.
        const std::vector<Cells> rows = {{"Q1", "双门冰箱", "个", "10", "250", "2026-01-01"},
                                         {"Q1", " 新、冰柜 ", "个", "2", "30", "2026-01-02", "XG-1"},
                                         {"Q2", "双门冰箱", "个", "1", "1", "2026-01-01"},
                                         {"Q3", "毛巾", "个", "1", "1", "2026-01-01"},
                                         {"Q3", "挂式空调", "个", "1", "1", "2026-01-01"},
                                         {"Q3", "毛巾", "个", "1", "1", "2026-01-01"},
                                         {"Q4", "新,冰柜", "个", "3", "45", "2026-01-01"},
                                         {"Q5", "挂式空调", "个", "1", "1", "2026-01-01"}};
        writeWorkbook(dir.filePath(QStringLiteral("opening.xlsx")), bills, rows);
        // Converting the finished .xlsx, rather than writing a second workbook, keeps the cells of
        // both formats the same, so one set of expectations serves both.
        test::convertWithLibreOffice({dir.filePath(QStringLiteral("opening.xlsx"))}, QStringLiteral("xls"), dir.path());
        QFile damaged(dir.filePath(QStringLiteral("damaged.xlsx")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The bytes begin with the ZIP signature an .xlsx starts with, but no archive follows, so
        // a check of the first bytes alone would not notice the damage. The QFile closes when
        // SetUp ends, before a test opens the file.
        damaged.write("PK\x03\x04 not a workbook");
    }
    QTemporaryDir dir;
};

TEST_P(OpeningStockImportTest, TheBillsThatPassGoInOnceAndTheOthersAreListedInTheQuestion)
{
    for (const char* file : {"opening.xlsx", "opening.xls"}) {
        SCOPED_TRACE(file);
        // Each format must start from the same state. If the first pass left its bills, number
        // mappings and new product behind, the second would find Q1 and Q4 already imported.
        // Products 9001 to 9003 stay, since the rows refer to existing goods and the counts below
        // start from 3.
        direct(QStringLiteral("DELETE FROM TBC024"));
        direct(QStringLiteral("DELETE FROM TBC023"));
        direct(QStringLiteral("DELETE FROM TBC040"));
        direct(QStringLiteral("DELETE FROM TAF068 WHERE PrdWithinNo NOT IN ('9001', '9002', '9003')"));
        auto form = make<TTBC023Form>(1000, 700);
        // No: nothing at all.
        boxes.requests.clear();
        boxes.answers = {IDNO};
        EXPECT_FALSE(form->ImportOpeningStockFile(dir.filePath(QString::fromLatin1(file))));
        ASSERT_FALSE(boxes.requests.isEmpty());
        const QString question = boxes.requests.first().text;
        EXPECT_TRUE(question.startsWith(QStringLiteral("以下单据存在未同步的数据不能导入，是否继续导入其它的单据？"))) << question.toStdString();
        // The line break inside the message is LF followed by CR, in that order; the comparison is
        // exact.
        EXPECT_TRUE(question.contains(QStringLiteral("单据号码：Q2\n\r主表存在未同步数据：不存在库"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("单据号码：Q3\n\r从表存在同一张单据中存在重复商品:毛巾"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("单据号码：Q5\n\r主表存在单据号码重复"))) << question.toStdString();
        EXPECT_FALSE(question.contains(QStringLiteral("Q1"))) << "a bill that passes is not listed";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC023")), 0);
        // Q1 needs a new product, yet after No there are still only the three: a declined import
        // must not leave products behind.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068")), 3);

        // Yes: the two that pass, the new product made once, the sheet numbers registered.
        boxes.requests.clear();
        // The first answer is for the question, the second closes the success message, which is
        // why the text is then taken from the last request.
        boxes.answers = {IDYES, IDOK};
        EXPECT_TRUE(form->ImportOpeningStockFile(dir.filePath(QString::fromLatin1(file))));
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("数据成功导入!"));
        // Of the five bill numbers Q1 and Q4 go in; Q2, Q3 and Q5 stay out even after Yes.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC023 WHERE AuditMark = 0 AND BlKindNo = 'TBC023'")), 2);
        EXPECT_EQ(text(QStringLiteral("SELECT PrdCode FROM TAF068 WHERE PrdNm = '新,冰柜'")), QStringLiteral("XG-1"));
        // The unit is stored as code 71 although the sheet says 个.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdNm = '新,冰柜' AND MainMeasUnitNo = '71'")), 1);
        // Imported bills get a number of their own, and TBC040 links it to the number in the
        // sheet. The queries below are keyed on it, so an empty result ends the test here.
        const QString q1 = text(QStringLiteral("SELECT WithinBlNo FROM TBC040 WHERE BlKindNo = 'TBC023' AND ExteriorBlNo = 'Q1'"));
        ASSERT_FALSE(q1.isEmpty());
        EXPECT_EQ(text(QStringLiteral("SELECT DepotNo FROM TBC023 WHERE BlNo = '%1'").arg(q1)), QStringLiteral("K9"));
        EXPECT_EQ(text(QStringLiteral("SELECT RecEmpNo FROM TBC023 WHERE BlNo = '%1'").arg(q1)), QStringLiteral("E9"));
        // Each entry reads row number, row mark, quantity, cost: the first Q1 row with 10 and 250
        // becomes 1/1/10/250.
        EXPECT_EQ(listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT RowNo, RowMark, SepDepotStNum, SepDepotStCost FROM TBC024 "
                                                                     "WHERE BlNo = '%1' ORDER BY RowNo").arg(q1)),
                         {"RowNo", "RowMark", "SepDepotStNum", "SepDepotStCost"}),
                  (QStringList{QStringLiteral("1/1/10/250"), QStringLiteral("2/2/2/30")}));
        // Only the first ten characters are compared, so a time part after the date does not
        // matter.
        EXPECT_EQ(text(QStringLiteral("SELECT InStDt FROM TBC024 WHERE BlNo = '%1' AND RowNo = 2").arg(q1)).left(10), QStringLiteral("2026-01-02"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC040 WHERE ExteriorBlNo = 'Q4' AND EnterMan = '%1'").arg(dm->LoginInfo.HandlerNo)), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC017")), 0) << "imported bills wait for their audit";
        EXPECT_EQ(form->datasetResult.RecordCount(), 2) << "the list shows them";

        // Again: the imported ones are skipped, the others still refused.
        boxes.requests.clear();
        boxes.answers = {IDYES, IDOK};
        // False in spite of Yes: Q1 and Q4 are already registered in TBC040 and the other three
        // still fail, so no bill is left to import. The product count stays at 4, the three old
        // ones and the new one.
        EXPECT_FALSE(form->ImportOpeningStockFile(dir.filePath(QString::fromLatin1(file))));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC023")), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068")), 4);
    }
}

TEST_P(OpeningStockImportTest, ADamagedFileSaysSoAndTheFormatWindowWritesTheTwoSheets)
{
    auto form = make<TTBC023Form>(1000, 700);
    boxes.requests.clear();
    boxes.answers = {IDOK};
    EXPECT_FALSE(form->ImportOpeningStockFile(dir.filePath(QStringLiteral("damaged.xlsx"))));
    ASSERT_FALSE(boxes.requests.isEmpty());
    // Only the beginning is fixed; whatever follows the file name in the message is left open.
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("打开文件 %1 出错！").arg(dir.filePath(QStringLiteral("damaged.xlsx")))))
        << boxes.requests.last().text.toStdString();

    // "导出数据格式" from the format window, then "确定" and no file: nothing is imported.
    const QString format = dir.filePath(QStringLiteral("format.xlsx"));
    form->chooseFormatFile = [&] { return format; };
    bool chosen = false;
    // Handing back no file ends the import here, and the flag proves that the form did get as far
    // as asking.
    form->chooseImportFile = [&] {
        chosen = true;
        return QString();
    };
    // Stands in for the user at the format window. The export is clicked first, while the window
    // is still in use. The button named btnCancel is the one that carries on to the file choice,
    // as the expectation on chosen shows.
    form->runFormatDialog = [](TvqDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        return dialog.ModalResult();
    };
    form->ExcelInput();
    EXPECT_TRUE(chosen);
    auto book = TWorkbook::Open(format);
    EXPECT_EQ(book->SheetNames(), (QStringList{QStringLiteral("库存期初主表"), QStringLiteral("库存期初从表")}));
    // Seven titles match the fullest row in SetUp, whose last cell is the product code.
    EXPECT_EQ(book->ReadAll(1).front().size(), size_t(7));
    EXPECT_TRUE(TOpeningStockImport::FormatText().contains(QStringLiteral("商品编码")));
    // Traced: the byte order mark, the bell character and the outer blanks go, 、 becomes a plain
    // comma and the straight quote a typographic one. This is the cleaning that lets the two
    // spellings of the new product meet.
    EXPECT_EQ(TOpeningStockImport::CleanImportText(QStringLiteral("\xFEFF a、b'c\x07 ")), QStringLiteral("a,b’c"));
}

} // namespace

// TEST_P cases run only when instantiated; the parameter is the database backend.
ORVIA_BOTH_BACKENDS(OpeningStockImportTest);
