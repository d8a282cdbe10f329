// The exchange revaluation as the accountant runs it in its window: the
// company's foreign-currency subjects revalued at the month's closing rate
// from the vouchers up to the month's end, split by settlement person where
// the subject keeps them, the next month after the last, and the latest
// calculation taken back only while none of its rows is carried.
#include "tests/modules/ledger/LedgerFixture.h"

#include "modules/ledger/currency/TExchangeVoucher.h"
#include "modules/ledger/currency/TTAC064Form.h"
#include "modules/ledger/currency/TTAC064QueryDlg.h"

#include <QComboBox>
#include <QDateEdit>

#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class ExchangeRevaluationTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES "
                              "('C1', 'C1', '一公司', 1, '2024-03-01 00:00:00.000'), ('C2', 'C2', '二公司', 1, '2024-03-01 00:00:00.000')"));
        direct(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'BWB'"));
        direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('BWB', 'RMB')"));
        direct(QStringLiteral("INSERT INTO TAC062 (MoneyKindNo, MoneyKindCode, MoneyKindName) VALUES ('USD', 'USD', '美元')"));
        // The bank in dollars (debit side) and the suppliers in dollars by supplier (credit side).
        direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, NamePath, JDOrientation, StartState, ExteriorMoneyNo, CACalcMark) "
                              "VALUES ('BK', '1002', '美元户', '/BK/', '银行存款-美元户', 1, 1, 'USD', 0), "
                              "('AP', '2202', '应付美元', '/AP/', '应付账款-美元', -1, 1, 'USD', 1)"));
        // The month's closing rate is the last one on or before its end.
        direct(QStringLiteral("INSERT INTO TAC063 (MoneyKindNo, BookMoneyNo, ExchangeRateDt, ExchangeRate) VALUES "
                              "('USD', 'RMB', '2024-03-15 00:00:00.000', 7), ('USD', 'RMB', '2024-03-31 00:00:00.000', 7.2), "
                              "('USD', 'RMB', '2024-04-01 00:00:00.000', 9)"));
        direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn) VALUES "
                              "(1, 'C1', '2024-03-10 00:00:00.000', 202403, 'J', 1), (2, 'C1', '2024-04-02 00:00:00.000', 202404, 'J', 1), "
                              "(3, 'C2', '2024-03-10 00:00:00.000', 202403, 'J', 1)"));
        direct(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, RowNo, SubjectNo, JDOrientation, Sum, ExteriorMoneySum, SquareManTypeNo, SquareManNo) "
                              "VALUES (1, 1, 1, 'BK', 1, 700, 100, NULL, NULL), (1, 2, 2, 'BK', -1, 71, 10, NULL, NULL), "
                              "(1, 3, 3, 'AP', -1, 350, 50, 'WLDW', 'A'), (1, 4, 4, 'AP', -1, 141, 20, 'WLDW', 'B'), "
                              "(2, 1, 1, 'BK', 1, 900, 100, NULL, NULL), (3, 1, 1, 'BK', 1, 70, 10, NULL, NULL)"));
    }
    QString press(QPushButton* button)
    {
        boxes.requests.clear();
        boxes.answers = {IDYES, IDOK};
        button->click();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
    QStringList revalued(const char* table)
    {
        return rows(QStringLiteral("SELECT CalcNo, SubjectNo, %1ExteriorMoneyBalance, BookMoneyBalance, LocalMoneyBalance, ExchangePALBalance FROM %2 "
                                   "ORDER BY CalcNo, SubjectNo%3")
                        .arg(QLatin1String(table) == QLatin1String("TAC066") ? QStringLiteral("SquareManNo, ") : QString(), QLatin1String(table),
                             QLatin1String(table) == QLatin1String("TAC066") ? QStringLiteral(", SquareManNo") : QString()));
    }
};

