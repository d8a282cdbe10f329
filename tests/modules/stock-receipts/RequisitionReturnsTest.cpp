// Requisition returns: goods a requisition issued come back into a depot. A
// return taken from a requisition brings each line's quantity not given back
// yet at the unit cost it went out at, gives back no more than that (its
// requisition line shows what came back), and books the goods into the depot;
// a change or a delete takes its share back.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/stock-receipts/requisition-returns/TTBC028_1Form.h"
#include "modules/stock-receipts/requisition-returns/TTBC028_1ImportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>

#include "platform/ui/grid/DBGrid.h"

#include "platform/ui/grid/GridColumns.h"

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Each test starts from the same three stored requisitions and the same stock in K9, 20 of 9001
// and none of 9002, so the expected figures can be worked out from the rows below. The tests act
// through the form and then read the tables with SQL, which shows what a save or a delete wrote
// and not what a dataset still holds.
class RequisitionReturnsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function, so it has
        // to be asked for here before more rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) "
                              "VALUES ('K9', 'K9', '九号库', 'C9', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC028_19', 'TH', '领用退回', 'TBC028_1', 1)"));
        // 9001 stands at 140 for 20, so 7 a unit, which a return typed by hand takes as its cost.
        // 9002 has no stock and no price, which brings up the message asking for a cost.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES "
                              "('C9', 'K9', '9001', 20, 140, 7), ('C9', 'K9', '9002', 0, 0, 0)"));
        // LY9 issued 10 of 9001 (9 back already) and 4 of 9002 at 25; LY8 all back; XX7 is no requisition number.
        requisition("LY9", {{"9001", 10, 9, 100}, {"9002", 4, 0, 100}});
        requisition("LY8", {{"9001", 2, 2, 20}});
        requisition("XX7", {{"9001", 2, 0, 20}});
    }
    struct Line {
        const char* product;
        // What a return can still bring is num less returned: 10 less 9 leaves 1 of LY9's first
        // line.
        double num, returned;
        // The cost of the whole line, not of a unit: 100 for 4 of 9002 makes 25 each.
        int cost;
    };
    // Writes a requisition straight into the tables, past the form and its rules, with no
    // operation type. Lines get row marks 1, 2 and so on in the order given, and returned() and
    // the links of the returns refer to a line by that mark.
    void requisition(const char* no, std::initializer_list<Line> lines)
    {
        direct(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, OperationDt, RecDt, ComNo, DeptNo, EmpNo, DepotNo, RecManNo, BlProcStateNo, "
                              "BlActStateNo, OperationTypeNo) VALUES ('TBC028', '%1', '%2', '%2', 'C9', 'D9', 'E9', 'K9', 'E9', 'REA', 'Active', NULL)")
                   .arg(QLatin1String(no), storedDay(BusinessClock::today())));
        int row = 0;
        for (const Line& l : lines) {
            ++row;
            // QString::arg fills every place of the lowest marker left, so the row number goes
            // into both RowNo and RowMark, and the quantity into both Num and AddupOutInNum. The
            // order of the arg calls therefore has to follow the marker numbers.
            direct(QStringLiteral("INSERT INTO TBC029 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Taxrate, Tax, CostSum, "
                                  "AddupUntreadNum, AddupOutInNum) VALUES ('TBC028', '%1', %2, %2, '%3', '71', %4, 0.17, 0, %5, %6, %4)")
                       .arg(QLatin1String(no))
                       .arg(row)
                       .arg(QLatin1String(l.product))
                       .arg(l.num)
                       .arg(l.cost)
                       .arg(l.returned));
        }
    }
    // Reads the quantity given back so far on one requisition line, as text, so that whole numbers
    // compare as "10" or "2".
    QString returned(const char* no, int row)
    {
        return text(QStringLiteral("SELECT AddupUntreadNum FROM TBC029 WHERE BlKindNo = 'TBC028' AND BlNo = '%1' AND RowMark = %2")
                        .arg(QLatin1String(no))
                        .arg(row));
    }
    // K9's stored quantity of a product, the figure a saved return raises and a deleted one
    // lowers.
    QString stock(const char* product)
    {
        return text(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '%1'").arg(QLatin1String(product)));
    }
    // A return of LY9 with the lines picked; the requisitions offered are noted.
    std::unique_ptr<TTBC028_1Form> fromLY9(QStringList* offered = nullptr)
    {
        auto form = make<TTBC028_1Form>(1000, 700);
        // The lambda plays the user in the import dialog and runs during ActFromTBC028Execute
        // below. It holds the parameter offered by reference, so the form handed back must not run
        // its picker again after this function has returned.
        form->runPicker = asUser<TTBC028_1ImportForm>([&](TTBC028_1ImportForm& dlg) {
            dlg.Conditions.from->setDate(QDate(2026, 1, 1));
            // The range has to take in the day requisition() stores, the business clock's today.
            dlg.Conditions.to->setDate(QDate::currentDate());
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            if (offered) {
                *offered = listOf(dlg.ImportMaster, {"BlNo"});
                offered->sort();
            }
            // A failed ASSERT leaves only the lambda: nothing is imported then, and the checks
            // after the call still run and report it.
            ASSERT_TRUE(dlg.ImportMaster.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("LY9"))));
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        EXPECT_TRUE(form->ActFromTBC028Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        // The requisitions are stored with a null operation type, so there is none to carry over
        // and the return gets its own here.
        type(*form, "OperationTypeNo", QStringLiteral("TBC028_19"));
        return form;
    }
};

// Follows one return through import, a changed quantity, save and delete, and checks the
// requisition's lines and the depot's stock after the save and again after the delete.
TEST_P(RequisitionReturnsTest, AReturnFromARequisitionBringsWhatIsLeftAtItsUnitCostAndTheRequisitionShowsIt)
{
    QStringList offered;
    auto form = fromLY9(&offered);
    EXPECT_EQ(offered, QStringList{QStringLiteral("LY9")}) << "all back, or no requisition number: not offered";
    EXPECT_TRUE(form->IsImportedBill());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBC028"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlNo")).AsString(), QStringLiteral("LY9"));
    // 9001 has 10 - 9 = 1 left at 100 / 10 = 10 a unit; 9002 has all 4 left at 100 / 4 = 25, so
    // 100. The last figure is the row mark of the requisition line each one gives back to.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "CostSum", "ShiftToBlRowMark"}),
              (QStringList{QStringLiteral("9001/1/10/1"), QStringLiteral("9002/4/100/2")}));
    // 2 of the 4 at 25 a unit: 50, taxed at the line's 0.17.
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9002"))));
    type(form->datasetDetail, "Num", Variant(2));
    form->datasetDetail.Post();
    // The requisition's lines store a tax of 0, so the tax here is worked out for the return: 10 x
    // 0.17 = 1.7 and 50 x 0.17 = 8.5. The 9001 line has it too, although nothing was typed into
    // it.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "CostSum", "UnTxSum", "Tax"}),
              (QStringList{QStringLiteral("9001/10/10/1.7"), QStringLiteral("9002/50/50/8.5")}));
    // A requisition's line opens its quantity alone; the totals follow the lines, to the cent while entered.
    const auto readOnly = [&](const char* field) { return form->DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(field))->ReadOnly(); };
    EXPECT_FALSE(readOnly("Num"));
    EXPECT_TRUE(readOnly("PrdWithinNo"));
    EXPECT_TRUE(readOnly("CostSum"));
    // Cost 10 + 50 = 60, tax 1.7 + 8.5 = 10.2, and both together 70.2.
    EXPECT_EQ(QStringList({form->CostTotalBox()->text(), form->TaxTotalBox()->text(), form->SumTotalBox()->text()}),
              (QStringList{QStringLiteral("60.00"), QStringLiteral("10.20"), QStringLiteral("70.20")}));
    EXPECT_EQ(save(*form), QString());
    // The number is given by the save, so it is read back. The kind in the condition keeps
    // requisitions out of the maximum; without it XX7 would sort after a TL number.
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC028 WHERE BlKindNo = 'TBC028_1'"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("TL"))) << no.toStdString();
    // The save adds to what had come back before: 9 + 1 = 10 on the first line and 0 + 2 = 2 on
    // the second.
    EXPECT_EQ(returned("LY9", 1), QStringLiteral("10"));
    EXPECT_EQ(returned("LY9", 2), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC029 WHERE BlNo = '%1' AND BlKindNo = 'TBC028_1'").arg(no)), 2)
        << "the lines carry the return's kind";
    // The stock rises by the returned quantities, 0 + 2 here and 20 + 1 for 9001.
    EXPECT_EQ(stock("9002"), QStringLiteral("2")) << "back in the depot";
    EXPECT_EQ(stock("9001"), QStringLiteral("21"));

    // Deleted, the requisition and the depot are as they were.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ShowTotals();
    EXPECT_EQ(QStringList({form->CostTotalBox()->text(), form->TaxTotalBox()->text(), form->SumTotalBox()->text()}),
              (QStringList{QStringLiteral("60"), QStringLiteral("10.2"), QStringLiteral("70.2")}))
        << "shown without trailing zeros";
    // The answers to the delete's message boxes have to be in place before the action runs.
    boxes.answers = {IDOK, IDYES};
    EXPECT_TRUE(form->Action(QStringLiteral("actDelete"))->Execute());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC028 WHERE BlNo = '%1'").arg(no)), 0);
    // The delete subtracts only this return's share, 10 - 1 = 9 and 2 - 2 = 0, so the 9 that came
    // back earlier stay counted.
    EXPECT_EQ(returned("LY9", 1), QStringLiteral("9"));
    EXPECT_EQ(returned("LY9", 2), QStringLiteral("0"));
    EXPECT_EQ(stock("9002"), QStringLiteral("0"));
}

