// The stock-out bill: what a depot issues for an upstream bill is written
// into the source line as an increment within its quantity and given back by
// a change or a delete; its delivery text and serial numbers go with it in
// the save's batch. The keeper's confirmation is the server's: it confirms
// what may be confirmed, names what it left, and refuses an operator who
// keeps none of the depots. With the confirmation off a saved bill is
// confirmed at once.
#include "tests/modules/stock-out/StockOutFixture.h"

#include "platform/ui/Edits.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "modules/stock-out/stockout/TStockOutSerialPage.h"
#include "modules/stock-out/stockout/TTBC015ImportDlg.h"

#include <QPushButton>
#include "platform/ui/Screenshot.h"

#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/DBGrid.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/checks/StockRoutines.h"
#include "modules/customers/dialogs/TTAF311Form.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "tests/support/LogIn.h"

#include <QComboBox>
#include <QFrame>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::testing;

// Waits (bounded) for what the form's timers bring about.
#define WAIT_TRUE(condition) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, 30000)) << #condition

namespace {

// Adds nothing to the fixture; its own name gives the parameterised tests below a suite that the
// macro at the end of the file can instantiate.
class StockOutBillsTest : public StockOutTest {};

// Follows the issued quantity of one source line through a bill's life: 3 at the start, still 3
// after a refused save, 12 after issuing 9, 8 after the change to 5, and 3 again after the delete.
// The steps build on each other, so their order matters.
TEST_P(StockOutBillsTest, WhatIsIssuedStaysWithinTheSourceLineAndIsGivenBackByAChangeOrADelete)
{
    // 12 announced, 3 issued: 10 is too much.
    auto over = stockOut(10);
    // With 3 already issued, 10 more would make 13 against 12. save() returns the text of the
    // refusal, so the message is looked for in its result, and the next check shows that the
    // source line was left untouched.
    EXPECT_TRUE(save(*over).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(issued(), QStringLiteral("3"));

    // 9 is exactly what is left of the line (12 - 3), so this also proves that the limit itself is
    // allowed.
    auto form = stockOut(9);
    form->datasetDetail.First();
    // The fixture gives place A1 the code B and place B1 the code A, so a choice by code yields B1
    // where a choice by place number would yield A1.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).AsString(), QStringLiteral("B1"))
        << "no place of its own: the depot's leaf place of the smallest code";
    // stockOut() types no unit, so 71 has to be filled in by the form.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString(), QStringLiteral("71"));
    // The picker of the party's addresses gives the text.
    form->runDeliveryPicker = [](TvqDialog& shown) {
        // The cast is to a reference, so a dialog of another type throws std::bad_cast here
        // instead of going on with a null pointer.
        auto& picker = dynamic_cast<modules::customers::TTAF311Form&>(shown);
        EXPECT_EQ(picker.UnitNo, QStringLiteral("S1"));
        // Sets the result as if the user had picked an address; with mrOk returned, this text has
        // to reach the form's box.
        picker.DeliveryInfo = QStringLiteral("送到东门");
        return int(mrOk);
    };
    EXPECT_TRUE(form->PickDeliveryText());
    EXPECT_EQ(form->DeliveryTextBox()->currentText(), QStringLiteral("送到东门"));
    // An empty result from save() means that nothing was refused; deleteRow() further down is read
    // the same way.
    EXPECT_EQ(save(*form), QString());
    const QString no = lastStockOut();
    EXPECT_TRUE(no.startsWith(QStringLiteral("CKD"))) << no.toStdString();
    EXPECT_EQ(issued(), QStringLiteral("12"));
    EXPECT_EQ(state(no), QStringLiteral("REA")) << "effective, waiting for the keeper";
    // The text is kept in a table of its own under the bill's kind and number, so it is looked up
    // with the number read back after the save.
    EXPECT_EQ(text(QStringLiteral("SELECT AddMessage FROM TAF311 WHERE BlKindNo = 'TBC015' AND BlNo = '%1' AND ClsNo = '1'").arg(no)),
              QStringLiteral("送到东门"))
        << "the delivery text under the saved number";

    // Changed from 9 to 5: the source line gets 4 back; the text follows the bill.
    editBill(*form, no);
    form->datasetDetail.First();
    form->datasetDetail.Edit();
    // The bill's own 9 must be set off before the new quantity is weighed: 12 - 9 + 5 = 8 fits the
    // line, whereas 12 + 5 = 17 would exceed it.
    form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(5));
    form->datasetDetail.Post();
    // An emptied box has to remove the stored text rather than leave an empty row behind, hence
    // the count of 0 below.
    form->DeliveryTextBox()->setEditText(QString());
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(issued(), QStringLiteral("8"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF311 WHERE BlKindNo = 'TBC015' AND BlNo = '%1'").arg(no)), 0);

    // A delete gives back what the bill still issued, and takes its serial numbers.
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES ('TBC015', '%1', 1, '9001', 'SN1', -1)")
               .arg(no));
    // The serial row inserted above gives the delete something to take away; without it the last
    // count would be 0 in any case.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC015 WHERE BlNo = '%1'").arg(no)), 0);
    // 8 - 5 = 3: the delete returns the changed quantity, not the 9 first saved.
    EXPECT_EQ(issued(), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE BlKindNo = 'TBC015' AND BlNo = '%1'").arg(no)), 0);
}

// Two halves over one bill: first the save confirms it because the confirmation is off, then the
// setting is turned on and the same bill must resist a change through the form and through the
// server.
TEST_P(StockOutBillsTest, WithTheConfirmationOffASavedBillIsConfirmedAtOnceAndAConfirmedOneStaysClosedWhileItIsOn)
{
    affirmations(false);
    // The kind's settings row is removed before it is inserted, so that one row is left. With both
    // of its marks at 0 the saved bill is expected to go straight to END.
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC015'"));
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IFNeedAudit) VALUES ('TBC015', 0, 0)"));
    auto form = stockOut(2);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastStockOut();
    EXPECT_EQ(state(no), QStringLiteral("END"));
    // The confirmer of a bill confirmed by its save is the operator who saved it.
    EXPECT_EQ(text(QStringLiteral("SELECT AffirmManNo FROM TBC015 WHERE BlNo = '%1'").arg(no)), dm->LoginInfo.HandlerNo);
    EXPECT_FALSE(form->Action(QStringLiteral("ActOutInDepotAffirm"))->isVisible()) << "nothing for the keeper to do";

    // With the confirmation in use a confirmed bill is closed: the form says so, and the server refuses in the batch.
    affirmations(true);
    auto again = make<StockOutForm>(1000, 700);
    again->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(again->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // Boxes recorded earlier are dropped so that last() can only be the answer to this edit, and
    // the ASSERT below keeps last() off an empty list.
    boxes.requests.clear();
    again->Action(QStringLiteral("actEdit"))->Execute();
    EXPECT_NE(again->GetFormState(), FormStates::Edit);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("已经确认的单据不能编辑！"));
    // Calls the server's check directly, because the form has already refused by itself and would
    // not get that far. ADD_FAILURE records and goes on, so DELETE is tried even if MODIFY passes.
    for (const char* mode : {"MODIFY", "DELETE"}) {
        try {
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckBillNotTaken;1"),
                                 {{QStringLiteral("@BlKindNo"), QStringLiteral("TBC015")}, {QStringLiteral("@BlNo"), no},
                                  {QStringLiteral("@Mode"), QString::fromLatin1(mode)}});
            ADD_FAILURE() << mode << " passed";
        } catch (const std::exception& e) {
            // Only the beginning of the message is compared, so the same line serves both modes.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("已经确认的单据不能"))) << e.what();
        }
    }
}

// Takes CK1 through confirmation, cancel, refused confirmations and a last one by another
// operator, so each block depends on the state the one before it left. Three other bills carry one
// peculiarity each: CK3 has no operation type, CK4 comes from another source kind, CK5 has no
// storage place.
TEST_P(StockOutBillsTest, TheServerConfirmsWhatMayBeConfirmedNamesWhatItLeftAndRefusesWhoKeepsNoDepot)
{
    storedStockOut("CK1", "REA");
    storedStockOut("CK2", "REA");
    storedStockOut("CK3", "REA", nullptr);
    storedStockOut("CK4", "REA", "TBC015_9", "A1", "TBC007");
    auto form = make<StockOutForm>(1000, 700);
    form->Query(QStringLiteral("BlNo IN ('CK1', 'CK2', 'CK3', 'CK4')"));
    // CK4 is in the list but not marked, so the form's confirmation is given three of the four
    // bills.
    for (const char* no : {"CK1", "CK2", "CK3"}) form->Marks().Select()->Select(Variant(QString::fromLatin1(no)));
    const QString answer = form->AffirmBills(true);
    // The three states are joined into one string: END, END and REA. A bill that cannot be
    // confirmed does not hold the others back here; the answer names it with its reason.
    EXPECT_EQ(state(QStringLiteral("CK1")) + state(QStringLiteral("CK2")) + state(QStringLiteral("CK3")), QStringLiteral("ENDENDREA"));
    EXPECT_TRUE(answer.contains(QStringLiteral("CK3：没有业务类型"))) << answer.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT AffirmManNo FROM TBC015 WHERE BlNo = 'CK1'")), dm->LoginInfo.HandlerNo);
    // A bill made with a transfer is confirmed with it, never by the keeper.
    EXPECT_EQ(affirmOnServer({QStringLiteral("CK4")}, true), QString());
    // The call above came back without a refusal although nothing was confirmed. An empty answer
    // from affirmOnServer() is therefore no proof of a change, and the state has to be read as
    // well.
    EXPECT_EQ(state(QStringLiteral("CK4")), QStringLiteral("REA"));
    // The cancel takes confirmer and time away.
    EXPECT_EQ(affirmOnServer({QStringLiteral("CK1")}, false), QString());
    // Joining with || gives NULL as soon as one part is NULL, so COALESCE turns the emptied
    // confirmer into a dash that can be compared.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || COALESCE(AffirmManNo, '-') FROM TBC015 WHERE BlNo = 'CK1'")),
              QStringLiteral("REA/-"));

