// The subject balance report as its form asks the server for it: for vouchers
// entered and posted through the voucher window, an opening row per group and
// the voucher rows, whose signed effects run down to the closing balance that
// the vouchers themselves give; groups by company, month and subject level;
// unposted vouchers only when asked; only the operator's companies; subjects
// and companies taken as values.
#include "tests/modules/statements/StatementsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/ReportRecordNode.h"
#include "modules/statements/ledgerreports/TReportTCC003Form.h"
#include "modules/statements/ledgerreports/TTCC001_BalanceReportForm.h"
#include "platform/ui/Edits.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <functional>
#include <QCheckBox>
#include <QDateEdit>
#include <QSignalSpy>

using namespace orvia;
using namespace orvia::testing;

namespace {

struct Asked {
    const char* companies;
    const char* subjects;
    const char* from;
    const char* to;
    int levels = 1;
    int byCompany = 0, byMonth = 0, unposted = 0;
};

class SubjectBalanceReportTest : public StatementsTest {
protected:
    // The report's rows as "company|month|subject level 1[/level n]|voucher|begin debit|begin credit|debit|credit|running|year debit|year credit",
    // the running balance summed down each group from its opening row; or the server's refusal.
    QStringList report(const Asked& run)
    {
        QStringList out;
        try {
            TADOStoredProc proc;
            proc.Prepare(dm->DBConn, QStringLiteral("RCC003;1"));
            const auto set = [&](const char* name, const Variant& value) { proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value); };
            set("@BeginDate", day(run.from));
            set("@EndDate", day(run.to));
            set("@ComNo", QString::fromLatin1(run.companies));
            set("@SubjectNo", QString::fromLatin1(run.subjects));
            set("@WithUnposted", run.unposted);
            set("@ByCompany", run.byCompany);
            set("@ByMonth", run.byMonth);
            set("@Levels", run.levels);
            proc.Open();
            const auto money = [&](const char* field) {
                const TField& f = proc.FieldByName(QString::fromLatin1(field));
                return f.IsNull() ? QStringLiteral("-") : f.AsCurrency().toString();
            };
            Currency running;
            for (proc.First(); !proc.Eof(); proc.Next()) {
                const QString voucher = proc.FieldByName(QStringLiteral("VoucherNo")).AsString();
                const bool opening = voucher == QStringLiteral("期初");
                const Currency effect = proc.FieldByName(QStringLiteral("EndLendSum")).AsCurrency();
                running = opening ? effect : running + effect;
                QString subject = proc.FieldByName(QStringLiteral("SubjectLevel1")).AsString();
                if (run.levels > 1 && !proc.FieldByName(QStringLiteral("SubjectLevel2")).IsNull())
                    subject += u'/' + proc.FieldByName(QStringLiteral("SubjectLevel2")).AsString();
                out << QStringList{proc.FieldByName(QStringLiteral("ComNo")).AsString(), proc.FieldByName(QStringLiteral("YearMonthNo")).AsString(),
                                   subject, opening ? voucher : proc.FieldByName(QStringLiteral("SubjectNo")).AsString(), money("BeginLendSum"),
                                   money("BeginLoadSum"), money("LendSum"), money("LoadSum"), running.toString(), money("YearLendSum"),
                                   money("YearLoadSum")}
                           .join(u'|');
            }
        } catch (const Exception& e) {
            out << e.message();
        }
        return out;
    }
    // What the posted vouchers of the company moved on the subject in the days, debit positive.
    QString moved(const char* company, const char* subject, const char* from, const char* before)
    {
        return text(QStringLiteral("SELECT SUM(CASE WHEN L.JDOrientation = -1 THEN -L.Sum ELSE L.Sum END) FROM TCC002 L INNER JOIN TCC001 V "
                                   "ON V.VoucherID = L.VoucherID WHERE V.ComNo = '%1' AND L.SubjectNo = '%2' AND V.VoucherDt >= '%3' "
                                   "AND V.VoucherDt < '%4' AND V.EnterManNo <> ''")
                        .arg(QLatin1String(company), QLatin1String(subject), QLatin1String(from), QLatin1String(before)));
    }
};

