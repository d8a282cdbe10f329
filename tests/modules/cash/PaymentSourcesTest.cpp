// Payments made from what they pay: "付外部单位应付账款" lists the open
// payables the list's company owes to units (not its receivables, nor what a
// payment or an adjustment holds), refuses entries of two parties, and makes
// one payment of the ticked entries' total that settles them when saved, so
// that they are no longer offered; edited, the payment's entries are chosen
// again among its payee's. Payments taken over from outside software
// ("导入新增") join the list, and one that came from outside is deleted
// through the outside driver. A payment charged to a budget keeps within
// what the budget has left.
#include "tests/modules/cash/PaymentsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/queryinput/TOutsideBillActions.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/cash/payments/TPaymentListFilter.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/pickers/TPaymentBudgetDialog.h"
#include "modules/cash/pickers/TTCC010_SelectForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Drives the payment form through payments made from open payables, from a budget and from an
// outside import, then checks the form's dataset, its messages and the stored rows. The shared
// setup seeds one company's entries, of which three are open payables. Where a user would face a
// dialog, a test assigns a callback to the form that reads or ticks the dialog's rows and returns
// the button pressed, so the callback has to be in place before the action that opens the dialog.
// Steps within a test build on one another: the rows and form state left by one are the starting
// point of the next.
class PaymentSourcesTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        // A skip or fatal failure in the base setup only returns from that function, so without
        // this check the inserts below would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('S2', 'S2', '远东五金', 2, 1)"));
        // C9 owes S1 300 and 200.50 and S2 100; S1 owes C9 999; a payable of S1 already paid and one adjusted.
        const auto entry = [&](const char* caNo, const char* blNo, const char* party, int orientation, const char* sum, const char* held) {
            // The held argument is a column name. When given, it adds both that column and the
            // value 'X1'; when null, both extra places stay empty, so the column list and the
            // value list keep the same length. The arg calls fill the lowest free placeholders
            // first, so their order matters: bill, entry and party, then orientation, then the
            // sum, which is used twice, and the two optional parts.
            direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OperationDt, "
                                  "Orientation, Sum, NoVerifySum, PayMark, StartMark, HangMark, DeptNo, OperationEmpNo%6) VALUES ('TBC001', '%1', '%2', "
                                  "'C9', 'WLDW', '%3', '2', '2026-12-01', %4, %5, %5, 1, 0, 0, '030101', '0003'%7)")
                       .arg(QLatin1String(blNo), QLatin1String(caNo), QLatin1String(party))
                       .arg(orientation)
                       .arg(QLatin1String(sum), held ? QStringLiteral(", %1").arg(QLatin1String(held)) : QString(),
                            held ? QStringLiteral(", 'X1'") : QString()));
        };
        entry("91000001", "JD1", "S1", -1, "300", nullptr);
        entry("91000002", "JD2", "S1", -1, "200.50", nullptr);
        entry("91000003", "JD3", "S2", -1, "100", nullptr);
        // XS1 has the same party as JD1 and differs in its orientation of 1 instead of -1, so its
        // absence from the picker shows that the direction is filtered.
        entry("91000004", "XS1", "S1", 1, "999", nullptr);
        // JD5 and JD6 are S1's payables with orientation -1 just like JD1; only the filled PayBN
        // or AdjustBN keeps them out of the picker.
        entry("91000005", "JD5", "S1", -1, "50", "PayBN");
        entry("91000006", "JD6", "S1", -1, "60", "AdjustBN");
    }
    // Gives each row as bill/amount from columns 2 and 6, such as JD1/300.00, in the picker's own
    // order, so comparing with a list checks the sorting too.
    static QStringList listed(TTCC010_SelectForm& picker)
    {
        QStringList out;
        for (int r = 0; r < picker.Rows()->rowCount(); ++r) out << picker.Rows()->item(r, 2)->text() + u'/' + picker.Rows()->item(r, 6)->text();
        return out;
    }
    // Sets every row, not just the named ones, so ticks the picker made beforehand are taken off:
    // ticking JD1 alone while editing also unticks JD2. A bill that is not listed is passed over
    // silently.
    static void tick(TTCC010_SelectForm& picker, const QStringList& bills)
    {
        for (int r = 0; r < picker.Rows()->rowCount(); ++r)
            picker.Rows()->item(r, 0)->setCheckState(bills.contains(picker.Rows()->item(r, 2)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // Messages pile up over a test, so requests are cleared before a step whose message is
    // checked; otherwise an older text could satisfy the comparison.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(PaymentSourcesTest, APaymentOfAUnitsOpenPayablesSettlesThemOnceSaved)
{
    auto form = make<TTCB002Form_1>(1100, 700);
    // Without a company chosen above the list there is nothing to pay from.
    form->ListFilter()->BarCompany()->SetValue(QStringLiteral("-1"));
    // Proves that the refusal comes before the picker: the callback would set this flag if the
    // form opened it at all.
    bool opened = false;
    form->runPayablesPicker = [&](TTCC010_SelectForm&) {
        opened = true;
        return int(mrCancel);
    };
    boxes.requests.clear();
    form->Action(QStringLiteral("ActFromCAUn"))->Execute();
    EXPECT_FALSE(opened);
    EXPECT_EQ(lastBox(), QStringLiteral("请选择付款公司。"));

    form->ListFilter()->BarCompany()->SetValue(QStringLiteral("C9"));
    QStringList offered;
    form->runPayablesPicker = [&](TTCC010_SelectForm& picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("付外部单位应付账款"));
        offered = listed(picker);
        // Two parties in one payment are refused, and the picker stays.
        tick(picker, {QStringLiteral("JD1"), QStringLiteral("JD3")});
        boxes.requests.clear();
        // Called directly, as the picker's own check of the ticks. The refusal leaves the picker
        // usable, so the same callback can correct the ticks and then return OK, and the form goes
        // on with JD1 and JD2.
        EXPECT_FALSE(picker.ReadChosenEntries());
        EXPECT_EQ(lastBox(), QStringLiteral("所选往来记录必须是同一结算人、同一往来类型！"));
        tick(picker, {QStringLiteral("JD1"), QStringLiteral("JD2")});
        return int(mrOk);
    };
    form->Action(QStringLiteral("ActFromCAUn"))->Execute();
    // Of the six seeded entries three remain: the receivable XS1 and the held JD5 and JD6 are
    // gone. S2's JD3 is still offered, since mixing parties is refused only once ticked.
    EXPECT_EQ(offered, (QStringList{"JD1/300.00", "JD2/200.50", "JD3/100.00"}));
    ASSERT_EQ(form->GetFormState(), FormStates::Append) << lastBox().toStdString();
    const auto value = [&](const char* f) { return form->datasetMaster.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    // The party, its type, the payment kind, the department and the employee equal those seeded on
    // the two entries, where the employee stands in OperationEmpNo.
    EXPECT_EQ(QStringList({value("ComNo"), value("SquareManTypeNo"), value("SquareManNo"), value("GathPayTypeNo"), value("DeptNo"), value("EmpNo")}),
              (QStringList{"C9", "WLDW", "S1", "2", "030101", "0003"}));
    // Scaled values carry four decimals: 300 + 200.50 = 500.50, written as 5005000.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromScaled(5005000));
    ASSERT_EQ(post(*form), QString());
    const QString payment = text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002"));
    // The settlement is recorded on the payables themselves: each carries the payment's number in
    // PayBN, which is also what hides it from the next picker.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE PayBN = '%1' AND BlNo IN ('JD1', 'JD2')").arg(payment)), QStringLiteral("2"));

    EXPECT_EQ(text(QStringLiteral("SELECT ShiftToMark FROM TCB002 WHERE PayBN = '%1'").arg(payment)), QStringLiteral("1"));

    // Paid for, they are not offered again.
    form->runPayablesPicker = [&](TTCC010_SelectForm& picker) {
        offered = listed(picker);
        return int(mrCancel);
    };
    form->Action(QStringLiteral("ActFromCAUn"))->Execute();
    EXPECT_EQ(offered, QStringList{"JD3/100.00"});

    // Edited, the payment's payee's payables are chosen again, its own ticked; cancelled, it stays as it was.
    form->Query(QStringLiteral("1=1"));
    QStringList ticked;
    form->runPayablesPicker = [&](TTCC010_SelectForm& picker) {
        offered = listed(picker);
        ticked.clear();
        for (int r = 0; r < picker.Rows()->rowCount(); ++r)
            if (picker.Rows()->item(r, 0)->checkState() == Qt::Checked) ticked << picker.Rows()->item(r, 2)->text();
        return int(mrCancel);
    };
    // Opening the payment for editing runs the picker by itself, so the callback above has filled
    // both lists by the time this returns.
    ASSERT_TRUE(editRow(*form, "PayBN", payment.toUtf8().constData()));
    // JD1 and JD2 already carry a PayBN, yet they are listed because it is this payment's own
    // number. JD3 is open but belongs to S2, so it is left out.
    EXPECT_EQ(offered, (QStringList{"JD1/300.00", "JD2/200.50"})) << "S1's alone";
    EXPECT_EQ(ticked, (QStringList{"JD1", "JD2"}));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromScaled(5005000));
    // Leaves the edit without saving, so the next one starts again from the stored payment with
    // both payables.
    form->Action(QStringLiteral("actCancel"))->Execute();
    // JD2 left out: the payment pays JD1 alone and lets JD2 go.
    form->runPayablesPicker = [&](TTCC010_SelectForm& picker) {
        tick(picker, {QStringLiteral("JD1")});
        return int(mrOk);
    };
    ASSERT_TRUE(editRow(*form, "PayBN", payment.toUtf8().constData()));
    // The total follows the new ticks before anything is saved: 500.50 less JD2's 200.50 is 300.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(300));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo FROM TCC010 WHERE PayBN = '%1'").arg(payment)), QStringList{"JD1"});
    // The cast gives plain 300 whatever number of decimals a backend would print; it loses nothing
    // here because the sum is whole.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SquareSum AS INTEGER) FROM TCB002 WHERE PayBN = '%1'").arg(payment)), QStringLiteral("300"));
    // The companies' payables are another list: C9 owes no company.
    form->runPayablesPicker = [&](TTCC010_SelectForm& picker) {
        offered = listed(picker);
        return int(mrCancel);
    };
    form->Action(QStringLiteral("ActFromComCA"))->Execute();
    // The list still held JD1 and JD2 from the earlier edit, so finding it empty also proves that
    // this picker opened and ran the callback.
    EXPECT_TRUE(offered.isEmpty());
}

// A payment of other payables charged to a budget: chosen among the budgets
// of its department and the departments above it, shown with what the
// budget spent, and held by the server to what the budget has left after the
// applications on it that no payment took over yet.
TEST_P(PaymentSourcesTest, ABudgetOfTheDepartmentPaysNoMoreThanItHasLeftAfterItsOpenApplications)
{
    // NoPath carries the hierarchy: /D9/D91/ puts D91 below D9, while D8 stands apart. The payment
    // will be made for D91, so D9's budget should be found and D8's should not, although D8's is
    // larger.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, ListSn, StopUseState) VALUES ('D9', 'D9', '九部', '/D9/', 9, 1), "
                          "('D91', 'D91', '九部一组', '/D9/D91/', 10, 1), ('D8', 'D8', '八部', '/D8/', 11, 1)"));
    direct(QStringLiteral("INSERT INTO TAC008 (GathPayTypeNo, GathPayTypeCode, GathPayTypeName, NoPath) VALUES ('301', '301', '押金', '/301/')"));
    direct(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, BudgetName, ComNo, DeptNo, BudgetTatalSum, BlProcStateNo, BlActStateNo) VALUES "
                          "('YS1', 'TCA002', '九部预算', 'C9', 'D9', 1000, 'REA', 'Active'), ('YS2', 'TCA002', '八部预算', 'C9', 'D8', 5000, 'REA', 'Active')"));
    // Its lines by subject; an approved adjustment moves 50 from travel to the office, one still waiting counts nowhere.
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath) VALUES ('K1', 'K1', '办公费', '/K1/'), "
                          "('K2', 'K2', '差旅费', '/K2/')"));
    // The lines add up to the budget's 1000 and their own AdjSum stays 0, so an adjusted figure in
    // the dialog can only come from the adjustment bills below.
    direct(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, BudgetSubjectNo, BudgetSum, AdjSum, ListSn) VALUES ('YS1', 1, 'K1', 600, 0, 1), "
                          "('YS1', 2, 'K2', 400, 0, 2)"));
    direct(QStringLiteral("INSERT INTO TCA010 (BlNo, BlKindNo, ShiftToBN, AdjSn, BlProcStateNo) VALUES ('TZ1', 'TCA010', 'YS1', 1, 'REA'), "
                          "('TZ2', 'TCA010', 'YS1', 2, 'STA')"));
    // TZ1 nets to zero, giving 600 + 50 = 650 and 400 - 50 = 350. TZ2 is in state STA; were its
    // 900 counted as well, the office line would read 1550.
    direct(QStringLiteral("INSERT INTO TCA011 (BlNo, RowNo, ShiftToBN, PayOutChargeSubjectNo, AdjSum) VALUES ('TZ1', 1, 'YS1', 'K1', 50), "
                          "('TZ1', 2, 'YS1', 'K2', -50), ('TZ2', 1, 'YS1', 'K1', 900)"));
    // An application of 300 on it that no payment took over yet.
    direct(QStringLiteral("INSERT INTO TCB020 (BlKindNo, BlNo, ComNo, DeptNo, SquareManTypeNo, SquareManNo, ApplyPaySum, BudgetBlNo, BlProcStateNo, "
                          "BlActStateNo) VALUES ('TCB020', 'SQ1', 'C9', 'D9', 'WLDW', 'S1', 300, 'YS1', 'REA', 'Active')"));
    // Clears whatever row function 131 may already have, so that the insert leaves exactly one,
    // with the values this test needs.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '131'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart) VALUES ('131', '预算控制', 1, 1)"));
    auto form = make<TTCB002Form_1>(1100, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // Kind 2 is typed on purpose: it is not the kind that may use a budget, so the first attempt
    // below must be refused.
    for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "2"}}) type(*form, f, QString::fromLatin1(v));
    QStringList offered, lines;
    // Returns OK without selecting a row, so the form takes the budget the dialog has current. The
    // lists are emptied on each run because the dialog is opened several times.
    form->runBudgetDialog = [&](TPaymentBudgetDialog& dialog) {
        offered.clear();
        lines.clear();
        for (int r = 0; r < dialog.Rows()->rowCount(); ++r) offered << dialog.Rows()->item(r, 0)->text() + u'/' + dialog.Rows()->item(r, 8)->text();
        for (int r = 0; r < dialog.Lines()->rowCount(); ++r)
            lines << dialog.Lines()->item(r, 0)->text() + u'/' + dialog.Lines()->item(r, 1)->text() + u'/' + dialog.Lines()->item(r, 2)->text();
        return int(mrOk);
    };
    // Expects a refusal: the given text as the last message and no budget left on the payment. The
    // two uses below check the conditions one at a time, first the payment kind, then the
    // department.
    const auto refusedWith = [&](const char16_t* text) {
        boxes.requests.clear();
        form->ChooseBudget();
        EXPECT_EQ(lastBox(), QString::fromUtf16(text));
        EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).IsNull());
    };
    refusedWith(u"往来类型为“其它应收应付”时，才能选择预算单！");
    type(*form, "GathPayTypeNo", QStringLiteral("3"));
    type(*form, "OtherGathPayClsNo", QStringLiteral("301"));
    refusedWith(u"请录入部门");
    type(*form, "DeptNo", QStringLiteral("D91"));
    form->ChooseBudget();
    EXPECT_EQ(offered, QStringList{"YS1/1000.00"}) << "the budgets of the department and of those above it";
    EXPECT_EQ(lines, (QStringList{"办公费/650.00/0.00", "差旅费/350.00/0.00"})) << "the budget's lines, with its approved adjustment";
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).AsString().trimmed(), QStringLiteral("YS1"));
    // Paying a supplier's account instead leaves the budget.
    type(*form, "GathPayTypeNo", QStringLiteral("1"));
    // Changing the kind clears the budget already chosen, and the information line with it, so the
    // budget has to be chosen again after going back to kind 3.
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).IsNull());
    EXPECT_EQ(form->BudgetInfo(), QString());
    type(*form, "GathPayTypeNo", QStringLiteral("3"));
    type(*form, "OtherGathPayClsNo", QStringLiteral("301"));
    form->ChooseBudget();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).AsString().trimmed(), QStringLiteral("YS1"));
    // The open application's 300 shows in neither of the last two figures, although it lowers what
    // may be paid; this line alone does not tell how much is left.
    EXPECT_EQ(form->BudgetInfo(), QStringLiteral("预算名称：九部预算 ，  预算金额：1000.00 ，  已报金额：0.00 ，  已付金额：0.00"));
    // 1000 less the 300 the application asks: 700 at most.
    type(*form, "ExteriorMoneySum", Variant(Currency::fromScaled(7000100)));
    // One cent over the limit: 1000 - 300 = 700 against 700.01. The message has to name both
    // amounts, and the count after it shows that nothing was stored.
    const QString refused = post(*form);
    EXPECT_TRUE(refused.contains(QStringLiteral("700.01")) && refused.contains(QStringLiteral("700.00"))) << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), 0);

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "3"}, {"OtherGathPayClsNo", "301"}, {"DeptNo", "D91"}})
        type(*form, f, QString::fromLatin1(v));
    form->ChooseBudget();
    // Exactly the amount left is accepted, so the limit is inclusive.
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(700)));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(form->BudgetInfo(), QStringLiteral("预算名称：九部预算 ，  预算金额：1000.00 ，  已报金额：0.00 ，  已付金额：700.00"));
    // Edited, the payment gives its own 700 back to the budget it is charged to.
    const QString payment = text(QStringLiteral("SELECT PayBN FROM TCB002"));
    ASSERT_TRUE(editRow(*form, "PayBN", payment.toUtf8().constData()));
    form->ChooseBudget();
    // With this payment and the application counted, 1000 - 700 - 300 leaves nothing, yet the
    // budget is offered with the same 1000.00 as before the payment was saved.
    EXPECT_EQ(offered, QStringList{"YS1/1000.00"});
}

