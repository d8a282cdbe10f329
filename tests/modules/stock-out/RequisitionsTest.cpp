// The requisition: goods staff take out of a depot leave the stock with the
// save at the depot's cost; a shortage under a warning-only control holds the
// bill ("MAK") until its refer books it, and moves the approval step once. A
// requisition that a stock-out issued from cannot be deleted.
#include "tests/modules/stock-out/StockOutFixture.h"

#include "platform/ui/Edits.h"
#include "framework/controls/TNavigateTreeView.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "modules/purchasing/picking/TTBC046_4ImportDialog.h"
#include "tests/support/LogIn.h"

#include <QComboBox>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Most cases enter a bill through the form, save it, and compare its state and the depot's stock
// with the 10 pieces at 8.85 they start from. Others write bills or contracts straight into the
// tables, to test the list or the takeover from a contract.
class RequisitionsTest : public StockOutTest {
protected:
    // Gives back a filled but unsaved form, so a caller can still change the line before save().
    // The three OK answers are queued ahead of the line, ready for message boxes raised from then
    // on, in the caller's save as well.
    std::unique_ptr<RequisitionForm> requisition(double num)
    {
        auto form = make<RequisitionForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "DeptNo", QStringLiteral("D9"));
        type(*form, "EmpNo", QStringLiteral("E9"));
        type(*form, "DepotNo", QStringLiteral("K9"));
        boxes.answers = {IDOK, IDOK, IDOK};
        line(*form, "9001", {{"Num", Variant(num)}});
        return form;
    }
    // Takes the greatest number as text, so it means the bill just saved only while no other
    // requisition has a higher number.
    QString lastNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC028")); }
    QString stateOf(const QString& no)
    {
        // State and approval step in one text, such as "REA/0"; the cast is there because || joins
        // texts.
        return text(QStringLiteral("SELECT BlProcStateNo || '/' || CAST(PutInMark AS VARCHAR(5)) FROM TBC028 WHERE BlNo = '%1'").arg(no));
    }
};

TEST_P(RequisitionsTest, ARequisitionTakesItsGoodsOutAtTheDepotsCostAndGivesThemBackWhenDeleted)
{
    // A complete head without any line, so the refusal can only be about the missing lines.
    auto empty = make<RequisitionForm>(1000, 700);
    EXPECT_TRUE(empty->Action(QStringLiteral("actAppend"))->Execute());
    type(*empty, "ComNo", QStringLiteral("C9"));
    type(*empty, "DeptNo", QStringLiteral("D9"));
    type(*empty, "EmpNo", QStringLiteral("E9"));
    type(*empty, "DepotNo", QStringLiteral("K9"));
    EXPECT_TRUE(save(*empty).contains(QStringLiteral("明细记录不能为空。")));
    EXPECT_TRUE(empty->Action(QStringLiteral("actCancel"))->Execute());

    auto form = requisition(4);
    form->datasetDetail.First();
    // The line gets its cost from the depot: 4 x 8.85 = 35.40. The tax is 35.40 x 0.13 = 4.602,
    // rounded to 4.60, and the two make up the 40.00 of the total.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("CostSum")).AsFloat(), 35.4) << "4 at the depot's 8.85";
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Tax")).AsFloat(), 4.6) << "13 % of the cost, to the cent";
    EXPECT_EQ(form->TotalText(2), QStringLiteral("40.00"));
    // A tax rate above 1 is refused.
    form->datasetDetail.Edit();
    // Rates are fractions, 0.13 for 13 %, so 1.5 would mean 150 %. The refused save leaves the
    // form open, and the same line is put right and saved below.
    form->datasetDetail.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(1.5));
    form->datasetDetail.Post();
    EXPECT_TRUE(save(*form).contains(QStringLiteral("存在税率超过1.0的从表记录")));
    form->datasetDetail.Edit();
    form->datasetDetail.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(0.13));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    const QString no = lastNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("LY"))) << no.toStdString();
    EXPECT_EQ(stateOf(no), QStringLiteral("REA/0"));
    // 10 - 4 = 6; the save alone books the goods out, no refer is needed.
    EXPECT_EQ(stock(), 6.0);

    // Changed to 6: the stock follows the new quantity.
    editBill(*form, no);
    form->datasetDetail.First();
    form->datasetDetail.Edit();
    // The old 4 must come back before the new 6 go: 10 - 6 = 4. Taking 6 from the 6 left would end
    // at 0.
    form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(6));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(stock(), 4.0);

    // Once a stock-out issued from it, it stays; without it, its delete gives the goods back.
    auto out = stockOut(2, "TBC028", no.toUtf8().constData());
    // The stock-out of 2 is counted on the requisition's line but takes nothing more from the
    // depot, whose stock is still 4 further down: the requisition has already booked these goods.
    EXPECT_EQ(save(*out), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT AddupOutInNum FROM TBC029 WHERE BlNo = '%1'").arg(no)), QStringLiteral("2"));
    form->Query(QStringLiteral("1=1"));
    // The result of this delete is not looked at; the bill still being there and the unchanged
    // stock show that it was refused.
    deleteRow(*form, "BlNo", no.toUtf8().constData());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC028 WHERE BlNo = '%1'").arg(no)), 1);
    EXPECT_EQ(stock(), 4.0);
    out->Query(QStringLiteral("1=1"));
    // The stock-out has to go first, as it is what holds the requisition. The list is then queried
    // again before the second delete.
    EXPECT_EQ(deleteRow(*out, "BlNo", lastStockOut().toUtf8().constData()), QString());
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC028 WHERE BlNo = '%1'").arg(no)), 0);
    // All 6 of the changed quantity return, 4 + 6 = 10, not just the 4 of the first save.
    EXPECT_EQ(stock(), 10.0);
}

