// The sales contract: its rule's checks and the delete of what hangs on it;
// the receipts made for it below the contract, where its class has them:
// "收款" makes a receipt of what the contract has not received yet, the
// contract's own, and refuses a contract received in full or not in effect;
// a class that plans its receipts makes none here; receipts are confirmed in
// their own forms, not on the contract.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/TvqDialog.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/tab/TTCB001DetailForm.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules;
using namespace orvia::testing;
using contracts::TTBC046_3Form;

namespace {

// Drives the sales contract form and its receipts tab against contracts and receipts written
// straight into the tables. SetUp() prepares three contract classes and the contract HTA;
// contract() and received() add further rows, which have to exist before listed() queries the form
// and waits for its tab. A receipt made on the tab opens in a form of its own and reaches the
// database once that form is posted, after which the tab and the view VBC046_6 are compared. The
// rule's checks and the delete run on the contract form alone. A second fixture further down reads
// the demo rows instead.
class SalesContractsTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cash::registerCashModule();
        contracts::registerContractsModule();
        // The classes differ in GathBill and GathPlan: K1 (1, 0) takes receipts on the contract,
        // K2 (1, 1) takes them by plan, K3 (0, 0) takes none. The tests pick the behaviour of a
        // contract through its class.
        direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, GathBill, GathPlan, StopUseState) VALUES "
                              "('K1', 'K1', '收款合同', 1, 0, 1), ('K2', 'K2', '计划收款合同', 1, 1, 1), ('K3', 'K3', '无收款合同', 0, 0, 1)"));
        direct(QStringLiteral("INSERT INTO TBC045 (ContractTypeNo, ContractTypeCode, ContractTypeName, StopUseState) VALUES ('T1', 'T1', '书面', 1)"));
        contract("HTA", "XS-A", "K1", "1000", "REA");
    }
    // The state goes into BlProcStateNo: REA is a contract in effect, STA one that is not yet.
    // Company, partner, department and employee are fixed, and the first test expects them again
    // on the receipt.
    void contract(const char* no, const char* contractNo, const char* cls, const char* sum, const char* state)
    {
        direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ContractTypeNo, ComNo, ExteriorUnitNo, "
                              "OperationDeptNo, OperationEmpNo, ContractSum, BlProcStateNo, BlActStateNo) VALUES ('TBC046_3', '%1', '%2', '合同', "
                              "'%3', 'T1', 'C9', 'S1', 'D9', 'E9', %4, '%5', 'Active')")
                   .arg(QString::fromLatin1(no), QString::fromLatin1(contractNo), QString::fromLatin1(cls), QString::fromLatin1(sum),
                        QString::fromLatin1(state)));
    }
    // The receipt number is built from contract and sum, as in R-HTA-400, so two receipts of one
    // contract need different sums. The contract's number also fills RelevancyBlNo and ContractBN,
    // which makes the receipt the contract's own.
    void received(const char* no, const char* sum)
    {
        direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, SquareSum, "
                              "ExteriorMoneySum, OriginBlKindNo, RelevancyBlNo, ContractBN, BlProcStateNo, BlActStateNo, RecDt, SquareDt) VALUES "
                              "('R-%1-%2', 'TCB001_1', 0, 'C9', 'WLDW', 'S1', '1', %2, %2, 'TBC046_3', '%1', '%1', 'REA', 'Active', '%3', '%3')")
                   .arg(QString::fromLatin1(no), QString::fromLatin1(sum), storedDay(BusinessClock::today())));
    }
    // The contract form listing the one contract, its tabs loaded as after a scroll.
    std::unique_ptr<TTBC046_3Form> listed(const char* no = "HTA")
    {
        auto form = make<TTBC046_3Form>(1000, 700);
        form->Query(QStringLiteral("BlNo = '%1'").arg(QString::fromLatin1(no)));
        form->TimerRefresh()->start();
        QElapsedTimer waited;
        // The refresh timer needs a running event loop to fire, so events are processed until it
        // stops or 2 seconds have passed. Running out of time is not reported here; the tests
        // would notice it by the tab's content.
        waited.start();
        while (form->TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (cash::TTCB001DetailForm* tab = form->Receipts()) {
            // Answers the question for the kind of receipt without showing a dialog. Choosing cash
            // is what makes ReceiptForm() give the cash form the first test works with.
            tab->runKindDialog = [](TvqDialog& d) {
                d.findChild<QRadioButton*>(QStringLiteral("rbCash"))->setChecked(true);
                return mrOk;
            };
        }
        return form;
    }
};

