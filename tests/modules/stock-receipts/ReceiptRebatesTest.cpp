// The rebate lines and payment terms of a goods receipt: each brand class
// spends no more than its balance with the supplier (an unchanged receipt
// saved again passes), a line is taxed at the company's rate, the totals are
// the goods less the rebate; a receipt of an order takes its share of the
// order's rebate lines so that the receipts of the whole order add up to
// them; the plan follows the credit period and the credit period the plan's
// latest deadline, and the shares are typed as percentages and stored as
// fractions.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/orders/TPaymentTermsPages.h"
#include "modules/stock-receipts/receipts/TReceiptRebates.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "modules/stock-receipts/receipts/TTBC001InputRule.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

class ReceiptRebatesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC001_9', 'JH', '普通进货', 'TBC001', 1)"));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC001'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC001', 1)"));
        direct(QStringLiteral("UPDATE TAF022 SET Taxrate = 0.13 WHERE ComNo = 'C9'"));
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('B1', 'HG-BX', '海光冰箱', 1)"));
        direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, NoPath, NamePath, InPMark, SellPMark, StopUseState) "
                              "VALUES ('R1', 'JH', '进货返款', '/R1/', '/进货返款/', 1, 0, 1)"));
        // S1 was granted 500 in B1; receipts spent 300 of it and a purchase return gave 50 back: 250 left.
        direct(QStringLiteral("INSERT INTO TBA006 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBA006', 'FK1', '2026-12-01', 'C9', 'S1', 'REA', 'Active')"));
        direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, BrdClsNo) VALUES ('FK1', 1, 1, 'R1', 500, 'B1')"));
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, CAUnitNo) VALUES ('TBC001', 'JH1', 'C9', 'S1'), "
                              "('TBC001_2', 'JT1', 'C9', 'S1')"));
        direct(QStringLiteral("INSERT INTO TBC021 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum) VALUES "
                              "('TBC001', 'JH1', 1, 1, 'B1', 300), ('TBC001_2', 'JT1', 1, 1, 'B1', 50)"));
        switchFunction("134", false);
    }
    void switchFunction(const char* no, bool on)
    {
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = %1 WHERE FunctionNo = '%2'").arg(on ? 1 : 0).arg(QLatin1String(no)));
        dm->DataSetTAS115.Close();
    }
    std::unique_ptr<TTBC001Form> appendReceipt()
    {
        auto form = make<TTBC001Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        line(*form, "9001", {{"Num", Variant(10)}, {"Price", Variant(Currency::fromInt(100))}});
        return form;
    }
    static void rebate(TTBC001Form& form, const Variant& sum, const Variant& rate = Variant())
    {
        form.ADOTBC021.Append();
        form.ADOTBC021.FieldByName(QStringLiteral("BrdClsNo")).SetValue(QStringLiteral("B1"));
        if (!rate.isNull()) form.ADOTBC021.FieldByName(QStringLiteral("Taxrate")).SetValue(rate);
        form.ADOTBC021.FieldByName(QStringLiteral("TxSum")).SetValue(sum);
        form.ADOTBC021.Post();
    }
    QString receiptNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC001 WHERE BlKindNo = 'TBC001' AND BlNo <> 'JH1'")); }
    static QString money(const TField& f) { return QString::number(f.AsCurrency().toDouble(), 'f', 2); }
};