// When a stored line is changed, its own old quantity does not count against the limit. Others
// gave back 9 - 3 = 6 of the 10 issued, so this line may hold up to 4.
TEST_P(RequisitionReturnsTest, AStoredReturnLineGrowsOnlyWithinWhatItsRequisitionLineIssued)
{
    // 10 issued, 9 back (the return's 3 among them): 3 to 5 is too many, 3 to 4 fits.
    direct(QStringLiteral("UPDATE TBC029 SET AddupUntreadNum = 6 WHERE BlNo = 'LY9' AND RowMark = 1"));
    // The link to LY9 in the header, and to its row mark 1 in the line below, makes this a return
    // of that requisition without going through the import.
    direct(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, OperationDt, RecDt, ComNo, DeptNo, EmpNo, DepotNo, RecManNo, BlProcStateNo, "
                          "BlActStateNo, OperationTypeNo, ShiftToBlKindNo, ShiftToBlNo) VALUES ('TBC028_1', 'TL9', '%1', '%1', 'C9', 'D9', 'E9', "
                          "'K9', 'E9', 'STA', 'Active', 'TBC028_19', 'TBC028', 'LY9')")
               .arg(storedDay(BusinessClock::today())));
    direct(QStringLiteral("INSERT INTO TBC029 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Taxrate, Tax, CostSum, UnTxSum, "
                          "ShiftToBlRowMark) VALUES ('TBC028_1', 'TL9', 1, 1, '9001', '71', 3, 0.17, 5.1, 30, 30, 1)"));
    // Set outright, so the line starts at 9 whatever the inserts above did to the count.
    direct(QStringLiteral("UPDATE TBC029 SET AddupUntreadNum = 9 WHERE BlNo = 'LY9' AND RowMark = 1"));
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC028_1', 1)"));
    // The product's functions disable the memo of the form.
    dm->ProductNoList = QStringLiteral("'P1'");
    // The row names product P1, which ProductNoList was just given, the form's class and the
    // control's object name. If one of them is renamed, the row no longer fits this memo.
    direct(QStringLiteral("INSERT INTO TAS182 (PrdNo, FormsNo, ComponentNo, ContlType) VALUES ('P1', 'TTBC028_1Form', 'edtMemo', '2')"));
    auto form = make<TTBC028_1Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TL9"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    // Stops the test here if the memo is missing, as the next line dereferences it.
    ASSERT_NE(form->findChild<QWidget*>(QStringLiteral("edtMemo")), nullptr);
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("edtMemo"))->isEnabled()) << "switched off again for the requisition's bill";
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(5));
    // 6 + 5 = 11 would be more than the 10 issued. The refusal leaves the stored count alone, and
    // the form goes on editing, so the line can be corrected and saved again.
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(returned("LY9", 1), QStringLiteral("9"));
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(4));
    EXPECT_EQ(save(*form), QString());
    // 9 - 3 + 4 = 10: the limit itself is still allowed, and the refused save before it left
    // nothing behind in the count.
    EXPECT_EQ(returned("LY9", 1), QStringLiteral("10"));
}