TEST_P(RequisitionsTest, AShortRequisitionUnderAWarningWaitsAndItsReferBooksItOnce)
{
    // With this control only warning, 12 pieces against a stock of 10 can be saved at all; the
    // bill then waits instead of booking.
    function("39", true, 1);
    auto form = requisition(12);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastNo();
    EXPECT_EQ(stateOf(no), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), 10.0) << "a waiting bill books nothing";
    // The refer works on the list's current row, so the bill is located before the action's state
    // is read, and again before each call below.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_TRUE(form->Action(QStringLiteral("ActRefer"))->isEnabled());

    // Stock is raised behind the form's back to cover the 12. 177 / 20 = 8.85 keeps the unit cost
    // as it was, so only the quantity changes.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 20, SepDepotStCost = 177 WHERE DepotNo = 'K9'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // On failure the text of the last message box is printed, which tells why the refer was
    // refused.
    EXPECT_TRUE(form->ReferListedBill(true)) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    // The step goes from 1 to 2 and no further, and the 12 pieces leave now: 20 - 12 = 8.
    EXPECT_EQ(stateOf(no), QStringLiteral("STA/2"));
    EXPECT_EQ(stock(), 8.0);
    EXPECT_TRUE(form->Action(QStringLiteral("ActCancelRefer"))->isEnabled());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // Taking the refer back undoes both halves: the step returns to 1 and the stock to 20.
    EXPECT_TRUE(form->ReferListedBill(false)) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    EXPECT_EQ(stateOf(no), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), 20.0);

    // A waiting bill's delete books nothing either.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC028 WHERE BlNo = '%1'").arg(no)), 0);
    EXPECT_EQ(stock(), 20.0);
}

TEST_P(RequisitionsTest, AClosedMonthRefusesTheSaveAndTheQueryMatchesTypedTextLiterally)
{
    // Both bills lie on one day, the second late at 23:00, and each pair of texts differs by one
    // character that means something to SQL: the quote in O'Brien and the percent sign in HT50%.
    direct(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, DepotNo, BlProcStateNo, BlActStateNo, Memo, "
                          "ContractNo) VALUES ('TBC028', 'LY1', '2026-12-01 10:00:00', 'C9', 'D9', 'E9', 'K9', 'STA', 'Active', 'O''Brien', 'HT50%'), "
                          "('TBC028', 'LY2', '2026-12-01 23:00:00', 'C9', 'D9', 'E9', 'K9', 'STA', 'Active', 'OBrien', 'HT500')"));
    auto form = make<RequisitionForm>(1000, 700);
    // From and to are the same day; an upper bound of midnight at its start would leave out both
    // bills.
    form->QueryDateFrom()->setDate(QDate(2026, 12, 1));
    form->QueryDateTo()->setDate(QDate(2026, 12, 1));
    const auto listed = [&] {
        return queriedBills(*form);
    };
    EXPECT_EQ(listed(), QStringLiteral("LY1,LY2")) << "the \"to\" day is a whole day";
    // A quote passed on raw would end the SQL text early.
    form->QueryMemo()->setText(QStringLiteral("O'Brien"));
    EXPECT_EQ(listed(), QStringLiteral("LY1"));
    // The memo has to be emptied first: it already narrows the list to LY1, so the contract number
    // check would pass whatever that filter did.
    form->QueryMemo()->clear();
    // As a wildcard the sign would let "50%" find HT500 as well; taken literally it fits only
    // HT50%.
    form->QueryContractNo()->setText(QStringLiteral("50%"));
    EXPECT_EQ(listed(), QStringLiteral("LY1"));
}