    // Storage places required: a line without one stops the whole list.
    function("73", true);
    // The null place becomes SQL NULL on the bill's line.
    storedStockOut("CK5", "REA", "TBC015_9", nullptr);
    EXPECT_TRUE(affirmOnServer({QStringLiteral("CK1"), QStringLiteral("CK5")}, true).contains(QStringLiteral("库位不能为空，不能进行出库确认")));
    // CK1 has its place A1 and is open again after the cancel, yet it stays REA: a line without a
    // place stops the other bills too, unlike the absent type of CK3 above.
    EXPECT_EQ(state(QStringLiteral("CK1")), QStringLiteral("REA"));
    // Off again, so that the rest of the test is about the operator and not about places.
    function("73", false);

    // An operator keeping none of the depots is refused by the server, however he calls it.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3212, 2440), (2, 3212, 104)"));
    // The rights just inserted include 2440, the operation affirmOnServer() uses to confirm, so
    // the refusal that follows is about the depot and not about the right to the action. The login
    // changes the shared connection, hence the return to login 1 at the end.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_TRUE(affirmOnServer({QStringLiteral("CK1")}, true).contains(QStringLiteral("您不是当前仓库管理员，不能进行出库确认")));
    // A crafted call under another operation moves nothing either.
    EXPECT_FALSE(affirmOnServer({QStringLiteral("CK1")}, true, 104).isEmpty());
    EXPECT_EQ(state(QStringLiteral("CK1")), QStringLiteral("REA"));
    // Employee 0002 becomes a keeper of K9, the depot of CK1. The very call that was refused
    // before now passes, and 0002 is recorded as the confirmer.
    direct(QStringLiteral("INSERT INTO TAF089 (DepotNo, ManageEmpNo) VALUES ('K9', '0002')"));
    EXPECT_EQ(affirmOnServer({QStringLiteral("CK1")}, true), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT AffirmManNo FROM TBC015 WHERE BlNo = 'CK1'")), QStringLiteral("0002"));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

// The question about serial numbers is a warning and not a bar: the same bill is tried twice,
// first answered with no and left at REA, then with yes and confirmed although its numbers are
// still short.
TEST_P(StockOutBillsTest, SerialNumbersMissingAreAskedAboutPerProductAndCancelConfirmsNothing)
{
    function("44", true, 1);
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1 WHERE PrdWithinNo = '9001'"));
    storedStockOut("CK1", "REA");
    // Two lines of one product, 5 each, and 3 numbers: counted once for the product, still short.
    direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, DepositaryNo) VALUES "
                          "('TBC015', 'CK1', 2, 2, '9001', '71', 5, 'A1')"));
    for (int i = 1; i <= 3; ++i)
        direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES ('TBC015', 'CK1', 1, '9001', "
                              "'SN%1', -1)")
                   .arg(i));
    auto form = make<StockOutForm>(1000, 700);
    form->Query(QStringLiteral("BlNo = 'CK1'"));
    QString asked;
    // Takes the place of the question box: it keeps the text for the checks below and answers no.
    // It writes to a local variable by reference, so that variable must live as long as this
    // answer is in use.
    form->askUnregisteredSerials = [&](const QString& question) {
        asked = question;
        return false;
    };
    // No bill is marked in this test; the confirmation works on CK1, the only one listed.
    form->AffirmBills(true);
    // The heading with the bill number and the closing question are checked; the text between them
    // is left open.
    EXPECT_TRUE(asked.startsWith(QStringLiteral("出库单:\rCK1\r"))) << asked.toStdString();
    EXPECT_TRUE(asked.endsWith(QStringLiteral("未录入序列号，是否进行确认操作")));
    EXPECT_EQ(state(QStringLiteral("CK1")), QStringLiteral("REA"));
    // RegisterState is read from the view VBC015 and not from the bill's table; 3 numbers for 10
    // pieces give 1.
    EXPECT_EQ(text(QStringLiteral("SELECT RegisterState FROM VBC015 WHERE BlNo = 'CK1'")), QStringLiteral("1")) << "partly registered";
    form->askUnregisteredSerials = [](const QString&) { return true; };
    form->AffirmBills(true);
    EXPECT_EQ(state(QStringLiteral("CK1")), QStringLiteral("END"));
}