TEST_P(ExchangeRevaluationTest, TheMonthsForeignBalancesAreRevaluedAtItsClosingRateBySubjectAndSupplier)
{
    auto form = make<TTAC064Form>(1100, 700);
    ASSERT_TRUE(form->DataSetResultCom.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("C1"))));
    EXPECT_EQ(press(form->ActUnCalculate), QString()); // nothing to take back
    EXPECT_EQ(press(form->ActCalculate), QString());
    // The bank: 90 dollars booked at 629, worth 648.00; the suppliers 70 dollars at 491, worth 504.00 (13.00 more owed).
    EXPECT_EQ(revalued("TAC065"), (QStringList{"C1-202403 | AP | 70 | 491 | 504 | 13", "C1-202403 | BK | 90 | 629 | 648 | 19"}));
    EXPECT_EQ(revalued("TAC066"), (QStringList{"C1-202403 | AP | A | 50 | 350 | 360 | 10", "C1-202403 | AP | B | 20 | 141 | 144 | 3"}));
    ASSERT_EQ(form->DataSetResultDate.RecordCount(), 1);
    EXPECT_EQ(form->DataSetResultDate.FieldByName(QStringLiteral("SumEPBalance")).AsFloat(), 32.0);
    EXPECT_EQ(form->DataSetResultSubject.RecordCount(), 2);
    ASSERT_TRUE(form->DataSetResultSubject.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("AP"))));
    EXPECT_EQ(form->DataSetResultCA.RecordCount(), 2);

    // April follows, at April's rate, with April's voucher.
    EXPECT_EQ(press(form->ActCalculate), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT LocalMoneyBalance FROM TAC065 WHERE CalcNo = 'C1-202404' AND SubjectNo = 'BK'")), QStringLiteral("1710"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC064 WHERE ComNo = 'C1'")), 2);

    // The latest calculation goes back, after the question; another company's stays.
    ASSERT_TRUE(form->DataSetResultCom.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("C2"))));
    EXPECT_EQ(press(form->ActCalculate), QString());
    ASSERT_TRUE(form->DataSetResultCom.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("C1"))));
    EXPECT_EQ(press(form->ActUnCalculate), QStringLiteral("你确定要取消2024年4月的计算"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CalcNo FROM TAC064 ORDER BY CalcNo")), (QStringList{"C1-202403", "C2-202403"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC065 WHERE CalcNo = 'C1-202404'")), 0);
}

TEST_P(ExchangeRevaluationTest, ACarriedRowKeepsItsCalculationAndAMissingRateStoresNothing)
{
    auto form = make<TTAC064Form>(1100, 700);
    ASSERT_TRUE(form->DataSetResultCom.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("C1"))));
    EXPECT_EQ(press(form->ActCalculate), QString());
    // A supplier's row carried into a voucher keeps the calculation as it is.
    direct(QStringLiteral("UPDATE TAC066 SET VoucherID = '77' WHERE SquareManNo = 'B'"));
    EXPECT_EQ(press(form->ActUnCalculate), QStringLiteral("已经有科目生成凭证，不能取消计算。"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC066")), 2);
    // A subject in a currency without a rate for April: April is not calculated.
    direct(QStringLiteral("INSERT INTO TAC062 (MoneyKindNo, MoneyKindCode, MoneyKindName) VALUES ('HKD', 'HKD', '港币')"));
    direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, JDOrientation, StartState, ExteriorMoneyNo) "
                          "VALUES ('HK', '1003', '港币户', '/HK/', 1, 1, 'HKD')"));
    EXPECT_EQ(press(form->ActCalculate), QStringLiteral("以下科目的币种没有2024年4月的汇率，不能计算汇兑损益：HK（HKD）"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC064")), 1);
}

ORVIA_BOTH_BACKENDS(ExchangeRevaluationTest);

// The differences carried into vouchers: each subject's line on the side its
// difference moves it, the rest on the exchange gain and loss subject, and
// the rows marked with the voucher in its save.
class ExchangeVoucherTest : public ExchangeRevaluationTest {
protected:
    void SetUp() override
    {
        ExchangeRevaluationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, NamePath, JDOrientation, StartState, CACalcMark) "
                              "VALUES ('HD', '6603', '汇兑损益', '/HD/', '财务费用-汇兑损益', 1, 1, 0)"));
        direct(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'HDSY'"));
        direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('HDSY', 'HD')"));
    }
    // The voucher of the current subject's differences, saved in the entry form: its save's message.
    QString carry(TTAC064Form& form, const char* subject)
    {
        EXPECT_TRUE(form.DataSetResultSubject.Locate(QStringLiteral("SubjectNo"), Variant(QString::fromLatin1(subject))));
        QString message = QStringLiteral("(no voucher)");
        form.runVoucherForm = [&](TTCC001Form& entry) { message = post(entry); };
        boxes.requests.clear();
        form.ActMakeVoucher->click();
        if (message == u"(no voucher)" && !boxes.requests.isEmpty()) message = boxes.requests.last().text;
        return message;
    }
    QStringList lines(const QString& voucher)
    {
        return rows(QStringLiteral("SELECT SubjectNo, JDOrientation, Sum, SquareManNo, ExteriorMoneySum FROM TCC002 WHERE VoucherID = %1 ORDER BY RowNo").arg(voucher));
    }
};

