// The rebate rows of a sales delivery: the customer's balance of a brand
// class is what sales rebate bills granted and sales returns gave back less
// what deliveries spent; a delivery spends no more than it, checked on the
// client and again by the server inside the save; amounts are kept to the
// cent with the tax as the difference; the totals are the goods less the
// rebate; the listed delivery shows its rows with what is left.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/stock-receipts/receipts/TReceiptRebates.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::sales_deliveries;
using namespace orvia::testing;

namespace {

class DeliveryRebatesTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dm->EnabledObjects = QStringLiteral("'1513'");
        direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 100, SepDepotStCost = 885 WHERE DepotNo = 'K9'"));
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('B1', 'HG-BX', '海光冰箱', 1), "
                              "('B2', 'HG-KT', '海光空调', 1)"));
        direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, NoPath, NamePath, InPMark, SellPMark, StopUseState) "
                              "VALUES ('R1', 'XS', '销售返款', '/R1/', '/销售返款/', 0, 1, 1)"));
        // S1 was granted 1000 in B1 and 50 in B2.
        direct(QStringLiteral("INSERT INTO TBB007 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBB007', 'XF1', '2026-12-01', 'C9', 'S1', 'REA', 'Active')"));
        direct(QStringLiteral("INSERT INTO TBB008 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, BrdClsNo) VALUES ('XF1', 1, 1, 'R1', 1000, 'B1'), "
                              "('XF1', 2, 2, 'R1', 50, 'B2')"));
    }
    std::unique_ptr<DeliveryForm> deliveryOf(int amount)
    {
        auto form = appendDelivery();
        line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(amount))}});
        return form;
    }
    static void rebate(DeliveryForm& form, const char* brandClass, const Variant& sum)
    {
        form.ADOTBC022.Append();
        form.ADOTBC022.FieldByName(QStringLiteral("BrdClsNo")).SetValue(QString::fromLatin1(brandClass));
        form.ADOTBC022.FieldByName(QStringLiteral("TxSum")).SetValue(sum);
        form.ADOTBC022.Post();
    }
    double balance(const char* brandClass)
    {
        return scalar(QStringLiteral("SELECT RtnSum FROM VBC022_Balance WHERE ComNo = 'C9' AND CAUnitNo = 'S1' AND BrdClsNo = '%1'")
                          .arg(QLatin1String(brandClass)))
            .toDouble();
    }
    static QString money(const TField& f) { return QString::number(f.AsCurrency().toDouble(), 'f', 2); }
};

TEST_P(DeliveryRebatesTest, ADeliverySpendsTheCustomersBalanceToTheCentAndTheTotalsAreTheGoodsLessTheRebate)
{
    // A sales return gave 20 of B1 back: 1020 left.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, ComNo, CAUnitNo) VALUES ('TBC003_2', 'XT1', 'C9', 'S1')"));
    direct(QStringLiteral("INSERT INTO TBC022 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum) VALUES ('TBC003_2', 'XT1', 1, 1, 'B1', 20)"));
    auto form = deliveryOf(1000);
    EXPECT_EQ(form->Rebates().Balance()->text(), QStringLiteral("1,070.00")) << "both classes together";
    rebate(*form, "B1", Variant(Currency::fromDouble(10.125)));
    rebate(*form, "B1", Variant(Currency::fromDouble(10.375)));
    // A row without a class and one of no amount spend nothing and go at the save.
    rebate(*form, "", Variant(Currency::fromInt(5)));
    rebate(*form, "B2", Variant(Currency()));
    form->RefreshTotals();
    EXPECT_TRUE(form->TotalLabel(0)->text().endsWith(QStringLiteral("974.50"))) << form->TotalLabel(0)->text().toStdString();
    EXPECT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    // Ties to even; the tax is the difference, so that both add up to the amount.
    const auto amount = [&](int row) {
        return scalar(QStringLiteral("SELECT TxSum FROM TBC022 WHERE BlKindNo = 'TBC003' AND BlNo = '%1' AND RowNo = %2").arg(no).arg(row))
            .toCurrency()
            .toString();
    };
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC022 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)), 2);
    EXPECT_EQ(amount(1), QStringLiteral("10.12"));
    EXPECT_EQ(amount(2), QStringLiteral("10.38"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC022 WHERE BlKindNo = 'TBC003' AND BlNo = '%1' AND UnTxSum + Tax <> TxSum").arg(no)), 0);
    EXPECT_DOUBLE_EQ(balance("B1"), 999.5);

    // The saved row of 10.12 made 300: what is left shows as if the row were spent anew.
    editBill(*form, no);
    TDataSet& lines = form->ADOTBC022;
    ASSERT_EQ(lines.RecordCount(), 2);
    lines.First();
    type(lines, "TxSum", Variant(Currency::fromInt(300)));
    EXPECT_EQ(money(lines.FieldByName(QStringLiteral("RtnSum"))), QStringLiteral("709.62"));
    lines.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_DOUBLE_EQ(balance("B1"), 709.62);

    // The listed delivery shows its rows with the class's balance, and the customer's whole balance.
    form->Query(form->GetStartCondition().LiteralText());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->Rebates().ShowListed(no, QStringLiteral("C9"), QStringLiteral("S1"));
    TDataSet& listed = form->Rebates().Listed;
    ASSERT_EQ(listed.RecordCount(), 2);
    EXPECT_EQ(listed.FieldByName(QStringLiteral("BrdClsName")).AsString(), QStringLiteral("海光冰箱"));
    EXPECT_EQ(money(listed.FieldByName(QStringLiteral("RtnSum"))), QStringLiteral("709.62"));
    EXPECT_EQ(form->Rebates().ListedBalance()->text(), QStringLiteral("759.62"));

    // Deleted, the delivery gives its rebate back.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_DOUBLE_EQ(balance("B1"), 1020.0);
}

// A delivery of a kind without check step goes into the receivables owing
// what its list shows: the goods less the rebate it spent, all of it open.
TEST_P(DeliveryRebatesTest, TheReceivableOfADeliveryIsItsGoodsLessItsRebate)
{
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 0 WHERE BlKindNo = 'TBC003'"));
    auto form = deliveryOf(1000);
    rebate(*form, "B1", Variant(Currency::fromInt(100)));
    ASSERT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CAST(TxSum AS INT) AS VARCHAR(10)) FROM VBC003 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)),
              QStringLiteral("900"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CAST(Sum AS INT) AS VARCHAR(10)) || '/' || CAST(CAST(NoVerifySum AS INT) AS VARCHAR(10)) "
                                  "FROM TCC010 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)),
              QStringLiteral("900/900"));
}