// Converts XH9 twice, looks at the result through the form, confirms it by its source and deletes
// it by its source. The quantity goes from 3 to 12 and back to 3.
TEST_P(StockOutBillsTest, TheServersConversionOfASourceIssuesItOnceAndItsDeleteGivesItBack)
{
    // Runs a procedure within an operation scope that names the source XH9. The commit comes after
    // the call, so a procedure that throws is not committed.
    const auto run = [this](const char* name, const bills::SqlArgs& args) {
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC003"), 203, {QStringLiteral("XH9")}));
        bills::callProcedure(dm->DBConn, QString::fromLatin1(name), args);
        scope.commit();
    };
    const bills::SqlArgs convert{{QStringLiteral("@SourceBlKindNo"), QStringLiteral("TBC003")}, {QStringLiteral("@SourceBlNo"), QStringLiteral("XH9")},
                                 {QStringLiteral("@HandlerNo"), dm->LoginInfo.HandlerNo}, {QStringLiteral("@OperTime"), Variant(DateTime::now())}};
    run("RBC015_BillConvert", convert);
    // Run again on purpose: the line has nothing pending any more, so the second run must add
    // neither a bill nor a quantity. Booking the 9 twice would give 21 instead of 12.
    run("RBC015_BillConvert", convert);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC015 WHERE ShiftToBlKindNo = 'TBC003' AND ShiftToBN = 'XH9'")), 1);
    EXPECT_EQ(issued(), QStringLiteral("12"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBC015_05 WHERE BlNo = 'XH9' AND UnOutNum > 0")), 0);
    // XH9 is stored without an operation type, so TBC015_9 has to come from the types of the
    // stock-out kind, while department, party and memo are the source's own values.
    EXPECT_EQ(text(QStringLiteral("SELECT OperationTypeNo || '/' || DeptNo || '/' || CAUnitNo || '/' || Memo FROM TBC015 WHERE ShiftToBN = 'XH9'")),
              QStringLiteral("TBC015_9/D9/S1/东门"))
        << "the header of the source and the kind's first type";

    // The out-depot form of the issued source lists its bill and appends nothing.
    auto form = make<StockOutForm>(1000, 700);
    // With nothing left to issue the form opens as a list of the one bill made. The next test
    // shows the other case, a source with 9 pending, where the same call starts a new bill.
    form->DoDepotAction(QStringLiteral("TBC003"), QStringLiteral("XH9"));
    EXPECT_TRUE(form->OutDepotMode());
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    boxes.requests.clear();
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_NE(form->GetFormState(), FormStates::Append);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("数据已经全部导入到出库单，无法新增。"));

    // Confirmed with its source as the conversion does when confirmations are off: the bill of a source of
    // another kind with the same number stays.
    storedStockOut("CK7", "REA", "TBC015_9", "A1", "TBC001_2");
    // storedStockOut() gives CK7 the source number XCK7. Changed to XH9, its source differs from
    // that of the converted bill in the kind alone, so a confirmation that went by number only
    // would be caught.
    direct(QStringLiteral("UPDATE TBC015 SET ShiftToBN = 'XH9' WHERE BlNo = 'CK7'"));
    // This finds one bill: the conversion made a single one for this kind, and CK7 names another.
    const QString made = text(QStringLiteral("SELECT BlNo FROM TBC015 WHERE ShiftToBlKindNo = 'TBC003'"));
    checks::AffirmStockOutBills(QStringLiteral("XH9"), QString(), &dm->DBConn, QStringLiteral("E9"), QStringLiteral("TBC003"));
    EXPECT_EQ(state(made) + u'/' + state(QStringLiteral("CK7")), QStringLiteral("END/REA"));
    // Puts the bill back to unconfirmed directly in the table, so that the delete below does not
    // meet a confirmed one.
    direct(QStringLiteral("UPDATE TBC015 SET BlProcStateNo = 'REA', AffirmManNo = NULL WHERE BlNo = '%1'").arg(made));
    // CK7 has to go too, because the last check counts the whole table.
    direct(QStringLiteral("DELETE FROM TBC015 WHERE BlNo = 'CK7'"));

    run("RBC015_BillDelete", {{QStringLiteral("@SourceBlKindNo"), QStringLiteral("TBC003")}, {QStringLiteral("@SourceBlNo"), QStringLiteral("XH9")},
                              {QStringLiteral("@BlNoList"), QString()}});
    // 12 - 9 = 3, the quantity the fixture began with.
    EXPECT_EQ(issued(), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC015")), 0);
}

// The source has 12 - 3 = 9 pending, so the form goes straight into Append with head and line
// filled in, and the save books those 9.
TEST_P(StockOutBillsTest, TheOutDepotFormOfASourceWithPendingLinesAppendsThemLockedToTheSource)
{
    auto form = make<StockOutForm>(1000, 700);
    form->DoDepotAction(QStringLiteral("TBC003"), QStringLiteral("XH9"));
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    // listOf() gives one string for each row with the fields joined by a slash, so a list of one
    // entry also proves that there is one row.
    EXPECT_EQ(listOf(form->datasetMaster, {"ShiftToBN", "DepotNo", "CAUnitNo"}), (QStringList{"XH9/K9/S1"}));
    // The line offers the 9 still pending and not the 12 announced, points to row 1 of the source,
    // and gets B1 as the place with the smallest code.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "ShiftToBlRowMark", "DepositaryNo"}), (QStringList{"9001/9/1/B1"}));
    // The head is the source's: company, party and depot stay; the day is the keeper's.
    for (const char* locked : {"ComNo", "CAUnitNo", "DepotNo", "Batch"}) {
        // The pointer is tested first, so that a field without a control fails under its name
        // instead of crashing the run.
        QWidget* control = form->MasterControl(QString::fromLatin1(locked));
        EXPECT_TRUE(control && !control->isEnabled()) << locked;
    }
    EXPECT_TRUE(form->MasterControl(QStringLiteral("OperationDt"))->isEnabled());
    EXPECT_TRUE(form->MasterControl(QStringLiteral("CustContactMan"))->isHidden()) << "the party's person is kept, not shown";
    // XH9 has no operation type to hand down, so it is typed here before the save.
    type(*form, "OperationTypeNo", QStringLiteral("TBC015_9"));
    // The bill is entered either in a dialog or on the form itself. The cast gives both arms of
    // the choice the common type QWidget*.
    EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(),
                                QStringLiteral("stock-out-out-depot-mode"))
                     .isEmpty());
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(issued(), QStringLiteral("12"));
}

