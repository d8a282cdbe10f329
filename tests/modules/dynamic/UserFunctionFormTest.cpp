// The function form and its formula dialog over form 3545: new functions
// numbered "Y", formulas normalised, checked and stored with their
// expansion; a changed function's users rewritten in the same save; self-use
// and functions of other forms refused; a used function kept.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "modules/reports/userfunctions/TTAF150Dialog.h"
#include "modules/reports/userfunctions/TTAF150Form.h"

#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::userfunctions;
using namespace orvia::testing;

namespace {

// Drives the form through its actions and row edits, then reads TAF150 and TAS063 directly to see
// what a save really stored. User functions are rows of TAF150 with the typed formula and its
// expansion down to system functions; system functions come from TAS063 and reach a form through
// the GetDataProcNo that TAS064 lists for it. Y2 builds on Y1 and Y3 on Y2, so one change to Y1
// exercises the loop check, the rewriting of users and the refusal to delete. The last test uses
// the formula dialog alone, without the form.
class UserFunctionFormTest : public DynamicTest {
protected:
    // Reads the stored expansion from the table rather than from the form, so rows rewritten along
    // with the edited one can be checked too.
    QString expansion(const char* no)
    {
        return text(QStringLiteral("SELECT SysFunctionExpressions FROM TAF150 WHERE FunctionNo = '%1'").arg(QString::fromLatin1(no)));
    }
};

TEST_P(UserFunctionFormTest, FormulasAreCheckedExpandedAndKeptUpWhenAFunctionTheyUseChanges)
{
    // P9 is listed for form 3546 only, so S9 exists but is not offered on 3545; the count of 6 and
    // the refusal of S1+S9 below depend on that.
    direct(QStringLiteral("INSERT INTO TAS064 (FormNo, GetDataProcNo) VALUES (3546, 'P9')"));
    direct(QStringLiteral("INSERT INTO TAS063 (FunctionNo, FunctionName, GetDataProcNo) VALUES ('S9', '税金', 'P9')"));
    // The checks below count on the next new function being numbered Y1001.
    numberAbove({"TAF150"});
    auto form = make<TTAF150Form>();
    form->SetForm(QStringLiteral("3545"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 6); // S1..S3 and Y1..Y3, not S9
    // The formula dialog waits out of sight; the list is captioned by its view's dictionary, its keys hidden.
    EXPECT_FALSE(form->Dialog()->isVisible());
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("FunctionNo")).DisplayLabel(), QStringLiteral("函数编号"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SysFunctionExpressions")).DisplayLabel(), QStringLiteral("展开公式"));
    for (const char* hidden : {"TypeNo", "FormNo", "SysFunctionExpressions"}) {
        const TColumn* column = form->ResultGrid()->Columns().FindColumnByField(QString::fromLatin1(hidden));
        // A column that is missing from the grid passes as well as one that is there but
        // invisible.
        EXPECT_TRUE(!column || !column->Visible()) << hidden;
    }

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "UserDefineName", Variant(QStringLiteral("总收入")));
    type(*form, "PrimalExpressions", Variant(QStringLiteral(" y2 + （s2） ")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT PrimalExpressions FROM TAF150 WHERE FunctionNo = 'Y1001'")), QStringLiteral("Y2+(S2)"));
    // Each user function is put in brackets when it is replaced: Y1 gives (S1), Y2 = Y1-S3 gives
    // ((S1)-S3), and the typed (S2) keeps its own brackets.
    EXPECT_EQ(expansion("Y1001"), QStringLiteral("((S1)-S3)+(S2)"));
    EXPECT_EQ(text(QStringLiteral("SELECT FormNo FROM TAF150 WHERE FunctionNo = 'Y1001'")), QStringLiteral("3545"));

    // All rows edit Y1. S1+Y3 loops by way of Y2, which uses Y1, while Y1*2 names the function
    // itself. The row that saves has to stay last, because the expansions checked after the loop
    // are those of S1+S2.
    const struct {
        const char* formula;
        const char* refusal; // empty: saved
    } cases[] = {
        {"S1+Y3", "不能隐式或显式的循环调用函数：Y3"},
        {"Y1*2", "不能隐式或显式的循环调用函数：Y1"},
        {"S1+S9", "在界面可操作的函数列表中无法找到函数：S9"},
        {"S1+", "表达式出错。"},
        {"", "没有填写"},
        {"S1+S2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        form->SetForm(QStringLiteral("3545"));
        ASSERT_TRUE(editRow(*form, "FunctionNo", "Y1"));
        type(*form, "PrimalExpressions", Variant(QString::fromLatin1(c.formula)));
        const QString shown = post(*form);
        // The first character of the refusal decides the branch. A refusal is looked for within
        // the message, since the table may hold just a part of it, while a save must show nothing
        // at all.
        if (*c.refusal) EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
        else EXPECT_EQ(shown, QString());
    }
    // Y1 changed: its users Y2, Y3 and Y1001 follow in the same save.
    EXPECT_EQ(expansion("Y1"), QStringLiteral("S1+S2"));
    EXPECT_EQ(expansion("Y2"), QStringLiteral("(S1+S2)-S3"));
    // The change travels two levels, from Y1 through Y2 to Y3. The brackets keep the value:
    // without them S2-(S1+S2)-S3 would subtract S3 instead of adding it back.
    EXPECT_EQ(expansion("Y3"), QStringLiteral("S2-((S1+S2)-S3)"));
    EXPECT_EQ(expansion("Y1001"), QStringLiteral("((S1+S2)-S3)+(S2)"));

    // Y1 is used by Y2 and, through it, by Y3 and Y1001: it stays.
    form->SetForm(QStringLiteral("3545"));
    // The users level by level: Y2, then those of Y2.
    EXPECT_TRUE(deleteRow(*form, "FunctionNo", "Y1").endsWith(QStringLiteral("当前函数已经被函数：Y2,Y1001,Y3使用，请先删除其它函数。")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF150 WHERE FunctionNo = 'Y1'")), 1);
    form->SetForm(QStringLiteral("3545"));
    // No function uses Y1001, so it goes without a message, unlike Y1 above.
    EXPECT_EQ(deleteRow(*form, "FunctionNo", "Y1001"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF150 WHERE FunctionNo = 'Y1001'")), 0);
}

TEST_P(UserFunctionFormTest, ASystemFunctionIsRenamedOnceForEveryFormAndAFormNamedByALookupTakesNewFunctions)
{
    // S1 is offered on two forms.
    direct(QStringLiteral("INSERT INTO TAS064 (FormNo, GetDataProcNo) VALUES (3546, 'P1')"));
    numberAbove({"TAF150"});
    auto form = make<TTAF150Form>();
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isEnabled()) << "no form chosen";
    ASSERT_FALSE(form->NewMenu()->actions().isEmpty());
    EXPECT_EQ(form->NewMenu()->actions().first()->text(), QStringLiteral("手工新增"));
    form->SetForm(QStringLiteral("3545"));
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->isEnabled());
    // Whether actDelete is enabled depends on the current row, so the cursor is first moved to S1.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("S1"))));
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isEnabled()) << "a system function is not deleted";

    ASSERT_TRUE(editRow(*form, "FunctionNo", "S1"));
    ASSERT_TRUE(form->SystemFunctionEdit());
    // Both edits are fetched once and used again after other rows are opened, so the form has to
    // keep the same controls. The casts give null for a control of another class, hence the
    // assertion below.
    auto* name = qobject_cast<QLineEdit*>(form->MasterControl(QStringLiteral("UserDefineName")));
    auto* formula = qobject_cast<QLineEdit*>(form->MasterControl(QStringLiteral("PrimalExpressions")));
    ASSERT_TRUE(name && formula);
    EXPECT_TRUE(name->isEnabled());
    EXPECT_FALSE(formula->isEnabled());
    EXPECT_FALSE(form->BtnSetExpressions->isEnabled());
    // Blanks alone count as an empty name. After the refusal the row is opened for editing again
    // before the next name is typed.
    name->setText(QStringLiteral("   "));
    EXPECT_EQ(post(*form), QStringLiteral("用户定义函数的用户定义名称不能为空！"));
    ASSERT_TRUE(editRow(*form, "FunctionNo", "S1"));
    name->setText(QStringLiteral(" 主营收入 "));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT UserDefineName FROM TAS063 WHERE FunctionNo = 'S1'")), QStringLiteral("主营收入"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF150 WHERE FunctionNo = 'S1'")), 0) << "nothing of TAF150 is written";
    // The new name is kept in TAS063, one row for all forms, so it also shows on 3546, where the
    // TAS064 row inserted above offers S1.
    form->SetForm(QStringLiteral("3546"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("S1"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("UserDefineName")).AsString().trimmed(), QStringLiteral("主营收入"));

    // A user function is edited through its row again after a system function's edit.
    form->SetForm(QStringLiteral("3545"));
    ASSERT_TRUE(editRow(*form, "FunctionNo", "Y1"));
    EXPECT_FALSE(form->SystemFunctionEdit());
    EXPECT_EQ(name->text(), QStringLiteral("毛收入"));
    EXPECT_TRUE(formula->isEnabled());
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    // The lookup and the append below start from browsing, so a cancel that left the edit open
    // ends the test here.
    ASSERT_EQ(form->GetFormState(), FormStates::Browse);

    // The form a lookup names (0xBBBC) takes the new functions.
    ASSERT_TRUE(TVQMDBLUToNewForm::Dispatch(form.get(), QStringLiteral("3546")));
    EXPECT_EQ(form->FormOfNewFunctions, QStringLiteral("3546"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The chosen form is still 3545 from the last SetForm; the form named by the lookup takes
    // precedence for the new row.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("FormNo")).AsString().trimmed(), QStringLiteral("3546"));
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(UserFunctionFormTest, TheDialogOffersNoUserOfTheFunctionAndInsertsAtTheKeptCaret)
{
    TTAF150Dialog dialog;
    dialog.setDataModule(dm.get());
    // The functions are read before LoadFunction picks those to offer; the second LoadFunction
    // below works without another read.
    dialog.ReloadFunctions(dm->DBConn);
    dialog.LoadFunction(QStringLiteral("3545"), QStringLiteral("Y1"), QStringLiteral("S1"));
    QStringList offered;
    for (int i = 0; i < dialog.ListBox->count(); ++i) offered << dialog.ListBox->item(i)->text();
    EXPECT_EQ(offered, QStringList({"S1 收入", "S2 其他收入", "S3 成本"})); // neither Y1 nor its users Y2 and Y3

    dialog.LoadFunction(QStringLiteral("3545"), QString(), QStringLiteral("ABCD"));
    dialog.Expressions->setCursorPosition(3);
    // The dialog is never shown, so the loss of focus is sent by hand. sendEvent delivers at once,
    // which lets the event live on the stack.
    QFocusEvent leaving(QEvent::FocusOut); // leaving the edit keeps its caret
    QApplication::sendEvent(dialog.Expressions, &leaving);
    dialog.InsertText(QStringLiteral("+"));
    EXPECT_EQ(dialog.GetExpression(), QStringLiteral("ABC+D"));
    // Row 1 is S2, and only its number is inserted, not its name. The kept caret has moved past
    // the "+", so S2 lands before D.
    dialog.ListBox->setCurrentRow(1);
    dialog.Button1->click();
    EXPECT_EQ(dialog.GetExpression(), QStringLiteral("ABC+S2D"));

    dialog.Expressions->setText(QStringLiteral("(Y2+S1)*100"));
    // Setting the text is enough to refresh the readable formula: function numbers become names,
    // while brackets, operators and constants stay.
    EXPECT_EQ(dialog.ChineseFormula->text(), QStringLiteral("(毛利+收入)*100"));
    boxes.requests.clear();
    // Y9 does not exist at all, yet it gets the same message as S9, which exists but belongs to
    // another form.
    dialog.Expressions->setText(QStringLiteral("S1+Y9"));
    dialog.BitBtn1->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("在界面可操作的函数列表中无法找到函数：Y9"));
}

ORVIA_BOTH_BACKENDS(UserFunctionFormTest);

} // namespace
