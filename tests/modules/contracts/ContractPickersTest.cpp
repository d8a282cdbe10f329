// The contract pickers other bills choose a contract with: approved, active
// contracts with what is left to pay of them, narrowed by what the user types
// (taken as typed); and the payment picker of one company and unit, which
// keeps the plan rows of the chosen contract in place, confirms them through
// the server and refuses what a payment or application may not take, the bill
// being edited counting nowhere.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/contracts/pickers/TTBC046QueryDialog.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/contracts/pickers/TTBC046QueryDialogEx.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/cash/receipts/TTBC046QueryDialog_SK.h"
#include "modules/contracts/pickers/ContractPickerRoutines.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/data/datamodules/Permission.h"
#include "tests/support/LogIn.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QMenu>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

class ContractPickersTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, PayPlan, StopUseState) VALUES "
                              "('K1', 'K1', '计划付款', 1, 1), ('K2', 'K2', '直接付款', 0, 1)"));
        // Purchase contracts of S1: HT1 planned, HT2 paid by an application, HT3 paid directly, HT4 paid in full,
        // HT5 not approved; HT6 of S2; HT7 a sales contract.
        const char* contracts[][5] = {{"TBC046_1", "HT1", "CG-1", "K1", "REA"}, {"TBC046_1", "HT2", "CG-2", "K2", "REA"},
                                      {"TBC046_2", "HT3", "ZC-3", "K2", "REA"}, {"TBC046_1", "HT4", "CG%4", "K2", "REA"},
                                      {"TBC046_1", "HT5", "CG-5", "K2", "STA"}, {"TBC046_1", "HT6", "CG-6", "K2", "REA"},
                                      {"TBC046_3", "HT7", "XS-7", "K2", "REA"}};
        for (const auto& c : contracts)
            direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ComNo, ExteriorUnitNo, "
                                  "OperationDeptNo, OperationEmpNo, ContractSum, BlProcStateNo, BlActStateNo) VALUES ('%1', '%2', '%3', '合同', "
                                  "'%4', 'C9', '%5', 'D9', 'E9', 1000, '%6', 'Active')")
                       .arg(QLatin1String(c[0]), QLatin1String(c[1]), QLatin1String(c[2]), QLatin1String(c[3]),
                            QLatin1String(c[1]) == u"HT6" ? QStringLiteral("S2") : QStringLiteral("S1"), QLatin1String(c[4])));
        // HT1's plan: row 1 of 600 confirmed, 200 of it paid by FK1; row 2 of 400 not confirmed.
        direct(QStringLiteral("INSERT INTO TBF001 (BlKindNo, BlNo, RowNo, RowMark, GathPayFundType, GathPayFundDt, Sum, AuditState) VALUES "
                              "('TBC046_1', 'HT1', 1, 1, '预付款', '2026-12-01', 600, 1), ('TBC046_1', 'HT1', 2, 2, '尾款', '2026-12-20', 400, 0)"));
        payment("FK1", "CG-1", 200);
        direct(QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayBlKind) VALUES ('FK1', 'CG-1', 1, 'TCB002')"));
        // HT2: an application of 300; HT3: a direct payment of 100; HT4: paid whole.
        direct(QStringLiteral("INSERT INTO TCB020 (BlKindNo, BlNo, ComNo, ApplyPaySum, ContractNo) VALUES ('TCB020', 'SQ1', 'C9', 300, 'CG-2')"));
        direct(QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayApplyNo) VALUES (NULL, 'CG-2', -1, 'SQ1')"));
        payment("FK2", "ZC-3", 100);
        payment("FK3", "CG%4", 1000);
        direct(QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayBlKind) VALUES ('FK3', 'CG%4', -1, 'TCB002')"));
    }
    void payment(const char* no, const char* contract, int sum)
    {
        direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareManTypeNo, SquareManNo, SquareSum, ContractNo, BlProcStateNo) "
                              "VALUES ('%1', 'TCB002_1', 'C9', 'WLDW', 'S1', %2, '%3', 'REA')")
                   .arg(QLatin1String(no))
                   .arg(sum)
                   .arg(QLatin1String(contract)));
    }
    // The payment picker of C9 and S1 for the kind, the bill `excluded` left out, run through the steps.
    bool pick(int kind, TTBC046QueryDialogEx::Choice& choice, const std::function<void(TTBC046QueryDialogEx&)>& steps,
              const QString& excluded = {}, bool plansOptional = false)
    {
        TTBC046QueryDialogEx dialog;
        dialog.setDataModule(dm.get());
        dialog.Initialize();
        choice.comNo = QStringLiteral("C9");
        choice.unitNo = QStringLiteral("S1");
        return dialog.Execute(kind, excluded, plansOptional, choice, [&](TTBC046QueryDialogEx& d) {
            boxes.requests.clear();
            steps(d);
            return d.ModalResult() == mrOk ? mrOk : mrCancel;
        });
    }
    static void choose(TTBC046QueryDialogEx& d, const char* no, int row = 0)
    {
        ASSERT_TRUE(d.DataSetResult.Locate(QStringLiteral("BlNo"), Variant(no))) << no;
        if (row) ASSERT_TRUE(d.DataSetDetail.Locate(QStringLiteral("RowMark"), Variant(row)));
        d.Confirm();
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(ContractPickersTest, TheContractPickerOffersApprovedActiveContractsLeftToPayNarrowedAsTyped)
{
    QStringList offered;
    const auto offer = [&](const QString& typed, bool onlyUnpaid, const TSqlCondition& extra = TSqlCondition(QStringLiteral("Cx"))) {
        return SelectContract(*dm, nullptr, QString(), extra, [&](TTBC046QueryDialog& d) {
            d.OnlyUnpaid = onlyUnpaid;
            d.Conditions.number->setText(typed);
            d.OpenResult(d.GetWhereParams());
            offered = listOf(d.DataSetResult, {"BlNo"});
            offered.sort();
            d.DataSetResult.Locate(QStringLiteral("BlNo"), Variant("HT3"));
            d.ChooseOk();
            return d.ModalResult();
        });
    };
    EXPECT_EQ(offer(QString(), true), std::optional<QString>(QStringLiteral("HT3")));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("HT1"), QStringLiteral("HT2"), QStringLiteral("HT3"), QStringLiteral("HT6"),
                                    QStringLiteral("HT7")}))
        << "neither the paid contract nor the one not approved";
    offer(QString(), false);
    EXPECT_TRUE(offered.contains(QStringLiteral("HT4"))) << "the caller may offer paid contracts too";
    struct Case {
        const char* typed;
        QStringList offered;
    };
    for (const Case& c : {Case{"%", {QStringLiteral("HT4")}}, Case{"CG-", {QStringLiteral("HT1"), QStringLiteral("HT2"), QStringLiteral("HT6")}},
                          Case{"'", {}}}) {
        offer(QString::fromLatin1(c.typed), false);
        EXPECT_EQ(offered, c.offered) << c.typed << " is matched as typed";
    }
    TSqlCondition extra(QStringLiteral("Cx"));
    extra.sql(QStringLiteral("BlKindNo = ")).value(Variant("TBC046_2"));
    EXPECT_EQ(offer(QString(), true, extra), std::optional<QString>(QStringLiteral("HT3")));
    EXPECT_EQ(offered, QStringList{QStringLiteral("HT3")}) << "the caller's own condition";
}

