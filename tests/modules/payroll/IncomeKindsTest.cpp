// The income kinds window as a user keeps it: the rule's refusals, and
// "设置公式" storing a formula typed by names, refreshing the expanded formula
// of every kind that reads it through any chain, and refusing cycles and
// unknown names with nothing changed.
#include "tests/modules/payroll/PayrollFixture.h"

#include "framework/forms/TGridResultSortForm.h"
#include "modules/payroll/kinds/TTAC051Form.h"
#include "modules/payroll/settings/TTAC050Form.h"
#include "modules/payroll/kinds/TVQExpressionSetForm.h"

#include "platform/ui/DBControls.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

// Enters income kinds and formulas in the kinds window and compares its messages with what TAC051
// holds afterwards. A formula reaches the window in two ways: setFormula answers EditFormula with
// finished text, while RunEditor hands the real editor to the test, which presses its buttons.
// Either way the kind is stored in two forms, one with the symbols of the kinds it reads and one
// expanded down to kinds without a formula, and formulas reads both. Steps within a test build on
// formulas stored before them, so their order matters.
class IncomeKindsTest : public PayrollTest {
protected:
    QString formulas(const char* kind)
    {
        // The stored form stands before the bar, the expanded one after it. A kind without a
        // formula gives a bare bar.
        return text(QStringLiteral("SELECT CalcExpressions || ' | ' || PrimalExpressions FROM TAC051 WHERE IncomeKindNo = '%1'").arg(QLatin1String(kind)));
    }
    // "设置公式" on the listed kind with the typed display formula: the message shown, empty when none.
    QString setFormula(TTAC051Form& form, const char* kind, const char* typed)
    {
        form.Query(QStringLiteral("1=1"));
        // A text that no test expects, so a missing kind fails the caller's comparison instead of
        // passing for a silent success.
        if (!form.datasetResult.Locate(QStringLiteral("IncomeKindNo"), Variant(QString::fromLatin1(kind)))) return QStringLiteral("(no kind)");
        // Keeps the pointer and not the text, which is enough as long as callers pass literals.
        // The hook replaces the editor, so only the checks made on storing are at work.
        form.EditFormula = [typed](const QString&) { return std::optional<QString>(QString::fromUtf8(typed)); };
        boxes.requests.clear();
        boxes.answers = {IDOK};
        form.ActSetCalc->Execute();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
};

TEST_P(IncomeKindsTest, TheRuleRefusesNamesAndPaymentKindsThatCannotStand)
{
    auto form = make<TTAC051Form>();
    // Formulas name their items in brackets, so a new kind may share its name neither with a fixed
    // item such as 当月工作日天数 nor with an existing kind such as 基本工资. The payment kinds may not both
    // be empty nor both be the same.
    struct Case {
        const char* name;
        const char* plus;
        const char* minus;
        const char* message; // empty: saved
    } const cases[] = {
        {"住房补贴(月)", "1", "", "收入种类名称不能包含\"(\"或\")\"符号!"},
        {"当月工作日天数", "1", "", "收入种类名称不能和计算公式里面的项目名称重复!"},
        {"基本工资", "1", "", "收入种类名称不能和计算公式里面的项目名称重复!"},
        {"住房补贴", "", "", "“增加支付种类”和“冲减支付种类”不能同时为空！"},
        {"住房补贴", "1", "1", "“增加支付种类”和“冲减支付种类”不能相同！"},
        {"住房补贴", "3", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "IncomeKindName", QString::fromUtf8(c.name));
        type(*form, "IncomeKindCode", QStringLiteral("ZFBT"));
        // An empty entry leaves the field untouched, as a user who skips it would.
        if (*c.plus) type(*form, "PaymentKindNo", QString::fromLatin1(c.plus));
        if (*c.minus) type(*form, "MinusPaymentKindNo", QString::fromLatin1(c.minus));
        const QString shown = post(*form);
        if (*c.message) EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << shown.toStdString();
        else EXPECT_EQ(shown, QString());
    }
    // Saved under the counter's next number, with its place last; not taxable through payment kind 3.
    EXPECT_EQ(text(QStringLiteral("SELECT IncomeKindNo || '/' || Sn || '/' || IfRatepaying FROM TAC051 WHERE IncomeKindName = '住房补贴'")),
              QStringLiteral("101/9/0"));
}

// "是否应税:" as ticked for a kind paid through payment kind "1"; never for another payment kind.
TEST_P(IncomeKindsTest, ATaxableKindIsTickedSoAndOnlyThroughPaymentKindOne)
{
    auto form = make<TTAC051Form>();
    // The box is looked up by its object name, which is the field's name; a null result stops the
    // test before it is used.
    auto* taxable = form->findChild<TDBCheckBox*>(QStringLiteral("IfRatepaying"));
    ASSERT_TRUE(taxable);
    struct Case {
        const char* name;
        const char* plus;
        bool ticked;
        const char* stored;
    };
    // The third kind is ticked but paid through payment kind 3. The dataset still shows the tick
    // before posting, and 0 is what gets stored.
    for (const Case& c : {Case{"住房补贴", "1", false, "0"}, {"交通补贴", "1", true, "1"}, {"通讯补贴", "3", true, "0"}}) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "IncomeKindName", QString::fromUtf8(c.name));
        type(*form, "IncomeKindCode", QStringLiteral("BT"));
        type(*form, "PaymentKindNo", QString::fromLatin1(c.plus));
        ASSERT_TRUE(taxable->isEnabled()) << c.name;
        EXPECT_EQ(taxable->isChecked(), form->datasetMaster.FieldByName(QStringLiteral("IfRatepaying")).AsBoolean()) << "shown as stored";
        // A click toggles, so it is made only when the box does not yet stand as the case wants
        // it.
        if (taxable->isChecked() != c.ticked) taxable->click();
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("IfRatepaying")).AsBoolean(), c.ticked) << c.name;
        ASSERT_EQ(post(*form), QString()) << c.name;
        EXPECT_EQ(text(QStringLiteral("SELECT IfRatepaying FROM TAC051 WHERE IncomeKindName = '%1'").arg(QString::fromUtf8(c.name))),
                  QString::fromLatin1(c.stored))
            << c.name;
    }
}

