// The service income bill: its tax inside or on top of the amount by the
// item; two bills of half a quantity-1 order line each charging it, deleting
// one reopening that line and no other; its delete taking only its own kind's
// periodic rows; the settlement with the bill's own company refused; claims
// linked only while the bill is in effect; periodic settings by month,
// quarter and year, their schedule, the bill of a period and the 500 limit of
// choosing all.
#include "tests/modules/sales-returns/ReturnsFixture.h"

#include "database/procedures/sales/PeriodicBills.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/purchasing/picking/TTBC046_FWImportDialog.h"
#include "platform/ui/Edits.h"
#include "modules/sales-returns/service/TSeasonQueryDlg.h"
#include "modules/sales-returns/service/TSeasonSetDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <tuple>
#include "modules/sales-returns/service/TTBC003_ChargeForm.h"
#include "modules/sales-returns/service/TTBC003_ChargeImportDlg.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/sales-returns/service/TTBC003_ChargeRule.h"
#include "modules/sales-returns/service/TTCA004_2DetailForm.h"
#include "modules/expenses/claims/TTCA004_SelDialog.h"
#include "platform/ui/Screenshot.h"

#include <QComboBox>
#include <QSpinBox>

using namespace orvia;
using namespace orvia::modules::sales_returns;
using namespace orvia::testing;

namespace {

// Drives the service income bill form and its dialogs as a user would and then reads the tables
// with SQL, so the checks rest on what was stored as well as on what the form shows. SetUp seeds
// order XD1 with two service lines and bill FWX, which already charges the second. The helpers
// open a form in append state, fill its lines and read back what a save left. Dialogs do not wait
// for a user: a test hands the form or dialog a callback such as runPickDialog or runDialog, which
// works the controls and returns the modal result. Message boxes are answered and recorded through
// the shared boxes object.
class ServiceIncomeTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be asked for here. Without this check the inserts below would still run on a fixture
        // that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // The two items differ only in ValueaddedTaxMark, at the same rate of 0.06, so a
        // difference in how the tax is worked out comes from that mark alone.
        direct(QStringLiteral("INSERT INTO TAF070 (ServiceChargeNo, ServiceChargeCode, ServiceChargeName, MainMeasUnitNo, Taxrate, "
                              "ValueaddedTaxMark, IfPrcFixup, FixupPrc, StopUseState) VALUES ('V1', 'V1', '维修费', '71', 0.06, 1, 0, 0, 1), "
                              "('N1', 'N1', '咨询费', '71', 0.06, 0, 0, 0, 1)"));
        // The contract test types TBC003_4_9 as the operation type before it saves, so this row
        // has to exist under the bill kind TBC003_4.
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC003_4_9', 'FW', '服务收入', 'TBC003_4', 1)"));
        // Two service lines of quantity 1 on the order: 200.00 open, 100.00 charged in full by another bill.
        direct(QStringLiteral("INSERT INTO TBB025 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                              "UnTxSum, Tax, AddupTurnInNum, StopUseMark) VALUES ('TBB001', 'XD1', 1, 1, 'V1', '71', 1, 200, 200, 0.06, 188.68, "
                              "11.32, 0, 0), ('TBB001', 'XD1', 2, 2, 'V1', '71', 1, 100, 100, 0.06, 94.34, 5.66, 1, 0)"));
        // FWX is stored as REA and Active, the pair of states in which the claims tests expect
        // linking to work. It names XD1 as its source, so the order starts with one bill already
        // drawn from it.
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, RecManNo, "
                              "BlProcStateNo, BlActStateNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC003_4', 'FWX', '2026-12-01', 'C9', 'D9', 'E9', "
                              "'S1', 'WLDW', 'E9', 'REA', 'Active', 'TBB001', 'XD1')"));
        // ShiftToBlRowMark 2 ties this row to the order's second line. Its 100 is that line's
        // whole amount, which agrees with the AddupTurnInNum of 1 seeded above; change one and the
        // other has to follow.
        direct(QStringLiteral("INSERT INTO TBC027 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                              "UnTxSum, Tax, ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark) VALUES ('TBC003_4', 'FWX', 1, 1, 'V1', '71', 1, 100, "
                              "100, 0.06, 94.34, 5.66, 'TBB001', 'XD1', 2)"));
        // Cleared first so that the kind has exactly one row here, whatever the base fixture
        // inserted.
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC003_4'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC003_4', 1)"));
    }
    using ChargeForm = TTBC003_ChargeForm;
    // Gives the caller a form already in append state with the order fields typed; the caller owns
    // it. The checks are EXPECT and not ASSERT because ASSERT can only be used in a function
    // returning void.
    std::unique_ptr<ChargeForm> appendCharge()
    {
        auto form = make<ChargeForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        typeOrder(*form);
        return form;
    }
    // Sets the item first and then the values in the order listed. Num and Price alone are enough
    // for the form to work out TxSum, so a TxSum of the caller's own belongs after them in the
    // list, where it is written last.
    static void serviceLine(ChargeForm& form, const char* item, std::initializer_list<std::pair<const char*, Variant>> values)
    {
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(QStringLiteral("ServiceChargeNo")).SetValue(QString::fromLatin1(item));
        for (const auto& [field, value] : values) form.datasetDetail.FieldByName(QString::fromLatin1(field)).SetValue(value);
        form.datasetDetail.Post();
    }
    // A bill charging `amount` of the order's first service line.
    std::unique_ptr<ChargeForm> halfOfTheLine(int amount)
    {
        // Both the master and the detail row name XD1; the row mark 1 on the detail picks the
        // line. Num stays 1 whatever the amount, so two such bills can be told from a full charge
        // by their amounts only.
        auto form = appendCharge();
        type(*form, "ShiftToBlKindNo", QStringLiteral("TBB001"));
        type(*form, "ShiftToBN", QStringLiteral("XD1"));
        serviceLine(*form, "V1", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(amount))}, {"TxSum", Variant(Currency::fromInt(amount))},
                                  {"ShiftToBlKindNo", Variant("TBB001")}, {"ShiftToBlNo", Variant("XD1")}, {"ShiftToBlRowMark", Variant(1)}});
        return form;
    }
    // Reads the charged quantity of a line of XD1. For these lines of quantity 1 it is 0 while the
    // line is open and 1 once it is charged in full.
    double charged(int mark)
    {
        return scalar(QStringLiteral("SELECT AddupTurnInNum FROM TBB025 WHERE BlNo = 'XD1' AND RowMark = %1").arg(mark)).toDouble();
    }
    // Finds the newest bill as the highest number in text order. FWX is left out because it would
    // sort above a number that goes on with digits after FW. Call it right after the save in
    // question, since a later bill takes its place.
    QString chargeNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003_4' AND BlNo <> 'FWX'")); }
};

