// The quality inspection of confirmed stock-ins: only confirmed, uncompleted
// stock-ins are inspected; the inspector's results of the chosen products'
// lines go to the server in one piece, which refuses more than a line holds;
// completing gives the lines of products that need no inspection their whole
// quantity, and a stock-in that passed qualified goods on is not checked again.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "platform/ui/Screenshot.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/stock-receipts/inspection/TTBC013_1Form.h"
#include "modules/stock-receipts/inspection/TTBC013_1InputRule.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/GridSelect.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Base of the four tests below. Bills are written straight into the tables, the form or its rule
// is driven, and the outcome is read back with SQL, so a check sees what reached the database and
// not only what the window shows.
class StockInspectionTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it
        // must be asked for here. Without this line the inserts below would still run on a fixture
        // that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState, InDepotCheckMark) "
                              "VALUES ('K8', 'K8', '八号库', 'C9', 0, 1, 1), ('K9', 'K9', '九号库', 'C9', 0, 1, 0)"));
        // 9001 and 9002 are inspected, 9003 not.
        direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 1 WHERE PrdWithinNo IN ('9001', '9002')"));
        // Rows are numbered in list order, and the tests count on it: row 1 of RK1 is the 10 of
        // 9001, and row 1 of RK2 is the 3 of 9001. RK3 differs by its state REA, which makes it
        // the unconfirmed bill.
        stockIn("RK1", "END", {{"9001", 10}, {"9002", 5}, {"9003", 4}});
        stockIn("RK2", "END", {{"9001", 3}, {"9002", 2}});
        stockIn("RK3", "REA", {{"9001", 1}});
        // Object 3247's inspection operations given to the operator.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (1, 3247, 2442), (1, 3247, 2443), (1, 3247, 2444)"));
    }
    // Writes one header in depot K8, dated today and not yet completed, then a line for each pair.
    // The inspection results are not among the inserted columns, so a fresh line has no eligible
    // quantity, department, inspector or date.
    void stockIn(const char* no, const char* state, std::initializer_list<std::pair<const char*, double>> lines)
    {
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, DepotNo, RecManNo, BlProcStateNo, "
                              "BlActStateNo, ShiftToBlKindNo, ShiftToBN, CheckupCompMark) VALUES ('TBC013', '%1', '%3', '%3', 'C9', 'D9', "
                              "'E9', 'K8', 'E9', '%2', 'Active', 'TBC001', 'JH%1', 0)")
                   .arg(QLatin1String(no), QLatin1String(state), storedDay(BusinessClock::today())));
        int row = 0;
        for (const auto& [product, num] : lines) {
            ++row;
            // RowNo and RowMark both take the running number. The second pair of RK1 becomes row 2
            // with product 9002 and quantity 5. AddupTurnEligibleNum starts at 0, meaning nothing
            // passed on, until a test raises it.
            direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupTurnEligibleNum) "
                                  "VALUES ('TBC013', '%1', %2, %2, '%3', '71', %4, 0)")
                       .arg(QLatin1String(no))
                       .arg(row)
                       .arg(QLatin1String(product))
                       .arg(num));
        }
    }
    // The form must already hold a TTBC013_1InputRule, since the result of the cast is
    // dereferenced at once.
    TTBC013_1InputRule& rule(TTBC013_1Form& form) { return *dynamic_cast<TTBC013_1InputRule*>(form.GetRule()); }
    // Reads one stored field of a bill's line, found by product and not by row, so a product may
    // stand only once in a bill. A field that was never filled comes back as empty text, which is
    // how the tests recognise an untouched line.
    QString line(const char* no, const char* product, const char* field = "ExaQualityEligibleNum")
    {
        return text(QStringLiteral("SELECT %1 FROM TBC014 WHERE BlNo = '%2' AND PrdWithinNo = '%3'")
                        .arg(QLatin1String(field), QLatin1String(no), QLatin1String(product)));
    }
    // Every line of the bills inspected by D9's E9 today, `eligible` of each.
    void inspectAll(const char* bills, double eligible)
    {
        // The bills go into the IN list as they stand, so the caller passes them quoted and
        // separated by commas, as in 'RK1','RK2'. Earlier results are overwritten, and lines of
        // products that need no inspection, such as 9003, are filled too.
        direct(QStringLiteral("UPDATE TBC014 SET ExaQualityEligibleNum = %1, ExaQualityDeptNo = 'D9', ExaQualityManNo = 'E9', "
                              "ExaQualityTime = '%2' WHERE BlNo IN (%3)")
                   .arg(eligible)
                   .arg(storedDay(BusinessClock::today()), QLatin1String(bills)));
    }
};

