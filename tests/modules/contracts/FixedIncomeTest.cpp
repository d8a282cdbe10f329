// The demo's contract manager keeps a rent as the fixed income of a contract
// through its window over the data server and makes the contract's dated
// lines of it: a month cut short at either end is prorated by its days, each
// line is payable a number of days from the start of its pay period, and a
// second generation adds only what is missing. A sales contract's receipt
// plan gets one row per pay period. A row is set in a window of its own and
// described in words.
#include "tests/modules/contracts/ContractFormFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/contracts/forms/TTBC046_2Form.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "modules/contracts/lines/TTBC049DetailForm.h"
#include "modules/contracts/lines/TTBC050DetailForm.h"
#include "modules/contracts/lines/TTBF005DetailForm.h"
#include "platform/core/Currency.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>


using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

const QString Cleaning = QStringLiteral("ZCHT2612200001"); // not yet approved
const QString Instalments = QStringLiteral("HT2612150002");

class FixedIncomeTest : public ContractFormTest {
protected:
    // A monthly rent of 3,100.00 entered in the tab's edit window, paid by the cycle and days given.
    QString rent(TTBF005DetailForm& tab, const char* charged, int cycle, int days)
    {
        QString said;
        tab.runEditor = [&](TForm&) {
            TDataSet& rows = tab.datasetDetail;
            rows.Append();
            type(rows, "ParameNo", QString::fromLatin1(charged));
            type(rows, "Price", Variant(Currency::fromInt(3100)));
            type(rows, "PayCyc", Variant(cycle));
            type(rows, "PayDayNum", Variant(days));
            rows.Post();
            boxes.requests.clear();
            tab.ActPostExecute();
            said = lastBox();
            return int(mrOk);
        };
        tab.Action(QStringLiteral("ActNew"))->Execute();
        return said;
    }
    // What the generation offered in the lines' window ("day/pay day/cents" each), saved there.
    QStringList generated(TTBF005DetailForm& tab, TVQDetailForm& lines, const char* amount)
    {
        QStringList offered;
        lines.runEditor = [&](TForm&) {
            TDataSet& rows = lines.datasetDetail;
            for (rows.First(); !rows.Eof(); rows.Next())
                offered << QStringLiteral("%1/%2/%3")
                               .arg(rows.FieldByName(QStringLiteral("OperationDt")).AsDateTime().toQDateTime(Qt::UTC).date().toString(u"MM-dd"),
                                    rows.FieldByName(QStringLiteral("PayDt")).AsDateTime().toQDateTime(Qt::UTC).date().toString(u"MM-dd"))
                               .arg((rows.FieldByName(QString::fromLatin1(amount)).AsCurrency() * Currency::fromInt(100)).toString().section(u'.', 0, 0));
            boxes.requests.clear();
            lines.ActPostExecute();
            EXPECT_EQ(lastBox(), QString());
            return int(mrOk);
        };
        boxes.requests.clear();
        tab.ActCreate->Execute();
        return offered;
    }
};