TEST_P(ServiceIncomeTest, EveryCodeOpensItsFormAndListsItsBills)
{
    registerSalesReturnsModule();
    for (const char* code : {"TBC003_2", "TBC003_2Ex", "TBC003_5", "TBC003_4"}) {
        const QMetaObject* meta = GetBillClass(QString::fromLatin1(code));
        ASSERT_NE(meta, nullptr) << code;
        // The object comes without a parent, so the unique_ptr must own it. newInstance gives null
        // for a class without an invokable default constructor; the cast then gives null too, and
        // the ASSERT below stops the test before the form is used.
        std::unique_ptr<QObject> made(meta->newInstance());
        auto* form = qobject_cast<TvqQueryInputForm*>(made.get());
        ASSERT_NE(form, nullptr) << code;
        // The data module goes in before Initialize, and Initialize runs before the form is shown
        // or queried. The dialogs further down are set up in the same order.
        form->setDataModule(dm.get());
        form->resize(1000, 700);
        form->Initialize();
        form->show();
        // The condition holds for any row, so the form's own query runs unnarrowed. Only an open
        // result is asked for, not rows, since the fixture here seeds a bill of kind TBC003_4
        // alone.
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Active()) << code;
        form->hide();
    }
}

TEST_P(ServiceIncomeTest, TheTaxIsInsideTheAmountOfAValueAddedItemAndOnTopOfAnyOther)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TBC003_4")), &ChargeForm::staticMetaObject);
    auto form = appendCharge();
    // For V1 the amount of 106 holds the tax: 106 / 1.06 = 100 before tax, leaving 6. For N1
    // below, 106 is the amount before tax and the tax is 106 x 0.06 = 6.36.
    serviceLine(*form, "V1", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(106))}});
    EXPECT_EQ(listOf(form->datasetDetail, {"TxSum", "UnTxSum", "Tax"}), QStringList{QStringLiteral("106/100/6")});
    serviceLine(*form, "N1", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(106))}});
    // Puts the cursor on the N1 row, because FieldByName reads the current row and the V1 row is
    // still in the dataset.
    form->datasetDetail.Last();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("UnTxSum")).AsCurrency().toString(), QStringLiteral("106"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Tax")).AsCurrency().toString(), QStringLiteral("6.36"));
    // Settled with the bill's own company: refused.
    form->SettlementType()->setCurrentIndex(1);
    type(*form, "CAUnitNo", QStringLiteral("C9"));
    // save gives back the text of the refusal, or an empty string when the bill was stored. The
    // form must stay in append state after a refusal, so that the same bill can be corrected and
    // saved again below.
    EXPECT_TRUE(save(*form).contains(QStringLiteral("供货单位不能是本公司！")));
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    form->SettlementType()->setCurrentIndex(0);
    type(*form, "CAUnitNo", QStringLiteral("S1"));
    EXPECT_EQ(save(*form), QString());
    const QString no = chargeNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("FW"))) << no.toStdString();
    EXPECT_TRUE(text(QStringLiteral("SELECT DepotNo FROM TBC003 WHERE BlNo = '%1'").arg(no)).isEmpty()) << "a service has no depot";
}