TEST_P(SubjectBalanceReportTest, OpeningRowsAndVoucherRowsRunToTheVouchersBalance)
{
    enterTheLedger();
    // Cash of C1 in January: the typed 1000 and December's 300 - 500, then the posted rows (the unposted 999 stays out).
    const QStringList cash = report({"'C1'", "1001", "2026-01-01", "2026-01-31"});
    EXPECT_EQ(cash, (QStringList{"||K|期初|800|0|-|-|800|0|0", "C1|202601|K|K|-|-|100|0|900|100|0", "C1|202601|K|K|-|-|0|50|850|0|50",
                                 "C1|202601|K|K|-|-|200|0|1050|200|0", "C1|202601|K|K|-|-|0|30|1020|0|30"}));
    // The closing balance is what the vouchers give.
    const Currency december = *Currency::parse(moved("C1", "K", "2025-12-01", "2026-01-01"));
    const Currency january = *Currency::parse(moved("C1", "K", "2026-01-01", "2026-02-01"));
    EXPECT_EQ((Currency::fromInt(1000) + december + january).toString(), cash.last().section(u'|', 8, 8));

    // Both months grouped by month: December opens on the typed 1000 and January on December's close;
    // the year's movement starts again in January. Unposted vouchers are shown when asked for.
    const QStringList months = report({"'C1'", "K", "2025-12-01", "2026-01-31", 1, 0, 1, 1});
    EXPECT_EQ(months.first(), QStringLiteral("|202512|K|期初|1000|0|-|-|1000|0|0"));
    EXPECT_TRUE(months.contains(QStringLiteral("|202601|K|期初|800|0|-|-|800|0|0"))) << months.join(u'\n').toStdString();
    EXPECT_EQ(months.last(), QStringLiteral("C1|202601|K|K|-|-|0|30|2019|0|30"));
    EXPECT_EQ(months.size(), 9);
    // With unposted vouchers, February opens on January's unposted 999 too, and the year before it counts them.
    EXPECT_EQ(report({"'C1'", "K", "2026-02-01", "2026-02-28", 1, 0, 0, 1}), (QStringList{"||K|期初|2019|0|-|-|2019|1299|80"}));
    EXPECT_EQ(report({"'C1'", "K", "2026-02-01", "2026-02-28"}), (QStringList{"||K|期初|1020|0|-|-|1020|300|80"}));
}

TEST_P(SubjectBalanceReportTest, GroupsByCompanyAndSubjectLevel)
{
    enterTheLedger();
    // The bank parent at level 1 takes in its banks; at level 2 each bank is a group, and a bank
    // that never moved has no rows. A credit subject opens on the credit side.
    EXPECT_EQ(report({"'C1'", "1002,2201", "2026-01-01", "2026-01-31"}),
              (QStringList{"||B|期初|500|0|-|-|500|0|0", "||X1|期初|0|0|-|-|0|0|0", "C1|202601|X1|X1|-|-|0|100|-100|0|100"}));
    EXPECT_EQ(report({"'C1'", "1002", "2026-01-01", "2026-01-31", 2}), (QStringList{"||B/B1|期初|500|0|-|-|500|0|0"}));
    // Income of both companies, one group each, and then one group for both.
    EXPECT_EQ(report({"'C1','C2'", "6001", "2026-01-01", "2026-01-31", 1, 1}),
              (QStringList{"C1||R|期初|0|300|-|-|-300|0|0", "C1|202601|R|R|-|-|0|200|-500|0|200", "C2||R|期初|0|0|-|-|0|0|0",
                           "C2|202601|R|R|-|-|0|77|-77|0|77"}));
    const QStringList both = report({"'C1','C2'", "6001", "2026-01-01", "2026-01-31"});
    ASSERT_EQ(both.size(), 3);
    EXPECT_EQ(both.last().section(u'|', 8, 8), QStringLiteral("-577"));
}

