// A new template carries on the statements made under the one before it:
// each new item is mapped onto old items in "设置新旧报表项目关联", and
// "运用关系" sums their stored figures into it for every statement of the
// old template; a second run gives the same figures.
#include "tests/modules/statements/StatementsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/statements/items/TTAC028_2Form.h"
#include "modules/statements/map/TNORelationForm.h"

#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

// Both tests run against the stored statement tables: store() fills them through the server
// procedure and figures() reads them back as text, so a whole set of statements is compared in one
// expectation.
class CarryOverTest : public StatementsTest {
protected:
    // Nothing is caught here, so a refusal thrown by the procedure fails the calling test at once
    // instead of leaving it to compare missing figures.
    void store(const QString& templateNo, const char* company, const char* month)
    {
        bills::callProcedure(dm->DBConn, QStringLiteral("StoreStatement;1"),
                             {{QStringLiteral("@TemplateNo"), Variant(templateNo)}, {QStringLiteral("@ComNo"), Variant(QString::fromLatin1(company))},
                              {QStringLiteral("@YearMonth"), day(month)}});
    }
    // The stored figures of a template: "company month item=sum" in order.
    QStringList figures(const QString& templateNo)
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT H.ComNo, H.YearMonth, I.ReportProjName, L.Sum FROM TAC070 H INNER JOIN TAC071 L "
                                                   "ON L.FinanceDataID = H.FinanceDataID INNER JOIN TAC028 I ON I.ReportProjNo = L.ReportProjNo "
                                                   "WHERE H.ReportTemplateNo = :T ORDER BY H.ComNo, H.YearMonth, I.ListSn"),
                                    {{QStringLiteral("T"), Variant(templateNo)}});
        // Text columns are trimmed so that padding blanks cannot upset the comparison; the date is
        // cut to its month, so the stored day does not matter.
        for (rows->First(); !rows->Eof(); rows->Next())
            out << QStringLiteral("%1 %2 %3=%4")
                       .arg(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsDateTime().date().toString(QStringLiteral("yyyy-MM")),
                            rows->Fields(2).AsString().trimmed(), rows->Fields(3).AsCurrency().toString());
        return out;
    }
};

TEST_P(CarryOverTest, TwoOldItemsCarriedOntoOneNewItemSumAndASecondRunGivesTheSameFigures)
{
    // The opening 1000 and the December receipt of 300 make 现金 1000 in November and 1300 in
    // December for C1. C2 has no entries, so only the constants 10 and 5 give it figures.
    typeOpenings("C1", {{"K", 1000}});
    enter("C1", "2025-12-05", {{"K", 300, 0, "销售收款"}, {"R", 0, 300, "销售收款"}});
    auto form = make<TTAC028_2Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "旧版", "2025-01-01"), QString());
    const QString old = templateNo("旧版");
    ASSERT_TRUE(form->SetTemplate(old));
    for (const auto& [name, formula] : {std::pair{"现金", "DPN1[SubjectNo=1001]"}, {"备用金", "10"}, {"其他", "5"}}) {
        ASSERT_EQ(addItem(*form, {}, name), QString());
        ASSERT_EQ(setFormula(*form, itemNo(*form, name), QString::fromLatin1(formula)), QString());
    }
    store(old, "C1", "2025-11-30");
    store(old, "C1", "2025-12-31");
    store(old, "C2", "2025-12-31");
    // The first template has none before it.
    boxes.requests.clear();
    // The requests were cleared just before, so the last message can only come from this call.
    form->ShowItemMap();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("没有可关联的旧报表模板！"));

    ASSERT_EQ(addTemplate(*form, "新版", "2026-01-01"), QString());
    const QString fresh = templateNo("新版");
    // Items are added to the template the form is set to, so the new one must be set before its
    // items are entered; ShowItemMap then maps the items of this same template.
    ASSERT_TRUE(form->SetTemplate(fresh));
    for (const char* name : {"货币资金", "其他资产", "未对应"}) ASSERT_EQ(addItem(*form, {}, name), QString());
    QString mapped;
    // Stands in for the user at the mapping window: the form hands over the window, and the picks
    // and both runs happen inside this call.
    form->runItemMap = [&](TNORelationForm& map) {
        map.show();
        const auto choose = [&](int row, QStringList items) {
            map.Grid()->setCurrentCell(row, 0);
            // The picked items are captured by value because the window keeps this function after
            // choose() has returned.
            map.runPickDialog = [items](const QString&, QStringList& chosen) {
                chosen = items;
                return true;
            };
            map.SetCurrentItemMap();
        };
        const auto oldNo = [&](const char* name) {
            return text(QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = '%1' AND ReportProjName = '%2'").arg(old, QString::fromUtf8(name)));
        };
        choose(0, {oldNo("现金"), oldNo("备用金")});
        choose(1, {oldNo("其他")});
        // Row 2 is left without old items on purpose, so the joined text ends in a bare separator.
        mapped = map.Grid()->item(0, 1)->text() + u'|' + map.Grid()->item(1, 1)->text() + u'|' + map.Grid()->item(2, 1)->text();
        EXPECT_TRUE(map.CarryOver());
        // The second run must replace and not add: adding would make 1310 for C1 in December into
        // 2620.
        EXPECT_TRUE(map.CarryOver());
    };
    form->ShowItemMap();
    EXPECT_EQ(mapped, QStringLiteral("现金,备用金|其他|"));
    // 货币资金 is 现金 plus 备用金: 1000 + 10 in November, 1300 + 10 in December, 0 + 10 for C2. The
    // unmapped item is still stored, with 0.
    const QStringList carried{"C1 2025-11 货币资金=1010", "C1 2025-11 其他资产=5", "C1 2025-11 未对应=0",
                              "C1 2025-12 货币资金=1310", "C1 2025-12 其他资产=5", "C1 2025-12 未对应=0",
                              "C2 2025-12 货币资金=10",   "C2 2025-12 其他资产=5", "C2 2025-12 未对应=0"};
    EXPECT_EQ(figures(fresh), carried);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ReportTemplateNo = '%1'").arg(fresh)), 3);

    // The old statements changed since: a further run carries them again in place of the first.
    direct(QStringLiteral("UPDATE TAC071 SET Sum = Sum + 1 WHERE FinanceDataID IN (SELECT FinanceDataID FROM TAC070 WHERE ReportTemplateNo = '%1')").arg(old));
    // Nothing is picked this time, so the run depends on the mapping kept from the first window.
    // Two old items each raised by 1 lift 货币资金 by 2, from 1010 to 1012, and 其他资产 by 1, from 5 to
    // 6.
    form->runItemMap = [&](TNORelationForm& map) { EXPECT_TRUE(map.CarryOver()); };
    form->ShowItemMap();
    EXPECT_EQ(figures(fresh).join(u';'), QStringLiteral("C1 2025-11 货币资金=1012;C1 2025-11 其他资产=6;C1 2025-11 未对应=0;C1 2025-12 货币资金=1312;"
                                                        "C1 2025-12 其他资产=6;C1 2025-12 未对应=0;C2 2025-12 货币资金=12;C2 2025-12 其他资产=6;"
                                                        "C2 2025-12 未对应=0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ReportTemplateNo = '%1'").arg(fresh)), 3);
}