TEST_P(FixedIncomeTest, ARentMakesItsProratedLinesOnceAndPaysThemByItsPeriod)
{
    db->execute(QStringLiteral("UPDATE TBC046 SET ContractClsNo = 'ZC01', InureDt = '2027-01-15', EndDt = '2027-04-14' WHERE BlNo = '%1'").arg(Cleaning));
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->DetailPageCodes().split(u',').contains(QStringLiteral("ZLCS")));
    list(*form, Cleaning);
    TTBF005DetailForm* tab = form->FixedIncome();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->Action(QStringLiteral("ActNew"))->isVisible()) << "his page right";
    EXPECT_EQ(rent(*tab, "FY0101", 2, 0), QString());
    list(*form, Cleaning);
    ASSERT_TRUE(tab->ActCreate->isEnabled());

    // 15 January to 14 April, monthly: the first and last months by their days.
    EXPECT_EQ(generated(*tab, *form->PayoutLines(), "Sum"),
              QStringList({"01-15/01-15/170000", "02-01/02-01/310000", "03-01/03-01/310000", "04-01/04-01/144667"}));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(ContractSum * 100 AS INTEGER) FROM TBC046 WHERE BlNo = '%1'").arg(Cleaning)), QStringLiteral("934667"))
        << "the lines make the contract's sum";
    list(*form, Cleaning);
    EXPECT_TRUE(generated(*tab, *form->PayoutLines(), "Sum").isEmpty());
    EXPECT_EQ(lastBox(), QStringLiteral("该记录已经生成全部支出明细，不能再次生成！"));

    // Prolonged to 30 June and paid by the quarter five days ahead: only the new months are added, each payable
    // five days before its quarter begins.
    db->execute(QStringLiteral("UPDATE TBC046 SET EndDt = '2027-06-30' WHERE BlNo = '%1'").arg(Cleaning));
    db->execute(QStringLiteral("UPDATE TBF005 SET PayCyc = 3, PayDayNum = -5 WHERE BlNo = '%1'").arg(Cleaning));
    list(*form, Cleaning);
    EXPECT_EQ(generated(*tab, *form->PayoutLines(), "Sum"), QStringList({"05-01/03-27/310000", "06-01/03-27/310000"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC050 WHERE BlNo = '%1' AND OriginTableName = 'TBF005'").arg(Cleaning)), 6);
}

// In the edit window "设置" prices and schedules the current row in a window of its own; the list describes
// each row in words. A price of nothing is refused there and the row keeps what it had.
TEST_P(FixedIncomeTest, TheSettingWindowPricesAndSchedulesARowWhichTheListDescribesInWords)
{
    db->execute(QStringLiteral("UPDATE TBC046 SET ContractClsNo = 'ZC01', InureDt = '2027-01-15', EndDt = '2027-04-14' WHERE BlNo = '%1'").arg(Cleaning));
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Cleaning);
    TTBF005DetailForm* tab = form->FixedIncome();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(rent(*tab, "FY0101", 2, 0), QString());
    list(*form, Cleaning);
    const auto words = [&] { return tab->datasetResult.FieldByName(QStringLiteral("ParaText")).AsString(); };
    EXPECT_EQ(words(), QStringLiteral("1、计价方式：每月3100元人民币。2、付款方式：按月支付。"));
    const struct {
        const char *unit, *price, *cycle;
        bool before;
        int days;
        const char *said, *stored, *words;
    } cases[] = {
        {"天", "100.5", "季", true, 5, "", "1/10050/3/-5", "1、计价方式：每天100.5元人民币。2、付款方式：按季支付，提前5天支付。"},
        {"月", "3100", "年", false, 10, "", "2/310000/4/10", "1、计价方式：每月3100元人民币。2、付款方式：按年支付，延后10天支付。"},
        {"天", "0", "月", true, 0, "单价必须大于0！", "2/310000/4/10", "1、计价方式：每月3100元人民币。2、付款方式：按年支付，延后10天支付。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        QString said;
        tab->runSetDialog = [&](TTBF005SetDialog& d) {
            d.TimeUnit->setCurrentText(QString::fromUtf8(c.unit));
            d.Price->setText(QString::fromLatin1(c.price));
            d.PayCyc->setCurrentText(QString::fromUtf8(c.cycle));
            (c.before ? d.Before : d.After)->setChecked(true);
            d.Days->setValue(c.days);
            return int(QDialog::Accepted);
        };
        tab->runEditor = [&](TForm&) {
            tab->datasetDetail.First();
            boxes.requests.clear();
            tab->ActSet->Execute();
            said = lastBox();
            boxes.requests.clear();
            tab->ActPostExecute();
            EXPECT_EQ(lastBox(), QString());
            return int(mrOk);
        };
        tab->Action(QStringLiteral("ActEdit"))->Execute();
        EXPECT_EQ(said, QString::fromUtf8(c.said));
        EXPECT_EQ(text(QStringLiteral("SELECT TimeUnit || '/' || CAST(Price * 100 AS INTEGER) || '/' || PayCyc || '/' || PayDayNum FROM TBF005 "
                                      "WHERE BlNo = '%1'")
                           .arg(Cleaning)),
                  QString::fromLatin1(c.stored));
        list(*form, Cleaning);
        EXPECT_EQ(words(), QString::fromUtf8(c.words));
    }
}

TEST_P(FixedIncomeTest, ASalesContractPlansOneReceiptPerPayPeriod)
{
    db->execute(QStringLiteral("UPDATE TBC044 SET StartTenancyMark = 1 WHERE ContractClsNo = 'XS03'"));
    db->execute(QStringLiteral("DELETE FROM TBF001 WHERE BlNo = '%1'").arg(Instalments));
    db->execute(QStringLiteral("UPDATE TBC046 SET ContractClsNo = 'XS03', BlProcStateNo = 'STA', InureDt = '2027-01-15', EndDt = '2027-06-30' "
                               "WHERE BlNo = '%1'")
                    .arg(Instalments));
    auto form = opened<TTBC046_3Form>("TBC046_3");
    ASSERT_TRUE(form);
    list(*form, Instalments);
    TTBF005DetailForm* tab = form->FixedIncome();
    ASSERT_NE(tab, nullptr);
    const QString service = text(QStringLiteral("SELECT MIN(ServiceChargeNo) FROM TAF070"));
    ASSERT_FALSE(service.isEmpty());
    EXPECT_EQ(rent(*tab, service.toLatin1().constData(), 3, -5), QString());
    list(*form, Instalments);
    EXPECT_EQ(generated(*tab, *form->ServiceLines(), "Price"),
              QStringList({"01-15/01-10/170000", "02-01/01-10/310000", "03-01/01-10/310000", "04-01/03-27/310000", "05-01/03-27/310000",
                           "06-01/03-27/310000"}));
    list(*form, Instalments);
    ASSERT_TRUE(tab->ActGathPlan->isEnabled());
    boxes.requests.clear();
    tab->ActGathPlan->Execute();
    EXPECT_EQ(lastBox(), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || ':' || MIN(CAST(Sum AS INTEGER)) || '/' || MAX(CAST(Sum AS INTEGER)) FROM TBF001 "
                                  "WHERE BlNo = '%1' AND OriginTableName = 'TBF005'")
                       .arg(Instalments)),
              QStringLiteral("2:7900/9300"));
    boxes.requests.clear();
    tab->ActGathPlan->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("该记录已经生成全部收款计划，不能再次生成！"));
}

} // namespace

ORVIA_BOTH_BACKENDS(FixedIncomeTest);
