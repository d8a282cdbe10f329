// The items of a template as an accountant keeps them: names that are names
// (no number, no quote, none a sibling has), one column-break item per
// template, the consolidation mark carried down a branch only when it
// changes, the cash-flow links a formula's DPN11 and DPN12 arguments give,
// moves that keep every path and never go under the item's own branch, and
// deletes that leave no formula or item without its owner.
#include "tests/modules/statements/StatementsFixture.h"

#include "modules/statements/items/TTAC028Form.h"
#include "framework/data/bills/BillSql.h"
#include "modules/statements/items/TTAC028_2Form.h"
#include "modules/statements/items/TTAC028SelectFrm.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/formula/TExpressionsSetDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

// Builds small item trees through the form windows, changes them, and compares the rows that end
// up in TAC028, TAF222 and TAC037. A test takes a form from sheetWithTemplate, adds items by name,
// and looks up their numbers with itemNo, since later steps address items by number. The fixture
// helpers that add, post, delete or set a formula return the refusal text, so an empty string
// means the step went through. Results are mostly read back by SQL instead of from the form, which
// also shows rows that a save changed without being edited.
class ItemRulesTest : public StatementsTest {
protected:
    // Selects the new template before returning, so items added next belong to it. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value; after a failure the
    // form is still returned and the test runs on.
    std::unique_ptr<TTAC028_2Form> sheetWithTemplate(const char* name = "资产负债表")
    {
        auto form = make<TTAC028_2Form>(1000, 700);
        EXPECT_EQ(addTemplate(*form, name, "2026-01-01"), QString());
        EXPECT_TRUE(form->SetTemplate(templateNo(name)));
        return form;
    }
    // Reads the saved row, not the form's dataset, so unposted typing does not show. Both
    // arguments are placed in the SQL text as they are: pass a column name and an item number, not
    // free text.
    QString field(const QString& item, const char* column)
    {
        return text(QStringLiteral("SELECT %1 FROM TAC028 WHERE ReportProjNo = '%2'").arg(QLatin1String(column), item));
    }
    // Goes to the top node first, so the row is sought from there and not from whichever branch an
    // earlier step left selected. Values are typed in the order of the list and saved with one
    // post, whose refusal text is returned.
    QString editItem(TFinaceReportSetForm& form, const QString& item, std::initializer_list<std::pair<const char*, Variant>> values)
    {
        EXPECT_TRUE(form.SelectNode(TvqBaseCustomizeTreeForm::TopKey));
        EXPECT_TRUE(editRow(form, "ReportProjNo", item.toLatin1().constData())) << item.toStdString();
        for (const auto& [f, v] : values) type(form, f, v);
        return post(form);
    }
};

