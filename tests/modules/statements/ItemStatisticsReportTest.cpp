// The auxiliary-item statistics report as its window asks the server for it:
// each item group opens on the item openings typed for its company and the
// vouchers between their month and the first month, and runs down its voucher
// rows to the balance the vouchers give; a start before the company's openings,
// or a company without them, is refused.
#include "tests/modules/statements/StatementsFixture.h"

#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/ReportRecordNode.h"
#include "modules/statements/ledgerreports/TReportTCC025Form.h"
#include "modules/statements/openings/TTCC025Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QDateEdit>
#include <QSignalSpy>

using namespace orvia;
using namespace orvia::testing;
using orvia::modules::statements::TReportTCC025Form;

namespace {

class ItemStatisticsReportTest : public StatementsTest {
protected:
    void SetUp() override
    {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The offices under one head, kept on the banks.
        direct(QStringLiteral("UPDATE TAF134 SET CalcProjMark = 1 WHERE SubjectNo IN ('B1', 'B2')"));
        direct(QStringLiteral("INSERT INTO TCC024 (CalcProjNo, CalcProjCode, CalcProjName, ParentProjNo, NoPath, NamePath, StopUseState) VALUES "
                              "('A', '01', '网点', NULL, '/A/', '/网点/', 1), ('A1', '0101', '东区', 'A', '/A/A1/', '/网点/东区/', 1), "
                              "('A2', '0102', '西区', 'A', '/A/A2/', '/网点/西区/', 1)"));
        // C1's openings from December 2025: the east office holds 300 in the first bank.
        auto openings = make<modules::statements::TTCC025Form>(1000, 700);
        openings->LoadCompany(QStringLiteral("C1"));
        ASSERT_TRUE(openings->Edit());
        openings->YearMonth->setDate(QDate(2025, 12, 1));
        ASSERT_TRUE(openings->Rows.Locate(QStringLiteral("CalcProjNo;SubjectID"), {Variant(QStringLiteral("A1")), Variant(QStringLiteral("B1"))}));
        type(openings->Rows, "StartDebitAddup", Variant(Currency::fromInt(300)));
        if (openings->Rows.State() != dsBrowse) openings->Rows.Post();
        ASSERT_TRUE(openings->Post());
        // December moves 100 into the east office; January takes 40 from the west and brings 20 to the east
        // (and 9 unposted); a voucher row without an item stays out.
        enter("C1", "2025-12-10", {{"B1", 100, 0, "存入", "", "", "A1"}, {"K", 0, 100, "存入"}});
        enter("C1", "2026-01-12", {{"K", 40, 0, "取现"}, {"B1", 0, 40, "取现", "", "", "A2"}});
        enter("C1", "2026-01-15", {{"B2", 20, 0, "存入", "", "", "A1"}, {"K", 0, 20, "存入"}});
        enter("C1", "2026-01-16", {{"B2", 9, 0, "未记账", "", "", "A1"}, {"K", 0, 9, "未记账"}}, false);
        enter("C1", "2026-01-18", {{"B1", 5, 0, "无项目"}, {"K", 0, 5, "无项目"}});
    }

    // The rows as "item|voucher|debit|credit|running", the running balance summed down each group; or the refusal.
    QStringList report(const char* companies, const char* from, int itemLevels, int unposted = 0)
    {
        QStringList out;
        try {
            TADOStoredProc proc;
            proc.Prepare(dm->DBConn, QStringLiteral("RCC025;1"));
            const auto set = [&](const char* name, const Variant& value) { proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value); };
            set("@BeginDate", day(from));
            set("@EndDate", day("2026-01-31"));
            set("@ComNo", QString::fromLatin1(companies));
            set("@WithUnposted", unposted);
            set("@ItemLevels", itemLevels);
            proc.Open();
            Currency running;
            for (proc.First(); !proc.Eof(); proc.Next()) {
                const bool opening = proc.FieldByName(QStringLiteral("VoucherNo")).AsString() == QStringLiteral("期初");
                const Currency effect = proc.FieldByName(QStringLiteral("EndLendSum")).AsCurrency();
                running = opening ? effect : running + effect;
                const auto money = [&](const char* field) {
                    const TField& f = proc.FieldByName(QString::fromLatin1(field));
                    return f.IsNull() ? QStringLiteral("-") : f.AsCurrency().toString();
                };
                out << QStringList{proc.FieldByName(QStringLiteral("CalcProjNo%1").arg(itemLevels)).AsString(), opening ? QStringLiteral("期初") : QStringLiteral("凭证"),
                                   money("LendSum"), money("LoadSum"), running.toString()}
                           .join(u'|');
            }
        } catch (const Exception& e) {
            out << e.message();
        }
        return out;
    }
};