TEST_P(StockInspectionTest, OnlyConfirmedUncompletedStockInsAreInspectedAndTheServerHoldsTheLinesQuantities)
{
    auto form = make<TTBC013_1Form>(1000, 700);
    TTBC013_1InputRule& r = rule(*form);
    QString message;
    EXPECT_TRUE(r.CanStartCheck(QStringLiteral("'RK1','RK2'"), message));
    // RK1 passed in the call before, so RK3 alone causes this refusal: one unfit bill refuses the
    // whole list.
    EXPECT_FALSE(r.CanStartCheck(QStringLiteral("'RK1','RK3'"), message)) << "RK3 is not confirmed";
    EXPECT_EQ(message, QStringLiteral("不能进行入库检验\n\r存在未进行入库确认或已检验完成的单据!"));

    // The rows as the window holds them: each missing value refused before anything is written.
    // Kept as the window keeps them: nothing goes to the database before the save.
    auto rows = std::make_unique<TADODataSet>();
    rows->SetConnection(&dm->DBConn);
    // With batch locking, Post keeps each change in the dataset until the batch is sent. That lets
    // the test fill rows step by step while the table still shows the old values.
    rows->SetLockType(ltBatchOptimistic);
    rows->SetCommandText(QStringLiteral("SELECT * FROM TBC014 WHERE BlNo = 'RK2' ORDER BY RowNo"));
    rows->Open();
    // Puts the same value into the field on every row, posting row by row. The values stay for
    // later calls, so the steps below build on each other.
    const auto set = [&](const char* field, const Variant& value) {
        for (rows->First(); !rows->Eof(); rows->Next()) {
            rows->Edit();
            rows->FieldByName(QString::fromLatin1(field)).SetValue(value);
            rows->Post();
        }
    };
    // Each entry fills one field and names the refusal expected next. Once the quantity 2 is in,
    // the department is missing; once D9 is in, the inspector is. The last entry sets day zero of
    // the OLE calendar, which must count as no date at all.
    const struct {
        const char* field;
        Variant value;
        const char* refusal;
    } steps[] = {{"ExaQualityEligibleNum", Variant(2), "未填写质检部门。"},
                 {"ExaQualityDeptNo", Variant(QStringLiteral("D9")), "未填写质检人。"},
                 {"ExaQualityManNo", Variant(QStringLiteral("E9")), "未填写质检日期。"},
                 {"ExaQualityTime", Variant(QStringLiteral("1899-12-30")), "未填写质检日期。"}};
    try {
        r.CheckInspectionRows(*rows);
        ADD_FAILURE() << "no eligible quantity passed";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("不能保存\n\r未填写合格数量。"));
    }
    for (const auto& s : steps) {
        set(s.field, s.value);
        try {
            r.CheckInspectionRows(*rows);
            ADD_FAILURE() << s.field;
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("不能保存\n\r") + QString::fromUtf8(s.refusal));
        }
    }
    set("ExaQualityTime", Variant(DateTime::fromQDate(QDate::currentDate())));
    // 2 of 3 qualified and 2 scrapped: more than the line holds, refused by the server and nothing written.
    set("ExaQualityRejectNum", Variant(2));
    // Both lines are over their quantity: 2 + 2 = 4 against 3 for 9001 and against 2 for 9002. The
    // save reports this through ResultMessage and does not throw, unlike the row check above.
    r.SaveCheckInfo(*rows);
    EXPECT_TRUE(r.ResultMessage.startsWith(QStringLiteral("保存失败\n\r"))) << r.ResultMessage.toStdString();
    EXPECT_TRUE(r.ResultMessage.contains(QStringLiteral("合格数、不合格数、报废数之和不能大于入库数！")));
    EXPECT_EQ(line("RK2", "9001"), QString());
    set("ExaQualityRejectNum", Variant(0));
    // The same dataset is saved again after the refusal, with its other values still in place. Now
    // 9001 holds 2 + 0 of 3, leaving 1 unqualified, and 9002 holds 2 + 0 of 2.
    r.SaveCheckInfo(*rows);
    EXPECT_EQ(r.ResultMessage, QStringLiteral("保存成功!"));
    EXPECT_EQ(line("RK2", "9001"), QStringLiteral("2"));
    EXPECT_EQ(line("RK2", "9001", "ExaQualityUnEligibleNum"), QStringLiteral("1")) << "the rest of the line, as the server reckons it";
    EXPECT_EQ(line("RK2", "9002", "ExaQualityDeptNo"), QStringLiteral("D9"));
}