// One company-month replaced by the figures given, each checked before
// anything is written: a bad line keeps the month as it was.
TEST_P(CarryOverTest, AStatementsFiguresAreReplacedWholeOrNotAtAll)
{
    auto form = make<TTAC028_2Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "资产负债表", "2025-01-01"), QString());
    const QString sheet = templateNo("资产负债表");
    ASSERT_TRUE(form->SetTemplate(sheet));
    ASSERT_EQ(addItem(*form, {}, "现金"), QString());
    ASSERT_EQ(addItem(*form, {}, "存款"), QString());
    const QString cash = itemNo(*form, "现金"), bank = itemNo(*form, "存款");
    // Gives an empty text when the figures were taken, else the message of the refusal. Each line
    // holds the item number, two tabs and the figure.
    const auto replace = [&](const char* company, const char* month, const QString& lines) {
        try {
            bills::callProcedure(dm->DBConn, QStringLiteral("ReplaceStatementData;1"),
                                 {{QStringLiteral("@TemplateNo"), Variant(sheet)}, {QStringLiteral("@ComNo"), Variant(QString::fromLatin1(company))},
                                  {QStringLiteral("@YearMonth"), day(month)}, {QStringLiteral("@Figures"), Variant(lines)}});
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    EXPECT_EQ(replace("C1", "2025-12-15", QStringLiteral("%1\t\t100.50\n%2\t\t-3\n").arg(cash, bank)), QString());
    // The 15th and the 31st fall in the same month, so 7 and 8 take the place of 100.50 and -3.
    EXPECT_EQ(replace("C1", "2025-12-31", QStringLiteral("%1\t\t7\n%2\t\t8\n").arg(cash, bank)), QString());
    const QStringList stored{"C1 2025-12 现金=7", "C1 2025-12 存款=8"};
    EXPECT_EQ(figures(sheet), stored);
    const struct {
        const char* company;
        QString lines;
        const char* message;
    } refused[] = {
        {"", QStringLiteral("%1\t\t1").arg(cash), "无法导入，公司名称没有填写。"},
        {"C9", QStringLiteral("%1\t\t1").arg(cash), "无法导入，公司“C9”不存在。"},
        {"C1", QStringLiteral("%1\t\t1\nRM0\t\t2").arg(cash), "报表项目“RM0”不是模板“资产负债表”的项目。"},
        {"C1", QStringLiteral("%1\t\t1\n%2\t\t一百").arg(cash, bank), "不是金额"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        EXPECT_TRUE(replace(r.company, "2025-12-01", r.lines).contains(QString::fromUtf8(r.message)));
        EXPECT_EQ(figures(sheet), stored);
    }
    // Three different days of December were given, yet one statement stands, and the refused
    // companies left no empty one behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC070")), 1);
}

ORVIA_BOTH_BACKENDS(CarryOverTest);

} // namespace
