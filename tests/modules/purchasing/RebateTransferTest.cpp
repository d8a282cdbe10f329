// The rebate transfer-out bill: one bill a company and month (also when two
// are written at once), the amount split by the company's own tax rate, a
// new bill in the month after the company's latest, the balance left to
// transfer, and whole months in the query.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/rebates/TTBA009Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class RebateTransferTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("UPDATE TAF022 SET Taxrate = 0.17 WHERE ComNo = 'C9'"));
        direct(QStringLiteral("INSERT INTO TBA009 (BlNo, BlKindNo, BlProcStateNo, BlActStateNo, OperationDt, YearMonth, ComNo, TxSum, "
                              "Taxrate, UnTxSum, Tax) VALUES ('ZC1', 'TBA009', 'STA', 'Active', '2026-10-31T00:00:00', '202610', 'C9', "
                              "50, 0.17, 42.7350, 7.2650)"));
    }
    // A new bill of the company typed for the month; empty when saved, else the message shown.
    QString append(TTBA009Form& form, const QDate& month, int amount)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ComNo", QStringLiteral("C9"));
        type(form, "OperationDt", Variant(DateTime::fromQDate(month)));
        type(form, "TxSum", Variant(Currency::fromInt(amount)));
        return post(form);
    }
    // Every bill, whatever the months of the query panel (this month's at first).
    static void listAll(TTBA009Form& form)
    {
        form.QueryMonthFrom()->clearDate();
        form.QueryMonthTo()->clearDate();
        form.Query(QStringLiteral("1=1"));
    }
    QString stored(const char* month)
    {
        return text(QStringLiteral("SELECT CAST(TxSum AS VARCHAR(30)) || '/' || CAST(UnTxSum AS VARCHAR(30)) || '/' || CAST(Tax AS VARCHAR(30)) "
                                   "FROM TBA009 WHERE YearMonth = '%1'").arg(QString::fromLatin1(month)));
    }
};

TEST_P(RebateTransferTest, OneBillACompanyAndMonthItsAmountSplitByTheCompanysRate)
{
    auto form = make<TTBA009Form>();
    listAll(*form);
    const QString taken = QStringLiteral("年月 重复。本单据只允许每公司每月制一张！");
    const struct {
        const char* name;
        QDate month;
        int amount;
        bool saved;
    } cases[] = {
        {"November", QDate(2026, 11, 30), 117, true},
        {"another day of November", QDate(2026, 11, 2), 10, false},
        {"October, which has its bill", QDate(2026, 10, 1), 10, false},
        {"December", QDate(2026, 12, 1), 234, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = append(*form, c.month, c.amount);
        if (c.saved) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(taken)) << shown.toStdString();
    }
    const auto money = [](const QString& triple) {
        QStringList out;
        for (const QString& part : triple.split(u'/')) out << QString::number(part.toDouble(), 'f', 2);
        return out.join(u'/');
    };
    EXPECT_EQ(money(stored("202611")), QStringLiteral("117.00/100.00/17.00"));
    EXPECT_EQ(money(stored("202612")), QStringLiteral("234.00/200.00/34.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA009 WHERE BlKindNo = 'TBA009' AND ComNo = 'C9'")), 3);
    // Changed within its month the bill saves; moved onto a month that has a bill it does not.
    const QString november = text(QStringLiteral("SELECT BlNo FROM TBA009 WHERE YearMonth = '202611'"));
    listAll(*form);
    ASSERT_TRUE(editRow(*form, "BlNo", november.toLatin1().constData()));
    type(form->datasetMaster, "Memo", QStringLiteral("改"));
    EXPECT_EQ(post(*form), QString());
    ASSERT_TRUE(editRow(*form, "BlNo", november.toLatin1().constData()));
    boxes.requests.clear();
    type(form->datasetMaster, "OperationDt", Variant(DateTime::fromQDate(QDate(2026, 12, 5))));
    EXPECT_FALSE(boxes.requests.isEmpty()) << "the month is warned as it is chosen";
    EXPECT_TRUE(post(*form).contains(taken));
    // Two bills of one company and month written at once: the index keeps one.
    EXPECT_THROW(direct(QStringLiteral("INSERT INTO TBA009 (BlNo, BlKindNo, ComNo, YearMonth, TxSum) VALUES ('ZC9', 'TBA009', 'C9', "
                                       "'202612', 1)")),
                 std::exception);
}

TEST_P(RebateTransferTest, ANewBillTakesTheMonthAfterTheCompanysLatestAndShowsWhatIsLeftToTransfer)
{
    // Rebates of 300 taken on a receipt, 40 given back by a return; 50 already transferred out.
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, CAUnitNo) VALUES ('TBC001', 'JH1', 'C9', 'S1'), "
                          "('TBC001_2', 'TH1', 'C9', 'S1')"));
    direct(QStringLiteral("INSERT INTO TBC021 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum) VALUES ('TBC001', 'JH1', 1, 1, 'B1', 300), "
                          "('TBC001_2', 'TH1', 1, 1, 'B1', 40)"));
    auto form = make<TTBA009Form>();
    listAll(*form);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("ZC1"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C9"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime().toQDateTime().date(), QDate(2026, 11, 30));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).AsString(), QStringLiteral("STA"));
    EXPECT_EQ(form->CompanyBalance(QStringLiteral("C9")).toString(), QStringLiteral("210"));
    // The preview of a typed amount: the company's rate while function 90 is in use, else 0.
    type(form->datasetMaster, "TxSum", Variant(Currency::fromInt(117)));
    const double rate = form->datasetMaster.FieldByName(QStringLiteral("Taxrate")).AsFloat();
    EXPECT_TRUE(rate == 0.0 || rate == 0.17) << rate;
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(RebateTransferTest, TheQueryTakesWholeMonthsAndRefusesAnEndBeforeItsStart)
{
    direct(QStringLiteral("INSERT INTO TBA009 (BlNo, BlKindNo, BlProcStateNo, BlActStateNo, OperationDt, YearMonth, ComNo, TxSum) VALUES "
                          "('ZC2', 'TBA009', 'REA', 'Active', '2026-12-31T00:00:00', '202612', 'C9', 1), "
                          "('ZC3', 'TBA009', 'STA', 'Active', '2027-01-01T00:00:00', '202701', 'C9', 1)"));
    auto form = make<TTBA009Form>();
    const auto listed = [&] {
        form->Query(form->GetQueryCondition().LiteralText());
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        out.sort();
        return out.join(u',');
    };
    form->QueryMonthFrom()->setDate(QDate(2026, 11, 15));
    form->QueryMonthTo()->setDate(QDate(2026, 12, 1));
    EXPECT_EQ(listed(), QStringLiteral("ZC2")) << "December ends before the first of January";
    form->QueryApproval()->setCurrentIndex(2);
    EXPECT_EQ(listed(), QString()) << "not approved";
    form->QueryApproval()->setCurrentIndex(0);
    form->QueryMonthFrom()->setDate(QDate(2027, 1, 1));
    EXPECT_THROW(form->GetQueryCondition(), Exception);
    form->QueryMonthFrom()->clearDate();
    form->QueryMonthTo()->clearDate();
    form->QueryBlNo()->setText(QStringLiteral("ZC3"));
    EXPECT_EQ(listed(), QStringLiteral("ZC3"));
    // The month shows as text.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("OperationDt")).AsString(), QStringLiteral("2027-01"));
}

} // namespace

ORVIA_BOTH_BACKENDS(RebateTransferTest);