TEST_P(ItemRulesTest, NamesAreNamesOfTheirOwnAmongSiblingsAndLabelsStandAboveNothing)
{
    auto form = sheetWithTemplate();
    ASSERT_EQ(addItem(*form, {}, "资产"), QString());
    // Taken now, while one item has this name: the last case below adds a second top item called
    // 资产, after which the name no longer points to a single row.
    const QString assets = itemNo(*form, "资产");
    ASSERT_EQ(addItem(*form, assets, "现金"), QString());
    ASSERT_EQ(addItem(*form, {}, "标题", {{"TextMark", 1}}), QString());
    // The cases run in order on one form and the accepted ones stay. A space or a decimal point
    // does not stop a name from being a number, typographic quotes count like the plain one, and
    // "1号仓库" passes because it only starts with a digit.
    const struct {
        bool underAssets;
        const char* name;
        QString message;
    } cases[] = {
        {true, "1 000", failed(QStringLiteral("报表项目名称不能为数字。"))},
        {true, "12.5", failed(QStringLiteral("报表项目名称不能为数字。"))},
        {true, "O'Neil", failed(QStringLiteral("报表项目名称不能含有单引号。"))},
        {true, "‘现金’", failed(QStringLiteral("报表项目名称不能含有单引号。"))},
        {true, "现金", failed(QStringLiteral("同一节点下的项目名称不能重复。"))},
        {true, "1号仓库", QString()},
        // Top items are not compared with one another.
        {false, "资产", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addItem(*form, c.underAssets ? assets : QString(), c.name), c.message);
    }
    // The label rule is checked from both sides: no item may go below a label, and an item that
    // already has some below it cannot become a label.
    EXPECT_EQ(addItem(*form, itemNo(*form, "标题"), "下级"), failed(QStringLiteral("上级项目“标题”是标签项，不能有下级项目！")));
    EXPECT_EQ(editItem(*form, assets, {{"TextMark", 1}}), failed(QStringLiteral("项目“资产”下还有项目，不能设为标签项！")));
    EXPECT_EQ(addItem(*form, {}, "分栏不打印", {{"IfColumnbreakStart", 1}, {"NOPrintMark", 1}}),
              failed(QStringLiteral("分栏项目必须打印，不能设为不打印项目！")));
    // The parent list offers every template's items: one of another template is refused.
    ASSERT_EQ(addTemplate(*form, "新版", "2026-03-01"), QString());
    // The foreign item has to be created while its own template is selected; the form then goes
    // back, so the edit below happens in the first template.
    ASSERT_TRUE(form->SetTemplate(templateNo("新版")));
    ASSERT_EQ(addItem(*form, {}, "新资产"), QString());
    const QString other = itemNo(*form, "新资产");
    ASSERT_TRUE(form->SetTemplate(templateNo("资产负债表")));
    EXPECT_EQ(editItem(*form, itemNo(*form, "1号仓库"), {{"ParentReportProjNo", other}}), failed(QStringLiteral("上级报表项目“新资产”不是本模板的项目！")));
    // The refused edit must leave the stored parent as it was, not just show a message.
    EXPECT_EQ(field(itemNo(*form, "1号仓库"), "ParentReportProjNo"), assets);
    // Removed directly so that the counts below cover the first template alone.
    direct(QStringLiteral("DELETE FROM TAC028 WHERE ReportProjNo = '%1'").arg(other));
    // Five remain: 资产, 现金, 标题, 1号仓库 and the second 资产. The refused names left no row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC028")), 5);
    // Items are numbered "RM" once and ordered among their siblings from 1.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAC028 WHERE ReportProjNo LIKE 'RM%'")), QStringLiteral("5"));
    // 现金 is first under 资产 and this item second; the five refused attempts between them used up no
    // position.
    EXPECT_EQ(field(itemNo(*form, "1号仓库"), "ListSn"), QStringLiteral("2"));
}