TEST_P(SalesContractsTest, TheContractReceivesWhatItHasNotReceivedYetAsAReceiptOfTheContract)
{
    received("HTA", "400");
    auto form = listed();
    cash::TTCB001DetailForm* tab = form->Receipts();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->datasetResult.RecordCount(), 1) << "the receipt made for the contract";
    // 1000 agreed less 400 received leaves 600. State 2 goes with a contract received in part; it
    // turns to 1 below once nothing is open.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("UnGathSum")).AsCurrency(), Currency::fromInt(600));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("SKState")).AsInteger(), 2);
    EXPECT_TRUE(tab->ActGath->isEnabled());
    EXPECT_FALSE(tab->actOK->isVisible()) << "receipts of a contract are confirmed in their own forms";
    EXPECT_FALSE(tab->actCancelOK->isVisible());

    // Opens the receipt form on a new, filled-in record. Nothing is stored until it is posted
    // further down, so its fields can be compared first.
    tab->ActGath->Execute();
    cash::TTCB001_CashForm* receipt = tab->ReceiptForm();
    ASSERT_NE(receipt, nullptr);
    ASSERT_EQ(receipt->GetFormState(), FormStates::Append);
    const auto shown = [&](const char* f) { return receipt->datasetMaster.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    // The first five values and the last come from the contract row. HTA appears twice because
    // both reference fields hold the contract's BlNo, while ContractNo holds its contract number
    // XS-A.
    EXPECT_EQ(QStringList({shown("ComNo"), shown("SquareManTypeNo"), shown("SquareManNo"), shown("OperationDeptNo"), shown("OperationEmpNo"),
                           shown("GathPayTypeNo"), shown("OriginBlKindNo"), shown("RelevancyBlNo"), shown("ContractBN"), shown("ContractNo")})
                  .join(u'/'),
              QStringLiteral("C9/WLDW/S1/D9/E9/1/TBC046_3/HTA/HTA/XS-A"));
    EXPECT_EQ(receipt->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(600));
    EXPECT_EQ(post(*receipt), QString());
    EXPECT_EQ(tab->datasetResult.RecordCount(), 2) << "the tab lists the new receipt at once";
    // Read from the database and not from the form: 1000 - 400 - 600 = 0.
    EXPECT_EQ(text(QStringLiteral("SELECT UnGathSum FROM VBC046_6 WHERE BlNo = 'HTA'")).toDouble(), 0.0);
    EXPECT_EQ(text(QStringLiteral("SELECT SKState FROM VBC046_6 WHERE BlNo = 'HTA'")), QStringLiteral("1"));

    // Received in full: nothing more to receive.
    boxes.requests.clear();
    tab->ActGath->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该合同已全部收款，不能重复收款！"));
    // Still the inserted receipt and the posted one: the refused attempt left no row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 2);
}

TEST_P(SalesContractsTest, AContractNotInEffectOrWithAPlanOrWithoutReceiptsMakesNoReceiptHere)
{
    contract("HTB", "XS-B", "K1", "500", "STA");
    contract("HTC", "XS-C", "K2", "500", "REA");
    contract("HTD", "XS-D", "K3", "500", "REA");
    // Gives the contract of class K3 a receipt, so that an empty tab below is due to the class and
    // not to a lack of rows.
    received("HTD", "100");
    {
        auto form = listed("HTB");
        boxes.requests.clear();
        // Called directly because the action is disabled for this contract, as checked below; the
        // method has to refuse by itself and say why.
        form->Receipts()->Gather();
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该合同尚未生效，不能收款！"));
        EXPECT_FALSE(form->Receipts()->ActGath->isEnabled());
    }
    {
        auto form = listed("HTC");
        EXPECT_FALSE(form->Receipts()->MayGather) << "a planned contract receives its plan rows";
        EXPECT_FALSE(form->Receipts()->ActGath->isEnabled());
    }
    {
        auto form = listed("HTD");
        EXPECT_EQ(form->Receipts()->datasetResult.RecordCount(), 0) << "a class without receipts shows none";
        EXPECT_FALSE(form->Receipts()->ActGath->isEnabled());
    }
    // The one row is the receipt inserted for HTD; none of the three contracts produced another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 1);
}