// A second line of the delivery holds nothing: it is offered but never copied.
TEST_P(StockOutBillsTest, ThePendingLinesOfASourceAreOfferedByNumberAndOnlyLinesOfAQuantityAreImported)
{
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupOutInNum, AddupTurnNum) "
                          "VALUES ('TBC003', 'XH9', 2, 2, '9002', '71', 4, 4, 0)"));
    // A stock-in's upstream of another kind with the same number is never offered.
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, DepotNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBC001', 'XH9B', '2026-12-01 10:00:00', 'C9', 'K9', 'REA', 'Active')"));
    // All 5 of this line are pending, so it is not the quantity that keeps the bill out of the
    // offer.
    direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, AddupOutInNum) VALUES "
                          "('TBC001', 'XH9B', 1, 1, '9001', 5, 0)"));
    direct(QStringLiteral("UPDATE TBC003 SET BlProcStateNo = 'REA' WHERE BlNo = 'XH9'"));
    auto form = make<StockOutForm>(1000, 700);
    // Filled while the dialog runs and compared afterwards, so the checks do not depend on the
    // dialog still being there.
    QStringList bills, offered;
    form->runImportDialog = asUser<modules::stock_out::TTBC015ImportDlg>([&](modules::stock_out::TTBC015ImportDlg& dlg) {
        // Goes through the dialog as a user would: number, query, select all, import. Both lists
        // are copied between the query and the selection, so they hold what was offered.
        dlg.Conditions.number->setText(QStringLiteral("XH9"));
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        bills = listOf(dlg.ImportMaster, {"BlKindNo", "BlNo"});
        offered = listOf(dlg.ImportDetailEx, {"RowMark", "UnOutNum"});
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->AppendFromPendingLines());
    EXPECT_EQ(bills, QStringList{QStringLiteral("TBC003/XH9")});
    EXPECT_EQ(offered, QStringList{QStringLiteral("1/9")}) << "a line with nothing left is not offered";
    // Kind, number and row mark of the source travel with the quantity; they tie the new line to
    // the source line whose issued quantity the save has to raise.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "ShiftToBlKindNo", "ShiftToBN", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("9001/9/TBC003/XH9/1")});
    // The head is filled from the source as well, so the operation type is the one field typed by
    // hand before the save.
    EXPECT_EQ(listOf(form->datasetMaster, {"ShiftToBlKindNo", "ShiftToBN", "CAUnitNo", "DepotNo"}), QStringList{QStringLiteral("TBC003/XH9/S1/K9")});
    type(*form, "OperationTypeNo", QStringLiteral("TBC015_9"));
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(issued(), QStringLiteral("12"));
}