TEST_P(ReceiptRebatesTest, EachClassSpendsNoMoreThanItsBalanceAndTheTotalsAreTheGoodsLessTheRebate)
{
    const QString refusal = failed(QStringLiteral("\"返款信息\"的返款余额不足，请检查！"));
    {
        auto form = appendReceipt();
        EXPECT_EQ(form->Rebates().Balance()->text(), QStringLiteral("250.00"));
        // Two lines of one class draw on one balance together.
        rebate(*form, Variant(Currency::fromInt(200)));
        rebate(*form, Variant(Currency::fromDouble(50.01)));
        EXPECT_EQ(save(*form), refusal);
        form->Cancel();
    }
    auto form = appendReceipt();
    // Taxed at the company's rate: 113 is 100 and 13 of tax.
    rebate(*form, Variant(Currency::fromInt(113)));
    TDataSet& lines = form->ADOTBC021;
    EXPECT_DOUBLE_EQ(lines.FieldByName(QStringLiteral("Taxrate")).AsFloat(), 0.13);
    EXPECT_EQ(money(lines.FieldByName(QStringLiteral("UnTxSum"))), QStringLiteral("100.00"));
    EXPECT_EQ(money(lines.FieldByName(QStringLiteral("Tax"))), QStringLiteral("13.00"));
    EXPECT_EQ(money(lines.FieldByName(QStringLiteral("RtnSum"))), QStringLiteral("137.00"));
    rebate(*form, Variant(Currency::fromInt(137)));
    // An empty line goes before the save.
    form->Action(QStringLiteral("TBC021APPEN"))->Execute();
    form->RefreshTotals();
    EXPECT_EQ(form->TotalLabel(0)->text(), QStringLiteral("金额合计:750.00"));
    EXPECT_EQ(save(*form), QString());
    const QString no = receiptNo();
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(TxSum) AS VARCHAR(20)) || '/' || CAST(COUNT(*) AS VARCHAR(5)) FROM TBC021 WHERE "
                                  "BlKindNo = 'TBC001' AND BlNo = '%1'").arg(no)).section(u'/', 1),
              QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(TxSum) FROM TBC021 WHERE BlKindNo = 'TBC001' AND BlNo = '%1'").arg(no)).toDouble(), 250.0);

    // Saved again unchanged, the receipt spends what it spent: it passes; one cent more does not.
    form->Query(QStringLiteral("BlNo = '%1'").arg(no));
    editBill(*form, no);
    EXPECT_EQ(lines.RecordCount(), 2);
    EXPECT_EQ(save(*form), QString());
    editBill(*form, no);
    lines.First();
    type(lines, "TxSum", Variant(Currency::fromDouble(113.01)));
    lines.Post();
    EXPECT_EQ(save(*form), refusal);
    form->Cancel();
}