TEST_P(ContractPickersTest, ThePaymentPickerRefusesWhatTheKindOfPaymentMayNotTake)
{
    TTBC046QueryDialogEx::Choice choice;
    QStringList offered;
    EXPECT_FALSE(pick(TTBC046QueryDialogEx::DirectPayment, choice, [&](TTBC046QueryDialogEx& d) {
        offered = listOf(d.DataSetResult, {"BlNo", "PayStyle", "UnPaySum", "UnApplyPaySum"});
    }));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("HT1/2/800/1000"), QStringLiteral("HT2/1/1000/700"), QStringLiteral("HT3/2/900/1000")}))
        << "C9 and S1's purchase and expense contracts left to pay";
    struct Case {
        int kind;
        const char* contract;
        int row;
        bool plansOptional;
        const char* refusal;
    };
    const Case cases[] = {
        {TTBC046QueryDialogEx::PayApplication, "HT3", 0, true, "不能选择已直接付款的合同！"},
        {TTBC046QueryDialogEx::DirectPayment, "HT2", 0, true, "不能选择已申请付款的合同！"},
        {TTBC046QueryDialogEx::DirectPayment, "HT3", 0, false, "不能选择无分期的合同！"},
        {TTBC046QueryDialogEx::DirectPayment, "HT1", 2, true, "不能选择未审定的分期记录！"},
    };
    for (const Case& c : cases) {
        QString refusal;
        EXPECT_FALSE(pick(c.kind, choice, [&](TTBC046QueryDialogEx& d) {
            choose(d, c.contract, c.row);
            refusal = lastBox();
        }, {}, c.plansOptional));
        EXPECT_EQ(refusal, QString::fromUtf8(c.refusal)) << c.contract;
    }
    // A contract whose class needs no plan is taken whole where the caller allows it.
    ASSERT_TRUE(pick(TTBC046QueryDialogEx::DirectPayment, choice, [&](TTBC046QueryDialogEx& d) { choose(d, "HT3"); }, {}, true));
    EXPECT_EQ(choice.blNo, QStringLiteral("HT3"));
    EXPECT_EQ(choice.rowMark, -1);
    EXPECT_EQ(choice.open, Currency::fromInt(900));
    // A confirmed row: what is left of it, Sum − PaySum.
    ASSERT_TRUE(pick(TTBC046QueryDialogEx::DirectPayment, choice, [&](TTBC046QueryDialogEx& d) { choose(d, "HT1", 1); }));
    EXPECT_EQ(choice.contractNo, QStringLiteral("CG-1"));
    EXPECT_EQ(choice.rowMark, 1);
    EXPECT_EQ(choice.open, Currency::fromInt(400));
    // The payment being edited counts nowhere: all of row 1 is open to it.
    ASSERT_TRUE(pick(TTBC046QueryDialogEx::DirectPayment, choice, [&](TTBC046QueryDialogEx& d) { choose(d, "HT1", 1); }, QStringLiteral("FK1")));
    EXPECT_EQ(choice.open, Currency::fromInt(600));
}

