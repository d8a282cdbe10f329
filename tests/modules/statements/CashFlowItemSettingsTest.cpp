// The cash-flow statement's items as an accountant keeps them: the main and
// the supplementary table each on its own, both together only to look at, a
// new item in the table shown, top items held at their place while the items
// below are numbered in tree order, and the collection of the rows' items
// opened from the same window.
#include "tests/modules/statements/StatementsFixture.h"

#include "modules/ledger/cashflow/TTCC002Form_Set.h"
#include "modules/statements/items/TTAC028_3Form.h"
#include "platform/ui/Edits.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

class CashFlowItemSettingsTest : public StatementsTest {
protected:
    QString field(const QString& item, const char* column)
    {
        return text(QStringLiteral("SELECT %1 FROM TAC028 WHERE ReportProjNo = '%2'").arg(QLatin1String(column), item));
    }
    static QStringList tree(TTAC028_3Form& form)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(form.TreeView()); *it; ++it)
            if ((*it)->parent()) out << ((*it)->parent()->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
        return out;
    }
    static bool enabled(TTAC028_3Form& form, const char* action)
    {
        form.ActionList()->UpdateActions();
        return form.Action(QString::fromLatin1(action))->isEnabled();
    }
};

TEST_P(CashFlowItemSettingsTest, TheMainAndTheSupplementaryTableAreKeptApartAndShownTogetherOnlyToLookAt)
{
    auto form = make<TTAC028_3Form>(1000, 700);
    EXPECT_EQ(form->ShownTable(), TTAC028_3Form::MainTable);
    ASSERT_EQ(addTemplate(*form, "现金流量表", "2026-01-01"), QString());
    ASSERT_TRUE(form->SetTemplate(templateNo("现金流量表")));
    EXPECT_EQ(tree(*form), QStringList()) << "a template without items";

    ASSERT_EQ(addItem(*form, {}, "现金流量"), QString());
    const QString main = itemNo(*form, "现金流量");
    ASSERT_EQ(addItem(*form, main, "经营活动"), QString());
    ASSERT_EQ(addItem(*form, main, "投资活动", {{"TextMark", 1}}), QString());
    const QString operating = itemNo(*form, "经营活动"), investing = itemNo(*form, "投资活动");
    form->SetShownTable(TTAC028_3Form::SupplementaryTable);
    EXPECT_EQ(tree(*form), QStringList());
    ASSERT_EQ(addItem(*form, {}, "补充资料"), QString());
    const QString extra = itemNo(*form, "补充资料");
    ASSERT_EQ(addItem(*form, extra, "净利润"), QString());
    // Each item belongs to the table it was typed in.
    for (const auto& [item, mark] : {std::pair{main, "0"}, {operating, "0"}, {investing, "0"}, {extra, "1"}, {itemNo(*form, "净利润"), "1"}})
        EXPECT_EQ(field(item, "AuxiliaryMark"), QLatin1String(mark)) << item.toStdString();
    EXPECT_EQ(tree(*form), (QStringList{QStringLiteral("补充资料(副表)"), QStringLiteral("  净利润")}));

    // A top item keeps the place 2; the items below are numbered 1, 2 in tree order.
    EXPECT_EQ(field(main, "ListSn") + field(extra, "ListSn"), QStringLiteral("22"));
    direct(QStringLiteral("UPDATE TAC028 SET ListSn = 7 WHERE ReportProjNo = '%1'").arg(investing));
    direct(QStringLiteral("UPDATE TAC028 SET ListSn = 5 WHERE ReportProjNo = '%1'").arg(operating));
    form->SetShownTable(TTAC028_3Form::MainTable);
    ASSERT_TRUE(form->SelectNode(main));
    ASSERT_TRUE(editRow(*form, "ReportProjNo", investing.toLatin1().constData()));
    type(*form, "ReportProjName", QStringLiteral("投资活动现金流量"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(field(operating, "ListSn") + field(investing, "ListSn"), QStringLiteral("12"));
    EXPECT_EQ(tree(*form), (QStringList{QStringLiteral("现金流量(主表)"), QStringLiteral("  经营活动"), QStringLiteral("  投资活动现金流量(标签项)")}));

    // A top item is not dragged; an item below may go under another item.
    ASSERT_TRUE(form->SelectNode(main));
    EXPECT_FALSE(form->CanDropOn(operating));
    ASSERT_TRUE(form->SelectNode(operating));
    EXPECT_TRUE(form->CanDropOn(TvqBaseCustomizeTreeForm::TopKey));

    // 全部: both tables, the main first, and nothing can be changed.
    form->SetShownTable(TTAC028_3Form::AllTables);
    EXPECT_EQ(tree(*form), (QStringList{QStringLiteral("现金流量(主表)"), QStringLiteral("  经营活动"), QStringLiteral("  投资活动现金流量(标签项)"),
                                        QStringLiteral("补充资料(副表)"), QStringLiteral("  净利润")}));
    for (const char* action : {"actAppend", "actEdit", "actDelete", "ActSetSub", "actTaxis"}) EXPECT_FALSE(enabled(*form, action)) << action;
    ASSERT_TRUE(form->SelectNode(operating));
    EXPECT_FALSE(form->CanDropOn(extra));
    form->SetShownTable(TTAC028_3Form::SupplementaryTable);
    EXPECT_TRUE(enabled(*form, "actAppend"));
}

TEST_P(CashFlowItemSettingsTest, TheCollectionOfTheRowsItemsOpensFromTheItems)
{
    auto form = make<TTAC028_3Form>(1000, 700);
    QString caption;
    bool listed = false;
    form->runCollection = [&](modules::ledger::TTCC002Form_Set& collection) {
        caption = collection.windowTitle();
        listed = collection.DataSetVCC002.Active() || collection.GridVCC002 != nullptr;
    };
    ASSERT_TRUE(form->Action(QStringLiteral("ACTSetTCC002Form"))->Execute());
    EXPECT_EQ(caption, QStringLiteral("现金项目归集"));
    EXPECT_TRUE(listed);
}

ORVIA_BOTH_BACKENDS(CashFlowItemSettingsTest);

} // namespace