// Hosts the form in a plain widget, runs its exit action and expects the host itself to go away.
TEST_P(StockOutBillsTest, AnEmbeddedFormsExitClosesTheWindowThatHostsIt)
{
    QWidget container;
    // The container is the form's Qt parent and deletes it at the end of the test, so this raw
    // pointer must not be deleted here.
    auto* form = new StockOutForm(&container);
    form->setDataModule(dm.get());
    form->Initialize();
    form->Embedded = true;
    container.show();
    // If the container were not visible to begin with, the last check would pass without the exit
    // having done anything.
    ASSERT_TRUE(container.isVisible());
    form->Action(QStringLiteral("actClose"))->Execute();
    EXPECT_FALSE(container.isVisible());
}

// The printed stock-out carries where its goods go, from the party's receiving address, while the form's head
// shows it only during the print work, and is as it was afterwards, also when the work fails.
TEST_P(StockOutBillsTest, TheBillIsPrintedWithWhereItsGoodsGoAndTheHeadIsAsItWasAfterwards)
{
    storedStockOut("CKP", "REA");
    auto form = make<StockOutForm>(1000, 700);
    form->Query(QStringLiteral("BlNo = 'CKP'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("CKP"))));
    QFrame* panel = form->DeliveryPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isHidden());
    // Lays out a fresh template from the form as it stands and lists its text cells: the field a
    // cell refers to, or its fixed text when it refers to none. Field names and labels therefore
    // appear in one list.
    const auto headFields = [&] {
        auto laidOut = form->CreatePrintTemplate();
        form->FillPrintTemplate(*laidOut);
        QStringList refs;
        for (int i = 0; i < laidOut->ElementCount(); ++i)
            if (auto* cell = dynamic_cast<print::TCellElement*>(laidOut->GetElement(i)))
                refs << (cell->TextRef.isEmpty() ? cell->TextContent : cell->TextRef);
        return refs;
    };
    EXPECT_FALSE(headFields().contains(QStringLiteral("ReceiveGoodsAddress"))) << "not on screen, not printed";
    // Taken before the first print and compared after both the successful and the failing one.
    const int height = form->panSingleTable()->height();
    QStringList printed;
    bool shown = false;
    // The panel is shown only while the work runs, so its state and the laid-out fields are
    // recorded inside the work and checked after it.
    form->PrintWithDeliveryPanel([&] {
        // isHidden() tells whether the panel itself is hidden; isVisible() would also depend on
        // its parents being on screen.
        shown = !panel->isHidden();
        printed = headFields();
    });
    EXPECT_TRUE(shown);
    for (const char* expected : {"ReceiveGoodsAddress", "ContactMan", "ContactTEL", "PostalNo", "Mobile", "收货地址:", "手机:"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(form->panSingleTable()->height(), height);
    // The exception has to reach the caller, and the panel must be hidden again and the height
    // restored on the way out.
    EXPECT_ANY_THROW(form->PrintWithDeliveryPanel([] { throw std::runtime_error("printer gone"); }));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(form->panSingleTable()->height(), height);
    // The delivery text is among the fields the bill's print offers.
    auto laidOut = form->CreatePrintTemplate();
    // The field list is one comma-separated text; it is split so that AddMessage is matched as a
    // whole name and not as part of a longer one.
    form->SetPrintDataSets(*laidOut);
    EXPECT_TRUE(laidOut->GetTableFieldList(QStringLiteral("VBC015")).split(u',').contains(QStringLiteral("AddMessage")));
}

// The two memos are chosen to tell literal text from a pattern: taken as a LIKE wildcard, 50%
// would find "500 off" in CK2 as well.
TEST_P(StockOutBillsTest, TheQueryMatchesTypedTextLiterallyAndNarrowsByStates)
{
    storedStockOut("CK1", "REA");
    storedStockOut("CK2", "END");
    // The doubled quote is how SQL writes a single one, so the stored memo reads O'Brien 50% off.
    direct(QStringLiteral("UPDATE TBC015 SET Memo = 'O''Brien 50% off' WHERE BlNo = 'CK1'"));
    direct(QStringLiteral("UPDATE TBC015 SET Memo = 'O''Brien 500 off' WHERE BlNo = 'CK2'"));
    auto form = make<StockOutForm>(1000, 700);
    // The stored bills are dated 2026-12-01 at 10:00. With the same day at both ends, the end of
    // the range has to take in the hours of its day.
    form->QueryDateFrom()->setDate(QDate(2026, 12, 1));
    form->QueryDateTo()->setDate(QDate(2026, 12, 1));
    const auto listed = [&] {
        return queriedBills(*form);
    };
    // Put into the statement as typed, this quote would end the SQL text early.
    form->QueryMemo()->setText(QStringLiteral("O'Brien"));
    EXPECT_EQ(listed(), QStringLiteral("CK1,CK2"));
    form->QueryMemo()->setText(QStringLiteral("50%"));
    EXPECT_EQ(listed(), QStringLiteral("CK1")) << "the percent sign is itself";
    // The memo is cleared so that the confirmation state alone decides; entry 2 keeps the
    // confirmed bill.
    form->QueryMemo()->clear();
    form->QueryAffirmState()->setCurrentIndex(2);
    EXPECT_EQ(listed(), QStringLiteral("CK2"));
    form->QueryAffirmState()->setCurrentIndex(0);
    // A typed number is the whole condition.
    form->QueryDateFrom()->setDate(QDate(2020, 1, 1));
    // This range lies years before both bills, so CK2 can be found only if the number sets the
    // dates aside.
    form->QueryDateTo()->setDate(QDate(2020, 1, 2));
    form->QueryBlNo()->setText(QStringLiteral("CK2"));
    EXPECT_EQ(listed(), QStringLiteral("CK2"));
}

TEST_P(StockOutBillsTest, TheQueryTakesDepartmentsWithTheirSubtreeAndAuditStatesAndTheListNarrowsByConfirmation)
{
    departmentStaff();
    storedStockOut("CK1", "REA");
    storedStockOut("CK2", "END");
    storedStockOut("CK3", "STA");
    // CK3 moves from D9 to D8, the department below it. It is also the one bill in state STA, so
    // it answers both the department and the audit cases.
    direct(QStringLiteral("UPDATE TBC015 SET DeptNo = 'D8' WHERE BlNo = 'CK3'"));
    auto form = make<StockOutForm>(1000, 700);
    form->QueryDateFrom()->setDate(QDate(2026, 12, 1));
    form->QueryDateTo()->setDate(QDate(2026, 12, 1));
    // A case fills the query and names the bills it must list. REA and END both count as audited,
    // STA does not.
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* expected;
    } cases[] = {
        {"nothing chosen", [] {}, "CK1,CK2,CK3"},
        {"a department with the ones below it", [&] { form->QueryDepartments()->SetValues(QStringLiteral("D9")); }, "CK1,CK2,CK3"},
        {"the department below", [&] { form->QueryDepartments()->SetValues(QStringLiteral("D8")); }, "CK3"},
        {"audited", [&] { form->QueryAuditState()->setCurrentIndex(1); }, "CK1,CK2"},
        {"not audited", [&] { form->QueryAuditState()->setCurrentIndex(2); }, "CK3"},
        {"not audited, whatever confirmation is asked",
         [&] {
             // Confirmation entry 2 asks for confirmed bills, which CK3 is not. If both conditions
             // applied, the list would be empty.
             form->QueryAuditState()->setCurrentIndex(2);
             form->QueryAffirmState()->setCurrentIndex(2);
         },
         "CK3"},
    };
    // The cases share one form, so its choices are put back first; one left over would narrow the
    // next case.
    for (const auto& c : cases) {
        form->QueryDepartments()->ClearChecks();
        form->QueryAuditState()->setCurrentIndex(0);
        form->QueryAffirmState()->setCurrentIndex(0);
        c.fill();
        EXPECT_EQ(queriedBills(*form), QString::fromLatin1(c.expected)) << c.name;
    }
    // The loaded list narrowed by confirmation without a new query, and the default condition asking the same.
    form->QueryAuditState()->setCurrentIndex(0);
    form->QueryAffirmState()->setCurrentIndex(0);
    EXPECT_EQ(queriedBills(*form), QStringLiteral("CK1,CK2,CK3"));
    // Walks the rows the form holds now without querying again, which shows that the list itself
    // was narrowed. They are sorted because their order is not under test.
    const auto shown = [&] {
        QStringList bills;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            bills << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        bills.sort();
        return bills.join(u',');
    };
    form->ListAffirmState()->setCurrentIndex(2);
    EXPECT_EQ(shown(), QStringLiteral("CK2"));
    EXPECT_TRUE(form->GetDefaultQueryCondition().contains(QStringLiteral("AffirmState = 1")));
    // Entry 1 keeps the unconfirmed bills, and that includes CK3, which has not been audited yet.
    form->ListAffirmState()->setCurrentIndex(1);
    EXPECT_EQ(shown(), QStringLiteral("CK1,CK3"));
    // Not audited: no confirmation to narrow by.
    form->ListAuditState()->setCurrentIndex(2);
    // The box still stands at entry 1 from the step above. Once disabled its choice no longer
    // counts, which is why the default condition falls back to 1=1.
    EXPECT_FALSE(form->ListAffirmState()->isEnabled());
    EXPECT_EQ(shown(), QStringLiteral("CK3"));
    EXPECT_EQ(form->GetDefaultQueryCondition(), QStringLiteral("1=1"));
}

// Moves between a bill with serial numbers and one without, and checks that the page and its line
// chooser follow.
TEST_P(StockOutBillsTest, TheSerialPageShowsTheListedBillsSerialsOfAllLinesOrOfTheLineChosen)
{
    storedStockOut("CK1", "REA");
    direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, DepositaryNo) VALUES "
                          "('TBC015', 'CK1', 2, 2, '9002', '71', 1, 'A1')"));
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES "
                          "('TBC015', 'CK1', 1, '9001', 'SN-1', -1), ('TBC015', 'CK1', 1, '9001', 'SN-2', -1), "
                          "('TBC015', 'CK1', 2, '9002', 'SN-3', -1), ('TBC013', 'CK1', 1, '9001', 'SN-9', 1)"));
    storedStockOut("CK2", "REA");
    const QString enabled = dm->EnabledObjects;
    // The list is text made of quoted numbers, so the new entry brings its own comma. It is
    // extended before the form is made, and the old value is kept for the last part of the test.
    dm->EnabledObjects += QStringLiteral(",'3222'");
    auto form = make<StockOutForm>(1000, 700);
    modules::stock_out::TStockOutSerialPage& page = *form->SerialPage();
    QTabWidget* pages = form->PageControl1();
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(page.Page()))) << "serial numbers in use";
    form->Query(QStringLiteral("BlKindNo = 'TBC015'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("CK1"))));
    // The page loads its rows after the move to the bill and not during it, so the test waits for
    // the rows before checking them.
    WAIT_TRUE(page.Serials.Active() && page.Serials.RecordCount() == 3);
    EXPECT_EQ(page.Chooser()->count(), 3) << "<全  部> and the two lines with serials";
    EXPECT_FALSE(page.Chooser()->isEnabled()) << "only while the page is in front";
    pages->setCurrentWidget(page.Page());
    EXPECT_TRUE(page.Chooser()->isEnabled());
    // Entry 0 stands for all lines, 1 for the first line and 2 for the second, whose one number is
    // SN-3.
    page.Chooser()->setCurrentIndex(2);
    EXPECT_EQ(listOf(page.Serials, {"ListNo"}), QStringList{QStringLiteral("SN-3")});
    page.Chooser()->setCurrentIndex(0);
    EXPECT_EQ(page.Serials.RecordCount(), 3);
    // A bill without serial numbers: only "<全  部>".
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("CK2"))));
    // The count has to fall from 3 to 0, so the wait cannot end on the rows of CK1.
    WAIT_TRUE(page.Serials.Active() && page.Serials.RecordCount() == 0);
    EXPECT_EQ(page.Chooser()->count(), 1);
    // Without serial numbers in use there is no page.
    dm->EnabledObjects = enabled;
    // A new form is made because the first one was built while serial numbers were in use.
    auto plain = make<StockOutForm>(1000, 700);
    EXPECT_FALSE(plain->PageControl1()->isTabVisible(plain->PageControl1()->indexOf(plain->SerialPage()->Page())));
}