// Each bill has quantity 1 against a line of quantity 1, so adding up quantities would give 1
// after the first bill and 2 after the second. The line has to be judged by amount: 100 of 200
// leaves it at 0, and 200 of 200 sets it to 1.
TEST_P(ServiceIncomeTest, TwoHalvesChargeAQuantityOneLineAndDeletingOneReopensOnlyThatLine)
{
    auto first = halfOfTheLine(100);
    EXPECT_EQ(save(*first), QString());
    const QString firstNo = chargeNo();
    EXPECT_EQ(charged(1), 0.0) << "half of its amount: still open";
    auto second = halfOfTheLine(100);
    EXPECT_EQ(save(*second), QString());
    const QString secondNo = chargeNo();
    EXPECT_EQ(charged(1), 1.0) << "its whole amount: charged";
    EXPECT_EQ(charged(2), 1.0);
    // A periodic setting and records of the bill, and rows of another kind under the same number.
    direct(QStringLiteral("INSERT INTO TAF329 (BlKindNo, BlNo, MeasType, StartDt, EndDt) VALUES ('TBC003_4', '%1', '3', '2026-01-01', "
                          "'2026-03-31'), ('TBC003', '%1', '3', '2026-01-01', '2026-03-31')").arg(secondNo));
    // Here the bill stands on the other side of the relation, as the bill made for a period of
    // FWX. Its delete has to clear the record through ParticularBlNo as well as its own setting
    // through BlNo, and in both tables the TBC003 row must survive.
    direct(QStringLiteral("INSERT INTO TAF330 (BlKindNo, BlNo, OperationDt, ParticularBlNo) VALUES ('TBC003_4', 'FWX', '2026-02-01', '%1'), "
                          "('TBC003', 'XHZ', '2026-02-01', '%1')").arg(secondNo));
    // Lists the bills again with the form's own start condition, so that the row to delete is in
    // the result.
    second->Query(second->GetStartCondition().LiteralText());
    // The byte array behind constData() lives until the end of this full expression, which is long
    // enough for the call. Keeping the pointer in a variable first would leave it dangling.
    EXPECT_EQ(deleteRow(*second, "BlNo", secondNo.toUtf8().constData()), QString());
    // Only the first bill's 100 of 200 is left on the line, so it falls back from 1 to 0.
    EXPECT_EQ(charged(1), 0.0) << "the line it charged reopens";
    EXPECT_EQ(charged(2), 1.0) << "a line another bill charged in full stays charged";
    // The count and the kind are checked together: one row is left, and it is the one of TBC003.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF329 WHERE BlNo = '%1'").arg(secondNo)), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo FROM TAF329 WHERE BlNo = '%1'").arg(secondNo)), QStringLiteral("TBC003"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF330 WHERE ParticularBlNo = '%1'").arg(secondNo)), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo FROM TAF330 WHERE ParticularBlNo = '%1'").arg(secondNo)), QStringLiteral("TBC003"));
    // The order line's open amount counts the bill that stays.
    const auto open = TTBC003_ChargeRule::OpenUnchargedSourceRows(dm->DBConn, QStringLiteral("TBB001"), QStringLiteral("XD1"), QString());
    // Two rows come back although the second line is charged in full, so the number of rows does
    // not say what is open; the money does. For the first row that is 200 - 100 = 100, with the
    // quantity still whole at 1.
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].money.toString(), QStringLiteral("100"));
    EXPECT_EQ(open[0].num, 1.0);
    (void)firstNo;
}

// The order's company charges an ordinary order; a cross-company order's
// service income bill leaves the company open for another company to charge it.
TEST_P(ServiceIncomeTest, ABillPulledFromACrossCompanyOrderKeepsItsCompanyOpen)
{
    for (const bool crossCompany : {false, true}) {
        SCOPED_TRACE(crossCompany);
        // The mark is set before the form is made and the order pulled, and written in both
        // rounds, so neither round depends on what the fixture stored.
        direct(QStringLiteral("UPDATE TBB001 SET StrideComOrderMark = %1 WHERE BlNo = 'XD1'").arg(crossCompany ? 1 : 0));
        auto form = make<ChargeForm>(1000, 700);
        // The order's number typed in the conditions the dialog opens with, its lines all taken.
        form->runPickDialog = [](TvqDialog& shown) {
            // A cast to a reference throws std::bad_cast if the form shows some other dialog, so a
            // wrong dialog ends the test here and not in the calls below.
            auto& dlg = dynamic_cast<TTBC003_ChargeImportDlg&>(shown);
            // Starts from no result, so that the value returned at the end can only come from what
            // happens in this callback.
            dlg.setModalResult(mrNone);
            dlg.Conditions.number->setText(QStringLiteral("XD1"));
            // Called before show because the conditions come up as the dialog opens, and their
            // answer has to be arranged by then.
            confirmPopup(dlg);
            dlg.show();
            QApplication::processEvents();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
            const int result = dlg.ModalResult();
            dlg.hide();
            return result;
        };
        ASSERT_TRUE(form->AppendFromOrder());
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed(), QStringLiteral("XD1"));
        // Checked before the next line dereferences it; a renamed or dropped control then fails
        // the test instead of crashing it.
        ASSERT_NE(form->MasterControl(QStringLiteral("ComNo")), nullptr);
        // The ordinary order of the first round fixes the company and its control is disabled;
        // with the mark set it stays enabled.
        EXPECT_EQ(form->MasterControl(QStringLiteral("ComNo"))->isEnabled(), crossCompany);
    }
}

// The order pick's conditions confirmed without a company are refused and
// asked again; with the company chosen the orders are listed.
TEST_P(ServiceIncomeTest, TheOrderPickAsksAgainForACompanyAndListsTheOrdersOnceOneIsChosen)
{
    auto form = make<ChargeForm>(1000, 700);
    QStringList listed;
    form->runPickDialog = [&](TvqDialog& shown) {
        auto& dlg = dynamic_cast<TTBC003_ChargeImportDlg&>(shown);
        dlg.setModalResult(mrNone);
        // The pop-up confirmed as it opens: the first time with nothing chosen, after the refusal with the company.
        QTimer answer;
        // A timer answers because the pop-up opens while show or processEvents is still running,
        // when the code after them cannot act. It therefore has to be started before show.
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, &dlg, [&] {
            TvqDialog* popup = dlg.ConditionPopup();
            // Waits until the pop-up is on screen and has no answer yet. Without the check on
            // mrNone, later ticks would answer the same opening again.
            if (!popup || !popup->isVisible() || popup->ModalResult() != mrNone) return;
            // A recorded message box means the empty conditions were already refused, so this is
            // the second opening. That is why boxes.requests is cleared before the form is asked
            // to append.
            if (!boxes.requests.isEmpty()) dlg.Conditions.company->SetValue(QStringLiteral("C9"));
            popup->setModalResult(mrOk);
        });
        answer.start();
        dlg.show();
        QApplication::processEvents();
        answer.stop();
        listed = listOf(dlg.ImportMaster, {"BlNo"});
        dlg.hide();
        // Cancelled after the list is read, so no order is taken and AppendFromOrder gives false.
        return int(mrCancel);
    };
    boxes.requests.clear();
    EXPECT_FALSE(form->AppendFromOrder());
    // Exactly one refusal: the first confirmation without a company was turned down and the
    // second, with C9, was accepted.
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.first().text, TTBC003_ChargeImportDlg::NoCompanyText());
    EXPECT_EQ(listed, QStringList{QStringLiteral("XD1")});
}