TEST_P(ItemRulesTest, AColumnBreakItemIsTheOnlyOneOfItsTemplateAndTheMarkReachesTheBranchOnlyWhenItChanges)
{
    // Two bystanders are set up before the template under test: an older template made in the same
    // kind of form, and one made in TTAC028Form. Each has its own break item, so a clearing that
    // reached too far would show.
    auto other = sheetWithTemplate("旧资产负债表");
    ASSERT_EQ(addItem(*other, {}, "旧分栏", {{"IfColumnbreakStart", 1}}), QString());
    const QString oldBreak = itemNo(*other, "旧分栏");
    auto income = make<TTAC028Form>(1000, 700);
    ASSERT_EQ(addTemplate(*income, "利润表", "2026-01-01"), QString());
    ASSERT_TRUE(income->SetTemplate(templateNo("利润表")));
    ASSERT_EQ(addItem(*income, {}, "利润分栏", {{"IfColumnbreakStart", 1}}), QString());

    auto form = make<TTAC028_2Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "资产负债表", "2026-03-01"), QString());
    ASSERT_TRUE(form->SetTemplate(templateNo("资产负债表")));
    ASSERT_EQ(addItem(*form, {}, "资产", {{"IfColumnbreakStart", 1}}), QString());
    // Both items ask for the mark. The later save wins: 负债 keeps it and 资产 loses it, without any
    // refusal.
    ASSERT_EQ(addItem(*form, {}, "负债", {{"IfColumnbreakStart", 1}}), QString());
    const QString assets = itemNo(*form, "资产"), debts = itemNo(*form, "负债");
    EXPECT_EQ(field(assets, "IfColumnbreakStart"), QStringLiteral("0"));
    EXPECT_EQ(field(debts, "IfColumnbreakStart"), QStringLiteral("1"));
    // Another template of the object and another object keep theirs.
    EXPECT_EQ(field(oldBreak, "IfColumnbreakStart"), QStringLiteral("1"));
    EXPECT_EQ(field(itemNo(*income, "利润分栏"), "IfColumnbreakStart"), QStringLiteral("1"));

    ASSERT_EQ(addItem(*form, assets, "流动资产"), QString());
    const QString current = itemNo(*form, "流动资产");
    ASSERT_EQ(addItem(*form, current, "现金"), QString());
    const QString cash = itemNo(*form, "现金");
    ASSERT_EQ(editItem(*form, assets, {{"UniteReportMark", 1}}), QString());
    // The digits stand for 流动资产, 现金 and 负债: the mark went down two levels from 资产 and did not
    // touch its sibling.
    EXPECT_EQ(field(current, "UniteReportMark") + field(cash, "UniteReportMark") + field(debts, "UniteReportMark"), QStringLiteral("110"));
    // A save that leaves the mark as it was touches no item below.
    direct(QStringLiteral("UPDATE TAC028 SET UniteReportMark = 0 WHERE ReportProjNo = '%1'").arg(cash));
    // 现金 was just set to 0 behind the form's back, so it differs from its parents. If a mere
    // renaming carried the mark down again, it would return to 1.
    ASSERT_EQ(editItem(*form, assets, {{"ReportProjName", QStringLiteral("资产合计")}}), QString());
    EXPECT_EQ(field(cash, "UniteReportMark"), QStringLiteral("0"));
    // A new item takes its parent's mark.
    ASSERT_EQ(addItem(*form, current, "银行"), QString());
    // 流动资产 still has 1 while 现金 beside it has 0, so the value can only match the parent's and not
    // the sibling's.
    EXPECT_EQ(field(itemNo(*form, "银行"), "UniteReportMark"), QStringLiteral("1"));
}