// Replaces the fixture's data by the declared demo rows and checks them through the forms, so a
// change to the demo bills has to be matched by the expectations here.
TEST_P(StockOutBillsTest, ADemoAccountSetHasStockOutsAndRequisitionsInEachState)
{
    // The fixture's own codes give way to the demo's.
    for (const char* table : {"TAF063", "TAF062", "TAF110", "TAF080", "TAF068", "TAF184", "TAF022", "TAF066", "TAF074", "TAF071", "TBC003",
                              "TBC004", "TBC017"})
        direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // SetUp() stored its own row for 55; it is removed so that the confirmation setting in force
    // is the demo's.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo IN ('55', '44')"));
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    auto form = make<StockOutForm>(1000, 700);
    // The stock-outs the demo's assembly and split bills release are theirs (ZZ…, CF…), not this module's.
    form->Query(QStringLiteral("BlNo LIKE 'CKD%' AND COALESCE(ShiftToBN, '') NOT LIKE 'CF%' AND COALESCE(ShiftToBN, '') NOT LIKE 'ZZ%'"));
    // The second bill has no source. The COALESCE in the query is what keeps such a bill in the
    // list: NOT LIKE on a NULL gives NULL, and the row would drop out.
    EXPECT_EQ(listOf(form->datasetResult, {"BlNo", "AffirmState", "ShiftToBN"}),
              (QStringList{QStringLiteral("CKD2612160001/1/LY2612150001"), QStringLiteral("CKD2612230001/0/")}));
    EXPECT_TRUE(form->Action(QStringLiteral("ActOutInDepotAffirm"))->isVisible()) << "the demo's keepers confirm by hand";
    auto requisitions = make<RequisitionForm>(1000, 700);
    requisitions->Query(QStringLiteral("BlKindNo = 'TBC028'"));
    // The three requisitions cover the marks 0, 1 and 2, with one still in state MAK.
    EXPECT_EQ(listOf(requisitions->datasetResult, {"BlNo", "BlProcStateNo", "PutInMark"}),
              (QStringList{QStringLiteral("LY2612150001/STA/0"), QStringLiteral("LY2612220001/MAK/1"), QStringLiteral("LY2612240001/STA/2")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBC015_05 WHERE BlNo = 'LY2612150001' AND UnOutNum = 1")), 1)
        << "one of the four is still to issue";
}

} // namespace

// A TEST_P does not run until its suite is instantiated; this line does so for the tests above.
ORVIA_BOTH_BACKENDS(StockOutBillsTest);
