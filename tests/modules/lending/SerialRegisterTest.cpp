// The manufacturer's serial numbers loaded from workbooks over a seeded
// account set on each backend: the stock-in RK1 of company C9 took 2 of 9001
// (maker's code BX-F) and 1 of 9002 into depot K1; the stock-out CK1 issues 1
// of 9001 from K1. A workbook is written whole or not at all, every refusal
// listed.
#include "tests/modules/purchasing/PurchasingFixture.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include "framework/data/bills/BillSql.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/serials/ManufacturerSerialImport.h"
#include "modules/lending/serials/TManufacturerSerialNumForm.h"
#include "platform/sheet/TXlsxWriter.h"
#include "tests/sheet/LibreOffice.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::lending;
using namespace orvia::testing;

namespace {

using Sheet = std::vector<QStringList>;

// Each test compares what the import left in TBC025 with literal values worked out from the bills
// seeded in SetUp, so a changed quantity, depot or product code there changes expectations
// throughout the tests. write() makes the workbook, ImportManufacturerSerials reads it, and
// registered() or the register form shows the outcome.
class SerialRegisterTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function. Without
        // this check the statements below would still run after a set-up that had been given up.
        if (IsSkipped() || HasFatalFailure()) return;
        registerLendingModule();
        // BX-F lets a workbook name 9001 by the maker's code alone. 9002 gets no such code here,
        // which is why its entry in registered() ends with an empty last field.
        direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1, FactNo = 'BX-F' WHERE PrdWithinNo = '9001'"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K1', 'K1', '一号库', 'C9', 0, 1)"));
        // Both bills carry today in OperationDt and BlDt, since arg() replaces each %1 in the
        // statement. The test that filters by day moves CK1 back from this date.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, RecManNo, DepotNo, BlProcStateNo, "
                              "BlActStateNo) VALUES ('TBC013', 'RK1', '%1', '%1', 'C9', 'D9', 'E9', 'E9', 'K1', 'END', 'Active')")
                   .arg(today));
        // A stock-in workbook for RK1 must bring as many serials as the lines count: 2 for 9001
        // and 1 for 9002, three in all. Fewer or more for a product is refused, so these
        // quantities fix the row counts of the workbooks below.
        direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                              "('TBC013', 'RK1', 1, 1, '9001', '71', 2), ('TBC013', 'RK1', 2, 2, '9002', '71', 1)"));
        direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, RecManNo, DepotNo, BlProcStateNo, "
                              "BlActStateNo) VALUES ('TBC015', 'CK1', '%1', '%1', 'C9', 'D9', 'E9', 'E9', 'K1', 'END', 'Active')")
                   .arg(today));
        // One piece of 9001 leaves by CK1, so a matching stock-out workbook holds exactly one
        // serial number.
        direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                              "('TBC015', 'CK1', 1, 1, '9001', '71', 1)"));
    }
    QString write(const QString& name, const QString& sheetName, const Sheet& sheet)
    {
        const QString file = m_dir.filePath(name);
        TXlsxWriter book(file);
        book.AddSheet(sheetName);
        for (size_t r = 0; r < sheet.size(); ++r)
            for (int c = 0; c < sheet[r].size(); ++c) book.WriteText(int(r), c, sheet[r][c]);
        // The workbook has to be closed before its path is handed out, because the import and the
        // conversion open the file by name.
        book.Close();
        return file;
    }
    // One entry per row of TBC025, its fields joined by a slash and the entries by a blank, for
    // example TBC013/RK1/1/9001/S1/1/BX-F. An empty register gives an empty string, which is how
    // the refusal cases see that nothing was written. Sorting by serial number within a bill kind
    // keeps the text independent of the order of insertion.
    QString registered()
    {
        return listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark, FactPrdNo FROM TBC025 "
                                                                   "ORDER BY BlKindNo DESC, ListNo")),
                      {"BlKindNo", "BlNo", "RowMark", "PrdWithinNo", "ListNo", "OutInMark", "FactPrdNo"})
            .join(u' ');
    }
    // The directory and the workbooks in it are deleted with the fixture object, so a path from
    // write() is good only within its own test.
    QTemporaryDir m_dir;
};

