// The general ledger's month end as an accountant runs it: months closed one
// at a time from the start of accounts, each refused with its reason while
// something stands in the way, the month's balances filed per subject and
// party, another company left alone; the last closed month taken back, the
// openings never; two closings of one month at once leave one closed month;
// an operator without the right, or outside his months, refused by the server.
#include "tests/modules/ledger/LedgerFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/FormRoutines.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/ledger/closing/TTCC001AccountRule.h"
#include "modules/ledger/openings/TTCC003Form.h"
#include "modules/ledger/closing/TTCC001MonthAccountForm.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <thread>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class ClosingTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES "
                              "('C1', 'C1', '一公司', 1, '2024-03-01 00:00:00.000'), ('C2', 'C2', '二公司', 1, '2024-03-01 00:00:00.000'), "
                              "('C3', 'C3', '三公司', 1, NULL)"));
        direct(QStringLiteral(
            "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, SubjectLevel, NoPath, JDOrientation, StartState, "
            "CashMark, CACalcMark) VALUES ('K', '1001', '库存现金', '1', NULL, 1, '/K/', 1, 1, 1, 0), "
            "('A', '1122', '应收账款', '1', NULL, 1, '/A/', 1, 1, 0, 1), ('Q', '4001', '实收资本', '3', NULL, 1, '/Q/', -1, 1, 0, 0), "
            "('R', '6001', '主营业务收入', '5', NULL, 1, '/R/', -1, 1, 0, 0)"));
    }
    void TearDown() override
    {
        if (dm && dm->DBConn.Connected()) logIn(dm->DBConn, 1, seededPassword(1));
        LedgerFormsTest::TearDown();
    }
    // The closing procedures as the window's rule calls them.
    static int canClose(TADOConnection& c, const char* company, int year, int month, QString* listed = nullptr)
    {
        auto p = bills::callProcedure(c, QStringLiteral("ifCanAccount;1"),
                                      {{QStringLiteral("@year"), Variant(year)}, {QStringLiteral("@month"), Variant(month)},
                                       {QStringLiteral("@comNo"), Variant(QString::fromLatin1(company))}, {QStringLiteral("@ResultStr"), Variant(QString())}});
        if (listed) *listed = p->Parameters().ParamByName(QStringLiteral("@ResultStr")).Value.toStringOr(QString());
        return p->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(-99);
    }
    static int account(TADOConnection& c, const char* company, int year, int month, bool close = true)
    {
        auto p = bills::callProcedure(c, QStringLiteral("AccountVoucher;1"),
                                      {{QStringLiteral("@year"), Variant(year)}, {QStringLiteral("@month"), Variant(month)},
                                       {QStringLiteral("@comNo"), Variant(QString::fromLatin1(company))}, {QStringLiteral("@JZMark"), Variant(close)},
                                       {QStringLiteral("@YJZMark"), Variant(false)}, {QStringLiteral("@TotalCheckoutEmpNo"), Variant(QStringLiteral("0001"))}});
        return p->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(-99);
    }
    QString balances(const char* company, int year, int month)
    {
        return rows(QStringLiteral("SELECT SubjectNo, EndBalance, CPDebitpSum, CPLendpSum FROM TCC003 WHERE ComNo = '%1' AND Year = %2 AND Month = %3 "
                                   "ORDER BY SubjectNo")
                        .arg(QLatin1String(company))
                        .arg(year)
                        .arg(month))
            .join(u';');
    }
    std::unique_ptr<TTCC001MonthAccountForm> window()
    {
        auto form = make<TTCC001MonthAccountForm>(1000, 600);
        EXPECT_TRUE(form->DataSetComNo.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("C1"))));
        return form;
    }
    // Presses 结账 (or 反结账) with every question answered OK; the last message shown.
    QString press(TTCC001MonthAccountForm& form, QPushButton* button)
    {
        boxes.requests.clear();
        boxes.answers = {IDOK, IDOK, IDOK};
        button->click();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
    // 报表数据重算 of company C1 over the days, every box answered OK.
    void recalculate(TTCC001MonthAccountForm& form, const QDate& from, const QDate& to)
    {
        form.runRecalcDialog = [from, to](TTCC001RecalcDialog& question) {
            question.ComNoList->SetValue(QStringLiteral("C1"));
            question.dtFrom->setDate(from);
            question.dtTo->setDate(to);
            return int(mrOk);
        };
        boxes.requests.clear();
        boxes.answers = {IDOK, IDOK, IDOK};
        form.BitBtn3->click();
    }
    void balancedStart()
    {
        typeOpenings("C1", {{"K", 1000}, {"Q", 1000}});
        enter("C1", "2024-03-10", {{"K", 300, 0, "现销"}, {"R", 0, 300, "现销"}});
    }
};