// A return without a requisition takes its cost from the depot's stock row, has every line field
// tested here open and is not measured against an issued quantity.
TEST_P(RequisitionReturnsTest, AReturnByHandIsCostedAtTheDepotsPriceAndARequisitionNumberFindsEveryReturnOfIt)
{
    auto form = make<TTBC028_1Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "DeptNo", QStringLiteral("D9"));
    type(*form, "EmpNo", QStringLiteral("E9"));
    // The depot is chosen before any line, because a line's cost comes from the stock row of that
    // depot and product.
    type(*form, "DepotNo", QStringLiteral("K9"));
    type(*form, "OperationTypeNo", QStringLiteral("TBC028_19"));
    form->datasetDetail.Append();
    type(form->datasetDetail, "PrdWithinNo", QStringLiteral("9001"));
    EXPECT_FALSE(form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("PrdWithinNo"))->ReadOnly()) << "a line typed by hand";
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 1.0);
    // The quantity starts at 1 without being typed, so the cost is 1 x 7, the price stored for
    // 9001 in K9.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("CostSum")).AsFloat(), 7.0) << "the depot's cost price";
    boxes.requests.clear();
    form->datasetDetail.Append();
    type(form->datasetDetail, "PrdWithinNo", QStringLiteral("9002"));
    // Needed before last(), which must not be called on an empty list.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("存在库存为0商品，无法取得成本，请录入成本"));
    form->datasetDetail.Post();
    // The message about the missing cost does not stop the entry: the 9002 line is posted without
    // a cost being typed, and the bill is saved with it.
    EXPECT_EQ(save(*form), QString()) << "no requisition to measure against";
    // A requisition's number: its returns whatever else is chosen.
    form->QueryRequisition()->setText(QStringLiteral("LY9"));
    // The condition is looked at as text, so the test sees which fields are asked for, independent
    // of the rows in the tables.
    const QString condition = form->GetStartCondition().LiteralText();
    EXPECT_TRUE(condition.contains(QStringLiteral("ShiftToBlNo"))) << condition.toStdString();
    EXPECT_FALSE(condition.contains(QStringLiteral("OperationDt"))) << condition.toStdString();
}