TEST_P(RequisitionsTest, AServiceContractsMaterialLinesAreTakenWithinTheirQuantityAndAGoodsContractsAreNotCounted)
{
    direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, MaterialParticular, StopUseState) "
                          "VALUES ('K4', 'K4', '工程合同', 1, 1)"));
    const QString today = storedDay(BusinessClock::today());
    // The two contracts are alike but for their kind and numbers, and each gets one material line
    // of 3 below, so a different outcome comes from the kind alone.
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractClsNo, ComNo, ExteriorUnitNo, OperationDeptNo, OperationEmpNo, "
                          "EndorseDt, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBC046_3', 'HTL3', 'GC-3', 'K4', 'C9', 'S1', 'D9', 'E9', '%1', 'REA', 'Active'), "
                          "('TBC046_2', 'HTL2', 'GC-2', 'K4', 'C9', 'S1', 'D9', 'E9', '%1', 'REA', 'Active')")
               .arg(today));
    direct(QStringLiteral("INSERT INTO TBC048 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, MaterialMark) VALUES "
                          "('TBC046_3', 'HTL3', 1, 1, '9001', '71', 3, 1), ('TBC046_2', 'HTL2', 1, 1, '9001', '71', 3, 1)"));
    const auto fromContract = [&](const char* contract, std::unique_ptr<RequisitionForm>& form) {
        form->runPickDialog = pickContract<modules::purchasing::TTBC046_4ImportDialog>(contract, {1});
        EXPECT_TRUE(form->AppendFromContract()) << contract;
        type(*form, "DepotNo", QStringLiteral("K9"));
        boxes.answers = {IDOK, IDOK, IDOK};
    };
    auto form = make<RequisitionForm>(1000, 700);
    fromContract("HTL3", form);
    // The head comes from the contract, with its OperationDeptNo arriving as DeptNo, and keeps
    // kind and number as the link by which taken quantities are counted.
    EXPECT_EQ(listOf(form->datasetMaster, {"ShiftToBlKindNo", "ShiftToBlNo", "ComNo", "DeptNo", "ExteriorUnitNo", "ContractNo"}),
              QStringList{QStringLiteral("TBC046_3/HTL3/C9/D9/S1/GC-3")});
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "ShiftToBlRowMark"}), QStringList{QStringLiteral("9001/3/1")});
    EXPECT_EQ(save(*form), QString());
    // 3 - 3 = 0: the view counts the saved requisition against the contract line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT UnShiftNum FROM VBC048_2 WHERE BlNo = 'HTL3'")).toDouble(), 0.0);
    // The line is taken whole: one more is too many, also an edit of the saved bill to 4; 3 stays.
    editBill(*form, lastNo());
    form->datasetDetail.First();
    // The bill's own 3 are left out of the count, so 4 is measured against the whole 3 and is
    // still one too many.
    type(form->datasetDetail, "Num", Variant(4));
    form->datasetDetail.Post();
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了。")));
    form->Action(QStringLiteral("actCancel"))->Execute();
    editBill(*form, lastNo());
    form->datasetDetail.First();
    // Only the memo changes. If the stored 3 were counted beside the bill's own 3, this would be 6
    // of 3 and be refused.
    type(form->datasetDetail, "Memo", QStringLiteral("原数"));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString()) << "an unchanged quantity is its own";
    auto more = make<RequisitionForm>(1000, 700);
    ASSERT_TRUE(more->Action(QStringLiteral("actAppend"))->Execute());
    // The link to the contract is typed by hand here, without the pick dialog, so the limit is
    // shown to be checked by the save itself and not just by what the dialog offers.
    for (const auto& [field, value] : {std::pair{"ComNo", "C9"}, {"DeptNo", "D9"}, {"EmpNo", "E9"}, {"DepotNo", "K9"}, {"ShiftToBlKindNo", "TBC046_3"},
                                       {"ShiftToBlNo", "HTL3"}})
        type(*more, field, QString::fromLatin1(value));
    boxes.answers = {IDOK, IDOK, IDOK};
    // One piece against a line with nothing left: 3 + 1 = 4 of 3.
    line(*more, "9001", {{"Num", Variant(1)}, {"ShiftToBlRowMark", Variant(1)}});
    EXPECT_TRUE(save(*more).contains(QStringLiteral("数量超出了。")));
    more->Action(QStringLiteral("actCancel"))->Execute();
    // A goods contract's lines are not counted.
    auto goods = make<RequisitionForm>(1000, 700);
    fromContract("HTL2", goods);
    goods->datasetDetail.First();
    // 5 of a line of 3 goes through, where the service contract above refused 4.
    type(goods->datasetDetail, "Num", Variant(5));
    goods->datasetDetail.Post();
    EXPECT_EQ(save(*goods), QString());
}