// The data rows that go with these headings must keep the same order: serial number, stock-in
// bill, maker's code, internal code.
const QStringList InHeads = {QStringLiteral("商品条码"), QStringLiteral("入库单号"), QStringLiteral("厂家商品编码"), QStringLiteral("商品内部编码")};

// The cases share one account set and run one after the other, so the empty register after a case
// also rests on the earlier cases having written nothing.
TEST_P(SerialRegisterTest, EachRefusalAloneWritesNothingAndSaysWhy)
{
    // Each workbook is built to run into the refusal named beside it. "count" gives one serial for
    // the two pieces of 9001, hence 商品数：2 and 条码数：1, while "duplicate" has the right number of
    // rows but repeats S1. "twice" carries the heading 商品条码 in two columns.
    const struct {
        const char* name;
        const char* sheet;
        Sheet rows;
        const char* refusal;
        // Picks the direction of the import. The stock-in cases leave it out and take the default;
        // the stock-out case at the end passes false.
        bool stockIn = true;
    } cases[] = {
        {"nosheet", "Sheet1", {InHeads, {"S1", "RK1", "", "9001"}}, "找不到\"入库条码\"工作表"},
        {"nocolumn", "入库条码", {{"商品条码", "厂家商品编码"}, {"S1", "BX-F"}}, "找不到列\"入库单号\""},
        {"twice", "入库条码", {{"商品条码", "入库单号", "商品条码", "商品内部编码"}, {"S1", "RK1", "S1", "9001"}}, "出现多次"},
        {"count", "入库条码", {InHeads, {"S1", "RK1", "", "9001"}, {"S3", "RK1", "", "9002"}}, "商品数：2  条码数：1"},
        {"duplicate", "入库条码", {InHeads, {"S1", "RK1", "", "9001"}, {"S1", "RK1", "", "9001"}, {"S3", "RK1", "", "9002"}}, "同一单号存在相同的商品条码"},
        {"nobill", "入库条码", {InHeads, {"S1", "RK9", "", "9001"}}, "入库单号：RK9在入库单中不存在。"},
        {"notonbill", "入库条码", {InHeads, {"S1", "RK1", "", "9003"}}, "的对应关系不存在"},
        {"noproduct", "入库条码", {InHeads, {"S1", "RK1", "XX-9", ""}}, "厂家商品编码XX-9不存在对应的商品内部编码。"},
        {"emptyserial", "入库条码", {InHeads, {"", "RK1", "", "9001"}}, "第2行：存在\"商品条码\"为空值的行。"},
        // A stock-out names no product: its serial number must be registered already.
        {"unregistered", "出库条码", {{"出库单号", "商品条码"}, {"CK1", "S9"}}, "商品条码：S9在\"条码记录表\"的\"入库记录\"中不存在。", false},
    };
    for (const auto& c : cases) {
        const QString file = write(QString::fromLatin1(c.name) + u".xlsx", QString::fromUtf8(c.sheet), c.rows);
        const TSerialImportResult result = ImportManufacturerSerials(dm->DBConn, file, c.stockIn);
        // The refusals come back as one text that may hold several, so the expected one is looked
        // for inside it instead of being compared with the whole.
        EXPECT_TRUE(result.refusals.contains(QString::fromUtf8(c.refusal))) << c.name << ": " << result.refusals.toStdString();
        EXPECT_EQ(registered(), QString()) << c.name;
    }
}