// Bills of the modules below reach the pickers by name: the payment kinds open
// the payment picker, the receipts the receipt stage picker; what the user takes
// comes back, a cancelled pick leaves the caller's values as they were.
TEST_P(ContractPickersTest, BillsOfOtherModulesReachThePickersByName)
{
    registerContractPickerRoutines();
    const auto* stages = TVQMethodRegist::GetMethod<SelectContractStagesMethod>(u"SelectContractStages");
    const auto* contract = TVQMethodRegist::GetMethod<SelectContractMethod>(u"SelectContract");
    ASSERT_NE(stages, nullptr);
    ASSERT_NE(contract, nullptr);
    // What comes up modal is handed to `act`; anything else is closed so that the run ends.
    const auto whenShown = [](const std::function<bool(QWidget*)>& act) {
        QTimer::singleShot(0, [act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!act(modal))
                if (auto* form = qobject_cast<TForm*>(modal)) form->setModalResult(mrCancel);
        });
    };
    QString com = QStringLiteral("C9"), unit = QStringLiteral("S1"), contractNo, blNo;
    Currency open;
    int mark = 7;
    whenShown([](QWidget* modal) {
        auto* picker = qobject_cast<TTBC046QueryDialogEx*>(modal);
        if (!picker || !picker->DataSetResult.Locate(QStringLiteral("BlNo"), Variant("HT1"))) return false;
        picker->DataSetDetail.Locate(QStringLiteral("RowMark"), Variant(1));
        picker->Confirm();
        return true;
    });
    ASSERT_TRUE((*stages)(*dm, nullptr, TTBC046QueryDialogEx::DirectPayment, QString(), false, com, unit, contractNo, blNo, open, mark));
    EXPECT_EQ(blNo, QStringLiteral("HT1"));
    EXPECT_EQ(contractNo, QStringLiteral("CG-1"));
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(open, Currency::fromInt(400));

    bool receiptPicker = false;
    whenShown([&](QWidget* modal) {
        receiptPicker = qobject_cast<modules::cash::TTBC046QueryDialog_SK*>(modal) != nullptr;
        return false;
    });
    EXPECT_FALSE((*stages)(*dm, nullptr, ReceiptStages, QStringLiteral("SK1"), false, com, unit, contractNo, blNo, open, mark));
    EXPECT_TRUE(receiptPicker);
    EXPECT_EQ(blNo, QStringLiteral("HT1")) << "a cancelled pick changes nothing";
    EXPECT_EQ(mark, 1);

    // The contract picker shows its list at once; "查询" brings the condition pop-up, whose contract number narrows it.
    QStringList narrowed;
    whenShown([&](QWidget* modal) {
        auto* picker = qobject_cast<TTBC046QueryDialog*>(modal);
        if (!picker) return false;
        QTimer::singleShot(0, [picker] {
            picker->Conditions.number->setText(QStringLiteral("CG-6"));
            picker->ActionCondOk->trigger();
        });
        picker->ActionQuery->trigger();
        narrowed = listOf(picker->DataSetResult, {"BlNo"});
        picker->ChooseOk();
        return true;
    });
    EXPECT_EQ((*contract)(*dm, nullptr, QString(), TSqlCondition(QStringLiteral("Cx"))), std::optional<QString>(QStringLiteral("HT6")));
    EXPECT_EQ(narrowed, QStringList{QStringLiteral("HT6")});
}