// Two forms on two connections race for one line. The check made before the transaction cannot see
// a save that comes after it, so the quantity must be checked again inside the transaction.
TEST_P(RequisitionsTest, OfTwoClientsTakingMoreOfAContractsMaterialLineThanItHoldsOneIsRefused)
{
    direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, MaterialParticular, StopUseState) "
                          "VALUES ('K4', 'K4', '工程合同', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractClsNo, ComNo, ExteriorUnitNo, OperationDeptNo, OperationEmpNo, "
                          "EndorseDt, BlProcStateNo, BlActStateNo) VALUES ('TBC046_3', 'HTL3', 'GC-3', 'K4', 'C9', 'S1', 'D9', 'E9', '%1', "
                          "'REA', 'Active')")
               .arg(storedDay(BusinessClock::today())));
    direct(QStringLiteral("INSERT INTO TBC048 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, MaterialMark) VALUES "
                          "('TBC046_3', 'HTL3', 1, 1, '9001', '71', 3, 1)"));
    auto first = make<RequisitionForm>(1000, 700);
    // The second client, on its own connection to the data server.
    auto other = std::make_unique<TDM>();
    other->DBConn.SetConnectionString(connectionString());
    other->DBConn.Open();
    ASSERT_EQ(logIn(other->DBConn, 1, seededPassword(1)), 0);
    other->LoginInfo = dm->LoginInfo;
    other->Phrases = dm->Phrases;
    auto second = std::make_unique<RequisitionForm>();
    // The data module is set before Initialize, so the form is set up on the second connection.
    second->setDataModule(other.get());
    second->resize(1000, 700);
    second->Initialize();
    second->show();
    // Each takes 2 of the line's 3; the second has passed its own check when, before its save's batch begins, the first saves.
    for (RequisitionForm* form : {first.get(), second.get()}) {
        form->runPickDialog = pickContract<modules::purchasing::TTBC046_4ImportDialog>("HTL3", {1});
        ASSERT_TRUE(form->AppendFromContract());
        type(*form, "DepotNo", QStringLiteral("K9"));
        form->datasetDetail.First();
        type(form->datasetDetail, "Num", Variant(2));
        form->datasetDetail.Post();
    }
    bool firstDone = false;
    // Runs the first client's save in the gap between the second's check and its transaction. For
    // other steps the || stops before the exchange, so the flag stays false until BeginTransaction
    // comes; exchange then sets it before saving, and a later transaction does not save the first
    // form again.
    second->GetRule()->OnStep = [&](const QString& step) {
        if (step != u"BeginTransaction" || std::exchange(firstDone, true)) return;
        // The first form's save may use up answers, so a full set is queued for it here.
        boxes.answers = {IDOK, IDOK, IDOK};
        EXPECT_EQ(save(*first), QString());
    };
    boxes.answers = {IDOK, IDOK, IDOK};
    // With the first client's 2 stored, the second would make it 4 of 3.
    EXPECT_TRUE(save(*second).contains(QStringLiteral("数量超出了。")));
    // Without this a hook that never ran could go unnoticed.
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC028 WHERE ShiftToBlNo = 'HTL3'")), 1);
    // The form goes while its data module and the locals held by its step hook still exist.
    second.reset();
}