TEST_P(StockInspectionTest, CompletingGivesUncheckedLinesTheirQuantityAndAStockInThatPassedGoodsOnIsNotCheckedAgain)
{
    auto form = make<TTBC013_1Form>(1000, 700);
    TTBC013_1InputRule& r = rule(*form);
    // RK1's 9002 line has no results yet.
    direct(QStringLiteral("UPDATE TBC014 SET ExaQualityEligibleNum = 9, ExaQualityDeptNo = 'D9', ExaQualityManNo = 'E9', "
                          "ExaQualityTime = '2026-12-01' WHERE BlNo = 'RK1' AND PrdWithinNo = '9001'"));
    inspectAll("'RK2'", 1);
    r.CompleteCheck(QStringLiteral("'RK1','RK2'"));
    EXPECT_EQ(r.ResultMessage, QStringLiteral("不能进行检验完成\n\r可能已检验完成或未填写质检部门、质检人、质检日期或合格数量等质检信息。"));
    // RK2 was fully inspected and could have been completed alone. A count of 0 shows that the
    // bills of one call are completed together or not at all.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC013 WHERE CheckupCompMark = 1")), 0);
    inspectAll("'RK1'", 1);
    // inspectAll has just given 9003 a quantity of 1. It is emptied again so that the 4 found
    // after completing can only come from the completion itself.
    direct(QStringLiteral("UPDATE TBC014 SET ExaQualityEligibleNum = NULL WHERE BlNo = 'RK1' AND PrdWithinNo = '9003'"));
    r.CompleteCheck(QStringLiteral("'RK1','RK2'"));
    EXPECT_EQ(r.ResultMessage, QStringLiteral("检验完成成功!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC013 WHERE CheckupCompMark = 1 AND CheckupManNo IS NOT NULL")), 2);
    EXPECT_EQ(line("RK1", "9003"), QStringLiteral("4")) << "no inspection needed: all of it qualified";
    r.CompleteCheck(QStringLiteral("'RK1'"));
    EXPECT_TRUE(r.ResultMessage.startsWith(QStringLiteral("不能进行检验完成"))) << "completed already";

    // Qualified goods of RK2 were passed on: neither is checked again.
    direct(QStringLiteral("UPDATE TBC014 SET AddupTurnEligibleNum = 1 WHERE BlNo = 'RK2' AND RowNo = 1"));
    r.Recheck(QStringLiteral("'RK1','RK2'"));
    EXPECT_EQ(r.ResultMessage, QStringLiteral("单据号码：RK2 已发生质检调拨，不能重检！"));
    // RK1 had passed nothing on, yet it stays completed as well, because RK2 in the same call
    // refuses both.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC013 WHERE CheckupCompMark = 1")), 2);
    r.Recheck(QStringLiteral("'RK1','RK3'"));
    EXPECT_EQ(r.ResultMessage, QStringLiteral("不能进行重检\n\r存在未检验完成的单据!"));
    r.Recheck(QStringLiteral("'RK1'"));
    EXPECT_EQ(r.ResultMessage, QStringLiteral("重检成功!"));
    EXPECT_EQ(text(QStringLiteral("SELECT CheckupCompMark FROM TBC013 WHERE BlNo = 'RK1'")), QStringLiteral("0"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CheckupCompTime FROM TBC013 WHERE BlNo = 'RK1'")).isNull());
    // The quantity is 1 and not the 9 set at the start, since inspectAll overwrote it before
    // completion. Rechecking reopens the bill but leaves that result.
    EXPECT_EQ(line("RK1", "9001"), QStringLiteral("1")) << "the results stay";
}

TEST_P(StockInspectionTest, TheInspectionWindowTakesEveryLineOfThePickedBillsAndProductsAndTheHeaderFillsThem)
{
    auto form = make<TTBC013_1Form>(1000, 700);
    form->Query(QStringLiteral("BlNo IN ('RK1', 'RK2')"));
    ASSERT_EQ(form->datasetResult.RecordCount(), 2);
    form->SetPope();
    EXPECT_TRUE(form->Action(QStringLiteral("ActInDepotCheck"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isVisible()) << "it makes no bills";
    form->Marks().ToggleCheckAll();
    // Both handlers run inside InDepotCheck and take the place of the modal run, so they must be
    // set before that call. Each returns the dialog's ModalResult, which its YesAction has to
    // settle first.
    form->RunPicker = [&](TvqBaseCustDialog& picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("选择入库质检商品"));
        TDataSet& rows = form->PickerRows();
        EXPECT_EQ(rows.RecordCount(), 4) << "only the lines of products that need inspection";
        // (RK1, 9001) and (RK2, 9002) picked.
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString key = rows.FieldByName(QStringLiteral("BlNo")).AsString() + u'/' + rows.FieldByName(QStringLiteral("PrdwithinNo")).AsString();
            if (key == u"RK1/9001" || key == u"RK2/9002") form->PickerTicks()->Select(rows.FieldByName(QStringLiteral("ID")).Value());
        }
        picker.YesAction->trigger();
        return picker.ModalResult();
    };
    boxes.requests.clear();
    form->RunInspection = [&](TvqBaseCustDialog& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("入库质检窗"));
        TDataSet& rows = form->InspectionRows();
        // The two ticks are read as bills RK1 and RK2 and products 9001 and 9002, and every
        // combination is loaded. So RK1/9002 and RK2/9001 appear although neither was ticked.
        EXPECT_EQ(rows.RecordCount(), 4) << "every line of the picked bills and products";
        // A line of 10: 6 qualified and 2 scrapped leave 2 unqualified; 11 is refused.
        rows.First();
        EXPECT_EQ(rows.FieldByName(QStringLiteral("Num")).AsFloat(), 10.0);
        rows.Edit();
        rows.FieldByName(QStringLiteral("ExaQualityEligibleNum")).SetValue(Variant(6));
        rows.FieldByName(QStringLiteral("ExaQualityRejectNum")).SetValue(Variant(2));
        // The unqualified quantity follows from the other two as they are set: 10 - 6 - 2 = 2. The
        // refused 11 must leave the 6 standing.
        EXPECT_EQ(rows.FieldByName(QStringLiteral("ExaQualityUnEligibleNum")).AsFloat(), 2.0);
        EXPECT_THROW(rows.FieldByName(QStringLiteral("ExaQualityEligibleNum")).SetValue(Variant(11)), std::exception);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("ExaQualityEligibleNum")).AsFloat(), 6.0);
        rows.Post();
        EXPECT_EQ(boxes.requests.size(), 1);
        // Without a department the row check keeps the window open.
        window.YesAction->trigger();
        EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("不能保存")));
        // Ticking this gives each line its whole quantity as eligible, replacing the 6 and 2
        // entered above, so 10 is stored for RK1/9001 in the end.
        form->AllEligibleBox()->setChecked(true);
        form->HeaderDept()->SetValue(QStringLiteral("D9"));
        // The test calls the chosen handlers itself after setting each header value. The stored
        // department and inspector of RK2/9002, a line never edited by hand, show that the header
        // reached all the rows.
        form->HeaderDeptChosen();
        form->HeaderInspector()->SetValue(QStringLiteral("E9"));
        form->HeaderInspectorChosen();
        form->HeaderDate()->setDate(QDate::currentDate());
        window.show();
        saveScreenshot(&window, QStringLiteral("inspection-window"));
        window.YesAction->trigger();
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("保存成功!"));
        return window.ModalResult();
    };
    form->InDepotCheck();
    EXPECT_EQ(line("RK1", "9001"), QStringLiteral("10")) << "all qualified";
    EXPECT_EQ(line("RK1", "9002"), QStringLiteral("5"));
    EXPECT_EQ(line("RK2", "9001"), QStringLiteral("3"));
    EXPECT_EQ(line("RK1", "9003"), QString()) << "needs no inspection";
    EXPECT_EQ(line("RK2", "9002", "ExaQualityManNo"), QStringLiteral("E9"));
    EXPECT_EQ(line("RK2", "9002", "ExaQualityDeptNo"), QStringLiteral("D9"));
}