TEST_P(SubjectBalanceReportTest, RefusesOtherCompaniesAndTextsInPlaceOfValues)
{
    enterTheLedger();
    EXPECT_EQ(report({"'C1'", "1001", "2026-02-01", "2026-01-31"}).value(0), QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // A condition typed where a subject goes is a subject that does not exist.
    EXPECT_TRUE(report({"'C1'", "1=1) OR (1=1", "2026-01-01", "2026-01-31"}).value(0).contains(QStringLiteral("不存在")));
    // A company list with SQL in it names no company: nothing is read.
    EXPECT_EQ(report({"C1') OR ('1'='1", "1001", "2026-01-01", "2026-01-31"}).size(), 0);
    // The report's own rights count, not those of another statement form.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (2, 2031, 'C1'), (2, 2018, 'C2')"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_TRUE(report({"'C2'", "6001", "2026-01-01", "2026-01-31"}).value(0).contains(QStringLiteral("C2")));
    // Nothing chosen: his companies only, so C2's 77 stays out.
    const QStringList his = report({"", "6001", "2026-01-01", "2026-01-31"});
    ASSERT_FALSE(his.isEmpty());
    EXPECT_EQ(his.last().section(u'|', 8, 8), QStringLiteral("-500"));
}

// The current-account report as its form asks for it: per settlement party of the kind and parties chosen.
TEST_P(SubjectBalanceReportTest, CurrentAccountsRunPerPartyFromTheVouchers)
{
    enterTheLedger();
    direct(QStringLiteral("UPDATE TAF134 SET CACalcMark = 1 WHERE SubjectNo = 'X12'"));
    enter("C1", "2025-12-10", {{"K", 400, 0, "借入"}, {"X12", 0, 400, "借入", "GS", "C2"}});
    enter("C1", "2026-01-12", {{"X12", 150, 0, "还款", "GS", "C2"}, {"K", 0, 150, "还款"}});
    enter("C1", "2026-01-14", {{"K", 60, 0, "暂收", "", ""}, {"X12", 0, 60, "暂收", "GS", "C1"}});
    const auto balances = [&](const char* kind, const char* parties) {
        QStringList out;
        try {
            TADOStoredProc proc;
            proc.Prepare(dm->DBConn, QStringLiteral("RCC001_Balance;1"));
            const auto set = [&](const char* name, const Variant& value) { proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value); };
            set("@BeginDate", day("2026-01-01"));
            set("@EndDate", day("2026-01-31"));
            set("@ComNo", QStringLiteral("'C1'"));
            set("@PartyKind", QString::fromLatin1(kind));
            set("@Parties", QString::fromLatin1(parties));
            proc.Open();
            Currency running;
            for (proc.First(); !proc.Eof(); proc.Next()) {
                const QString voucher = proc.FieldByName(QStringLiteral("VoucherNo")).AsString();
                const Currency effect = proc.FieldByName(QStringLiteral("EndLendSum")).AsCurrency();
                running = voucher == QStringLiteral("期初") ? effect : running + effect;
                QStringList line{proc.FieldByName(QStringLiteral("SquareManNo")).AsString(), proc.FieldByName(QStringLiteral("SquareManName")).AsString(),
                                 voucher == QStringLiteral("期初") ? voucher : QStringLiteral("凭证")};
                for (const char* f : {"BeginLendSum", "BeginLoadSum", "LendSum", "LoadSum"}) {
                    const TField& m = proc.FieldByName(QString::fromLatin1(f));
                    line << (m.IsNull() ? QStringLiteral("-") : m.AsCurrency().toString());
                }
                out << (line << running.toString()).join(u'|');
            }
        } catch (const Exception& e) {
            out << e.message();
        }
        return out;
    };
    // The other payable without a party (50 in January) is no company's.
    EXPECT_EQ(balances("GS", ""), (QStringList{"GSC1|C1|期初|0|0|-|-|0", "GSC1|C1|凭证|-|-|0|60|-60", "GSC2|C2|期初|0|400|-|-|-400",
                                               "GSC2|C2|凭证|-|-|150|0|-250"}));
    EXPECT_EQ(balances("", "GS_C2"), (QStringList{"GSC2|C2|期初|0|400|-|-|-400", "GSC2|C2|凭证|-|-|150|0|-250"}));
    EXPECT_EQ(balances("", "").size(), 6);
    EXPECT_TRUE(balances("GS' OR '1'='1", "").value(0).contains(QStringLiteral("无效")));

    // "往来余额表": the companies as parties, C2 chosen from the party lookup; a new kind clears the choice.
    auto form = make<modules::statements::TTCC001_BalanceReportForm>(1200, 700);
    form->ComNo->SetValues(QStringLiteral("C1"));
    form->DateTimePickerFrom->setDate(QDate(2026, 1, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 1, 1));
    form->SquareManTypeNo->setItemIndex(3);
    form->qCust->SetValues(QStringLiteral("GSC2"));
    const auto parties = [&] {
        boxes.requests.clear();
        QSignalSpy finished(form.get(), &TvqReportFormExtend::reportFinished);
        form->Action(QStringLiteral("actQuery"))->Execute();
        EXPECT_TRUE(finished.wait(20000));
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
        QStringList out;
        TRecordNode& root = *form->Pages->GetActiveNode()->Root();
        for (int i = 0; i < root.ChildCount(); ++i) {
            TGroupNode* g = root.Child(i)->AsGroup();
            if (!g || !g->Visible) continue;
            QStringList line{TGroupNode::KeyText(g->Value)};
            for (const char* f : {"BeginLendSum", "BeginLoadSum", "LendSum", "EndLendSum", "EndLoadSum"})
                line << g->GetValue(form->TotalItems.IndexOf(QString::fromLatin1(f))).toCurrency().toString();
            out << line.join(u'|');
        }
        return out;
    };
    EXPECT_EQ(parties(), QStringList{"C2|0|400|150|0|250"});
    form->SquareManTypeNo->setItemIndex(0);
    EXPECT_TRUE(form->qCust->ChosenKeys().isEmpty());
    const QStringList all = parties();
    EXPECT_TRUE(all.contains(QStringLiteral("C1|0|0|0|0|60"))) << all.join(u'\n').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("C2|0|400|150|0|250"))) << all.join(u'\n').toStdString();
    EXPECT_EQ(modules::statements::TTCC001_BalanceReportForm::PartyOfLookupKey(QStringLiteral("WL_A_1")), QStringLiteral("WLDW__A_1"));
}