TEST_P(ClosingTest, MonthsCloseOneAtATimeWithTheirBalancesAndTheLastOneIsTakenBack)
{
    typeOpenings("C1", {{"K", 1000}});
    typeOpenings("C2", {{"K", 500}, {"Q", 500}});
    auto form = window();
    EXPECT_EQ(press(*form, form->BitBtn7), QStringLiteral("期初余额试算不平衡，不能结账！"));
    typeOpenings("C1", {{"K", 1000}, {"Q", 1000}});
    enter("C1", "2024-03-10", {{"K", 300, 0, "现销"}, {"R", 0, 300, "现销"}});
    enter("C1", "2024-03-15", {{"A", 200, 0, "赊销", "WLDW", "U1"}, {"R", 0, 200, "赊销"}});
    enter("C1", "2024-03-20", {{"K", 50, 0, "零售"}, {"R", 0, 50, "零售"}}, false);
    EXPECT_EQ(press(*form, form->BitBtn7), QStringLiteral("一公司2024年3月还有未记账凭证。"));
    post(text(QStringLiteral("SELECT MAX(VoucherID) FROM TCC001")));
    EXPECT_EQ(press(*form, form->BitBtn7), QStringLiteral("2024年3月结账完成！"));
    ASSERT_EQ(form->datasetResult.RecordCount(), 1);
    // The month's balances are the openings and the posted rows, each subject on its own side.
    EXPECT_EQ(balances("C1", 2024, 3), QStringLiteral("A | 200 | 200 | 0;K | 1350 | 350 | 0;Q | 1000 | 0 | 0;R | 550 | 0 | 550"));
    const QString raw = rows(QStringLiteral("SELECT L.SubjectNo, SUM(L.Sum * L.JDOrientation) FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                            "WHERE V.ComNo = 'C1' AND V.VoucherYM = 202403 GROUP BY L.SubjectNo ORDER BY L.SubjectNo"))
                            .join(u';');
    EXPECT_EQ(raw, QStringLiteral("A | 200;K | 350;R | -550"));
    EXPECT_EQ(rows(QStringLiteral("SELECT P.SquareManTypeNo, P.SquareManNo, P.EndBalance FROM TCC014 P INNER JOIN TCC003 B ON B.No = P.No "
                                  "WHERE B.ComNo = 'C1' AND B.Year = 2024 AND B.Month = 3")),
              QStringList{QStringLiteral("WLDW | U1 | 200")});
    // The months after run one at a time up to January; the new month is the last row.
    for (int ym : {202404, 202405, 202406, 202407, 202408, 202409, 202410, 202411, 202412, 202501}) {
        SCOPED_TRACE(ym);
        EXPECT_EQ(press(*form, form->BitBtn7), QStringLiteral("%1年%2月结账完成！").arg(ym / 100).arg(ym % 100));
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("YearFen")).AsInteger() * 100 +
                      form->datasetResult.FieldByName(QStringLiteral("MonthFen")).AsInteger(),
                  ym);
    }
    EXPECT_EQ(balances("C1", 2025, 1), QStringLiteral("A | 200 | 0 | 0;K | 1350 | 0 | 0;Q | 1000 | 0 | 0;R | 550 | 0 | 0"));
    EXPECT_EQ(balances("C1", 2024, 12), QStringLiteral("A | 200 | 200 | 0;K | 1350 | 350 | 0;Q | 1000 | 0 | 0;R | 550 | 0 | 550"));
    // The other company is untouched: its openings only.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC003 WHERE ComNo = 'C2'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = 'C2'")), 0);
    // Reopening takes back the last month and its balances, then the one before.
    const auto closedMonths = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = 'C1' AND TotalCheckoutState = 1")); };
    press(*form, form->BitBtn6);
    EXPECT_EQ(closedMonths(), 10);
    EXPECT_EQ(balances("C1", 2025, 1), QString());
    EXPECT_FALSE(balances("C1", 2024, 12).isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT MAX(YearFen * 100 + MonthFen) FROM TCC004 WHERE ComNo = 'C1' AND TotalCheckoutState = 1")),
              QStringLiteral("202412"));
    // Back to the start: the openings stay, and then there is nothing to reopen.
    for (int i = 0; i < 10; ++i) press(*form, form->BitBtn6);
    EXPECT_EQ(closedMonths(), 0);
    EXPECT_EQ(balances("C1", 2024, 2), QStringLiteral("K | 1000 | 0 | 0;Q | 1000 | 0 | 0"));
    EXPECT_EQ(press(*form, form->BitBtn6), QStringLiteral("一公司总账系统还没有结账的月份，不能反结账！"));
    // The server's answer for a month that is not the last closed one.
    EXPECT_EQ(account(dm->DBConn, "C1", 2024, 3), 0);
    EXPECT_EQ(account(dm->DBConn, "C1", 2024, 4), 0);
    EXPECT_EQ(account(dm->DBConn, "C1", 2024, 3, false), -1);
    EXPECT_EQ(closedMonths(), 2);
}