TEST_P(IncomeKindsTest, AFormulaIsStoredAndEveryKindThatReadsItIsExpandedAgain)
{
    auto form = make<TTAC051Form>();
    // 加班费 (7) reads 岗位津贴 (2); 绩效奖金 (4) is made to read 加班费: 4 -> 7 -> 2 -> 1.
    EXPECT_EQ(setFormula(*form, "4", "[加班费]+1"), QString());
    // The expansion replaces GZ7S by the formula of kind 7 and, inside that, GZ2S by GZ1S*0.1,
    // each in parentheses so that the order of calculation holds. GZ1S stays because 基本工资 has no
    // formula.
    EXPECT_EQ(formulas("4"), QStringLiteral("GZ7S+1 | ((GZ1S*0.1)/KQWorkDaysS*2)+1"));
    EXPECT_EQ(setFormula(*form, "2", "取最大值([基本工资]*0.2,100)"), QString());
    EXPECT_EQ(formulas("2"), QStringLiteral("MAX(GZ1S*0.2,100) | MAX(GZ1S*0.2,100)"));
    // Kind 7 was not edited: its stored form still names GZ2S, and only the expanded form takes in
    // the new MAX.
    EXPECT_EQ(formulas("7"), QStringLiteral("GZ2S/KQWorkDaysS*2 | (MAX(GZ1S*0.2,100))/KQWorkDaysS*2"));
    EXPECT_EQ(formulas("4"), QStringLiteral("GZ7S+1 | ((MAX(GZ1S*0.2,100))/KQWorkDaysS*2)+1")) << "two steps away";

    // A cycle and an unknown name are refused and change nothing.
    const QString cycle = setFormula(*form, "1", "[绩效奖金]*2");
    // Kind 4 already reaches kind 1 through 7 and 2, so letting 1 read 4 would close the circle.
    // The message names the whole chain, starting and ending with the edited kind.
    EXPECT_TRUE(cycle.contains(QStringLiteral("设置失败！")));
    EXPECT_TRUE(cycle.contains(QStringLiteral("不能隐式或显式的循环调用函数：基本工资"))) << cycle.toStdString();
    EXPECT_TRUE(cycle.contains(QStringLiteral("基本工资 → 绩效奖金 → 加班费 → 岗位津贴 → 基本工资"))) << cycle.toStdString();
    const QString unknown = setFormula(*form, "5", "[出差天数]*15");
    EXPECT_TRUE(unknown.contains(QStringLiteral("公式不合法！"))) << unknown.toStdString();
    EXPECT_TRUE(unknown.contains(QStringLiteral("[出差天数]")));
    // Kind 1 still has no formula and kind 5 keeps the one it had.
    EXPECT_EQ(formulas("1"), QStringLiteral("|"));
    EXPECT_EQ(formulas("5"), QStringLiteral("KQWorkDaysS*15 | KQWorkDaysS*15"));

    // A kind that a formula reads is not deleted; one nothing uses is.
    form->Query(QStringLiteral("1=1"));
    // Kind 7 reads kind 2, so deleting it would leave a formula with a symbol that stands for
    // nothing.
    const QString refused = deleteRow(*form, "IncomeKindNo", "2");
    EXPECT_TRUE(refused.contains(QStringLiteral("岗位津贴 已被公式引用，不能删除！"))) << refused.toStdString();
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "IncomeKindNo", "8"), QString());
    // Eight kinds less the one deleted; the refused kind is still among the seven.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC051")), 7);
}