TEST_P(ContractPickersTest, PlanRowsAreKeptConfirmedAndTakenBackInThePicker)
{
    TTBC046QueryDialogEx::Choice choice;
    QStringList rows, refusals;
    pick(TTBC046QueryDialogEx::DirectPayment, choice, [&](TTBC046QueryDialogEx& d) {
        ASSERT_TRUE(d.DataSetResult.Locate(QStringLiteral("BlNo"), Variant("HT1")));
        // A confirmed row is neither changed nor deleted; its confirmation stays while something was paid on it.
        ASSERT_TRUE(d.DataSetDetail.Locate(QStringLiteral("RowMark"), Variant(1)));
        EXPECT_FALSE(d.ActEditPay->isEnabled());
        EXPECT_FALSE(d.ActDelPay->isEnabled());
        EXPECT_FALSE(d.ActCancelAudit->isEnabled());
        // A new row above what the contract leaves is refused, the window shown again until the user gives up.
        int tries = 0;
        d.runEditWindow = [&](TTBC046QueryDialogEx&, TADODataSet& row) {
            if (++tries > 1) return false;
            row.FieldByName(QStringLiteral("GathPayFundType")).SetValue(QStringLiteral("质保金"));
            row.FieldByName(QStringLiteral("Sum")).SetValue(Variant(Currency::fromInt(1)));
            return true;
        };
        d.ActNewPay->Execute();
        refusals << lastBox();
        EXPECT_EQ(tries, 2);
        // Row 2 confirmed at 300 on its day; the 100 it frees goes into a new row.
        ASSERT_TRUE(d.DataSetDetail.Locate(QStringLiteral("RowMark"), Variant(2)));
        d.runConfirmWindow = [&](TTBC046QueryDialogEx&, Currency& sum, QDate& day) {
            sum = Currency::fromInt(300);
            day = QDate(2027, 1, 15);
            return true;
        };
        d.ActAudit->Execute();
        d.runEditWindow = [&](TTBC046QueryDialogEx&, TADODataSet& row) {
            row.FieldByName(QStringLiteral("GathPayFundType")).SetValue(QStringLiteral("质保金"));
            row.FieldByName(QStringLiteral("Sum")).SetValue(Variant(Currency::fromInt(100)));
            return true;
        };
        d.ActNewPay->Execute();
        rows = listOf(d.DataSetDetail, {"RowMark", "FutureReturnFundSum", "AuditStateNm"});
        // Taken back: nothing was paid on it.
        ASSERT_TRUE(d.DataSetDetail.Locate(QStringLiteral("RowMark"), Variant(2)));
        EXPECT_TRUE(d.ActCancelAudit->isEnabled());
        d.ActCancelAudit->Execute();
    });
    EXPECT_TRUE(refusals.value(0).contains(QStringLiteral("金额合计不能大于合同金额！"))) << refusals.join(u'|').toStdString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1/600/已审定"), QStringLiteral("2/300/已审定"), QStringLiteral("3/100/未审定")}));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(AuditState AS VARCHAR(5)) FROM TBF001 WHERE BlNo = 'HT1' AND RowMark = 2")), QStringLiteral("0"));
}