// The steps build on each other: the stock-in must succeed before its repetition can be refused,
// and S2 must be in K1 before CK1 can issue it. The form at the end then has one serial number
// with both directions to show.
TEST_P(SerialRegisterTest, AStockInWritesItsSerialsInAnyColumnOrderAndAStockOutOnlyWhatTheDepotHolds)
{
    // The columns in another order, a product by its maker's code; as .xlsx and as .xls.
    const QString xlsx = write(QStringLiteral("in.xlsx"), QStringLiteral("入库条码"),
                               {{"入库单号", "合同号", "商品内部编码", "商品条码", "厂家商品编码"},
                                {"RK1", "HT-1", "", "S1", "BX-F"},
                                {"RK1", "HT-1", "9001", "S2", ""},
                                {"RK1", "", "9002", "S3", ""}});
    // The conversion leaves in.xls beside in.xlsx. The .xls is imported first and the .xlsx
    // afterwards, so the refusal of the second as already in stock shows that both formats were
    // read down to their serial numbers.
    test::convertWithLibreOffice({xlsx}, QStringLiteral("xls"), m_dir.path());
    const TSerialImportResult xls = ImportManufacturerSerials(dm->DBConn, m_dir.filePath(QStringLiteral("in.xls")), true);
    EXPECT_EQ(xls.refusals, QString());
    EXPECT_EQ(xls.written, 3);
    // S1 was given by BX-F alone and S2 by 9001 alone, yet both rows hold both codes: the import
    // fills in whichever is absent. RowMark 1 and 2 lead back to the lines of RK1.
    EXPECT_EQ(registered(), QStringLiteral("TBC013/RK1/1/9001/S1/1/BX-F TBC013/RK1/1/9001/S2/1/BX-F TBC013/RK1/2/9002/S3/1/"));
    EXPECT_EQ(text(QStringLiteral("SELECT FactContractNo FROM TBC025 WHERE ListNo = 'S1'")), QStringLiteral("HT-1"));
    // The same workbook again: the serials are in stock already.
    EXPECT_TRUE(ImportManufacturerSerials(dm->DBConn, xlsx, true).refusals.contains(QStringLiteral("已在库存中")));

    // S9 never came in. Unlike the stock-out in the refusal test, this row names its product, and
    // the refusal is then about the depot's stock and not about a missing stock-in record.
    const QString missing = write(QStringLiteral("out9.xlsx"), QStringLiteral("出库条码"),
                                  {{"出库单号", "商品条码", "商品内部编码"}, {"CK1", "S9", "9001"}});
    EXPECT_TRUE(ImportManufacturerSerials(dm->DBConn, missing, false).refusals.contains(QStringLiteral("\"S9\"不在出库仓库的库存中")));
    const QString out = write(QStringLiteral("out.xlsx"), QStringLiteral("出库条码"), {{"出库单号", "商品条码", "商品内部编码"}, {"CK1", "S2", "9001"}});
    EXPECT_EQ(ImportManufacturerSerials(dm->DBConn, out, false).refusals, QString());
    // A serial number's stock is the sum of its marks: 1 from RK1 and -1 from CK1 leave 0, so S2
    // has left the depot while both of its rows stay in the register.
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(OutInMark) FROM TBC025 WHERE ListNo = 'S2'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT OutInMark FROM TBC025 WHERE BlKindNo = 'TBC015'")), QStringLiteral("-1"));

    // The register lists them, queried by serial number.
    auto form = make<TManufacturerSerialNumForm>(1000, 700);
    form->QueryListNo()->setText(QStringLiteral("S2"));
    form->Query(form->GetQueryCondition().LiteralText());
    // The order is part of the expectation, stock-in before stock-out, because the colours below
    // are compared row by row.
    EXPECT_EQ(listOf(form->datasetResult, {"ListNo", "OutInMarkType", "DepotName"}),
              (QStringList{QStringLiteral("S2/入库/一号库"), QStringLiteral("S2/出库/一号库")}));
    // Each row in the colour of its bill's kind, as the legend below the list says.
    QStringList colours;
    // The grid is asked for its cell parameters directly, without painting. The row number has to
    // be set before the call, as the colour depends on the record in that row.
    for (int row = 0; row < form->datasetResult.RecordCount(); ++row) {
        TCellParams cell;
        cell.row = row;
        form->ResultGrid()->applyCellParams(cell);
        colours << cell.background.name();
    }
    EXPECT_EQ(colours, (QStringList{QStringLiteral("#d6e0ff"), QStringLiteral("#ffffd6")}));
    // The legend labels are found by object name, so renaming them in the form breaks this check.
    // Their meaning is read from the tool tip.
    for (const auto& [name, hint] : {std::pair{"labStockIn", "此颜色为‘入库单’"}, std::pair{"labStockOut", "此颜色为‘出库单’"}}) {
        auto* legend = form->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(legend, nullptr) << name;
        EXPECT_EQ(legend->toolTip(), QString::fromUtf8(hint));
    }
}

