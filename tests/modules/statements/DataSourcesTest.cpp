// The data sources of an income statement's items as an accountant links
// them: a leaf item and a leaf subject with a formula, a pair linked once, no
// label item or parent on either side; the statement then takes the linked
// subjects' figures for an item without a formula of its own.
#include "tests/modules/statements/StatementsFixture.h"

#include "modules/statements/items/TTAC028Form.h"
#include "modules/statements/sources/TTAC029Form.h"

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

class DataSourcesTest : public StatementsTest {
protected:
    QString link(TTAC029Form& form, const QString& item, const char* subject)
    {
        form.Action(QStringLiteral("actAppend"))->Execute();
        type(form, "ReportProjNo", item);
        type(form, "DataOrigin", QString::fromLatin1(subject));
        type(form, "ExpressionsNo", scalar(QStringLiteral("SELECT ID FROM TAC030 WHERE ReportObjectNo = 2013 AND CalcExpressions = 'GetSubjectAmount'")));
        return post(form);
    }
};

TEST_P(DataSourcesTest, ALeafItemTakesItsLinkedSubjectsAndEachPairIsLinkedOnce)
{
    enter("C1", "2026-01-25", {{"K", 200, 0, "销售收款"}, {"R", 0, 200, "销售收款"}});
    enter("C1", "2026-01-28", {{"E", 30, 0, "办公费"}, {"K", 0, 30, "办公费"}});
    auto items = make<TTAC028Form>(1000, 700);
    ASSERT_EQ(addTemplate(*items, "利润表", "2025-01-01"), QString());
    const QString income = templateNo("利润表");
    ASSERT_TRUE(items->SetTemplate(income));
    ASSERT_EQ(addItem(*items, {}, "收支"), QString());
    const QString both = itemNo(*items, "收支");
    ASSERT_EQ(addItem(*items, both, "收入与费用"), QString());
    ASSERT_EQ(addItem(*items, {}, "标题", {{"TextMark", 1}}), QString());
    const QString leaf = itemNo(*items, "收入与费用");

    auto form = make<TTAC029Form>(1000, 700);
    EXPECT_EQ(link(*form, leaf, "R"), QString());
    EXPECT_EQ(link(*form, leaf, "E"), QString());
    const struct {
        QString item;
        const char* subject;
        QString message;
    } refused[] = {
        {leaf, "R", failed(QStringLiteral("该科目和报表项目的关联已经存在，请重新设置。"))},
        {both, "K", failed(QStringLiteral("当前报表项目存在子节点，不能录入。请按F12刷新报表项目树再录入。"))},
        {itemNo(*items, "标题"), "K", failed(QStringLiteral("标签项不能设置数据来源！"))},
        {leaf, "B", failed(QStringLiteral("当前科目存在子节点，不能录入。请按F12刷新科目树再录入。"))},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.subject);
        EXPECT_EQ(link(*form, r.item, r.subject), r.message);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC029")), 2);
    // Its own pair saved again is no duplicate.
    ASSERT_TRUE(editRow(*form, "DataOriginNo", text(QStringLiteral("SELECT DataOriginNo FROM TAC029 WHERE DataOrigin = 'R'")).toLatin1().constData()));
    EXPECT_EQ(post(*form), QString());
    // Each subject on its own side: the income's credit 200 and the expense's debit 30.
    EXPECT_EQ(statement(income, "C1", "2026-01-31"), (QStringList{"1 收支|230|230", "2 收入与费用|230|230", "1 标题|-|-"}));
}

ORVIA_BOTH_BACKENDS(DataSourcesTest);

} // namespace