TEST_P(ExchangeVoucherTest, EachSubjectsDifferenceIsCarriedOnceWithTheRestOnTheExchangeSubject)
{
    auto form = make<TTAC064Form>(1100, 700);
    ASSERT_TRUE(form->DataSetResultCom.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("C1"))));
    EXPECT_EQ(press(form->ActCalculate), QString());
    // The bank gained 19.00: debited, the gain credited, dated the month's last day.
    EXPECT_EQ(carry(*form, "BK"), QString());
    const QString bank = text(QStringLiteral("SELECT MAX(VoucherID) FROM TCC001"));
    EXPECT_EQ(lines(bank), (QStringList{"BK | 1 | 19 | NULL | 0", "HD | -1 | 19 | NULL | 0"}));
    EXPECT_EQ(text(QStringLiteral("SELECT VoucherDt FROM TCC001 WHERE VoucherID = %1").arg(bank)).left(10), QStringLiteral("2024-03-31"));
    EXPECT_EQ(text(QStringLiteral("SELECT VoucherID FROM TAC065 WHERE SubjectNo = 'BK'")), bank);
    // The suppliers owe 13.00 more, by supplier: credited, the loss debited.
    EXPECT_EQ(carry(*form, "AP"), QString());
    const QString suppliers = text(QStringLiteral("SELECT MAX(VoucherID) FROM TCC001"));
    EXPECT_EQ(lines(suppliers), (QStringList{"AP | -1 | 10 | A | 0", "AP | -1 | 3 | B | 0", "HD | 1 | 13 | NULL | 0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SquareManNo, VoucherID FROM TAC066 ORDER BY SquareManNo")),
              (QStringList{QStringLiteral("A | ") + suppliers, QStringLiteral("B | ") + suppliers}));
    // Nothing is left to carry, and the calculation stays.
    EXPECT_EQ(carry(*form, "BK"), QStringLiteral("该科目的汇兑损益已经生成凭证，或没有需要结转的汇兑损益！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC001")), 5);
    EXPECT_EQ(press(form->ActUnCalculate), QStringLiteral("已经有科目生成凭证，不能取消计算。"));
}

TEST_P(ExchangeVoucherTest, ARowCarriedMeanwhileRefusesTheWholeVoucher)
{
    auto form = make<TTAC064Form>(1100, 700);
    ASSERT_TRUE(form->DataSetResultCom.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("C1"))));
    EXPECT_EQ(press(form->ActCalculate), QString());
    ASSERT_TRUE(form->DataSetResultSubject.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("AP"))));
    QString message;
    form->runVoucherForm = [&](TTCC001Form& entry) {
        // Another accountant carries supplier B while this voucher is open.
        direct(QStringLiteral("UPDATE TAC066 SET VoucherID = '99' WHERE SquareManNo = 'B'"));
        message = post(entry);
    };
    form->ActMakeVoucher->click();
    EXPECT_TRUE(message.endsWith(QStringLiteral("科目“AP”的汇兑损益已经生成凭证或已取消计算，请重新查询。"))) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC001")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC066 WHERE VoucherID IS NULL")), 1);
}