// What the stand-in outside driver does; the test sets it.
struct OutsideDriver {
    std::function<void(QStringList&)> import;
    QStringList deleted;
};
// The registered handlers capture nothing and reach the running test's driver through this
// pointer. While it is null they do nothing.
OutsideDriver* outsideDriver = nullptr;

TEST_P(PaymentSourcesTest, PaymentsFromOutsideJoinTheListAndAMappedOneGoesThroughTheDriver)
{
    // A static initializer runs once per process, while the test body runs again for each backend,
    // so the handlers must not hold on to a local of any single run.
    static const bool registered = [] {
        TVQMethodRegist::RegisterMethod<outside::ImportOutsideBills>(outside::ImportOutsideBillsName,
                                                                     [](TRule&, const QString& kind, QStringList& nos, QStringList&) {
                                                                         if (outsideDriver && kind == u"TCB002_2") outsideDriver->import(nos);
                                                                     });
        TVQMethodRegist::RegisterMethod<outside::ResyncOutsideBills>(outside::ResyncOutsideBillsName,
                                                                     [](TRule&, const QString&, const QString&, QStringList&) {});
        TVQMethodRegist::RegisterMethod<outside::DeleteOutsideBills>(outside::DeleteOutsideBillsName,
                                                                     [](TRule&, const QString&, const QStringList& nos) {
                                                                         // Only notes the numbers and removes no row, so the
                                                                         // test looks at this list and not at the table to
                                                                         // see that the deletion came this way.
                                                                         if (outsideDriver) outsideDriver->deleted << nos;
                                                                         return QString();
                                                                     });
        return true;
    }();
    (void)registered;
    // Writes a payment in effect straight into the table, without the form. Nothing in the row
    // tells where it came from; that depends on whether TBC040 has an entry for its number.
    const auto stored = [&](const char* no) {
        direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, SquareSum, "
                              "ExteriorMoneySum, RecDt, BlProcStateNo, BlActStateNo) VALUES ('%1', 'TCB002_2', 1, 'C9', 'WLDW', 'S1', '2', 80, 80, "
                              "'2026-12-01', 'REA', 'Active')")
                   .arg(QLatin1String(no)));
    };
    stored("P1");
    OutsideDriver driver;
    outsideDriver = &driver;
    driver.import = [&](QStringList& nos) {
        stored("PW1");
        // This mapping of outside number W1 to payment PW1 is what sets PW1 apart from P1, which
        // is stored the same way but has no such row.
        direct(QStringLiteral("INSERT INTO TBC040 (BlKindNo, ExteriorBlNo, WithinBlNo, DataOriginNo) VALUES ('TCB002_2', 'W1', 'PW1', '1')"));
        nos << QStringLiteral("PW1");
    };
    auto form = make<TTCB002Form_1>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_NE(form->OutsideBills(), nullptr);
    EXPECT_TRUE(form->OutsideBills()->ImportAction()->isVisible());
    EXPECT_FALSE(form->OutsideBills()->ResyncAction()->isEnabled()) << "P1 is typed here";
    ASSERT_TRUE(form->OutsideBills()->ImportForNew());
    // After the import the list stands on the new payment. The refresh that follows then judges
    // the resync action for PW1 instead of P1, and so it becomes enabled.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("PayBN")).AsString().trimmed(), QStringLiteral("PW1"));
    form->OutsideBills()->Refresh();
    EXPECT_TRUE(form->OutsideBills()->ResyncAction()->isEnabled());
    deleteRow(*form, "PayBN", "PW1", {IDOK});
    EXPECT_EQ(driver.deleted, QStringList{QStringLiteral("PW1")});
    // P1 has no mapping, so the form deletes the row itself; the driver's handler removes nothing,
    // so the count of 0 can only be the form's work.
    EXPECT_EQ(deleteRow(*form, "PayBN", "P1"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = 'P1'")), 0) << "our own payment is the form's to delete";
    outsideDriver = nullptr;
}

} // namespace

ORVIA_BOTH_BACKENDS(PaymentSourcesTest);