TEST_P(ServiceIncomeTest, ClaimsAreLinkedOnlyWhileTheBillIsInEffect)
{
    // BX1 and BX2 differ in company, C9 and C8, while both are in state REA. The company of the
    // bill therefore decides which is offered.
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, ExpenseSum, BlProcStateNo) VALUES ('BX1', 'BX1', 'C9', "
                          "'D9', 50, 'REA'), ('BX2', 'BX2', 'C8', 'D9', 70, 'REA')"));
    auto form = make<ChargeForm>(1000, 700);
    form->Query(QStringLiteral("BlKindNo = 'TBC003_4'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("FWX"))));
    TTCA004_2DetailForm* claims = form->Claims();
    ASSERT_NE(claims, nullptr);
    claims->ShowBillDetail(QStringLiteral("FWX"));
    // The state is handed to the tab directly, so the test can go from STA to REA while the stored
    // FWX stays as it is.
    claims->SetOwnerBill(QStringLiteral("STA"), QStringLiteral("Active"), QStringLiteral("C9"));
    EXPECT_FALSE(claims->LinkClaims({QStringLiteral("BX1")})) << "a bill not yet in effect";
    claims->SetOwnerBill(QStringLiteral("REA"), QStringLiteral("Active"), QStringLiteral("C9"));
    EXPECT_EQ(claims->OfferedClaims(), QStringList{QStringLiteral("BX1")}) << "claims of the bill's company only";
    // Answers the message box that linking may show; the tests give the answer before the call
    // because nobody is there to press the button.
    boxes.answers = {IDOK};
    // BX2 belongs to C8 and is not on offer. It is passed over while BX1 is linked: the call still
    // gives true, and the count below is 1, not 2.
    EXPECT_TRUE(claims->LinkClaims({QStringLiteral("BX1"), QStringLiteral("BX2")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF328 WHERE BlkindNo = 'TBC003_4' AND BlNo = 'FWX'")), 1);
    EXPECT_TRUE(claims->OfferedClaims().isEmpty()) << "a linked claim is not offered again";
    // The sum is fetched as text and compared as a number, so 50 and 50.00 count as the same on
    // either database.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(ExpenseSum AS VARCHAR(20)) FROM VAF328_BX WHERE BlNo = 'FWX'")).toDouble(), 50.0);
    claims->confirm = [](const QString&) { return true; };
    EXPECT_TRUE(claims->UnlinkClaims({QStringLiteral("BX1")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF328")), 0);
}

// "新增" on the claims tab chooses in the claim selection dialog: the claims of
// the bill's company not linked yet; the ticked ones are linked, else the
// current one; a number typed finds its claim whatever else holds, but only
// an offered claim is linked.
TEST_P(ServiceIncomeTest, TheClaimsTabLinksWhatTheClaimSelectionDialogGives)
{
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, ExpenseSum, BlProcStateNo) VALUES ('BX1', 'BX1', 'C9', "
                          "'D9', 50, 'REA'), ('BX2', 'BX2', 'C8', 'D9', 70, 'REA'), ('BX3', 'BX3', 'C9', 'D9', 30, 'REA')"));
    auto form = make<ChargeForm>(1000, 700);
    form->Query(QStringLiteral("BlKindNo = 'TBC003_4'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("FWX"))));
    TTCA004_2DetailForm* claims = form->Claims();
    ASSERT_NE(claims, nullptr);
    claims->ShowBillDetail(QStringLiteral("FWX"));
    claims->SetOwnerBill(QStringLiteral("REA"), QStringLiteral("Active"), QStringLiteral("C9"));
    // The rounds run on the same database, so linked is the state after that round and not what
    // the round added. BX2 is listed when typed but links nothing; then BX3 is ticked and linked;
    // then only BX1 is left, and as the current row it is linked without a tick. Reordering the
    // rounds changes the expected lists.
    const struct {
        const char* typed;
        QStringList listed;
        const char* ticked; // "" none
        QStringList linked;
    } rounds[] = {
        {"BX2", {"BX2"}, "", {}},
        {"", {"BX1", "BX3"}, "BX3", {"BX3"}},
        {"", {"BX1"}, "", {"BX1", "BX3"}},
    };
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.typed);
        claims->runClaimDialog = [&](modules::expenses::TTCA004_SelDialog& d) {
            d.QChargeExpenseNo()->setText(QString::fromLatin1(r.typed));
            d.Query();
            EXPECT_EQ(d.ListedClaims(), r.listed);
            // Looks at the first character, so an empty string means that nothing is ticked and
            // the dialog falls back to its current row.
            if (*r.ticked) d.Mark(QString::fromLatin1(r.ticked));
            // True in the first round too, although BX2 ends up unlinked: the dialog hands the
            // claim over and the tab turns it away afterwards.
            EXPECT_TRUE(d.Import());
            return int(mrOk);
        };
        boxes.answers = {IDOK};
        claims->ActLink->Execute();
        EXPECT_EQ(rows(QStringLiteral("SELECT RelevancyBlNo FROM TAF328 WHERE BlkindNo = 'TBC003_4' AND BlNo = 'FWX' ORDER BY RelevancyBlNo")), r.linked);
    }
}

TEST_P(ServiceIncomeTest, TheInvoicesTabIsThereOnlyWhereSalesInvoicesAreInUseAndTheShortcutsRefuseWhatTheTabsCannotDo)
{
    // Uses isHidden and not isVisible, because a child counts as invisible whenever its window is
    // not on screen. A widget that does not exist counts as not shown.
    const auto shown = [](QWidget& form, const char* name) {
        auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
        return w && !w->isHidden();
    };
    const QString enabled = dm->EnabledObjects;
    for (const bool invoices : {false, true}) {
        // The list holds quoted codes separated by commas. '3103' is removed first and added back
        // only for the second round, so it never stands there twice and the outcome does not
        // depend on the starting list.
        QStringList objects = enabled.split(u',', Qt::SkipEmptyParts);
        objects.removeAll(QStringLiteral("'3103'"));
        if (invoices) objects << QStringLiteral("'3103'");
        // Has to be set before the form is made, since the form is built with or without its
        // invoices tab. The original list is put back after the loop because dm is used beyond
        // this form.
        dm->EnabledObjects = objects.join(u',');
        auto form = make<ChargeForm>(1000, 700);
        form->Query(QStringLiteral("BlKindNo = 'TBC003_4'"));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("FWX"))));
        EXPECT_EQ(form->Invoices() != nullptr, invoices);
        EXPECT_EQ(shown(*form, "BtnActNew"), invoices) << "新增发票";
        EXPECT_EQ(shown(*form, "InvVerifyState"), invoices) << "开票状态";
        EXPECT_TRUE(shown(*form, "BtnActExpense"));
        boxes.requests.clear();
        // With no notice callback the refusal arrives as a message box and is read from
        // boxes.requests. Further down a callback is set and the same kind of text goes to it
        // instead.
        form->showNotice = nullptr;
        form->AppendInvoice();
        if (!invoices) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, QStringLiteral("您暂时不能执行新增发票操作！"));
        }
        // The printed bill carries its receipts, and its invoices where they are in use.
        const QStringList tables = printedTables(*form);
        EXPECT_TRUE(tables.contains(QStringLiteral("VCB001_4/SHIFTTOBN"))) << tables.join(u' ').toStdString();
        EXPECT_EQ(tables.contains(QStringLiteral("VBB004_1/BLNO")), invoices) << tables.join(u' ').toStdString();
        // A bill in effect but of no claim to link: the tab's action is not offered.
        QString told;
        form->showNotice = [&told](const QString& text) { told = text; };
        // STA is the state in which the tab refuses to link, so the shortcut has to answer with a
        // notice and not open the selection.
        form->Claims()->SetOwnerBill(QStringLiteral("STA"), QStringLiteral("Active"), QStringLiteral("C9"));
        form->LinkExpenses();
        EXPECT_EQ(told, QStringLiteral("您暂时不能执行关联报销单操作！"));
        // Entering a bill: the tabs and their shortcuts step aside.
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_FALSE(shown(*form, "BtnActExpense"));
        EXPECT_FALSE(shown(*form, "BtnActNew"));
        // Leaves the append state again, so the form is not destroyed in the middle of an entry.
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    dm->EnabledObjects = enabled;
}

TEST_P(ServiceIncomeTest, AServiceContractsOpenLinesAreChargedWithinWhatTheyLeave)
{
    direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, ServiceIncomeParticular, ServiceIncomeBill, "
                          "StopUseState) VALUES ('K3', 'K3', '服务合同', 1, 1, 1)"));
    const QString today = storedDay(BusinessClock::today());
    // HTF1: a line of 300.00 charged by amount and one of 4 at 50.00; HTF2 is not approved.
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ComNo, ExteriorUnitNo, OperationDeptNo, "
                          "OperationEmpNo, ContractSum, EndorseDt, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBC046_3', 'HTF1', 'FW-1', '年度维护', 'K3', 'C9', 'S1', 'D9', 'E9', 500, '%1', 'REA', 'Active'), "
                          "('TBC046_3', 'HTF2', 'FW-2', '待批维护', 'K3', 'C9', 'S1', 'D9', 'E9', 500, '%1', 'STA', 'Active')")
               .arg(today));
    direct(QStringLiteral("INSERT INTO TBC049 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, MeasUnitNo, Num, Price, TxSum, Taxrate, UnTxSum, "
                          "Tax, OperationDt) VALUES ('TBC046_3', 'HTF1', 1, 1, 'V1', '71', 1, 300, 300, 0.06, 283.02, 16.98, '%1'), "
                          "('TBC046_3', 'HTF1', 2, 2, 'N1', '71', 4, 50, 200, 0.06, 200, 12, '%1'), "
                          "('TBC046_3', 'HTF2', 1, 1, 'V1', '71', 1, 100, 100, 0.06, 94.34, 5.66, NULL)")
               .arg(today));
    auto form = make<ChargeForm>(1000, 700);
    QStringList offered;
    form->runPickDialog = pickContract<modules::purchasing::TTBC046_FWImportDialog>("HTF1", {1, 2}, &offered);
    ASSERT_TRUE(form->AppendFromContract());
    EXPECT_EQ(offered, QStringList{QStringLiteral("HTF1")}) << "the contract not approved is not offered";
    // What the contract hands to the bill's master: its kind and number as the source, then
    // company, settlement unit, department and settlement type.
    EXPECT_EQ(listOf(form->datasetMaster, {"ShiftToBlKindNo", "ShiftToBN", "ComNo", "CAUnitNo", "DeptNo", "SquareManTypeNo"}),
              QStringList{QStringLiteral("TBC046_3/HTF1/C9/S1/D9/WLDW")});
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime().toQDateTime().date(), QDate::currentDate())
        << "dated as its first line is due";
    // ShiftToBlRowMark keeps the contract's row mark on each line. The later checks on what is
    // left of a line depend on it.
    EXPECT_EQ(listOf(form->datasetDetail, {"ServiceChargeNo", "Num", "TxSum", "ShiftToBlRowMark"}),
              (QStringList{QStringLiteral("V1/1/300/1"), QStringLiteral("N1/4/200/2")}));
    // Half of the amount-charged line; the other line whole.
    form->datasetDetail.First();
    // Only the amount goes down, from 300 to 150; the quantity stays 1. The edit applies to the
    // current row, hence the move to the first row just before it.
    type(form->datasetDetail, "TxSum", Variant(Currency::fromInt(150)));
    form->datasetDetail.Post();
    type(*form, "OperationTypeNo", QStringLiteral("TBC003_4_9"));
    EXPECT_EQ(save(*form), QString());
    // Reads what is left of a contract line as quantity and amount in one string. The callers
    // split it and compare numbers, so the way a database prints decimals does not matter.
    const auto open = [&](int row) {
        return text(QStringLiteral("SELECT CAST(UnShiftNum AS VARCHAR(10)) || '/' || CAST(UnShiftTxSum AS VARCHAR(20)) FROM VBC049 WHERE BlNo = "
                                   "'HTF1' AND RowMark = %1")
                        .arg(row));
    };
    EXPECT_EQ(open(1).split(u'/').first().toDouble(), 1.0) << "an amount-charged line stays open until charged in full";
    // 300 - 150 = 150 is left. The second line was charged with 4 of 4, so its quantity goes to 0.
    EXPECT_EQ(open(1).split(u'/').last().toDouble(), 150.0);
    EXPECT_EQ(open(2).split(u'/').first().toDouble(), 0.0);

    // The rest: the second line is no more on offer; typed in again it is too much.
    form->runPickDialog = pickContract<modules::purchasing::TTBC046_FWImportDialog>("HTF1", {1, 2});
    ASSERT_TRUE(form->AppendFromContract());
    EXPECT_EQ(listOf(form->datasetDetail, {"ServiceChargeNo", "Num", "TxSum", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("V1/1/150/1")});
    // Typed by hand, this line does not pass through the pick, which would not have offered it.
    // The limit therefore has to hold at the save as well: 4 charged plus 1 is more than the 4 of
    // the contract.
    serviceLine(*form, "N1", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(50))}, {"TxSum", Variant(Currency::fromInt(50))},
                              {"ShiftToBlKindNo", Variant("TBC046_3")}, {"ShiftToBlNo", Variant("HTF1")}, {"ShiftToBlRowMark", Variant(2)}});
    type(*form, "OperationTypeNo", QStringLiteral("TBC003_4_9"));
    EXPECT_FALSE(save(*form).isEmpty()) << "4 of 4 charged already";
    form->Action(QStringLiteral("actCancel"))->Execute();
    // Still 0 after the refusal, so the rejected bill left no trace on the contract line.
    EXPECT_EQ(open(2).split(u'/').first().toDouble(), 0.0);
}