TEST_P(StockInspectionTest, ATypedNumberAloneFindsStockInsAndAPageKeepsOnlyItsOwn)
{
    auto form = make<TTBC013_1Form>(1000, 700);
    form->QueryBillNo()->setText(QStringLiteral("RK"));
    const QString typed = form->GetStartCondition().LiteralText();
    EXPECT_TRUE(typed.contains(QStringLiteral("BlKindNo = 'TBC013'"))) << typed.toStdString();
    // A typed number drops the date range from the condition, so a bill is found whatever its day.
    EXPECT_FALSE(typed.contains(QStringLiteral("OperationDt"))) << typed.toStdString();
    form->Query(typed);
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    direct(QStringLiteral("UPDATE TBC013 SET CheckupCompMark = 1 WHERE BlNo = 'RK2'"));
    form->PageKind = QStringLiteral("UnCheck");
    form->Query(typed);
    // The same condition now leaves out RK2, which is completed, and RK3, which was never
    // confirmed.
    EXPECT_EQ(queriedBills(*form), QStringLiteral("RK1"));
    form->PageKind = QStringLiteral("Check");
    form->Query(typed);
    QStringList shown;
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
        shown << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
    EXPECT_EQ(shown, QStringList{QStringLiteral("RK2")});
    // The inspectors chosen find the stock-ins whose lines they inspected.
    form->PageKind = QStringLiteral("All");
    form->QueryBillNo()->clear();
    // Only RK1's lines get E9 as inspector. With the number cleared and the page set to All, the
    // inspector is what singles out RK1.
    inspectAll("'RK1'", 1);
    form->QueryInspectors()->SetValue(QStringLiteral("E9"));
    EXPECT_EQ(queriedBills(*form), QStringLiteral("RK1"));
}

} // namespace

// TEST_P bodies run only once their suite is instantiated with parameters, which is left to this
// macro.
ORVIA_BOTH_BACKENDS(StockInspectionTest);