// One form serves all the cases, and each case sets a single filter on top of a full reset.
TEST_P(SerialRegisterTest, TheRegisterIsQueriedByCompanyDepotProductKindContractAndDirection)
{
    // The second company owns none of the seeded bills, so choosing it must empty the list.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
    const QString in = write(QStringLiteral("in.xlsx"), QStringLiteral("入库条码"),
                             {{"入库单号", "合同号", "商品内部编码", "商品条码"}, {"RK1", "HT-1", "9001", "S1"}, {"RK1", "HT-2", "9001", "S2"},
                              {"RK1", "", "9002", "S3"}});
    ASSERT_EQ(ImportManufacturerSerials(dm->DBConn, in, true).refusals, QString());
    const QString out = write(QStringLiteral("out.xlsx"), QStringLiteral("出库条码"), {{"出库单号", "商品条码", "商品内部编码"}, {"CK1", "S2", "9001"}});
    ASSERT_EQ(ImportManufacturerSerials(dm->DBConn, out, false).refusals, QString());
    auto form = make<TManufacturerSerialNumForm>(1000, 700);
    // The lists stand in sorted order, in which 入库 comes before 出库 for the same serial number.
    // HT-2 finds only the stock-in of S2, since the stock-out workbook has no contract column. For
    // the direction, index 0 is in, 1 is out and 2 is both.
    const struct {
        const char* what;
        std::function<void()> choose;
        QStringList listed;
    } cases[] = {
        {"所有", [] {}, {"S1/入库", "S2/入库", "S2/出库", "S3/入库"}},
        {"公司 C9", [&] { form->QueryCompany()->SetValues(QStringLiteral("C9")); }, {"S1/入库", "S2/入库", "S2/出库", "S3/入库"}},
        {"公司 C8", [&] { form->QueryCompany()->SetValues(QStringLiteral("C8")); }, {}},
        {"仓库 K1", [&] { form->QueryDepot()->SetValues(QStringLiteral("K1")); }, {"S1/入库", "S2/入库", "S2/出库", "S3/入库"}},
        {"商品 9002", [&] { form->QueryProduct()->SetValues(QStringLiteral("9002")); }, {"S3/入库"}},
        {"合同 HT-2", [&] { form->findChild<QLineEdit*>(QStringLiteral("QContractNo"))->setText(QStringLiteral("HT-2")); }, {"S2/入库"}},
        {"出库", [&] { form->QueryOutIn()->setCurrentIndex(1); }, {"S2/出库"}},
        {"入库", [&] { form->QueryOutIn()->setCurrentIndex(0); }, {"S1/入库", "S2/入库", "S3/入库"}},
    };
    // Without this reset the filter of the previous case would still narrow the next one; after 商品
    // 9002, for example, the contract HT-2 would find nothing.
    for (const auto& c : cases) {
        form->QueryCompany()->SetValues(QString());
        form->QueryDepot()->SetValues(QString());
        form->QueryProduct()->SetValues(QString());
        form->findChild<QLineEdit*>(QStringLiteral("QContractNo"))->clear();
        form->QueryOutIn()->setCurrentIndex(2);
        c.choose();
        form->Query(form->GetQueryCondition().LiteralText());
        QStringList listed = listOf(form->datasetResult, {"ListNo", "OutInMarkType"});
        // Sorting both sides leaves the register's own order out of this comparison.
        listed.sort();
        EXPECT_EQ(listed, c.listed) << c.what;
    }
}