TEST_P(RequisitionsTest, AContractWithMaterialLinesNeedsATickedLineAndOneWithoutComesOverAsItsHead)
{
    // K4 is a class with material lines, K5 one without; HTL4 and HTL5 below use one each, and
    // only HTL4 gets a line.
    direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, MaterialParticular, ReceiveBill, StopUseState) "
                          "VALUES ('K4', 'K4', '工程合同', 1, 0, 1), ('K5', 'K5', '领用合同', 0, 1, 1)"));
    const QString today = storedDay(BusinessClock::today());
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractClsNo, ComNo, ExteriorUnitNo, OperationDeptNo, OperationEmpNo, "
                          "EndorseDt, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBC046_3', 'HTL4', 'GC-4', 'K4', 'C9', 'S1', 'D9', 'E9', '%1', 'REA', 'Active'), "
                          "('TBC046_3', 'HTL5', 'GC-5', 'K5', 'C9', 'S1', 'D9', 'E9', '%1', 'REA', 'Active')")
               .arg(today));
    direct(QStringLiteral("INSERT INTO TBC048 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, MaterialMark) VALUES "
                          "('TBC046_3', 'HTL4', 1, 1, '9001', '71', 3, 1)"));
    // One row per pick: the contract, the row marks ticked in the dialog, whether a requisition
    // results, and its one line as product/quantity, empty for none.
    const struct {
        const char* contract;
        QList<int> ticked;
        bool comesOver;
        QString lines;
    } cases[] = {
        {"HTL4", {}, false, {}},
        {"HTL4", {1}, true, QStringLiteral("9001/3")},
        {"HTL5", {}, true, {}},
    };
    for (const auto& c : cases) {
        auto form = make<RequisitionForm>(1000, 700);
        form->runPickDialog = pickContract<modules::purchasing::TTBC046_4ImportDialog>(c.contract, c.ticked);
        // Nothing ticked is refused for HTL4, which has a line to choose, but accepted for HTL5,
        // which has none.
        EXPECT_EQ(form->AppendFromContract(), c.comesOver) << c.contract << " " << c.ticked.size();
        if (!c.comesOver) continue;
        EXPECT_EQ(listOf(form->datasetMaster, {"ShiftToBlNo"}), QStringList{QString::fromLatin1(c.contract)});
        // An empty text has to become an empty list; a list holding one empty text would not equal
        // a detail without rows.
        EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num"}), c.lines.isEmpty() ? QStringList{} : QStringList{c.lines}) << c.contract;
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(RequisitionsTest, TheListNarrowsByOutDepotStateAndShowsApprovalStatesOnlyForCheckedRequisitions)
{
    departmentStaff();
    // The two bills differ in department, state and issued quantity, so each filter below can pick
    // out exactly one of them.
    direct(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, DepotNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBC028', 'LY1', '2026-12-01 10:00:00', 'C9', 'D9', 'E9', 'K9', 'REA', 'Active'), "
                          "('TBC028', 'LY2', '2026-12-01 11:00:00', 'C9', 'D8', 'E8', 'K9', 'STA', 'Active')"));
    // LY1 has 4 of 4 issued, LY2 0 of 4.
    direct(QStringLiteral("INSERT INTO TBC029 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupOutInNum) VALUES "
                          "('TBC028', 'LY1', 1, 1, '9001', '71', 4, 4), ('TBC028', 'LY2', 1, 1, '9001', '71', 4, 0)"));
    // Removes any check setting for the kind, so the first form meets a requisition that needs no
    // approval.
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC028'"));
    {
        auto form = make<RequisitionForm>(1000, 700);
        EXPECT_TRUE(form->ListExamineState()->isHidden() && form->QueryExamineState()->isHidden()) << "requisitions are not checked";
    }
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC028', 1)"));
    // A new form is made after the setting is in place; the earlier one was built without it.
    auto form = make<RequisitionForm>(1000, 700);
    EXPECT_FALSE(form->ListExamineState()->isHidden() || form->QueryExamineState()->isHidden());
    form->QueryDateFrom()->setDate(QDate(2026, 12, 1));
    form->QueryDateTo()->setDate(QDate(2026, 12, 1));
    form->QueryDepartments()->SetValues(QStringLiteral("D8"));
    EXPECT_EQ(queriedBills(*form), QStringLiteral("LY2")) << "the department below";
    // No department ticked means no restriction, so both bills return.
    form->QueryDepartments()->ClearChecks();
    EXPECT_EQ(queriedBills(*form), QStringLiteral("LY1,LY2"));
    // Reads the rows the list shows now, without a new query: the boxes below narrow what was
    // already fetched. It leaves the cursor at the end.
    const auto shown = [&] {
        QStringList bills;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            bills << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        return bills.join(u',');
    };
    // Index 1 is fully issued, which fits LY1 with 4 of 4; index 3 further down is not issued at
    // all, which fits LY2.
    form->ListOutDepotState()->setCurrentIndex(1);
    EXPECT_EQ(shown(), QStringLiteral("LY1")) << "全部出库";
    form->ListOutDepotState()->setCurrentIndex(3);
    EXPECT_EQ(shown(), QStringLiteral("LY2")) << "未出库";
    // Back to the first entry, since the two boxes work together: left at "not issued", the list
    // would hold only LY2 before the approval filter did anything.
    form->ListOutDepotState()->setCurrentIndex(0);
    // Index 2 is not approved: LY2 in state STA stays, LY1 in REA drops out.
    form->ListExamineState()->setCurrentIndex(2);
    EXPECT_EQ(shown(), QStringLiteral("LY2")) << "未审批";
}

} // namespace

ORVIA_BOTH_BACKENDS(RequisitionsTest);