TEST_P(DeliveryRebatesTest, ASpendBeyondTheBalanceIsRefusedOnTheClientAndByTheServerInsideTheSave)
{
    const QString classShort = QStringLiteral("\"返款信息\"的返款余额不足，请检查！");
    struct Case {
        const char* what;
        const char* brandClass;
        int amount;
        QString refusal;
    };
    const Case cases[] = {
        {"one class beyond its own balance", "B2", 60, classShort},
        {"beyond all the customer has", "B1", 1100, GetPhraseText(Variant(8007))},
    };
    for (const Case& c : cases) {
        auto form = deliveryOf(2000);
        rebate(*form, c.brandClass, Variant(Currency::fromInt(c.amount)));
        EXPECT_TRUE(save(*form).contains(c.refusal)) << c.what;
        form->Cancel();
    }
    {
        // A customer without any rebate has none to spend.
        auto form = deliveryOf(100);
        type(*form, "CAUnitNo", QStringLiteral("S2"));
        rebate(*form, "B1", Variant(Currency::fromInt(10)));
        EXPECT_TRUE(save(*form).contains(GetPhraseText(Variant(8008))));
        form->Cancel();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003'")), 0);

    // Two deliveries spend 600 each of the 1000: the second passed the client's check before the first was
    // saved, and the server, counting inside the save, refuses it; nothing of it stays.
    auto first = deliveryOf(1000);
    rebate(*first, "B1", Variant(Currency::fromInt(600)));
    auto second = deliveryOf(1000);
    rebate(*second, "B1", Variant(Currency::fromInt(600)));
    bool firstSaved = false;
    second->DeliveryRule().OnStep = [&](const QString& step) {
        if (step != u"BeginTransaction" || firstSaved) return;
        firstSaved = true;
        EXPECT_EQ(save(*first), QString());
    };
    const QString refused = save(*second);
    EXPECT_TRUE(refused.contains(classShort)) << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003'")), 1);
    EXPECT_DOUBLE_EQ(balance("B1"), 400.0);
    EXPECT_DOUBLE_EQ(stock(), 99.0);
}

TEST_P(DeliveryRebatesTest, ThePagesAreShownOnlyWhereRebateKindsExistAndRebatesAreInUse)
{
    const auto shown = [&] {
        auto form = make<DeliveryForm>(1000, 700);
        return form->Rebates().Shown();
    };
    EXPECT_TRUE(shown());
    dm->EnabledObjects.clear();
    EXPECT_FALSE(shown()) << "the rebate object is not in use";
    dm->EnabledObjects = QStringLiteral("'1513'");
    direct(QStringLiteral("DELETE FROM TAF108"));
    EXPECT_FALSE(shown()) << "no rebate kind";
}

} // namespace

ORVIA_BOTH_BACKENDS(DeliveryRebatesTest);