TEST_P(ItemRulesTest, AFormulasDebitAndCreditArgumentsAreTheItemsCashFlowLinks)
{
    auto form = sheetWithTemplate();
    ASSERT_EQ(addItem(*form, {}, "经营活动现金流入"), QString());
    ASSERT_EQ(addItem(*form, {}, "标签", {{"TextMark", 1}}), QString());
    const QString item = itemNo(*form, "经营活动现金流入");
    // Gives each link as "subject:direction", for example "1001:1". The query sorts by both
    // columns so that lists compare reliably, and trimming keeps padding of the subject out of the
    // comparison.
    const auto links = [&] {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT SubjectNo, CashFlowDirec FROM TAC037 WHERE CashProjNo = :No ORDER BY SubjectNo, CashFlowDirec"),
                                    {{QStringLiteral("No"), Variant(item)}});
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed() + u':' + rows->Fields(1).AsString();
        return out;
    };
    // J gives direction 1 and D gives 0; both letters together, in either order, give two links.
    // All cases are set on the same item, so each also proves that the previous formula's links
    // were replaced: the CELL case must end with none although 2201 had two.
    const struct {
        const char* formula;
        QStringList links;
    } cases[] = {
        {"DPN11('J|1001,D|1002')", {"1001:1", "1002:0"}},
        {"DPN11('J|1001')+DPN12('JD|1003')", {"1001:1", "1003:0", "1003:1"}},
        {"DPN12[SubjectNo=DJ|2201]", {"2201:0", "2201:1"}},
        {"CELL[RM1|COL1]*2", {}},
    };
    QString origin;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(setFormula(*form, item, QString::fromLatin1(c.formula)), QString());
        EXPECT_EQ(links(), c.links);
        EXPECT_EQ(text(QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo = '%1'").arg(item)), QString::fromLatin1(c.formula));
        // The formula's number is given once and kept.
        const QString now = text(QStringLiteral("SELECT DataOriginNo FROM TAF222 WHERE ReportProjNo = '%1'").arg(item));
        EXPECT_FALSE(now.isEmpty());
        // The first round has nothing to compare with; from the second on, changing the formula
        // must keep the number.
        if (!origin.isEmpty()) EXPECT_EQ(now, origin);
        origin = now;
    }
    EXPECT_TRUE(setFormula(*form, itemNo(*form, "标签"), QStringLiteral("1")).contains(QStringLiteral("项目“标签”是标签项，不能设置公式！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = '%1'").arg(itemNo(*form, "标签"))), 0);
    // An empty formula removes it and the links with it.
    EXPECT_EQ(setFormula(*form, item, QString()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = '%1'").arg(item)), 0);
}

TEST_P(ItemRulesTest, AMovedBranchTakesEveryPathWithItAndNeverGoesUnderItself)
{
    auto form = sheetWithTemplate();
    ASSERT_EQ(addItem(*form, {}, "甲"), QString());
    const QString a = itemNo(*form, "甲");
    ASSERT_EQ(addItem(*form, a, "乙"), QString());
    const QString b = itemNo(*form, "乙");
    ASSERT_EQ(addItem(*form, b, "丙"), QString());
    const QString c = itemNo(*form, "丙");
    ASSERT_EQ(addItem(*form, {}, "丁", {{"UniteReportMark", 1}}), QString());
    const QString d = itemNo(*form, "丁");
    ASSERT_EQ(addItem(*form, {}, "标题", {{"TextMark", 1}}), QString());
    // Reads the three paths afresh at each call, so the same lambda serves before and after a
    // move.
    const auto paths = [&] { return QStringList{field(a, "NoPath"), field(b, "NoPath"), field(c, "NoPath")}; };
    const QStringList before = paths();

    // Under its own grandchild, and under a label item: refused, shown, nothing moves.
    for (const QString& target : {c, itemNo(*form, "标题")}) {
        // DropOn receives only the target; what moves is the selected node, so the selection is
        // made again before each drop.
        ASSERT_TRUE(form->SelectNode(a));
        boxes.requests.clear();
        form->DropOn(target);
        EXPECT_EQ(paths(), before);
        // Only the label target has its message checked; for the item's own grandchild the
        // unchanged paths are what counts.
        if (target != c) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, QStringLiteral("上级项目“标题”是标签项，不能有下级项目！"));
        }
    }
    // The two-level branch under 丁: every path follows, and the branch takes 丁's mark.
    ASSERT_TRUE(form->SelectNode(b));
    form->DropOn(d);
    // 甲, the former parent, keeps its path. 乙 now starts with 丁's number, and 丙, which was not
    // dropped itself, gets the same new beginning.
    EXPECT_EQ(paths(), (QStringList{QStringLiteral("/%1/").arg(a), QStringLiteral("/%1/%2/").arg(d, b), QStringLiteral("/%1/%2/%3/").arg(d, b, c)}));
    EXPECT_EQ(field(c, "NamePath"), QStringLiteral("/丁/乙/丙/"));
    // 乙 and 丙 had no mark and take 1 from 丁; 甲 stays at 0 because it was left behind.
    EXPECT_EQ(field(b, "UniteReportMark") + field(c, "UniteReportMark") + field(a, "UniteReportMark"), QStringLiteral("110"));
}