TEST_P(ExchangeVoucherTest, TheQueryCarriesCheckedRowsOfSeveralSubjectsIntoOneVoucher)
{
    auto form = make<TTAC064Form>(1100, 700);
    ASSERT_TRUE(form->DataSetResultCom.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("C1"))));
    EXPECT_EQ(press(form->ActCalculate), QString());
    direct(QStringLiteral("INSERT INTO TAS021 (SquareManTypeNo, SquareManTypeName) SELECT 'WLDW', '往来单位' WHERE NOT EXISTS "
                          "(SELECT 1 FROM TAS021 WHERE SquareManTypeNo = 'WLDW')"));
    auto dlg = make<TTAC064QueryDlg>(1000, 700);
    dlg->FComNo->setCurrentIndex(dlg->FComNo->findData(QStringLiteral("C1")));
    dlg->QueryTime->setDate(QDate(2024, 3, 1));
    // A type without persons chosen lists every person of that type.
    dlg->FSquareManTypeNo->setCurrentIndex(dlg->FSquareManTypeNo->findData(QStringLiteral("WLDW")));
    dlg->ToolButtonQuery->click();
    EXPECT_EQ(dlg->datasetResult.RecordCount(), 2);
    dlg->FSquareManTypeNo->setCurrentIndex(0);
    dlg->ToolButtonQuery->click();
    ASSERT_EQ(dlg->datasetResult.RecordCount(), 3);
    EXPECT_FALSE(dlg->ToolButtonOK->isEnabled());
    dlg->CheckAllButton->click();
    EXPECT_TRUE(dlg->ToolButtonOK->isEnabled());
    EXPECT_EQ(dlg->CheckAllButton->text(), QStringLiteral("全不选"));
    QString message = QStringLiteral("(no voucher)");
    dlg->runVoucherForm = [&](TTCC001Form& entry) { message = post(entry); };
    dlg->ToolButtonOK->click();
    EXPECT_EQ(message, QString());
    const QString voucher = text(QStringLiteral("SELECT MAX(VoucherID) FROM TCC001"));
    // The bank's 19.00 gain less the suppliers' 13.00 loss: 6.00 credited to the exchange subject.
    EXPECT_EQ(lines(voucher), (QStringList{"AP | -1 | 10 | A | 0", "AP | -1 | 3 | B | 0", "BK | 1 | 19 | NULL | 0", "HD | -1 | 6 | NULL | 0"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC065 WHERE VoucherID = '%1'").arg(voucher)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC066 WHERE VoucherID = '%1'").arg(voucher)), 2);
    // The list is read again: nothing is left to carry.
    EXPECT_EQ(dlg->datasetResult.RecordCount(), 0);
    EXPECT_FALSE(dlg->ToolButtonOK->isEnabled());
}

// Each line's side follows the sign of its difference; the rest, rounded to
// the cent with halves to even, balances on the exchange subject.
TEST(ExchangeVoucherLines, SidesFollowTheDifferencesAndTheRestBalances)
{
    using Row = TExchangeVoucher::Row;
    const auto money = [](const char* t) { return *Currency::parse(QString::fromLatin1(t)); };
    const auto shown = [](const std::vector<TExchangeVoucher::Line>& lines) {
        QStringList out;
        for (const auto& l : lines) out << QStringLiteral("%1 %2 %3").arg(l.subjectNo).arg(l.side).arg(l.sum.toString());
        return out;
    };
    struct Case {
        std::vector<Row> rows;
        QStringList lines;
    };
    const std::vector<Case> cases{
        {{{"c", "D", 1, 7, money("120")}, {"c", "K", -1, 7, money("50")}}, {"D 1 120", "K -1 50", "HD -1 70"}},
        {{{"c", "D", 1, 7, money("-8.5")}}, {"D -1 8.5", "HD 1 8.5"}},
        {{{"c", "K", -1, 7, money("-4")}}, {"K 1 4", "HD -1 4"}},
        {{{"c", "D", 1, 7, money("5")}, {"c", "K", -1, 7, money("5")}}, {"D 1 5", "K -1 5"}},
        {{{"c", "D", 1, 7, money("2.125")}, {"c", "E", 1, 7, money("0.375")}}, {"D 1 2.125", "E 1 0.375", "HD -1 2.5"}},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(TExchangeVoucher::Lines(c.rows, QStringLiteral("HD"))), c.lines);
    EXPECT_EQ(TExchangeVoucher::LastDayOfMonth(2024, 2), QDate(2024, 2, 29));
    EXPECT_EQ(TExchangeVoucher::LastDayOfMonth(2024, 12), QDate(2024, 12, 31));
}

ORVIA_BOTH_BACKENDS(ExchangeVoucherTest);


} // namespace