// "预结账" up to a month: each month from the next open one pre-closed in
// turn with its progress shown; 取消 stops after the current month; a month
// before the next open one is refused in the question; the year range
// narrows the list; a pre-closed month still closes as usual.
TEST_P(ClosingTest, MonthsArePreClosedUpToTheChosenOneUntilCancelled)
{
    balancedStart();
    auto form = window();
    const auto preClose = [&](const char* month, int cancelAt = -1) {
        int reports = 0;
        form->onProgressShown = [&] {
            EXPECT_TRUE(form->PanelCacl->isVisible());
            if (reports++ == cancelAt) form->BitBtnCancel->click();
        };
        QString refused;
        form->runPreCloseDialog = [&](TTCC001PreCloseDialog& question) {
            EXPECT_EQ(question.PreRecKonComNo->Value(), QStringLiteral("C1"));
            question.PreRecKonYearMonth->setDate(QDate::fromString(QString::fromLatin1(month), QStringLiteral("yyyy-MM")));
            boxes.requests.clear();
            if (question.Accept()) return int(mrOk);
            refused = boxes.requests.isEmpty() ? QStringLiteral("(no box)") : boxes.requests.last().text;
            return int(mrCancel);
        };
        form->BitBtnPreRecKon->click();
        EXPECT_FALSE(form->PanelCacl->isVisible());
        return refused;
    };
    const auto marked = [&] {
        return rows(QStringLiteral("SELECT YearFen * 100 + MonthFen, COALESCE(TotalCheckoutState, 0), TotalBeforehandCheckoutMark FROM TCC004 "
                                   "WHERE ComNo = 'C1' ORDER BY YearFen, MonthFen"));
    };
    // Before the ledger's start.
    EXPECT_EQ(preClose("2024-02"), QStringLiteral("预结账的月份不能早于总账启用的月份！"));
    EXPECT_EQ(marked(), QStringList());
    // Up to June, cancelled while April runs: March and April.
    EXPECT_EQ(preClose("2024-06", 1), QString());
    EXPECT_EQ(marked(), (QStringList{"202403 | 0 | 1", "202404 | 0 | 1"}));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TotalBeforehandCheckoutMarkName")).AsString(), QStringLiteral("已预结账"));
    // The question offers the month after the last pre-closed one; up to January runs May to January.
    form->runPreCloseDialog = [&](TTCC001PreCloseDialog& question) {
        EXPECT_EQ(question.PreRecKonYearMonth->date(), QDate(2024, 5, 1));
        question.PreRecKonYearMonth->setDate(QDate(2025, 1, 1));
        return question.Accept() ? int(mrOk) : int(mrCancel);
    };
    form->onProgressShown = nullptr;
    form->BitBtnPreRecKon->click();
    EXPECT_EQ(marked().size(), 11);
    EXPECT_EQ(marked().last(), QStringLiteral("202501 | 0 | 1"));
    // Closing still takes the months one by one; then a month before the last closed one is refused.
    EXPECT_EQ(press(*form, form->BitBtn7), QStringLiteral("2024年3月结账完成！"));
    EXPECT_EQ(marked().first(), QStringLiteral("202403 | 1 | 0"));
    EXPECT_EQ(balances("C1", 2024, 3), QStringLiteral("K | 1300 | 300 | 0;Q | 1000 | 0 | 0;R | 300 | 0 | 300"));
    EXPECT_EQ(preClose("2024-03"), QStringLiteral("2024年3月已结账，预结账的月份应在最后结账月份之后！"));
    for (int i = 0; i < 10; ++i) press(*form, form->BitBtn7);
    EXPECT_EQ(marked().last(), QStringLiteral("202501 | 1 | 0"));
    // The years of the closed months narrow the list.
    const struct {
        const char *from, *to;
        int shown;
    } years[] = {{"2025", "", 1}, {"", "2024", 10}, {"2024", "2024", 10}, {"", "", 11}};
    for (const auto& y : years) {
        form->FYearFen->SetValue(QString::fromLatin1(y.from));
        form->FYearFenTo->SetValue(QString::fromLatin1(y.to));
        form->ShowMonths();
        EXPECT_EQ(form->datasetResult.RecordCount(), y.shown) << y.from << "-" << y.to;
    }
    // 查询: one month of a company; another company's list; then every month again.
    const struct {
        const char *company, *month;
        int shown;
        const char* current;
    } queries[] = {{"C1", "2024-07", 1, "C1"}, {"C2", "", 0, "C2"}, {"C1", "", 11, "C1"}};
    for (const auto& q : queries) {
        form->runQueryDialog = [&](TTCC001MonthQueryDialog& query) {
            query.QComNo->SetValue(QString::fromLatin1(q.company));
            if (*q.month) query.TimeFrom->setDate(QDate::fromString(QString::fromLatin1(q.month), QStringLiteral("yyyy-MM")));
            return int(mrOk);
        };
        form->BitBtnQuery->click();
        EXPECT_EQ(form->datasetResult.RecordCount(), q.shown) << q.company << q.month;
        EXPECT_EQ(form->DataSetComNo.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QString::fromLatin1(q.current));
    }
}