TEST_P(ServiceIncomeTest, TheServiceContractsAreNarrowedByTheDaysChosenOfTheirLines)
{
    direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, ServiceIncomeParticular, ServiceIncomeBill, "
                          "StopUseState) VALUES ('K3', 'K3', '服务合同', 1, 1, 1)"));
    const QDate today = BusinessClock::currentDate();
    const QDate longAgo = today.addMonths(-3);
    const auto day = [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00.000")); };
    // HTF1: line 1 done this month and due in forty days, line 2 done three months ago and due today (late in the day).
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ComNo, ExteriorUnitNo, OperationDeptNo, "
                          "OperationEmpNo, ContractSum, EndorseDt, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBC046_3', 'HTF1', 'FW-1', '年度维护', 'K3', 'C9', 'S1', 'D9', 'E9', 500, '%1', 'REA', 'Active')")
               .arg(day(longAgo)));
    direct(QStringLiteral("INSERT INTO TBC049 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, MeasUnitNo, Num, Price, TxSum, Taxrate, UnTxSum, "
                          "Tax, OperationDt, PayDt) VALUES ('TBC046_3', 'HTF1', 1, 1, 'V1', '71', 1, 100, 100, 0, 100, 0, '%1', '%2'), "
                          "('TBC046_3', 'HTF1', 2, 2, 'N1', '71', 1, 100, 100, 0, 100, 0, '%3', '%4')")
               .arg(day(today), day(today.addDays(40)), day(longAgo),
                    today.toString(QStringLiteral("yyyy-MM-dd 18:30:00.000"))));
    using Dialog = modules::purchasing::TTBC046_FWImportDialog;
    // One choice of days and what it should list: the contracts, and the lines shown under HTF1.
    // An empty name leaves the dialog as it opens, so the dates are not used then.
    struct Case {
        const char* days; // "签订" the signing days, "业务" the business days, "应收" the days due
        QDate from, to;
        QStringList contracts, lines;
    };
    const QStringList one{QStringLiteral("HTF1")};
    const Case cases[] = {
        {"", {}, {}, one, {QStringLiteral("1")}}, // as the dialog opens: this month's business days
        {"业务", longAgo, longAgo, one, {QStringLiteral("2")}},
        {"应收", today, today, one, {QStringLiteral("2")}}, // the whole of the last day
        {"应收", today.addDays(1), today.addDays(39), {}, {}},
        {"签订", longAgo, today, one, {QStringLiteral("1"), QStringLiteral("2")}},
    };
    for (const Case& c : cases) {
        // A new form for each case, so the days chosen in one do not carry over to the next.
        auto form = make<ChargeForm>(1000, 700);
        QStringList contracts, lines;
        bool othersShut = false;
        form->runPickDialog = asUser<Dialog>([&](Dialog& dlg) {
            QRadioButton* choice = QString::fromUtf8(c.days) == u"业务" ? dlg.RdoBtnOperationDt
                                   : QString::fromUtf8(c.days) == u"应收" ? dlg.RdoBtnPayDt
                                   : QString::fromUtf8(c.days) == u"签订" ? dlg.RdoBtnEndorseDt
                                                                          : nullptr;
            if (!choice) {
                EXPECT_TRUE(dlg.RdoBtnOperationDt->isChecked());
                EXPECT_EQ(dlg.QOperationDtFrom->date(), QDate(today.year(), today.month(), 1));
                // As the dialog opens, the business days are the active range, starting on the
                // first of this month; the signing and due ranges must be disabled.
                othersShut = dlg.Conditions.from->isEmpty() && !dlg.Conditions.from->isEnabled() && !dlg.QPayDtFrom->isEnabled();
            } else {
                // Clicked and not merely checked, so that it goes through the same signals as a
                // user's choice. The dates are set afterwards, once the chosen range is open for
                // entry.
                choice->click();
                TDateEdit* from = choice == dlg.RdoBtnOperationDt ? dlg.QOperationDtFrom : choice == dlg.RdoBtnPayDt ? dlg.QPayDtFrom : dlg.Conditions.from;
                TDateEdit* to = choice == dlg.RdoBtnOperationDt ? dlg.QOperationDtTo : choice == dlg.RdoBtnPayDt ? dlg.QPayDtTo : dlg.Conditions.to;
                from->setDate(c.from);
                to->setDate(c.to);
                // The business days must be enabled exactly when they are chosen. When another
                // range is chosen they must be empty too, otherwise this month's default would go
                // on narrowing the lines.
                othersShut = dlg.QOperationDtFrom->isEnabled() == (choice == dlg.RdoBtnOperationDt)
                             && (choice == dlg.RdoBtnOperationDt || dlg.QOperationDtFrom->isEmpty());
            }
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            contracts = listOf(dlg.ImportMaster, {"BlNo"});
            // The detail list belongs to the current contract, so it is read only after HTF1 is
            // found. If the contract is not listed, lines stays empty, as the fourth case expects.
            if (dlg.ImportMaster.Locate(QStringLiteral("BlNo"), QStringLiteral("HTF1"))) lines = listOf(dlg.ImportDetailEx, {"RowMark"});
            dlg.setModalResult(mrCancel);
        });
        EXPECT_FALSE(form->AppendFromContract());
        EXPECT_TRUE(othersShut) << c.days;
        EXPECT_EQ(contracts, c.contracts) << c.days << " " << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(lines, c.lines) << c.days << " " << c.from.toString(Qt::ISODate).toStdString();
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(ServiceIncomeTest, PeriodsAreSetByMonthQuarterOrYearAndEachGetsItsBill)
{
    using Range = std::optional<std::pair<QDate, QDate>>;
    // Quarters 2 to 3 of 2008 run from 1 April to 30 September. The month case next widens both
    // days to their whole month, so an end day before the start day in the same month is accepted
    // and February 2008 ends on the 29th. A start year after the end year gives no range.
    EXPECT_EQ(TSeasonSetDlg::PeriodRange(QStringLiteral("4"), {}, {}, 2008, 2, 2008, 3), Range(std::pair{QDate(2008, 4, 1), QDate(2008, 9, 30)}));
    EXPECT_EQ(TSeasonSetDlg::PeriodRange(QStringLiteral("3"), QDate(2008, 2, 14), QDate(2008, 2, 3), 0, 0, 0, 0),
              Range(std::pair{QDate(2008, 2, 1), QDate(2008, 2, 29)}));
    EXPECT_EQ(TSeasonSetDlg::PeriodRange(QStringLiteral("5"), {}, {}, 2009, 1, 2008, 1), std::nullopt);
    // One start for each quarter in the range: 1 April and 1 July. The schedule of two rows
    // further down follows from the same range.
    EXPECT_EQ(procedures::PeriodStarts(QStringLiteral("4"), QDate(2008, 4, 1), QDate(2008, 9, 30)),
              (std::vector<QDate>{QDate(2008, 4, 1), QDate(2008, 7, 1)}));

    auto form = make<ChargeForm>(1000, 700);
    TSeasonSetDlg dialog(form.get());
    dialog.setDataModule(dm.get());
    dialog.Initialize();
    QStringList notices;
    dialog.showNotice = [&](const QString& text) { notices << text; };
    // Runs in place of the modal loop when Execute is called below, so its checks take place
    // inside that call.
    dialog.runDialog = [&](TvqDialog&) {
        // The rows are captioned for the period type chosen.
        for (const auto& [index, start, end] : {std::tuple{0, "起始年月:", "结束年月:"}, {2, "起始年:", "结束年:"}, {1, "起始季度:", "结束季度:"}}) {
            // The order 0, 2, 1 makes the choice change at each step and ends on quarters, the
            // type used next.
            dialog.MeanType->setCurrentIndex(index);
            EXPECT_EQ(dialog.LStart->text() + dialog.LEnd->text(), QString::fromUtf8(start) + QString::fromUtf8(end));
        }
        // Quarters 2 to 3 of 2008 for the bill handed in.
        dialog.MeanType->setCurrentIndex(1);
        dialog.StartYear->setValue(2008);
        dialog.EndYear->setValue(2008);
        dialog.StartSequen->setValue(2);
        dialog.EndSequen->setValue(3);
        // Stores the setting at once, so returning mrCancel at the end only closes the dialog. The
        // queries after Execute still find it.
        EXPECT_TRUE(dialog.SaveSettings());
        dialog.show();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("periodic-bills-with-schedule")).isEmpty());
        dialog.hide();
        return int(mrCancel);
    };
    dialog.Execute(dm->DBConn, QStringLiteral("TBC003_4"), true, TSeasonSetDlg::SettingsMode, {QStringLiteral("FWX")});
    EXPECT_EQ(text(QStringLiteral("SELECT MeasType FROM TAF329 WHERE BlKindNo = 'TBC003_4' AND BlNo = 'FWX'")), QStringLiteral("4"));
    // Only the first ten characters are taken, the date, so a time part after it does not matter.
    EXPECT_EQ(QDateTime::fromString(text(QStringLiteral("SELECT StartDt FROM TAF329 WHERE BlNo = 'FWX'")).left(10), QStringLiteral("yyyy-MM-dd")).date(),
              QDate(2008, 4, 1));
    // The schedule: two quarters, the first made into a bill.
    ASSERT_TRUE(dialog.Schedule.Active());
    EXPECT_EQ(dialog.Schedule.RecordCount(), 2);
    // Stands in for copying the bill and gives a fixed number. No bill FWY is stored; it exists
    // only as ParticularBlNo in the schedule's records, and that alone must be enough for the
    // refusal below.
    dialog.copyBill = [](const QString&, const QString&) { return QStringLiteral("FWY"); };
    dialog.Schedule.First();
    EXPECT_EQ(dialog.GeneratePeriodBill(), QStringLiteral("FWY"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParticularBlNo FROM TAF330 WHERE BlKindNo = 'TBC003_4' AND BlNo = 'FWX'")), QStringLiteral("FWY"));
    // Goes back to the first period before reading it, so the check does not rest on where
    // generating the bill left the cursor. The second call then works on a period that already has
    // FWY and gives an empty number.
    dialog.Schedule.First();
    EXPECT_EQ(dialog.Schedule.FieldByName(QStringLiteral("ParticularBlNo")).AsString(), QStringLiteral("FWY"));
    EXPECT_EQ(dialog.GeneratePeriodBill(), QString()) << "a period has one bill";

    // A bill made from a periodic bill is not made periodic.
    TSeasonSetDlg again(form.get());
    again.setDataModule(dm.get());
    again.Initialize();
    again.showNotice = [&](const QString& text) { notices << text; };
    again.runDialog = [&](TvqDialog&) {
        EXPECT_FALSE(again.SaveSettings());
        return int(mrCancel);
    };
    again.Execute(dm->DBConn, QStringLiteral("TBC003_4"), true, TSeasonSetDlg::SettingsMode, {QStringLiteral("FWY")});
    EXPECT_TRUE(notices.contains(QStringLiteral("当前勾选记录已经存在周期记录,不能保存")));
    // The one setting left is that of FWX, so the refused save wrote nothing for FWY.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF329")), 1);

    // "取消": by kind and number; a setting of another kind under the number stays.
    direct(QStringLiteral("INSERT INTO TAF329 (BlKindNo, BlNo, MeasType, StartDt, EndDt) VALUES ('TBC003', 'FWX', '5', '2008-01-01', '2008-12-31')"));
    dialog.confirm = [](const QString&) { return true; };
    // Loads the list again, then places the cursor on FWX, because cancelling takes its bill from
    // the list and not from an argument.
    dialog.LoadPeriodicBills();
    ASSERT_TRUE(dialog.ViewDataSet.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("FWX"))));
    EXPECT_TRUE(dialog.CancelPeriodicBill());
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo FROM TAF329")), QStringLiteral("TBC003"));
    // Cancelling removes the record of the bill made for the first quarter together with the
    // setting.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF330")), 0);
}