TEST_P(ReceiptRebatesTest, TheReceiptsOfAWholeOrderTakeItsRebateLinesToTheCent)
{
    // An order of 10,000.00 with a rebate line of 1,000.00, received in three parts.
    direct(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum) VALUES "
                          "('TBA001', 'CD1', 1, 1, '9001', '71', 100, 100, 10000)"));
    direct(QStringLiteral("INSERT INTO TBA021 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum, Taxrate, UnTxSum, Tax) VALUES "
                          "('TBA001', 'CD1', 1, 1, 'B1', 1000, 0.13, 884.96, 115.04)"));
    // The grant covers it.
    direct(QStringLiteral("UPDATE TBA007 SET RtnSum = 2000"));
    QStringList taken;
    for (const double part : {3333.33, 3333.33, 3333.34}) {
        auto form = appendReceipt();
        form->datasetDetail.First();
        type(form->datasetDetail, "TxSum", Variant(Currency::fromDouble(part)));
        type(form->datasetDetail, "ShiftToBlKindNo", Variant("TBA001"));
        type(form->datasetDetail, "ShiftToBN", Variant("CD1"));
        form->datasetDetail.Post();
        form->Rebates().CopyFromOrder(QStringLiteral("CD1"), Currency::fromDouble(part));
        ASSERT_EQ(form->ADOTBC021.RecordCount(), 1);
        taken << money(form->ADOTBC021.FieldByName(QStringLiteral("TxSum")));
        EXPECT_EQ(save(*form), QString());
    }
    EXPECT_EQ(taken, (QStringList{QStringLiteral("333.30"), QStringLiteral("333.30"), QStringLiteral("333.40")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(TxSum) FROM TBC021 WHERE ShiftToBlNo = 'CD1'")).toDouble(), 1000.0);
}

TEST_P(ReceiptRebatesTest, ThePlanFollowsTheCreditPeriodAndTheCreditPeriodTheLatestDeadline)
{
    switchFunction("134", true);
    auto form = appendReceipt();
    ASSERT_TRUE(form->PaymentTermsOn());
    TDataSet& master = form->datasetMaster;
    TDataSet& plan = form->TCB008;
    type(master, "SquareStartDt", Variant(DateTime::fromQDate(QDate(2024, 3, 1))));
    const auto deadline = [&] { return plan.FieldByName(QStringLiteral("PayCloseDt")).AsDateTime().toQDateTime().date(); };
    // A credit period of 30 days: one row at the start plus 30, nothing due, no payment method.
    type(master, "AccountDt", Variant(30));
    ASSERT_EQ(plan.RecordCount(), 1);
    EXPECT_EQ(deadline(), QDate(2024, 3, 31));
    EXPECT_TRUE(form->PaymentTerms().PayType()->Value().isEmpty());
    // A deadline 45 days after the start makes the credit period 45.
    plan.Append();
    plan.FieldByName(QStringLiteral("PayCloseDt")).SetValue(Variant(DateTime::fromQDate(QDate(2024, 4, 15))));
    plan.FieldByName(QStringLiteral("CashPointRate")).SetValue(Variant(2.0));
    plan.Post();
    EXPECT_TRUE(form->CreditPeriodPending());
    form->UpdateCreditPeriod();
    EXPECT_EQ(master.FieldByName(QStringLiteral("AccountDt")).AsInteger(), 45);
    // A deadline before the start is refused and emptied; the save then says what the plan lacks.
    boxes.requests.clear();
    plan.Append();
    plan.FieldByName(QStringLiteral("PayCloseDt")).SetValue(Variant(DateTime::fromQDate(QDate(2024, 2, 1))));
    EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.first().text, QStringLiteral("付款截止日期不能小于结算起始日期"));
    EXPECT_TRUE(plan.FieldByName(QStringLiteral("PayCloseDt")).IsNull());
    plan.Post();
    EXPECT_EQ(save(*form), QStringLiteral("付款截止日期不能为空"));
    plan.Last();
    plan.Delete();
    EXPECT_EQ(save(*form), QString());
    // The shares are stored as fractions: 2 % is 0.02, shown as 2 again.
    const QString no = receiptNo();
    {
        // The cursor goes before the next statements: open, it would keep this connection on what it read.
        auto stored = db->query(QStringLiteral("SELECT CashPointRate FROM TCB008 WHERE BlKindNo = 'TBC001' AND BlNo = '%1' ORDER BY RowNo").arg(no));
        ASSERT_TRUE(stored->next());
        EXPECT_DOUBLE_EQ(stored->getDouble(0), 0.0);
        ASSERT_TRUE(stored->next());
        EXPECT_NEAR(stored->getDouble(0), 0.02, 1e-9);
    }
    form->Query(QStringLiteral("BlNo = '%1'").arg(no));
    // The listed plan: each deadline with its days from the start.
    form->PaymentTerms().ShowListed(no, QStringLiteral("S1"), QDate(2024, 3, 1));
    TADODataSet& listed = form->PaymentTerms().Listed;
    QStringList days;
    for (listed.First(); !listed.Eof(); listed.Next()) days << listed.FieldByName(QStringLiteral("days")).DisplayText();
    EXPECT_EQ(days, (QStringList{QStringLiteral("30"), QStringLiteral("45")}));
    editBill(*form, no);
    plan.Last();
    EXPECT_NEAR(plan.FieldByName(QStringLiteral("CashPointRate")).AsFloat(), 2.0, 1e-9);
    form->Cancel();
}

TEST_P(ReceiptRebatesTest, ASaveWithoutAPlanMakesOneRowAtTheStartWithNothingDue)
{
    switchFunction("134", true);
    // Without any plan a save makes one row at the start, nothing due, and a credit period of 0.
    auto bare = appendReceipt();
    type(bare->datasetMaster, "SquareStartDt", Variant(DateTime::fromQDate(QDate(2024, 3, 1))));
    while (!bare->TCB008.IsEmpty()) bare->TCB008.Delete();
    EXPECT_EQ(save(*bare), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(COUNT(*) AS VARCHAR(5)) FROM TCB008 WHERE BlKindNo = 'TBC001' AND BlNo = '%1'").arg(receiptNo())),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccountDt FROM TBC001 WHERE BlKindNo = 'TBC001' AND BlNo = '%1'").arg(receiptNo())).toInt64(), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(ReceiptRebatesTest);