TEST_P(ItemRulesTest, AnItemWithAFormulaOrItemsBelowIsNotDeleted)
{
    auto form = sheetWithTemplate();
    ASSERT_EQ(addItem(*form, {}, "甲"), QString());
    const QString a = itemNo(*form, "甲");
    ASSERT_EQ(addItem(*form, a, "乙"), QString());
    const QString b = itemNo(*form, "乙");
    // The formula sits on the lower item, so 甲 is held by its child and 乙 by its formula, one
    // reason each.
    ASSERT_EQ(setFormula(*form, b, QStringLiteral("DPN11('J|1001')")), QString());
    ASSERT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
    // The window says so before it asks (and the rule again inside the delete).
    deleteRow(*form, "ReportProjNo", a.toLatin1().constData());
    ASSERT_FALSE(boxes.requests.isEmpty());
    // Both rows are still there after the attempt on the parent.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC028")), 2);
    ASSERT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
    EXPECT_EQ(deleteRow(*form, "ReportProjNo", b.toLatin1().constData()), failed(QStringLiteral("该报表项目已设置公式，请先删除公式！")));
    // Clearing the formula lifts the only obstacle, so the same delete succeeds next and leaves 甲
    // alone.
    ASSERT_EQ(setFormula(*form, b, QString()), QString());
    ASSERT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
    EXPECT_EQ(deleteRow(*form, "ReportProjNo", b.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC028")), 1);
    // The DPN11 formula had given 乙 a link; none may outlive the item.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC037")), 0);
}

// "公式设置" opens the formula window on the item's formula shown by the items'
// names; a formula naming no item of it is refused there and the window stays,
// a changed one that does is stored in its stored form.
TEST_P(ItemRulesTest, TheFormulaWindowShowsNamesAndStoresOnlyAFormulaThatExpands)
{
    auto form = sheetWithTemplate();
    // A total over the items below it.
    ASSERT_EQ(addItem(*form, {}, "合计"), QString());
    const QString total = itemNo(*form, "合计");
    for (const char* name : {"现金", "存款"}) ASSERT_EQ(addItem(*form, total, name), QString());
    const QString cash = itemNo(*form, "现金"), bank = itemNo(*form, "存款");
    // The stored form names items by number. 现金 comes first, which the cut at the plus sign
    // further down relies on.
    const QString stored = QStringLiteral("CELL[%1|COL1]+CELL[%2|COL1]").arg(cash, bank);
    ASSERT_EQ(setFormula(*form, total, stored), QString());
    const auto expression = [&] { return text(QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo = '%1'").arg(total)); };

    QString shown;
    QStringList refusals;
    // This hook stands in for running the window modally: it works the controls itself, and the
    // result it returns is what the form acts on.
    form->runFormulaWindow = [&](TExpressionsSetDialog& window) {
        shown = window.OriginMemo->toPlainText();
        // Emptied so that the refusals collected below come from this one click.
        boxes.requests.clear();
        window.OriginMemo->setPlainText(shown + QStringLiteral("+资产负债表('无此项')"));
        QTest::mouseClick(window.BitBtn22, Qt::LeftButton);
        for (const auto& r : boxes.requests) refusals << r.text;
        EXPECT_NE(window.ModalResult(), mrOk);
        // The second item taken out: the cash alone.
        window.OriginMemo->setPlainText(shown.section(u'+', 0, 0));
        // The text before the first plus is the 现金 term alone, so this click is expected to be
        // accepted and its result is handed back to the form.
        QTest::mouseClick(window.BitBtn22, Qt::LeftButton);
        return window.ModalResult();
    };
    ASSERT_TRUE(form->SelectNode(total));
    form->Action(QStringLiteral("ActSetSub"))->Execute();
    EXPECT_TRUE(shown.contains(QStringLiteral("现金")) && shown.contains(QStringLiteral("存款")) && !shown.contains(QStringLiteral("CELL")))
        << shown.toStdString();
    EXPECT_EQ(refusals, QStringList{QStringLiteral("公式设置错误！")});
    // The window was given names, yet the table holds the item's number again, without the 存款
    // term.
    EXPECT_EQ(expression(), QStringLiteral("CELL[%1|COL1]").arg(cash));
    // Cancelled: the formula stays.
    form->runFormulaWindow = [](TExpressionsSetDialog& window) {
        // The memo is emptied before cancelling, so a form that saved regardless would lose the
        // formula and fail the check below.
        window.OriginMemo->clear();
        return mrCancel;
    };
    ASSERT_TRUE(form->SelectNode(total));
    EXPECT_FALSE(form->EditExpression());
    EXPECT_EQ(expression(), QStringLiteral("CELL[%1|COL1]").arg(cash));
}

TEST_P(ItemRulesTest, TheParentPickShowsTheTemplatesItemsAsATreeAndTakesTheItemDoubleClicked)
{
    auto form = sheetWithTemplate();
    ASSERT_EQ(addItem(*form, {}, "资产"), QString());
    const QString assets = itemNo(*form, "资产");
    ASSERT_EQ(addItem(*form, assets, "现金"), QString());
    ASSERT_EQ(addItem(*form, {}, "负债"), QString());
    const QString cash = itemNo(*form, "现金"), debts = itemNo(*form, "负债");
    ASSERT_EQ(addTemplate(*form, "新版", "2026-03-01"), QString());
    // A second template with an item of its own gives the pick something it must leave out.
    ASSERT_TRUE(form->SetTemplate(templateNo("新版")));
    ASSERT_EQ(addItem(*form, {}, "新资产"), QString());
    ASSERT_TRUE(form->SetTemplate(templateNo("资产负债表")));

    ASSERT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
    ASSERT_TRUE(editRow(*form, "ReportProjNo", cash.toLatin1().constData()));
    auto* parent = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("ParentReportProjNo")));
    ASSERT_TRUE(parent);
    QStringList tree;
    QString current, title;
    bool accepted = false;
    // ShowSelectDialog does not return while the window is open, so the user's part is queued
    // beforehand and runs inside the window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* pick = qobject_cast<TTAC028SelectFrm*>(QApplication::activeModalWidget());
        if (!pick) return;
        title = pick->windowTitle();
        // Read before LocateItem moves the selection, so it tells which item the window opened on.
        current = pick->GetSelectedItemNo();
        for (QTreeWidgetItemIterator it(pick->Tree()); *it; ++it)
            tree << ((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
        // The user double-clicks 负债.
        ASSERT_TRUE(pick->LocateItem(debts));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pick));
        QTreeWidget* view = pick->Tree();
        // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and
        // not to the tree widget.
        const QRect place = view->visualItemRect(view->currentItem());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, place.center());
        accepted = pick->result() == QDialog::Accepted && !pick->isVisible();
        // If the double click did not close the window, it is closed here; otherwise
        // ShowSelectDialog would keep waiting and the test would hang instead of failing.
        if (pick->isVisible()) pick->reject();
    });
    parent->ShowSelectDialog(true);
    EXPECT_EQ(title, QStringLiteral("报表项目查询"));
    EXPECT_TRUE(accepted) << "the double click takes the item";
    EXPECT_EQ(current, assets) << "opened on the current parent";
    // The chosen template's items only, each under its parent, ordered by name.
    EXPECT_EQ(tree, (QStringList{QStringLiteral("负债"), QStringLiteral("资产"), QStringLiteral("  现金")}));
    // The choice is first only in the record being edited; the post after it brings the new parent
    // into the table.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ParentReportProjNo")).AsString().trimmed(), debts);
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(field(cash, "ParentReportProjNo"), debts);
}

// TEST_P bodies run only when the suite is instantiated, so the tests above depend on this line.
ORVIA_BOTH_BACKENDS(ItemRulesTest);

} // namespace