// Covers the list's summed inspection figures, its captions and hidden code column, and how the
// query's staff and depot lists follow the department and company chosen.
TEST_P(RequisitionReturnsTest, EachListedLineShowsWhatTheStockInsOfItFoundAndTheQueryOffersWhatFitsTheChoicesMade)
{
    direct(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, OperationDt, RecDt, ComNo, DeptNo, EmpNo, DepotNo, RecManNo, BlProcStateNo, "
                          "BlActStateNo, ShiftToBlKindNo, ShiftToBlNo) VALUES ('TBC028_1', 'TH1', '%1', '%1', 'C9', 'D9', 'E9', 'K9', 'E9', "
                          "'STA', 'Active', 'TBC028', 'LY9')")
               .arg(storedDay(BusinessClock::today())));
    // TH1 has two lines, and only the first is taken over by stock-ins, so the second shows what a
    // line without any looks like.
    direct(QStringLiteral("INSERT INTO TBC029 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Taxrate, Tax, CostSum, "
                          "ShiftToBlRowMark) VALUES ('TBC028_1', 'TH1', 1, 1, '9001', '71', 3, 0.17, 0, 21, 1), "
                          "('TBC028_1', 'TH1', 2, 2, '9002', '71', 1, 0.17, 0, 25, 2)"));
    // Two stock-ins took line 1 over; another kind's line of the same number and row is none of them.
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, ShiftToBlKindNo, ShiftToBN, "
                          "ShiftToBlRowMark, ExaQualityEligibleNum, ExaQualityUnEligibleNum, ExaQualityRejectNum) VALUES "
                          "('TBC013', 'RK1', 1, 1, '9001', '71', 2, 'TBC028_1', 'TH1', 1, 1, 1, 0), "
                          "('TBC013', 'RK2', 1, 1, '9001', '71', 1, 'TBC028_1', 'TH1', 1, 1, 0, 0.5), "
                          "('TBC013', 'RK3', 1, 1, '9001', '71', 9, 'TBC001', 'TH1', 1, 9, 9, 9)"));
    departmentStaff();
    // A second company with a depot of its own: K7 has to disappear from the depot list once C9
    // alone is chosen.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C7', 'C7', '华南七公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) "
                          "VALUES ('K7', 'K7', '七号库', 'C7', 1, 1)"));
    auto form = make<TTBC028_1Form>(1000, 700);
    static_cast<TvqRootForm&>(*form).SetPope();
    form->Query(QStringLiteral("BlNo = 'TH1'"));
    EXPECT_EQ(listOf(form->dataSetResultDetail, {"RowNo", "SUMEligibleNum", "SUMUnEligibleNum", "SUMRejectNum"}),
              (QStringList{QStringLiteral("1/2/1/0.5"), QStringLiteral("2/0/0/0")}));
    for (const auto& [field, caption] : {std::pair{"SUMEligibleNum", "合格数"}, {"SUMRejectNum", "报废数"}, {"PrdNm", "商品名称"}})
        EXPECT_EQ(form->dataSetResultDetail.FieldByName(QString::fromLatin1(field)).DisplayLabel(), QString::fromUtf8(caption));
    // A column that is absent and one that is hidden both count as not shown.
    const TColumn* code = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("ComNo"));
    EXPECT_TRUE(!code || !code->Visible()) << "its name shows";
    EXPECT_TRUE(form->ListExamineState()->isHidden()) << "returns are neither checked nor audited";

    // The salesmen offered serve in the chosen department or below it; the depots are the chosen companies'.
    auto* departments = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QDeptNo"));
    auto* staff = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("cbbemp"));
    auto* companies = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QComNo"));
    auto* depots = form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QDepotNo"));
    ASSERT_TRUE(departments && staff && companies && depots);
    departments->SetValues(QStringLiteral("D8"));
    // The list is read while the control has the focus, and the focus is taken away afterwards so
    // that the next choice of department is again followed by a fresh entry into the control.
    focus(*staff, QEvent::FocusIn);
    EXPECT_EQ(offeredStaff(*staff), QStringLiteral("E8"));
    focus(*staff, QEvent::FocusOut);
    departments->SetValues(QStringLiteral("D9"));
    focus(*staff, QEvent::FocusIn);
    EXPECT_EQ(offeredStaff(*staff), QStringLiteral("E7 E8 E9")) << "and the groups below it";
    focus(*staff, QEvent::FocusOut);
    // Enters the depot list, looks for an item that begins with the code K7 and leaves again, so
    // it can be asked once before and once after the company is chosen.
    const auto offersK7 = [&] {
        focus(*depots, QEvent::FocusIn);
        const QStringList items = depots->Items();
        const bool offered = std::any_of(items.begin(), items.end(), [](const QString& item) { return item.startsWith(u"K7"); });
        focus(*depots, QEvent::FocusOut);
        return offered;
    };
    EXPECT_TRUE(offersK7()) << "no company chosen";
    companies->SetValues(QStringLiteral("C9"));
    // The change signal is sent by hand after the values are set from code, as a user's choice
    // would send it.
    Q_EMIT companies->VQOnChange();
    EXPECT_FALSE(offersK7());
}

} // namespace

// Each TEST_P above runs once per database backend, so the SQL written in these tests has to be
// accepted by both.
ORVIA_BOTH_BACKENDS(RequisitionReturnsTest);