TEST_P(ClosingTest, EachRefusalHasItsCode)
{
    balancedStart();
    const struct {
        const char* setUp;
        const char* undo;
        const char* company;
        int year, month, code;
        const char* listed;
    } cases[] = {
        {"", "", "C1", 2024, 5, 1, ""},            // not the next month
        {"", "", "C3", 2024, 3, 3, ""},            // no start of accounts
        {"", "", "C1", 2024, 2, 3, ""},            // before the start
        // a subject stopped after its rows were posted
        {"UPDATE TAF134 SET StartState = 0 WHERE SubjectNo = 'R'", "UPDATE TAF134 SET StartState = 1 WHERE SubjectNo = 'R'", "C1", 2024, 3, 7, ""},
        // a subject that asks for a party since
        {"UPDATE TAF134 SET CACalcMark = 1 WHERE SubjectNo = 'R'", "UPDATE TAF134 SET CACalcMark = 0 WHERE SubjectNo = 'R'", "C1", 2024, 3, 9, "记-0001"},
        // cash-flow items kept, the cash voucher's counter-entry without one
        {"INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ReportObjectNo, TextMark) VALUES ('T1', '101', '销售商品收到的现金', 2022, 0)",
         "DELETE FROM TAC028", "C1", 2024, 3, 6, ""},
        {"", "", "C1", 2024, 3, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setUp);
        if (*c.setUp) direct(QString::fromUtf8(c.setUp));
        QString listed;
        EXPECT_EQ(canClose(dm->DBConn, c.company, c.year, c.month, &listed), c.code);
        EXPECT_EQ(listed, QString::fromUtf8(c.listed));
        if (*c.undo) direct(QString::fromUtf8(c.undo));
    }
    EXPECT_EQ(account(dm->DBConn, "C1", 2024, 5), 2);
    EXPECT_EQ(account(dm->DBConn, "C1", 2024, 3), 0);
    EXPECT_EQ(canClose(dm->DBConn, "C1", 2024, 3), 2);
    EXPECT_EQ(account(dm->DBConn, "C1", 2024, 3), 1);
}