TEST_P(SalesContractsTest, TheRuleKeepsContractNumbersUniqueDatesInOrderAndDeletesWhatHangsOnTheContract)
{
    auto form = make<TTBC046_3Form>(1000, 700);
    // Fills in a whole new contract and returns the message of post(), empty when it was saved.
    // The form must not be in the middle of another entry, so the caller cancels after a refusal.
    // The sum has to be text that Currency::parse() accepts, since its result is dereferenced
    // unchecked.
    const auto append = [&](const char* contractNo, const char* inure, const char* end, const char* sum) {
        form->Action(QStringLiteral("actAppend"))->Execute();
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        for (const auto& [f, v] : {std::pair{"ContractNo", contractNo}, {"ContractName", "新合同"}, {"ContractClsNo", "K1"}, {"ContractTypeNo", "T1"},
                                   {"ComNo", "C9"}, {"ExteriorUnitNo", "S1"}, {"OperationDeptNo", "D9"}, {"OperationEmpNo", "E9"}})
            type(*form, f, QString::fromUtf8(v));
        type(*form, "InureDt", Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(inure), Qt::ISODate))));
        type(*form, "EndDt", Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(end), Qt::ISODate))));
        type(*form, "ContractSum", Variant(*Currency::parse(QString::fromLatin1(sum))));
        return post(*form);
    };
    const struct {
        const char *contractNo, *inure, *end, *sum, *said;
    } cases[] = {{"XS-A", "2026-01-01", "2026-12-31", "100", "合同号不能重复！"},
                 {"XS-N", "2026-02-02", "2026-02-01", "100", "结束日期必须大于生效日期！"},
                 {"XS-N", "2026-01-01", "2026-12-31", "-0.01", "合同金额必须大于等于零！"},
                 {"XS-N", "2026-02-01", "2026-02-01", "0", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const QString said = append(c.contractNo, c.inure, c.end, c.sum);
        if (*c.said) EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        else EXPECT_EQ(said, QString());
        // A refused record is still being entered; without the cancel the next append would not
        // start from a fresh one.
        if (*c.said) form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // Shows what the form fills in unasked: the contract kind, and a mark of 0 that the
    // cross-company action below sets to 1.
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || CAST(StrideComContractMark AS VARCHAR(1)) FROM TBC046 WHERE ContractNo = 'XS-N'")),
              QStringLiteral("TBC046_3/0"));

    // "新增跨公司合同" is an ordinary new contract between companies of the group.
    form->ActComContract->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("StrideComContractMark")).AsInteger(), 1);
    // Cancelled, so XS-N stays the one contract this test has added.
    form->Action(QStringLiteral("actCancel"))->Execute();

    // This and the next two inserts put one row into each of three tables under the kind and
    // number of HTA, for the delete to take along.
    direct(QStringLiteral("INSERT INTO TBF001 (BlKindNo, BlNo, RowNo, RowMark, GathPayFundType, Sum) VALUES ('TBC046_3', 'HTA', 1, 1, '首期', 100)"));
    direct(QStringLiteral("INSERT INTO TBC049 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, Num, TxSum) VALUES ('TBC046_3', 'HTA', 1, 1, '1', 1, 50)"));
    direct(QStringLiteral("INSERT INTO TAF310 (AttachNo, BlKindNo, BlNo, AttachName, AttachText) VALUES ('1', 'TBC046_3', 'HTA', 'a.txt', 'QQ==')"));
    // Lets XS-N point to HTA. This reference sits in another contract, which has to survive the
    // delete.
    direct(QStringLiteral("UPDATE TBC046 SET ShiftToBlKindNo = 'TBC046_3', ShiftToBlNo = 'HTA' WHERE ContractNo = 'XS-N'"));
    form->Query(QStringLiteral("BlNo = 'HTA'"));
    EXPECT_EQ(deleteRow(*form, "BlNo", "HTA"), QString());
    // Counts cannot be negative, so a sum of 0 means that each of the four is 0. The three
    // dependent tables are counted whole, as HTA's rows are the ones expected in them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC046 WHERE BlNo = 'HTA'")) + count(QStringLiteral("SELECT COUNT(*) FROM TBF001")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TBC049")) + count(QStringLiteral("SELECT COUNT(*) FROM TAF310")),
              0);
    // The dash stands for NULL: the reference to the deleted contract was cleared, and XS-N itself
    // is still there.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ShiftToBlNo, '-') FROM TBC046 WHERE ContractNo = 'XS-N'")), QStringLiteral("-"));
}

// The demo account set's contracts: one that received part of its amount, one with a receipt plan.
class SalesContractsDemoTest : public ModuleFormsTest {
protected:
    // Builds on ModuleFormsTest and the installed declared rows, without the contract classes and
    // contracts that SalesContractsTest inserts.
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cash::registerCashModule();
        contracts::registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
};

TEST_P(SalesContractsDemoTest, TheDemoContractsShowWhatTheyReceivedAndPlanned)
{
    // The casts drop the decimals, so the text does not depend on how a backend writes them. 3000
    // is received and 5000 still open, with nothing planned.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(GathSum AS INTEGER) || '/' || CAST(UnGathSum AS INTEGER) || '/' || CAST(PlanSum AS INTEGER) FROM "
                                  "VBC046_6 WHERE BlNo = 'HT2612150001'")),
              QStringLiteral("3000/5000/0"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(PlanSum AS INTEGER) || '/' || CAST(GathPlan AS INTEGER) FROM VBC046_6 WHERE BlNo = 'HT2612150002'")),
              QStringLiteral("6000/1"));
    auto form = make<TTBC046_3Form>(1000, 700);
    form->Query(QStringLiteral("BlNo = 'HT2612150001'"));
    ASSERT_NE(form->Receipts(), nullptr);
    // Loads the tab for this contract by a direct call, where listed() lets the refresh timer do
    // it.
    form->Receipts()->ShowBillDetail(QStringLiteral("HT2612150001"));
    ASSERT_EQ(form->Receipts()->datasetResult.RecordCount(), 1);
    EXPECT_EQ(form->Receipts()->datasetResult.FieldByName(QStringLiteral("GathBN")).AsString().trimmed(), QStringLiteral("XSK2612160001"));
}

} // namespace

ORVIA_BOTH_BACKENDS(SalesContractsTest);
// TEST_P cases run only for a suite that is instantiated, so each of the two fixtures has its own
// line.
ORVIA_BOTH_BACKENDS(SalesContractsDemoTest);