// RK1 and CK1 are first made to differ in each field that is queried, so a filter that is ignored,
// or applied to the wrong bill, lists the wrong rows.
TEST_P(SerialRegisterTest, TheRegisterIsQueriedByTheBillsDayDepartmentSalesmanProjectAndSourceKind)
{
    departmentStaff();
    const QString daysAgo = QDate::currentDate().addDays(-10).toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
    direct(QStringLiteral("UPDATE TBC013 SET Batch = 'P1', ShiftToBlKindNo = 'TBC001' WHERE BlNo = 'RK1'"));
    // CK1 now lies ten days before the stock-in that brought its goods. The import below still has
    // to accept it, so the two days are not compared there.
    direct(QStringLiteral("UPDATE TBC015 SET Batch = 'P2', ShiftToBlKindNo = 'TBC003', DeptNo = 'D8', EmpNo = 'E8', OperationDt = '%1' "
                          "WHERE BlNo = 'CK1'").arg(daysAgo));
    const QString in = write(QStringLiteral("in.xlsx"), QStringLiteral("入库条码"),
                             {{"入库单号", "商品内部编码", "商品条码"}, {"RK1", "9001", "S1"}, {"RK1", "9001", "S2"}, {"RK1", "9002", "S3"}});
    ASSERT_EQ(ImportManufacturerSerials(dm->DBConn, in, true).refusals, QString());
    // Without a product column the stock-out finds its product through the serial number, which
    // works here because S2 has been registered by the stock-in.
    const QString out = write(QStringLiteral("out.xlsx"), QStringLiteral("出库条码"), {{"出库单号", "商品条码"}, {"CK1", "S2"}});
    ASSERT_EQ(ImportManufacturerSerials(dm->DBConn, out, false).refusals, QString());
    auto form = make<TManufacturerSerialNumForm>(1000, 700);
    const QStringList ins = {"S1/入库", "S2/入库", "S3/入库"};
    // Both ends of the day range count: today to today finds RK1, and a range that begins ten days
    // ago finds CK1 on its first day. D9 also lists the bill of D8, so a department includes those
    // below it. A percent sign in the project is an ordinary character; taken as a wildcard it
    // would list all four rows.
    const struct {
        const char* what;
        std::function<void()> choose;
        QStringList listed;
    } cases[] = {
        {"所有", [] {}, {"S1/入库", "S2/入库", "S2/出库", "S3/入库"}},
        {"今天", [&] { form->QueryDayFrom()->setDate(QDate::currentDate()); form->QueryDayTo()->setDate(QDate::currentDate()); }, ins},
        {"十天前到昨天", [&] { form->QueryDayFrom()->setDate(QDate::currentDate().addDays(-10)); form->QueryDayTo()->setDate(QDate::currentDate().addDays(-1)); },
         {"S2/出库"}},
        {"部门 D8", [&] { form->QueryDepartments()->SetValues(QStringLiteral("D8")); }, {"S2/出库"}},
        {"部门 D9 及其下级", [&] { form->QueryDepartments()->SetValues(QStringLiteral("D9")); }, {"S1/入库", "S2/入库", "S2/出库", "S3/入库"}},
        {"业务员 E8", [&] { form->QuerySalesman()->SetValues(QStringLiteral("E8")); }, {"S2/出库"}},
        {"项目 P1", [&] { form->QueryProject()->setText(QStringLiteral("P1")); }, ins},
        {"项目 含 %", [&] { form->QueryProject()->setText(QStringLiteral("%")); }, {}},
        {"转入 TBC003", [&] { form->QuerySourceKind()->SetValues(QStringLiteral("TBC003")); }, {"S2/出库"}},
    };
    for (const auto& c : cases) {
        // A cleared date sets no limit on its side, which the first case relies on to see the
        // bills of both days.
        form->QueryDayFrom()->clearDate();
        form->QueryDayTo()->clearDate();
        form->QueryDepartments()->ClearChecks();
        form->QuerySalesman()->SetValues(QString());
        form->QueryProject()->clear();
        form->QuerySourceKind()->SetValues(QString());
        c.choose();
        form->Query(form->GetQueryCondition().LiteralText());
        QStringList listed = listOf(form->datasetResult, {"ListNo", "OutInMarkType"});
        listed.sort();
        EXPECT_EQ(listed, c.listed) << c.what;
    }
}

// The same import as above, now run through the form's action, with the file dialog replaced by a
// function that returns the path.
TEST_P(SerialRegisterTest, TheRegisterFormLoadsAWorkbookThroughItsAction)
{
    auto form = make<TManufacturerSerialNumForm>(1000, 700);
    const QString file = write(QStringLiteral("form.xlsx"), QStringLiteral("入库条码"),
                               {InHeads, {"S1", "RK1", "", "9001"}, {"S2", "RK1", "", "9001"}, {"S3", "RK1", "", "9002"}});
    form->chooseWorkbook = [&] { return file; };
    // Emptied so that last() below can only be a message shown by this action.
    boxes.requests.clear();
    EXPECT_TRUE(form->Action(QStringLiteral("ManuInDept"))->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("导入成功"))) << boxes.requests.last().text.toStdString();
    // No query is run here: the action itself has to refresh the list, which then shows the three
    // serials just loaded.
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
}

} // namespace

// Bodies written with TEST_P run only once the suite is instantiated with its parameters, so this
// line must stay for the tests above to run.
ORVIA_BOTH_BACKENDS(SerialRegisterTest);