TEST_P(ClosingTest, TwoClosingsAtOnceCloseTheMonthOnce)
{
    balancedStart();
    auto first = open(Path::Remote), second = open(Path::Remote);
    std::vector<QString> results(2);
    std::thread a([&] {
        try {
            results[0] = QString::number(account(*first, "C1", 2024, 3));
        } catch (const Exception& e) {
            results[0] = e.message();
        }
    });
    std::thread b([&] {
        try {
            results[1] = QString::number(account(*second, "C1", 2024, 3));
        } catch (const Exception& e) {
            results[1] = e.message();
        }
    });
    a.join();
    b.join();
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results[0], QStringLiteral("0")) << results[1].toStdString();
    EXPECT_NE(results[1], QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = 'C1' AND YearFen = 2024 AND MonthFen = 3")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC003 WHERE ComNo = 'C1' AND Year = 2024 AND Month = 3")), 3);
}

TEST_P(ClosingTest, TheServerRefusesAnOperatorWithoutTheRightOrOutsideHisMonths)
{
    balancedStart();
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    const auto refusal = [&] {
        try {
            return QString::number(account(dm->DBConn, "C1", 2024, 3));
        } catch (const Exception& e) {
            return e.message();
        }
    };
    EXPECT_TRUE(refusal().contains(QStringLiteral("“结账”权限"))) << refusal().toStdString();
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3473, '231'), (2, 3473, '232')"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, StartDt, EndDt) VALUES (2, 3473, '2024-04-01 00:00:00.000', '2024-12-31 00:00:00.000')"));
    EXPECT_EQ(refusal(), QStringLiteral("2024年3月不在您的权限范围内！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = 'C1'")), 0);
    direct(QStringLiteral("UPDATE TAQ010 SET StartDt = '2024-03-01 00:00:00.000' WHERE LoginID = 2"));
    EXPECT_EQ(refusal(), QStringLiteral("0"));
}