TEST_P(ContractPickersTest, ThePickerShowsItsPartiesInvoicesAndSortsThePlanRowsByTitle)
{
    // HT2's invoices are verified against it (250 of them), HT1 has received goods of 150 and no invoice.
    direct(QStringLiteral("UPDATE TBC046 SET InvVerifyNo = 7 WHERE BlNo = 'HT2'"));
    direct(QStringLiteral("INSERT INTO TBA004 (BlNo, InvNo, InvVerifyNo, InvSum) VALUES ('FP1', 'N1', 7, 100), ('FP2', 'N2', 7, 150), "
                          "('FP3', 'N3', NULL, 900)"));
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC001', 'JH1', 'C9', 'TBC046_1', 'HT1')"));
    direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, TxSum) VALUES ('TBC001', 'JH1', 1, 1, 150)"));
    TTBC046QueryDialogEx::Choice choice;
    QStringList invoiced, menu, sorted;
    QString company, unit;
    pick(TTBC046QueryDialogEx::DirectPayment, choice, [&](TTBC046QueryDialogEx& d) {
        invoiced = listOf(d.DataSetResult, {"BlNo", "RecinvoiceSum", "UnRecinvoiceSum"});
        company = d.FixedComNo->Value();
        unit = d.FixedUnitNo->Value();
        EXPECT_FALSE(d.FixedComNo->isEnabled());
        auto* operate = d.findChild<QPushButton*>(QStringLiteral("OperateBtn"));
        ASSERT_NE(operate, nullptr);
        EXPECT_EQ(operate->text(), QStringLiteral("设置"));
        ASSERT_NE(operate->menu(), nullptr);
        for (QAction* a : operate->menu()->actions()) menu << a->text();
        ASSERT_TRUE(d.DataSetResult.Locate(QStringLiteral("BlNo"), Variant("HT1")));
        // A click on the amount's title, then a second one.
        for (int click = 0; click < 2; ++click) {
            TColumn* column = d.GridDetail->Columns().FindColumnByField(QStringLiteral("FutureReturnFundSum"));
            ASSERT_NE(column, nullptr);
            d.GridDetail->TitleClick(*column, false);
            sorted << listOf(d.DataSetDetail, {"RowMark"}).join(u',');
        }
    });
    EXPECT_EQ(invoiced, (QStringList{QStringLiteral("HT1/150/850"), QStringLiteral("HT2/250/750"), QStringLiteral("HT3/0/1000")}))
        << "invoices verified against the contract, else the goods received from it";
    EXPECT_EQ(company, QStringLiteral("C9"));
    EXPECT_EQ(unit, QStringLiteral("S1"));
    EXPECT_EQ(menu, (QStringList{QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("审定"),
                                 QStringLiteral("取消审定")}));
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("2,1"), QStringLiteral("1,2")})) << "by the amount, a second click the other way";
}

TEST_P(ContractPickersTest, AnOperatorSeesThePlanActionsItsPlanPageGives)
{
    // Operator 2 may confirm plan rows, and so take them back, but not add, change or delete them.
    direct(QStringLiteral("DELETE FROM TAQ016 WHERE LoginID = 2"));
    direct(QStringLiteral("INSERT INTO TAQ016 (LoginID, ObjectNo, SepPagesNo, HandleNo) VALUES (2, %1, 'SFKJH', '263')")
               .arg(TTBC046QueryDialogEx::PlanPageObject));
    QStringList shown;
    const auto showing = [&](TTBC046QueryDialogEx& d) {
        shown.clear();
        for (TAction* a : {d.ActNewPay, d.ActEditPay, d.ActDelPay, d.ActAudit, d.ActCancelAudit})
            if (a->isVisible()) shown << a->objectName();
    };
    TTBC046QueryDialogEx::Choice choice;
    pick(TTBC046QueryDialogEx::DirectPayment, choice, showing);
    EXPECT_EQ(shown.size(), 5) << "the super user has them all";
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), 0);
    pick(TTBC046QueryDialogEx::DirectPayment, choice, showing);
    EXPECT_EQ(dm->Permission->Login(1, seededPassword(1)), 0);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ActAudit"), QStringLiteral("ActCancelAudit")}));
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractPickersTest);