TEST_P(ItemStatisticsReportTest, ItemGroupsOpenOnTheirOpeningsAndRunToTheVouchersBalance)
{
    // The head office opens January on 300 + 100 and closes on 380; unposted rows only when asked for.
    EXPECT_EQ(report("'C1'", "2026-01-01", 1), (QStringList{"A|期初|-|-|400", "A|凭证|0|40|360", "A|凭证|20|0|380"}));
    EXPECT_EQ(report("'C1'", "2026-01-01", 1, 1).last(), QStringLiteral("A|凭证|9|0|389"));
    // By office: the east opens on 400 and the west on nothing; from December the east opens on the typed 300.
    EXPECT_EQ(report("'C1'", "2026-01-01", 2), (QStringList{"A1|期初|-|-|400", "A1|凭证|20|0|420", "A2|期初|-|-|0", "A2|凭证|0|40|-40"}));
    EXPECT_EQ(report("'C1'", "2025-12-01", 2).mid(0, 2), (QStringList{"A1|期初|-|-|300", "A1|凭证|100|0|400"}));

    // A start before the company's openings, and a company with none, are refused.
    EXPECT_EQ(report("'C1'", "2025-11-01", 1), QStringList{"起始日期不能小于辅助核算期初日期2025年12月！"});
    EXPECT_EQ(report("'C2'", "2026-01-01", 1), QStringList{"未录入辅助核算期初，请先录入辅助核算期初再制表。"});
    EXPECT_EQ(report("'C1','C2'", "2026-01-01", 1), QStringList{"C2未录入辅助核算期初，请先录入辅助核算期初再制表。"});
}

// "核算项目统计表" as the accountant makes it: grouped by the first item level at start, the head
// office's rows running into its balance; a start before the openings is refused with no report.
TEST_P(ItemStatisticsReportTest, TheWindowGroupsByItemAndRefusesAStartBeforeTheOpenings)
{
    enter("C1", "2026-02-03", {{"B1", 10, 0, "存入", "", "", "A1"}, {"K", 0, 10, "存入"}});
    auto form = make<TReportTCC025Form>(1200, 700);
    EXPECT_EQ(form->ComNo->Value(), QStringLiteral("C1")) << "the first company, not all";
    const TSelectItem* first = form->GroupItems.Find(QStringLiteral("CalcProjNo1"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Selected() && first->Fixed);
    for (const char* other : {"CalcProjNo2", "YearMonthNo", "SubjectLevel1", "ComNo"}) EXPECT_FALSE(form->GroupItems.Find(QString::fromLatin1(other))->Selected()) << other;
    const auto run = [&](QDate from, QDate to = QDate(2026, 1, 1)) {
        form->ComNo->SetValues(QStringLiteral("C1"));
        form->DateTimePickerFrom->setDate(from);
        form->DateTimePickerTo->setDate(to);
        boxes.requests.clear();
        QSignalSpy finished(form.get(), &TvqReportFormExtend::reportFinished);
        form->Action(QStringLiteral("actQuery"))->Execute();
        finished.wait(20000);
    };
    // The groups as "key|begin debit|debit|credit|end debit|end credit|year debit|year credit", months indented.
    const auto groups = [&] {
        QStringList out;
        const auto walk = [&](auto&& self, TRecordNode& node, int depth) -> void {
            for (int i = 0; i < node.ChildCount(); ++i)
                if (TGroupNode* g = node.Child(i)->AsGroup(); g && g->Visible) {
                    QStringList line{QString(depth * 2, u' ') + TGroupNode::KeyText(g->Value)};
                    for (const char* f : {"BeginLendSum", "LendSum", "LoadSum", "EndLendSum", "EndLoadSum", "YearLendSum", "YearLoadSum"})
                        line << g->GetValue(form->TotalItems.IndexOf(QString::fromLatin1(f))).toCurrency().toString();
                    out << line.join(u'|');
                    self(self, *g, depth + 1);
                }
        };
        walk(walk, *form->Pages->GetActiveNode()->Root(), 0);
        return out;
    };
    run(QDate(2026, 1, 1));
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(groups(), QStringList{"01 网点|400|20|40|380|0|20|40"});
    // Over January and February the months group under the item: it opens on January, closes on
    // February, and its year's movement is February's, not both months' added up.
    run(QDate(2026, 1, 1), QDate(2026, 2, 1));
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(groups(), (QStringList{"01 网点|400|30|40|390|0|30|40", "  202601|400|20|40|380|0|20|40", "  202602|380|10|0|390|0|30|40"}));

    run(QDate(2025, 11, 1));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("起始日期不能小于辅助核算期初日期2025年12月！"))) << boxes.requests.last().text.toStdString();
}

ORVIA_BOTH_BACKENDS(ItemStatisticsReportTest);

} // namespace