// Each closing stores the statements of the closed months: every template
// within its own months (the income statement also for the month before the
// ledger's start), a template whose formula cannot be read left out with its
// name, a cash-flow statement only while it is the one in effect; a reopened
// month's statements go with it.
TEST_P(ClosingTest, AClosingStoresTheStatementsOfItsMonthsTemplateByTemplate)
{
    for (const char* table : {"TAF222", "TAC029", "TCC029", "TAC071", "TAC070", "TAC028", "TAC061"}) direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    const struct {
        const char *no, *name;
        int object;
        const char *start, *end, *item, *formula;
    } templates[] = {
        {"TI1", "利润表旧", 2013, nullptr, "2024-04-30", "营业收入", "DPN2[SubjectNo=6001]"},
        {"TI2", "利润表新", 2013, "2024-05-01", nullptr, "营业收入", "DPN2[SubjectNo=6001]"},
        {"TB1", "坏资产负债表", 2015, nullptr, nullptr, "货币资金", "DPN1[SubjectNo=1001"},
        {"TF1", "现金流量表旧", 2022, nullptr, "2024-04-30", "销售收现", nullptr},
        {"TF2", "现金流量表新", 2022, "2024-05-01", nullptr, "销售收现", nullptr},
    };
    const auto date = [](const char* d) { return d ? QStringLiteral("'%1 00:00:00.000'").arg(QLatin1String(d)) : QStringLiteral("NULL"); };
    for (const auto& t : templates) {
        const QString item = QStringLiteral("R") + QLatin1String(t.no);
        direct(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StopUseState, StartDt, EndDt) VALUES ('%1', '%2', %3, 0, %4, %5)")
                   .arg(QLatin1String(t.no), QString::fromUtf8(t.name))
                   .arg(t.object)
                   .arg(date(t.start), date(t.end)));
        direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, Level, ListSn, ReportObjectNo, TextMark, DataOrientation) "
                              "VALUES ('%1', '%2', '%3', '/%2/', 1, 1, %4, 0, 1)")
                   .arg(QLatin1String(t.no), item, QString::fromUtf8(t.item))
                   .arg(t.object));
        if (t.formula)
            direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, Expressions) VALUES ('%1', '%2')").arg(item, QLatin1String(t.formula)));
    }
    balancedStart();
    enter("C1", "2024-05-12", {{"K", 70, 0, "现销"}, {"R", 0, 70, "现销"}});
    // The counter-entries of cash carry their item, or the month is not closed at all.
    direct(QStringLiteral("UPDATE TCC002 SET CashProjNo = 'RTF2' WHERE SubjectNo = 'R'"));
    auto form = window();
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        press(*form, form->BitBtn7);
        for (const auto& r : boxes.requests) shown << r.text;
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("2024年5月结账完成！"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("坏资产负债表.货币资金 的公式设置错误,\r\n该报表不能结账。")), 3) << shown.join(u'|').toStdString();
    const auto stored = [&] {
        return rows(QStringLiteral("SELECT H.ReportTemplateNo, H.YearMonth, F.Sum FROM TAC070 H LEFT OUTER JOIN TAC071 F ON F.FinanceDataID = H.FinanceDataID "
                                   "WHERE H.ComNo = 'C1' ORDER BY H.ReportTemplateNo, H.YearMonth"));
    };
    const auto month = [](const char* templateNo, const char* ym, const char* sum) {
        return QStringLiteral("%1 | %2-01 | %3").arg(QLatin1String(templateNo), QLatin1String(ym), QLatin1String(sum));
    };
    const QStringList closed{month("TF1", "2024-03", "0"), month("TF1", "2024-04", "0"), month("TF2", "2024-05", "0"),
                             month("TI1", "2024-02", "0"),    month("TI1", "2024-03", "300"),  month("TI1", "2024-04", "0"),
                             month("TI2", "2024-05", "70")};
    EXPECT_EQ(stored(), closed);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ComNo <> 'C1'")), 0);

    // 报表数据重算 over March to May: the months are stored again, and the old cash-flow statement,
    // no longer the one in effect, keeps none.
    direct(QStringLiteral("UPDATE TAC071 SET Sum = 999"));
    recalculate(*form, QDate(2024, 3, 1), QDate(2024, 5, 31));
    EXPECT_FALSE(form->PanelCacl->isVisible());
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests.front().text.startsWith(QStringLiteral("坏资产负债表.货币资金")));
    EXPECT_EQ(stored(), (QStringList{month("TF2", "2024-05", "0"), month("TI1", "2024-02", "0"), month("TI1", "2024-03", "300"),
                                     month("TI1", "2024-04", "0"), month("TI2", "2024-05", "70")}));
    EXPECT_EQ(GetReportTemplateNo(dm->DBConn, 2022, QDate(2024, 4, 30)), QStringLiteral("TF1"));
    EXPECT_EQ(GetReportTemplateNo(dm->DBConn, 2022, QDate(2024, 5, 1)), QStringLiteral("TF2"));

    // Reopening May takes its statements back.
    press(*form, form->BitBtn6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE YearMonth >= '2024-05-01 00:00:00.000'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070")), 3);
}