TEST_P(ServiceIncomeTest, ChoosingAllOf800PeriodicBillsAsksAndTakesTheFirst500)
{
    for (int i = 0; i < 800; i += 100) {
        QStringList values;
        // Padded to four digits so that text order is number order: P0000 comes first, and P0010
        // does not sort before P0002. The rows go in by hundreds to keep each statement moderate
        // in length.
        for (int j = i; j < i + 100; ++j)
            values << QStringLiteral("('TBC003_4', 'P%1', '3', '2026-01-01', '2026-01-31')").arg(j, 4, 10, QLatin1Char('0'));
        direct(QStringLiteral("INSERT INTO TAF329 (BlKindNo, BlNo, MeasType, StartDt, EndDt) VALUES ") + values.join(u','));
    }
    auto form = make<ChargeForm>(1000, 700);
    TSeasonSetDlg dialog(form.get());
    dialog.setDataModule(dm.get());
    dialog.Initialize();
    QStringList asked;
    bool answer = true;
    // Reads answer by reference at each call, so the callback below can say yes to the first
    // question and no to the second without replacing it.
    dialog.confirm = [&](const QString& text) {
        asked << text;
        return answer;
    };
    dialog.runDialog = [&](TvqDialog&) {
        dialog.ToggleCheckAll(true);
        // Accepted, the question leaves 500 of the 800 chosen, beginning with the lowest number.
        EXPECT_EQ(dialog.ChosenBills().size(), 500);
        EXPECT_EQ(dialog.ChosenBills().first(), QStringLiteral("P0000"));
        answer = false;
        dialog.ToggleCheckAll(true);
        // Refused, it leaves nothing chosen; the 500 ticked by the first call must not remain.
        EXPECT_TRUE(dialog.ChosenBills().isEmpty());
        return int(mrCancel);
    };
    dialog.Execute(dm->DBConn, QStringLiteral("TBC003_4"), true, TSeasonSetDlg::ListMode, {});
    // The 800 counts only the rows inserted here, since the fixture seeds no periodic setting.
    // value(0) gives an empty string if nothing was asked, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(asked.value(0), QStringLiteral("当前的记录数为800，是否只勾选前500条记录？"));
}

} // namespace

// TEST_P only declares the tests as patterns; they run through this instantiation, once for each
// backend. The SQL above therefore has to be valid on both.
ORVIA_BOTH_BACKENDS(ServiceIncomeTest);