// "科目余额表" as the accountant makes it: each subject's rows run from its opening into its
// balance, a subject over months closes on its last month, and a group of subjects nets its
// opening debit and credit; movement alone hides the openings and the subjects that did not move.
TEST_P(SubjectBalanceReportTest, TheWindowRunsTheRowsIntoTheirGroupsBalances)
{
    enterTheLedger();
    // C2 ends January with 500 in cash and an overdraft of 400; February pays out 200 and 400.
    enter("C2", "2026-01-20", {{"K", 423, 0, "收款"}, {"B2", 0, 400, "透支"}, {"R", 0, 23, "收款"}});
    enter("C2", "2026-02-10", {{"E", 200, 0, "付款"}, {"K", 0, 200, "付款"}});
    enter("C2", "2026-02-20", {{"E", 400, 0, "付款"}, {"K", 0, 400, "付款"}});
    // Wages owed and paid within February: they move and close on nothing.
    enter("C2", "2026-02-21", {{"E", 70, 0, "预提"}, {"X1", 0, 70, "预提"}});
    enter("C2", "2026-02-22", {{"X1", 70, 0, "冲回"}, {"E", 0, 70, "冲回"}});
    auto form = make<modules::statements::TReportTCC003Form>(1200, 700);
    const auto run = [&](QDate from, QDate to) {
        form->ComNo->SetValues(QStringLiteral("C2"));
        form->DateTimePickerFrom->setDate(from);
        form->DateTimePickerTo->setDate(to);
        boxes.requests.clear();
        QSignalSpy finished(form.get(), &TvqReportFormExtend::reportFinished);
        form->Action(QStringLiteral("actQuery"))->Execute();
        EXPECT_TRUE(finished.wait(20000));
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    };
    // The visible tree: groups as "key|begin debit|begin credit|end debit|end credit", rows as "  voucher|end debit|end credit".
    const auto shown = [&] {
        QStringList out;
        TDataSet& rows = form->ResultDataset;
        const auto money = [](const Variant& v) { return v.isEmpty() ? QStringLiteral("-") : v.toCurrency().toString(); };
        const auto walk = [&](auto&& self, TRecordNode& node, int depth) -> void {
            for (int i = 0; i < node.ChildCount(); ++i) {
                TRecordNode& child = *node.Child(i);
                if (!child.Visible) continue;
                if (TGroupNode* g = child.AsGroup()) {
                    QStringList line{QString(depth * 2, u' ') + TGroupNode::KeyText(g->Value)};
                    for (const char* f : {"BeginLendSum", "BeginLoadSum", "EndLendSum", "EndLoadSum"})
                        line << money(g->GetValue(form->TotalItems.IndexOf(QString::fromLatin1(f))));
                    out << line.join(u'|');
                    self(self, child, depth + 1);
                } else {
                    rows.GotoBookmark(child.Bookmark);
                    out << QString(depth * 2, u' ') + QStringList{rows.FieldByName(QStringLiteral("VoucherNo")).AsString() == u"期初" ? QStringLiteral("期初")
                                                                                                                                   : QStringLiteral("凭证"),
                                                                   money(rows.FieldByName(QStringLiteral("EndLendSum")).Value()),
                                                                   money(rows.FieldByName(QStringLiteral("EndLoadSum")).Value())}
                                                           .join(u'|');
                }
            }
        };
        walk(walk, *form->Pages->GetActiveNode()->Root(), 0);
        return out;
    };
    run(QDate(2026, 2, 1), QDate(2026, 2, 1));
    const QStringList february = shown();
    // The assets open on 500 debit and 400 credit, netted to 100 debit; cash runs 500, 300, then 100 credit.
    const int assets = february.indexOf(QStringLiteral("资产类|100|0|0|500"));
    ASSERT_GE(assets, 0) << february.join(u'\n').toStdString();
    EXPECT_EQ(february.mid(assets + 1, 6), (QStringList{"  1001 库存现金|500|0|0|100", "    期初|500|-", "    凭证|300|-", "    凭证|-|100",
                                                       "  1002 银行存款|0|400|0|400", "    期初|-|400"}))
        << february.join(u'\n').toStdString();

    // Two months: cash closes on February's balance, not on the two months added up.
    run(QDate(2026, 1, 1), QDate(2026, 2, 1));
    const QStringList both = shown();
    EXPECT_TRUE(both.contains(QStringLiteral("  1001 库存现金|0|0|0|100"))) << both.join(u'\n').toStdString();
    // Cash over its two months: its year to date is February's, which already holds January's
    // 500, not the two months' added up.
    {
        const int debit = form->TotalItems.IndexOf(QStringLiteral("YearLendSum")), credit = form->TotalItems.IndexOf(QStringLiteral("YearLoadSum"));
        ASSERT_GE(debit, 0);
        ASSERT_GE(credit, 0);
        QStringList years;
        std::function<void(TRecordNode&)> walk = [&](TRecordNode& node) {
            for (int i = 0; i < node.ChildCount(); ++i) {
                TGroupNode* g = node.Child(i)->AsGroup();
                if (!g) continue;
                if (!TGroupNode::KeyText(g->Value).startsWith(QStringLiteral("1001"))) {
                    walk(*g);
                    continue;
                }
                years << QStringLiteral("%1|%2").arg(g->GetValue(debit).toCurrency().toString(), g->GetValue(credit).toCurrency().toString());
                for (int m = 0; m < g->ChildCount(); ++m)
                    if (TGroupNode* month = g->Child(m)->AsGroup())
                        years << QStringLiteral("%1|%2|%3").arg(TGroupNode::KeyText(month->Value), month->GetValue(debit).toCurrency().toString(),
                                                                month->GetValue(credit).toCurrency().toString());
            }
        };
        walk(*form->Pages->GetActiveNode()->Root());
        EXPECT_EQ(years, (QStringList{"500|600", "202601|500|0", "202602|500|600"}));
    }

    // Movement alone: no openings, and the overdraft that did not move in February hides.
    run(QDate(2026, 2, 1), QDate(2026, 2, 1));
    form->MoneyTypeNew->click();
    const QStringList moved = shown();
    EXPECT_FALSE(moved.join(u'\n').contains(QStringLiteral("期初"))) << moved.join(u'\n').toStdString();
    EXPECT_FALSE(moved.join(u'\n').contains(QStringLiteral("银行存款"))) << moved.join(u'\n').toStdString();
    EXPECT_TRUE(moved.join(u'\n').contains(QStringLiteral("应付职工薪酬"))) << moved.join(u'\n').toStdString();
    EXPECT_FALSE(form->GridConnect.FieldByName(QStringLiteral("BeginLendSum")).Visible());
    form->MoneyTypeNew->click();
    // Balances of nothing hidden: a subject closing on 0 goes, the others stay.
    form->CheckLeaveMoney->click();
    const QStringList nonZero = shown();
    EXPECT_TRUE(nonZero.join(u'\n').contains(QStringLiteral("库存现金"))) << nonZero.join(u'\n').toStdString();
    EXPECT_FALSE(nonZero.join(u'\n').contains(QStringLiteral("应付职工薪酬"))) << nonZero.join(u'\n').toStdString();

    // The end before the start, and a month of the year 9999, are refused before the server is asked.
    const struct {
        QDate from, to;
        const char* message;
    } refusals[] = {{QDate(2026, 3, 1), QDate(2026, 2, 1), "结束日期不能小于起始日期，请您重选(输)日期。"},
                    {QDate(2026, 1, 1), QDate(9999, 12, 1), "日期不正确，请重新选择日期！"},
                    {QDate(9999, 1, 1), QDate(9999, 2, 1), "日期不正确，请重新选择日期！"}};
    for (const auto& r : refusals) {
        form->DateTimePickerFrom->setDate(r.from);
        form->DateTimePickerTo->setDate(r.to);
        boxes.requests.clear();
        form->Action(QStringLiteral("actQuery"))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty()) << r.message;
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(r.message));
    }
}

ORVIA_BOTH_BACKENDS(SubjectBalanceReportTest);

} // namespace