// A ledger's first closing stores the balance sheet of the December before:
// the openings themselves for a ledger opened in January, the openings less
// what the year moved before them (their year-to-date debit and credit) for
// one opened later in the year.
TEST_P(ClosingTest, ALedgersFirstClosingStoresTheBalanceSheetOfTheDecemberBefore)
{
    const struct {
        const char *start, *voucher;
        int yearDebit, yearCredit, openingsMonth;
        QStringList stored;
    } cases[] = {
        {"2024-01-01", "2024-01-10", 0, 0, 202312, {"2023-12-01 | 1000", "2024-01-01 | 1300"}},
        {"2024-03-01", "2024-03-10", 400, 100, 202402, {"2023-12-01 | 700", "2024-03-01 | 1300"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        for (const char* table : {"TAF222", "TAC029", "TCC029", "TAC071", "TAC070", "TAC028", "TAC061", "TCC002", "TCC001", "TCC003", "TCC004"})
            direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        direct(QStringLiteral("UPDATE TAF022 SET TotalStartAccountDt = '%1 00:00:00.000' WHERE ComNo = 'C1'").arg(QLatin1String(c.start)));
        direct(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StopUseState) VALUES ('TB', '资产负债表', 2015, 0)"));
        direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, Level, ListSn, ReportObjectNo, TextMark, DataOrientation) "
                              "VALUES ('TB', 'RTB', '货币资金', '/RTB/', 1, 1, 2015, 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, Expressions) VALUES ('RTB', 'DPN1[SubjectNo=1001]')"));
        {
            // The openings as the accountant types them, the cash box's year so far with them.
            auto openings = make<TTCC003Form>(900, 600);
            openings->Company->SetValue(QStringLiteral("C1"));
            openings->LoadCompany(QStringLiteral("C1"));
            const struct {
                const char* subject;
                int balance, debit, credit;
            } figures[] = {{"K", 1000, c.yearDebit, c.yearCredit}, {"Q", 1000, 0, 0}};
            for (const auto& f : figures) {
                ASSERT_TRUE(openings->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QString::fromLatin1(f.subject))));
                openings->Rows.Edit();
                openings->Rows.FieldByName(QStringLiteral("EndBalance")).SetValue(Variant(Currency::fromInt(f.balance)));
                openings->Rows.FieldByName(QStringLiteral("CPDebitpSum")).SetValue(Variant(Currency::fromInt(f.debit)));
                openings->Rows.FieldByName(QStringLiteral("CPLendpSum")).SetValue(Variant(Currency::fromInt(f.credit)));
                openings->Rows.Post();
            }
            ASSERT_TRUE(openings->SaveOpenings());
        }
        enter("C1", c.voucher, {{"K", 300, 0, "现销"}, {"R", 0, 300, "现销"}});
        auto form = window();
        EXPECT_EQ(press(*form, form->BitBtn7), QStringLiteral("%1年%2月结账完成！").arg(QString::fromLatin1(c.start).left(4)).arg(QString::fromLatin1(c.start).mid(5, 2).toInt()));
        EXPECT_EQ(rows(QStringLiteral("SELECT H.YearMonth, F.Sum FROM TAC070 H INNER JOIN TAC071 F ON F.FinanceDataID = H.FinanceDataID "
                                      "WHERE H.ComNo = 'C1' ORDER BY H.YearMonth")),
                  c.stored);
        // The December is worked out, never filed among the balances.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC003 WHERE Year * 100 + Month < %1").arg(c.openingsMonth)), 0);
    }
}