TEST_P(IncomeKindsTest, TheFormulaEditorBuildsAFormulaFromItsItemsAndRefusesWhatCannotStand)
{
    auto form = make<TTAC051Form>();
    // Opens the editor on a kind and lets work act as its user; the number that work returns is
    // taken as the dialog's result.
    const auto edit = [&](const char* kind, const std::function<int(TVQExpressionSetForm&)>& work) {
        form->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("IncomeKindNo"), Variant(QString::fromLatin1(kind))));
        form->RunEditor = work;
        boxes.requests.clear();
        form->ActSetCalc->Execute();
    };
    const auto key = [](TVQExpressionSetForm& editor, const char* caption) {
        for (QPushButton* b : editor.findChildren<QPushButton*>())
            if (b->text() == QLatin1String(caption)) return b->click();
        ADD_FAILURE() << caption;
    };
    // Clears the record first, so the text returned belongs to this click and is empty when no box
    // came up.
    const auto shown = [&](QPushButton* button) {
        boxes.requests.clear();
        button->click();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    edit("4", [&](TVQExpressionSetForm& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("公式编辑器"));
        EXPECT_EQ(editor.DisplayFormula(), QString()) << "an entered kind has no formula";
        QTreeWidgetItem* base = editor.ItemNode(QStringLiteral("基本工资"));
        EXPECT_NE(editor.ItemNode(QStringLiteral("当月工作日天数")), nullptr);
        // ASSERT macros can only be used where nothing is returned, so the lambda leaves by hand
        // before the null node is used.
        if (!base) return int(QDialog::Rejected);
        EXPECT_EQ(base->parent()->text(0), QStringLiteral("收入种类"));
        // Emitting the signal stands for the user's double click, which inserts the item's name in
        // brackets.
        emit editor.CalcItemTree->itemDoubleClicked(base, 0);
        key(editor, "*");
        key(editor, "2");
        EXPECT_EQ(editor.DisplayFormula(), QStringLiteral("[基本工资]*2"));
        EXPECT_EQ(shown(editor.btnValidExpressions), QStringLiteral("校验通过！"));
        // A function's template is not a formula until its placeholders are replaced.
        key(editor, "+");
        emit editor.cbbFunctionList->activated(3);
        EXPECT_EQ(editor.DisplayFormula(), QStringLiteral("[基本工资]*2+取最大值(数值1,数值2,数值3)"));
        // 数值1 and its fellows are placeholders and no items of a formula, so the editor refuses to
        // close on them.
        EXPECT_EQ(shown(editor.btnOk), QStringLiteral("公式不合法！"));
        editor.chsExpressions->setPlainText(QStringLiteral("[加班费]+[基本工资]*2"));
        editor.btnOk->click();
        return editor.result();
    });
    // The sum keeps GZ1S*2 as typed, while GZ7S is expanded through kind 7 and kind 2.
    EXPECT_EQ(formulas("4"), QStringLiteral("GZ7S+GZ1S*2 | ((GZ1S*0.1)/KQWorkDaysS*2)+GZ1S*2"));

    // A formula reading the edited kind back through another is refused in the editor.
    edit("2", [&](TVQExpressionSetForm& editor) {
        // The stored symbols are turned back into names for display.
        EXPECT_EQ(editor.DisplayFormula(), QStringLiteral("[基本工资]*0.1"));
        editor.chsExpressions->setPlainText(QStringLiteral("[加班费]*0.1"));
        EXPECT_EQ(shown(editor.btnOk), QStringLiteral("不能隐式或显式的循环调用函数：岗位津贴"));
        // QDialog reports Rejected until it is accepted, so this shows that the OK click did not
        // go through.
        EXPECT_EQ(editor.result(), int(QDialog::Rejected)) << "the editor stays open";
        // Emptied, the formula goes.
        editor.chsExpressions->clear();
        editor.btnOk->click();
        return editor.result();
    });
    EXPECT_EQ(formulas("2"), QStringLiteral("|"));
    // With kind 2 emptied there is nothing to put in for GZ2S, so both forms of kind 7 are now the
    // same.
    EXPECT_EQ(formulas("7"), QStringLiteral("GZ2S/KQWorkDaysS*2 | GZ2S/KQWorkDaysS*2")) << "its reader expanded again";
}