// Stored again on request, the cash-flow statement waits until every
// counter-entry of cash in its months has its item: a subject that no link of
// the statement's items covers on its side is named for the item settings; a
// covered subject whose rows still wait is sent to the collection; the other
// statements are stored all the same.
TEST_P(ClosingTest, ARecalculatedCashFlowStatementWaitsForItsRowsItems)
{
    const struct {
        const char* name;
        const char* link; // CashFlowDirec of a link on 主营业务收入, none when null
        bool itemOnRow;
        const char* message; // none when null
        int storedCashFlow;
    } cases[] = {
        {"no link", nullptr, false, "请在公式设置中设置以下科目对应的现金项目：\r\n6001 主营业务收入 (贷)", 0},
        {"link on the other side", "1", false, "请在公式设置中设置以下科目对应的现金项目：\r\n6001 主营业务收入 (贷)", 0},
        {"linked, rows waiting", "0", false, "一公司该期间有未归集现金项目的分录，不能现金流量结账!\r\n请归集分录，并在总账结账中重新结账报表。", 0},
        {"collected", "0", true, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"TAF222", "TAC037", "TAC071", "TAC070", "TAC028", "TAC061", "TCC002", "TCC001", "TCC003", "TCC004"})
            direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        direct(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StopUseState) VALUES ('TI', '利润表', 2013, 0)"));
        direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, Level, ListSn, ReportObjectNo, TextMark, DataOrientation) "
                              "VALUES ('TI', 'RTI', '营业收入', '/RTI/', 1, 1, 2013, 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, Expressions) VALUES ('RTI', 'DPN2[SubjectNo=6001]')"));
        balancedStart();
        auto form = window();
        ASSERT_EQ(press(*form, form->BitBtn7), QStringLiteral("2024年3月结账完成！"));
        // The cash-flow statement set up after the month was closed.
        direct(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StopUseState) VALUES ('TF', '现金流量表', 2022, 0)"));
        direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, Level, ListSn, ReportObjectNo, TextMark, DataOrientation) "
                              "VALUES ('TF', 'RTF', '销售收现', '/RTF/', 1, 1, 2022, 0, 1)"));
        if (c.link) direct(QStringLiteral("INSERT INTO TAC037 (SubjectNo, CashProjNo, CashFlowDirec) VALUES ('R', 'RTF', %1)").arg(QLatin1String(c.link)));
        if (c.itemOnRow) direct(QStringLiteral("UPDATE TCC002 SET CashProjNo = 'RTF' WHERE SubjectNo = 'R'"));
        recalculate(*form, QDate(2024, 3, 1), QDate(2024, 3, 31));
        QStringList shown;
        for (const auto& r : boxes.requests) shown << r.text;
        if (c.message) {
            ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
            EXPECT_EQ(shown.front(), QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.requests.front().caption, QStringLiteral("一公司不能现金流量结账"));
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ReportTemplateNo = 'TF'")), c.storedCashFlow);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ReportTemplateNo = 'TI'")), 2);
    }
}

// The window offers the operator the companies of his rights on it, the super user every one.
TEST_P(ClosingTest, TheWindowOffersTheOperatorsCompanies)
{
    const auto offered = [&] {
        // Made as the menu makes it, on its object.
        std::unique_ptr<TTCC001MonthAccountForm> form(qobject_cast<TTCC001MonthAccountForm*>(
            CreateObjectForm(&TTCC001MonthAccountForm::staticMetaObject, QStringLiteral("TCC004_1"), ShowHidden)));
        if (!form) return QStringList{QStringLiteral("(no window)")};
        form->show();
        QStringList companies;
        for (form->DataSetComNo.First(); !form->DataSetComNo.Eof(); form->DataSetComNo.Next())
            companies << form->DataSetComNo.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        return companies;
    };
    EXPECT_EQ(offered(), (QStringList{"C1", "C2"})) << "C3 has no start of accounts";
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (2, 3473, 'C2')"));
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), 0);
    EXPECT_EQ(offered(), QStringList{"C2"});
}

ORVIA_BOTH_BACKENDS(ClosingTest);

} // namespace