// "排序" of the income kinds and of the payment kinds: the first kind dragged to the end takes the last
// place in Sn, and the list follows.
TEST_P(IncomeKindsTest, OrderingMovesAKindAndTheListFollows)
{
    // Reads the keys straight from the table in the order of Sn, independently of what the window
    // lists.
    const auto order = [&](const char* table, const char* key) {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY Sn").arg(QLatin1String(key), QLatin1String(table)));
        while (c->next()) out << c->getString(0).trimmed();
        return out;
    };
    const auto reorder = [&](auto& form, const char* table, const char* key) {
        form.Query(QStringLiteral("1=1"));
        QStringList expected = order(table, key);
        // With a single row the move would change nothing and the test would prove nothing.
        ASSERT_GE(expected.size(), 2);
        expected.move(0, expected.size() - 1);
        int shown = 0;
        form.RunSort = [&](TGridResultSortForm& dialog) {
            ++shown;
            // The dialog counts its rows from 1, so this moves the first row to the last place, as
            // move(0, size - 1) does in the expected list.
            dialog.MoveRow(1, int(expected.size()));
            dialog.ActPostExecute();
            return int(mrOk);
        };
        form.ActSetSn->Execute();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(order(table, key), expected) << table;
        // No new Query() is made here, so the form itself must have read the list again after the
        // sort.
        form.datasetResult.First();
        EXPECT_EQ(form.datasetResult.FieldByName(QString::fromLatin1(key)).AsString().trimmed(), expected.first()) << table;
    };
    // The temporary that make returns lives until the whole statement ends, so the reference holds
    // throughout reorder.
    reorder(*make<TTAC051Form>(900, 600), "TAC051", "IncomeKindNo");
    reorder(*make<TTAC050Form>(900, 600), "TAC050", "PaymentKindNo");
}

} // namespace

// Supplies the parameters for the TEST_P bodies above, which would not run without it.
ORVIA_BOTH_BACKENDS(IncomeKindsTest);
