// The query dialogs on real widgets (offscreen) over a logged-in account set:
// conditions set in a query dialog select the right bills, a saved template
// brings its conditions back and selects the same bills, the quick-filter bar
// filters a large list in memory, the layout and configuration dialogs write
// the layouts their lists show, the summary-level rules, and the editor's
// checks before saving.
#include "platform/ui/TickComboBox.h"
#include "tests/forms/FormsFixture.h"
#include "tests/support/ClaimListRule.h"

#include "framework/data/query/FieldCondWhere.h"
#include "framework/data/query/TQueryTemplateStore.h"
#include "framework/data/query/TRegisteredConditions.h"
#include "framework/forms/query/TCondEditDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "framework/controls/TDatePickerBetween.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/query/TFrameSelectFixedBox.h"
#include "framework/forms/query/TFrameSelectVisibleBox.h"
#include "framework/forms/query/TQueryCondSelFrm.h"
#include "framework/forms/query/TQueryDefault.h"
#include "framework/forms/query/TCondEditDialogEx.h"
#include "framework/forms/query/TQueryTemplate.h"
#include "framework/forms/query/TRegCondDialog.h"
#include "framework/forms/query/TVQCondViewForm.h"
#include "framework/forms/query/TSetQueryCondDlg.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/query/TvqMasterDetailQueryDialog.h"
#include "framework/forms/query/TvqQueryDialog.h"
#include "framework/forms/query/TvqQueryViewDlg.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QScrollArea>
#include <QTimer>
#include <array>
#include <QToolButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QtTest/QTest>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The memo of bill B3 is exactly this text, so a condition on it must find B3 and nothing else. It
// also serves as a company number that does not exist and as a default value to be stored.
const char* Hostile = "x' OR '1'='1";
// Registered conditions and templates are filed under this object number, so a dialog must be
// given the same number to find what a test has stored.
const QString Object = QStringLiteral("7001");

// The bills of a list read by a rule of a kind whose dialogs have a company control.
class ListRule : public ClaimListRule {
public:
    explicit ListRule(TADOConnection& connection)
        : ClaimListRule(connection, QStringLiteral("TBC001"), QStringLiteral("BlNo,ComNo,Memo,pDt,ExpenseSum"))
    {
    }
};

// A bill list's query dialog as a module writes one: its controls on the
// condition panel, its condition from them.
class SampleQueryDialog : public TvqQueryDialog {
public:
    SampleQueryDialog()
    {
        // GetWhereParams does not read this edit. The test still expects the company typed here to
        // limit the bills, so that part of the condition is added outside this class.
        QComNo = new QLineEdit(panCondition);
        QComNo->setObjectName(QStringLiteral("QComNo"));
        QMemo = new QLineEdit(panCondition);
        QMemo->setObjectName(QStringLiteral("QMemo"));
        QMemo->move(0, 30);
        QFrom = new TDateEdit(panCondition);
        QFrom->setObjectName(QStringLiteral("QFrom"));
        QFrom->move(200, 0);
        // Both date edits start empty, because a date left in them would already limit the first
        // query.
        QFrom->clearDate();
        QTo = new TDateEdit(panCondition);
        QTo->setObjectName(QStringLiteral("QTo"));
        QTo->move(200, 30);
        QTo->clearDate();
    }
    // Both conditions are built anew from the controls at each call. An empty memo and empty dates
    // add nothing, so no check for them is needed here.
    TSqlCondition GetWhereParams() override
    {
        TFieldCond memo;
        memo.FieldName = QStringLiteral("Memo");
        memo.Kind = int(CondBuildKind::Contains);
        memo.Value1 = Variant(QMemo->text());
        TFieldCond dates;
        dates.FieldName = QStringLiteral("pDt");
        dates.Kind = int(CondBuildKind::Range);
        dates.Value1 = QFrom->value();
        dates.Value2 = QTo->value();
        return BuildFieldCondWhere(QStringLiteral("TCA004"), QStringLiteral("BlNo"), {memo, dates});
    }
    QLineEdit* QComNo;
    QLineEdit* QMemo;
    TDateEdit* QFrom;
    TDateEdit* QTo;
};

// The rows a dataset shows, walked.
int shown(TDataSet& ds)
{
    // The rows are walked and not taken from a record count, so what is counted is what a user
    // could reach with the filter in force. The dataset is left at its end.
    int n = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) ++n;
    return n;
}

class QueryDialogsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or failure in the base SetUp does not stop this function by itself; without the
        // check the insert would run with no database prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // Company 01 has the bills B1, B2 and B4, company 02 has B3. B2 lies in the last second of
        // March and B3 at the very start of April, which tests the end of a date range.
        direct(QStringLiteral(
            "INSERT INTO TCA004 (BlNo, ComNo, DeptNo, pDt, Memo, ExpenseSum) VALUES "
            "('B1', '01', '1', '2024-03-01 00:00:00.000', 'O''Brien', 10), "
            "('B2', '01', '7', '2024-03-31 23:59:59.000', '50%_off', 9.99), "
            "('B3', '02', '8', '2024-04-01 00:00:00.000', 'x'' OR ''1''=''1', NULL), "
            "('B4', '01', '12', '2024-02-29 23:00:00.000', '50x-off', 100)"));
    }

    // The object's registered conditions: company list, memo contains, date range.
    void registerConditions()
    {
        auto condition = [](const QString& name, const char* field, CondBuildKind kind) {
            RegisteredCondition c;
            c.CondName = name;
            c.CondField = QString::fromLatin1(field);
            c.CondBuildType = int(kind);
            return c;
        };
        // The order matters: tests take the groups by position as company, memo and date, and look
        // them up by these captions.
        TRegisteredConditions(dm->DBConn, Object)
            .Save({condition(QStringLiteral("公司"), "ComNo", CondBuildKind::ValueList),
                   condition(QStringLiteral("摘要"), "Memo", CondBuildKind::Contains),
                   condition(QStringLiteral("日期"), "pDt", CondBuildKind::Range)});
    }

    // A form's condition panel: a caption and a value control per condition.
    std::unique_ptr<QWidget> conditionPanel()
    {
        // The object names are the link between this panel and the conditions: the bind calls name
        // the controls by them and the tests find them in the same way. The controls are children
        // of the panel and go with it.
        auto panel = std::make_unique<QWidget>();
        panel->setObjectName(QStringLiteral("panQuery"));
        panel->resize(500, 120);
        auto label = [&](const char* name, const QString& text, int x, int y) {
            auto* l = new QLabel(text, panel.get());
            l->setObjectName(QString::fromLatin1(name));
            // The layout tests calculate with these figures: labels 40 wide at x 10, value
            // controls 50 to the right of them, and rows 30 apart.
            l->setGeometry(x, y, 40, 20);
        };
        label("LComNo", QStringLiteral("公司"), 10, 10);
        auto* com = new QLineEdit(panel.get());
        com->setObjectName(QStringLiteral("QComNo"));
        com->setGeometry(60, 10, 100, 20);
        label("LMemo", QStringLiteral("摘要"), 10, 40);
        auto* memo = new QLineEdit(panel.get());
        memo->setObjectName(QStringLiteral("QMemo"));
        memo->setGeometry(60, 40, 100, 20);
        label("LDate", QStringLiteral("日期"), 10, 70);
        // The two date edits stand side by side on one row, from x 60 and x 170. The second ends
        // at 270, the right edge used in the size check of the value window.
        for (auto [name, x] : {std::pair{"QFrom", 60}, std::pair{"QTo", 170}}) {
            auto* d = new TDateEdit(panel.get());
            d->setObjectName(QString::fromLatin1(name));
            d->setGeometry(x, 70, 100, 20);
            d->clearDate();
        }
        return panel;
    }

    void bind(TVQQueryTemplateDlg& dialog)
    {
        // The arguments are the field, its value control, the lead in front of it and, for a
        // range, the control of the second value. An empty last argument means a single value.
        dialog.AddTemplateCondition(QStringLiteral("ComNo"), QStringLiteral("QComNo"), QStringLiteral("LComNo"), {});
        dialog.AddTemplateCondition(QStringLiteral("Memo"), QStringLiteral("QMemo"), QStringLiteral("LMemo"), {});
        dialog.AddTemplateCondition(QStringLiteral("pDt"), QStringLiteral("QFrom"), QStringLiteral("LDate"), QStringLiteral("QTo"));
        // The snapshot is taken after the bindings, when the controls still stand in their design
        // places. Later layouts start from these places and not from where a control happens to
        // be.
        dialog.TakeSnapshot();
    }

    QStringList selectedBy(ListRule& rule, const TSqlCondition& c)
    {
        rule.Query(c, false, true);
        return rule.bills();
    }
};

TEST_P(QueryDialogsTest, ConditionsOfTheQueryDialogSelectTheBills)
{
    ListRule rule(dm->DBConn);
    SampleQueryDialog dialog;
    // Module, dataset and rule are handed over before Initialize, so the dialog is complete when
    // it is first shown.
    dialog.setDataModule(dm.get());
    dialog.SetResultDataSet(&rule.list);
    dialog.SetRule(&rule);
    dialog.Initialize();
    dialog.show();
    // Pending events are handled first, so that a query started by the showing would have run
    // before the check that the list is empty.
    QApplication::processEvents();
    // A docked dialog does not query on its first show.
    EXPECT_TRUE(rule.bills().isEmpty());
    // Each row sets all the controls again, so no value of the previous row is left over. The
    // range up to 2024-03-31 keeps B2 with its time of 23:59:59 and drops B4 of 29 February.
    const struct {
        const char* name;
        const char* company;
        const char* memo;
        QDate from, to;
        const char* bills;
    } cases[] = {
        {"the company of the module's company control", "01", "", {}, {}, "B1,B2,B4"},
        {"a date range with its whole last day", "01", "", QDate(2024, 3, 1), QDate(2024, 3, 31), "B1,B2"},
        {"a text with wildcards is itself", "01", "50%", {}, {}, "B2"},
        {"a hostile memo matches itself", "02", Hostile, {}, {}, "B3"},
        {"a hostile company matches nothing", Hostile, "", {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded boxes are cleared so that the count below belongs to this query alone.
        boxes.requests.clear();
        dialog.QComNo->setText(QString::fromUtf8(c.company));
        dialog.QMemo->setText(QString::fromUtf8(c.memo));
        // An invalid QDate in the table stands for no date, so the edit is cleared and the bound
        // is left out.
        c.from.isValid() ? dialog.QFrom->setDate(c.from) : dialog.QFrom->clearDate();
        c.to.isValid() ? dialog.QTo->setDate(c.to) : dialog.QTo->clearDate();
        dialog.ActionQuery->trigger();
        EXPECT_EQ(rule.bills().join(u','), QString::fromLatin1(c.bills));
        const bool none = QString::fromLatin1(c.bills).isEmpty();
        // An empty result shows exactly one message and a filled one shows none. ASSERT is used
        // because the text of the first box is read next.
        ASSERT_EQ(boxes.requests.size(), none ? 1 : 0);
        if (none) {
            EXPECT_EQ(boxes.requests.front().text, QStringLiteral("找不到相应的单据记录！"));
        }
        EXPECT_EQ(dialog.GridPageControl->tabText(0), QStringLiteral("单据记录数：%1").arg(rule.bills().size()));
    }
    // OK is refused while the result is empty and takes the current row otherwise.
    dialog.ActionOK->trigger();
    // The last case found nothing, so the list is still empty at this point and the dialog has to
    // stay open.
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    dialog.QComNo->setText(QStringLiteral("01"));
    dialog.QMemo->clear();
    dialog.ActionQuery->trigger();
    // The second bill is made current on purpose: if OK went back to the first row, the check
    // below would see B1.
    rule.list.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("B2")), {});
    dialog.ActionOK->trigger();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(rule.list.FieldByName(QStringLiteral("BlNo")).AsString(), "B2");
    EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("query-dialog")).isEmpty());
}

TEST_P(QueryDialogsTest, ASavedTemplateBringsItsConditionsBack)
{
    // The conditions are stored before the dialog starts, so that it finds them under the object
    // number.
    registerConditions();
    ListRule rule(dm->DBConn);
    auto panel = conditionPanel();
    TVQQueryTemplateDlg dialog;
    dialog.setDataModule(dm.get());
    dialog.FormCaption = QStringLiteral("费用单");
    dialog.ListTable = QStringLiteral("TCA004");
    dialog.KeyField = QStringLiteral("BlNo");
    dialog.ListSql = QStringLiteral("SELECT * FROM TCA004");
    dialog.SetObjectNo(Object);
    dialog.SetPanel(panel.get());
    dialog.Init();
    // The controls are bound after Init, when the model they are bound to has been set up.
    bind(dialog);
    auto* com = panel->findChild<QLineEdit*>(QStringLiteral("QComNo"));
    auto* memo = panel->findChild<QLineEdit*>(QStringLiteral("QMemo"));
    auto* from = panel->findChild<TDateEdit*>(QStringLiteral("QFrom"));
    auto* to = panel->findChild<TDateEdit*>(QStringLiteral("QTo"));

    // The editor: a new template with company and dates on the left, memo on the right.
    TCondEditDialog editor(&dialog);
    // Editor and dialog work on the same model, so a template saved in the editor can be chosen in
    // the dialog without loading anything again.
    editor.Template = dialog.Template();
    editor.ConditionPanel = panel.get();
    editor.ListTable = dialog.ListTable;
    editor.KeyField = dialog.KeyField;
    // The number -1 stands for a new template. Its conditions all begin in the list of candidates,
    // in neither column.
    editor.Execute(-1, Object, false);
    EXPECT_EQ(TCondEditDialog::Captions(editor.lbSelected),
              QStringList({QStringLiteral("公司"), QStringLiteral("摘要"), QStringLiteral("日期")}));
    // The name is checked before the conditions: with both missing the message is about the name,
    // and once that is filled in the next one is about the empty columns.
    EXPECT_EQ(editor.CheckBeforeSave(), QStringLiteral("查询名不允许为空。"));
    editor.CondName->setText(QStringLiteral("三月"));
    EXPECT_EQ(editor.CheckBeforeSave(), QStringLiteral("条件区没有条件，不能保存。"));
    // With true the whole list is moved without a selection, and the candidates go to the left
    // column.
    editor.MoveItems(true, editor.lbSelected, editor.lbRightSelect, editor.lbLeftSelect);
    // Item 1 is 摘要, the middle one of the three, which shows that the order of the other two
    // survives its removal.
    editor.lbLeftSelect->item(1)->setSelected(true);
    editor.ActLToR->trigger();
    EXPECT_EQ(TCondEditDialog::Captions(editor.lbLeftSelect), QStringList({QStringLiteral("公司"), QStringLiteral("日期")}));
    EXPECT_EQ(TCondEditDialog::Captions(editor.lbRightSelect), QStringList({QStringLiteral("摘要")}));
    com->setText(QStringLiteral("01"));
    memo->setText(QStringLiteral("O'"));
    from->setDate(QDate(2024, 3, 1));
    to->setDate(QDate(2024, 3, 31));
    // The controls were changed on the panel and not through the editor, so its value texts are
    // brought up to date before saving.
    editor.RefreshValueTexts();
    ASSERT_TRUE(editor.Save());
    const QString saved = QString::number(editor.TemplateNo);
    // After saving, the editor holds the number given to the new template in place of -1.
    ASSERT_GT(editor.TemplateNo, 0);

    // A second template of the same name is refused.
    editor.Execute(-1, Object, false);
    editor.CondName->setText(QStringLiteral("三月"));
    // The conditions are moved over first, so that a missing condition cannot be what the check
    // complains about.
    editor.MoveItems(true, editor.lbSelected, editor.lbRightSelect, editor.lbLeftSelect);
    EXPECT_EQ(editor.CheckBeforeSave(), QStringLiteral("已经存在相同名称的自定义查询，查询名不允许重复。"));

    // Another state on the panel; choosing the template restores its conditions.
    com->setText(QStringLiteral("99"));
    memo->clear();
    from->clearDate();
    to->clearDate();
    // Going to the general query first makes the next choice a real change of template, which has
    // to fill the emptied controls.
    dialog.SelectTemplate(QStringLiteral("-1"));
    dialog.SelectTemplate(saved);
    EXPECT_EQ(com->text(), QStringLiteral("01"));
    EXPECT_EQ(memo->text(), QStringLiteral("O'"));
    EXPECT_EQ(from->date(), QDate(2024, 3, 1));
    EXPECT_EQ(to->date(), QDate(2024, 3, 31));
    // B2 also belongs to company 01 and to March, but its memo has no O', so B1 alone remains.
    EXPECT_EQ(selectedBy(rule, dialog.BuildCondition()).join(u','), QStringLiteral("B1"));
    // Left and right columns as the editor placed them.
    EXPECT_GT(memo->x(), com->x());
    // The window shows a tab per template and the general query.
    dialog.Initialize();
    dialog.show();
    QApplication::processEvents();
    // There is one tab for the saved template, and the general query comes after it.
    ASSERT_EQ(dialog.TabControlGroup->count(), 2);
    EXPECT_EQ(dialog.TabControlGroup->tabText(0), QStringLiteral("三月"));
    EXPECT_EQ(dialog.TabControlGroup->tabText(1), QStringLiteral("通用查询"));
    // The general query shows every condition as designed; a hostile text matches itself.
    dialog.TabControlGroup->setCurrentIndex(1);
    memo->setText(QString::fromLatin1(Hostile));
    // The values of the template still stand in the controls and would narrow the result, so all
    // but the memo are cleared.
    com->clear();
    from->clearDate();
    to->clearDate();
    EXPECT_EQ(selectedBy(rule, dialog.BuildCondition()).join(u','), QStringLiteral("B3"));

    // With the number of a stored template the editor opens that one and brings back its name and
    // both columns.
    editor.Execute(saved.toInt(), Object, false);
    EXPECT_EQ(editor.CondName->text(), QStringLiteral("三月"));
    EXPECT_EQ(TCondEditDialog::Captions(editor.lbRightSelect), QStringList({QStringLiteral("摘要")}));
    editor.Initialize();
    editor.show();
    QApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(&editor, QStringLiteral("query-template-editor")).isEmpty());
    editor.hide();
}

// The editor's lists take drops by their rules, a left item's double click
// offers the move chooser, the left column hints its current value, and the
// model's lookup combos offer "<本人>" while the editor is open.
TEST_P(QueryDialogsTest, TheTemplateEditorDropsMovesByItsChooserAndHintsTheValue)
{
    registerConditions();
    auto panel = conditionPanel();
    // This combo is bound as a second lead of the memo condition. It stands for a lookup control
    // whose extra entry depends on the editor being open.
    auto* staff = new TvqLookUpComboBox2(panel.get());
    staff->setObjectName(QStringLiteral("QStaff"));
    staff->setGeometry(170, 40, 100, 20);
    TVQQueryTemplateDlg dialog;
    dialog.setDataModule(dm.get());
    dialog.SetObjectNo(Object);
    dialog.SetPanel(panel.get());
    dialog.Init();
    dialog.AddTemplateCondition(QStringLiteral("ComNo"), QStringLiteral("QComNo"), QStringLiteral("LComNo"), {});
    // One condition can have several leads; their names are given in one text with commas between
    // them.
    dialog.AddTemplateCondition(QStringLiteral("Memo"), QStringLiteral("QMemo"), QStringLiteral("LMemo,QStaff"), {});
    dialog.AddTemplateCondition(QStringLiteral("pDt"), QStringLiteral("QFrom"), QStringLiteral("LDate"), QStringLiteral("QTo"));
    dialog.TakeSnapshot();
    TCondEditDialog editor(&dialog);
    editor.Template = dialog.Template();
    editor.ConditionPanel = panel.get();
    editor.Execute(-1, Object, false);
    // The flag is on right after Execute, before the window has been shown.
    EXPECT_TRUE(staff->AllowCurrentUser) << "design mode while the editor is open";

    QListWidget* candidates = editor.lbSelected;
    QListWidget* left = editor.lbLeftSelect;
    QListWidget* right = editor.lbRightSelect;
    // Items are matched by the name kept under UserRole and not by the shown text. The old
    // selection is cleared first, so exactly the named ones are dropped.
    const auto select = [](QListWidget* l, const QStringList& names) {
        l->clearSelection();
        for (int i = 0; i < l->count(); ++i)
            if (names.contains(l->item(i)->data(Qt::UserRole).toString())) l->item(i)->setSelected(true);
    };
    // The rows build on each other: each starts from the lists the previous one left. An item
    // dropped on its own place is refused, as is a drop from the candidates onto themselves, while
    // moving 日期 from row 1 to row 0 of the left list is accepted. Row -1 is used for lists that
    // are still empty.
    const struct {
        QListWidget* source;
        QStringList chosen;
        QListWidget* target;
        int row;
        bool accepted;
        QStringList candidates, left, right;
    } drops[] = {
        {candidates, {"公司", "日期"}, left, -1, true, {"摘要"}, {"公司", "日期"}, {}},
        {left, {"日期"}, left, 1, false, {"摘要"}, {"公司", "日期"}, {}},
        {left, {"日期"}, left, 0, true, {"摘要"}, {"日期", "公司"}, {}},
        {candidates, {"摘要"}, candidates, 0, false, {"摘要"}, {"日期", "公司"}, {}},
        {left, {"公司"}, candidates, 0, true, {"公司", "摘要"}, {"日期"}, {}},
        {candidates, {"摘要"}, right, -1, true, {"公司"}, {"日期"}, {"摘要"}},
        {right, {"摘要"}, left, 0, true, {"公司"}, {"摘要", "日期"}, {}},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.chosen.join(u',').toStdString() + " to " + d.target->objectName().toStdString());
        select(d.source, d.chosen);
        // The lists are compared after refused drops too, since a refusal must leave all three as
        // they were.
        EXPECT_EQ(editor.DropItems(d.source, d.target, d.row), d.accepted);
        EXPECT_EQ(TCondEditDialog::Captions(candidates), d.candidates);
        EXPECT_EQ(TCondEditDialog::Captions(left), d.left);
        EXPECT_EQ(TCondEditDialog::Captions(right), d.right);
    }

    // A double click on a left item: "右移" sends it to the right column.
    select(left, {"日期"});
    // The click has to be queued before the signal is sent, because the chooser opened by the
    // double click runs its own event loop and the emit returns only after it is closed. Without
    // the timer nobody would press the button.
    QTimer::singleShot(0, [&editor] { editor.MoveChooser()->findChild<QToolButton*>("SpeedButton19")->click(); });
    // The left list is 摘要 and 日期 at this point, so item 1 is the date that was just selected.
    emit left->itemDoubleClicked(left->item(1));
    EXPECT_EQ(TCondEditDialog::Captions(right), QStringList{"日期"});
    EXPECT_EQ(editor.MoveChooser()->size(), QSize(170, 90));
    select(right, {"日期"});
    editor.ActRToL->trigger();
    // An item brought back is added at the end of the left column.
    EXPECT_EQ(TCondEditDialog::Captions(left), (QStringList{"摘要", "日期"}));

    panel->findChild<TDateEdit*>(QStringLiteral("QFrom"))->setDate(QDate(2024, 3, 1));
    panel->findChild<TDateEdit*>(QStringLiteral("QTo"))->setDate(QDate(2024, 3, 31));
    // The hint is made from the stored value texts, so these are refreshed first; the hint then
    // follows the current row, where row 1 is 日期.
    editor.RefreshValueTexts();
    left->setCurrentRow(1);
    editor.UpdateLeftHint();
    EXPECT_EQ(left->toolTip(), QStringLiteral("日期(默认值):\n从2024-03-01到2024-03-31"));
    panel->findChild<TDateEdit*>(QStringLiteral("QFrom"))->clearDate();
    panel->findChild<TDateEdit*>(QStringLiteral("QTo"))->clearDate();
    editor.RefreshValueTexts();
    editor.UpdateLeftHint();
    EXPECT_TRUE(left->toolTip().isEmpty()) << "no value, no hint";

    dialog.show();
    editor.Initialize();
    editor.show();
    QApplication::processEvents();
    // The picture is a sibling of the panel and not a child, so it is searched among the direct
    // children of the panel's parent.
    auto* picture = panel->parentWidget()->findChild<QLabel*>(QStringLiteral("PanelView"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(picture, nullptr) << "a picture of the panel covers it while the editor is open";
    EXPECT_EQ(picture->pos(), panel->pos());
    EXPECT_FALSE(picture->pixmap().isNull());
    editor.close();
    // No events are processed in between, so closing has to remove the picture at once and not at
    // some later turn of the event loop.
    EXPECT_EQ(panel->parentWidget()->findChild<QLabel*>(QStringLiteral("PanelView"), Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_FALSE(staff->AllowCurrentUser) << "design mode ends with the editor";
}

TEST_P(QueryDialogsTest, TheQuickFilterBarFiltersALargeListInMemory)
{
    TDataSet list;
    list.FieldDefs().Add("BlNo", ftString, 20);
    list.FieldDefs().Add("Memo", ftString, 20);
    list.FieldDefs().Add("Amount", ftCurrency);
    list.FieldDefs().Add("Flag", ftBoolean);
    list.CreateDataSet();
    const QStringList memos{QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue"), QString()};
    // The values repeat in fixed cycles, so expected counts can be calculated: the memo every 4
    // rows as red, green, blue and null, the amount every 100 rows, and a true flag every 3 rows.
    for (int i = 0; i < 10000; ++i)
        list.AppendRecord({QStringLiteral("N%1").arg(i), memos[i % 4].isEmpty() ? Variant::null() : Variant(memos[i % 4]),
                           double(i % 100), i % 3 == 0});
    QWidget form;
    form.resize(700, 400);
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 0, 700, 60);
    auto* grid = new TDBGrid(&form);
    grid->setObjectName(QStringLiteral("gridList"));
    grid->SetDataSet(&list);
    TFilterBuilder bar(QStringLiteral("1"), nullptr, grid, QStringLiteral("TSampleForm"));
    // The names are in capitals while the dataset has Memo, Amount and Flag, so they must be
    // matched without regard to case. BlNo is not named and gets no control.
    bar.SetFields(QStringLiteral("MEMO,AMOUNT,FLAG"));
    bar.BuildOnPanel(panel, 0);
    form.show();
    QApplication::processEvents();
    // The panel is 700 wide, which is enough for two columns but not for three.
    EXPECT_EQ(bar.ColumnCount(), 2);
    // The bar names its controls by F, the field name, the kind of control and a number. An amount
    // has two edits, for its lower and upper bound.
    auto* combo = panel->findChild<TTickComboBox*>(QStringLiteral("FMEMOTvqLookUpComboBox21"));
    auto* low = panel->findChild<QLineEdit*>(QStringLiteral("FAMOUNTTwwDBEdit1"));
    auto* high = panel->findChild<QLineEdit*>(QStringLiteral("FAMOUNTTwwDBEdit2"));
    auto* flag = panel->findChild<TRadioGroup*>(QStringLiteral("FFLAGTwwRadioGroup1"));
    ASSERT_TRUE(combo && low && high && flag);
    EXPECT_EQ(combo->count(), 4); // three colours and the null entry; "<全  部>" is the box's text while none is ticked
    EXPECT_EQ(combo->placeholderText(), QStringLiteral("<全  部>"));
    EXPECT_EQ(shown(list), 10000);
    combo->SetTickedValues({QStringLiteral("green"), QStringLiteral("red")});
    EXPECT_EQ(shown(list), 10000) << "ticking alone does not filter";
    // Closing the drop-down list is what applies the ticks, so the list is filtered once for a
    // whole choice.
    combo->hidePopup();
    // Red and green are two of the four memo values, so half of the 10000 rows remain.
    EXPECT_EQ(shown(list), 5000) << "either value";
    combo->SetTickedValues({QStringLiteral("green")});
    combo->hidePopup();
    EXPECT_EQ(shown(list), 2500);
    // Typing does not filter until the edit is left.
    QTest::keyClicks(low, QStringLiteral("10"));
    EXPECT_EQ(shown(list), 2500);
    // The signal is sent by hand to stand for leaving the edit, so the test does not depend on the
    // keyboard focus.
    emit low->editingFinished();
    int expected = 0;
    // The memo is green where i % 4 is 1. Of each hundred rows 25 qualify, and the amounts 1, 5
    // and 9 fall below 10, so 22 remain and the total is 2200.
    for (int i = 0; i < 10000; ++i) expected += i % 4 == 1 && i % 100 >= 10 ? 1 : 0;
    EXPECT_EQ(shown(list), expected);
    // A radio click filters at once.
    flag->setItemIndex(2);
    expected = 0;
    // Item 2 keeps the rows with a true flag, which are those where i divides by 3, on top of the
    // memo and amount choices still in force.
    for (int i = 0; i < 10000; ++i) expected += i % 4 == 1 && i % 100 >= 10 && i % 3 == 0 ? 1 : 0;
    EXPECT_EQ(shown(list), expected);
    // The null entry is a value to tick like the others; it finds the rows that have no memo,
    // again a quarter of the list.
    combo->SetTickedValues({TQuickFilter::NullEntry()});
    combo->hidePopup();
    flag->setItemIndex(0);
    low->clear();
    // Clearing an edit from code does not send textEdited, so the signals of a user's change are
    // sent by hand. Otherwise the bar could miss that the lower bound is gone.
    emit low->textEdited(QString());
    emit low->editingFinished();
    EXPECT_EQ(shown(list), 2500);
}

// Opening the list again builds new fields; the bar's choice still filters the
// rows that come back, and no row is matched against the fields of the last open.
TEST_P(QueryDialogsTest, TheQuickFilterBarKeepsFilteringAListThatIsOpenedAgain)
{
    TADODataSet list;
    list.SetConnection(&dm->DBConn);
    // The rows come from the statement itself, so the test needs no table and knows that two of
    // the three are red.
    list.SetCommandText(QStringLiteral("SELECT 'red' AS Memo UNION ALL SELECT 'green' UNION ALL SELECT 'red'"));
    list.Open();
    QWidget form;
    form.resize(700, 400);
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 0, 700, 60);
    auto* grid = new TDBGrid(&form);
    grid->setObjectName(QStringLiteral("gridList"));
    grid->SetDataSet(&list);
    TFilterBuilder bar(QStringLiteral("1"), nullptr, grid, QStringLiteral("TSampleForm"));
    bar.SetFields(QStringLiteral("MEMO"));
    bar.BuildOnPanel(panel, 0);
    auto* combo = panel->findChild<TTickComboBox*>(QStringLiteral("FMEMOTvqLookUpComboBox21"));
    ASSERT_NE(combo, nullptr);
    combo->SetTickedValues({QStringLiteral("red")});
    combo->hidePopup();
    EXPECT_EQ(shown(list), 2);
    // The bar is not touched between the rounds, so the filter has to find its way to the new
    // fields by itself. Three rounds would also show a fault that appears only after the second
    // opening.
    for (int i = 0; i < 3; ++i) {
        list.Close();
        list.Open();
        EXPECT_EQ(shown(list), 2) << i;
    }
}

TEST_P(QueryDialogsTest, LayoutAndConfigurationWriteWhatTheirListsShow)
{
    registerConditions();
    auto panel = conditionPanel();
    TQueryTemplate model(dm->DBConn, Object, dm->LoginInfo.HandlerNo, panel.get());
    const auto& g = model.Groups();
    // The numbers are given out when the conditions are stored, so the test reads them back. The
    // positions follow the order in registerConditions.
    const QString com = g[0]->CondNo(), memo = g[1]->CondNo(), date = g[2]->CondNo();
    {
        // Without a layout every condition is chosen; OK writes them on the left.
        TQueryCondSelFrm form;
        // The last argument says whether the layout may be changed; false gives the read-only form
        // tried below.
        form.Init(model.Store(), g, true);
        EXPECT_EQ(form.FrameSelConditon->lbSelected->count(), 3);
        // A layout is a flat list of pairs, a condition number followed by L or R for its column.
        EXPECT_EQ(form.NewLayout(), QStringList({com, "L", memo, "L", date, "L"}));
    }
    // The date is missing from this layout, so it is the one condition that counts as not chosen
    // when the form opens.
    model.Store().SaveLayout({memo, QStringLiteral("R"), com, QStringLiteral("L")});
    {
        // A condition that was on the right keeps "R"; a newly chosen one gets "L"; the order is the registered one.
        TQueryCondSelFrm form;
        form.Init(model.Store(), g, true);
        EXPECT_EQ(form.FrameSelConditon->lbUnselect->count(), 1);
        form.FrameSelConditon->actSelectAll->trigger();
        EXPECT_EQ(form.NewLayout(), QStringList({com, "L", memo, "R", date, "L"}));
        // Read-only: moves are refused with the phrase.
        TQueryCondSelFrm readOnly;
        readOnly.Init(model.Store(), g, false);
        // Earlier boxes are dropped so that the single refusal can be counted.
        boxes.requests.clear();
        readOnly.FrameSelConditon->actSelectAll->trigger();
        EXPECT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(readOnly.FrameSelConditon->lbUnselect->count(), 1);
        // The form is not shown here, so isHidden is asked: it tells whether the button itself was
        // hidden, which isVisible could not.
        EXPECT_TRUE(readOnly.btnOk->isHidden());
    }
    model.Store().SaveLayout({date, QStringLiteral("L"), memo, QStringLiteral("R"), com, QStringLiteral("L")});
    {
        TSetQueryCondDlg dialog;
        dialog.Execute(model.Store(), g, true);
        // Unlike the form above, this dialog keeps the stored order, with the date before the
        // company. The left column is lbSelected and the right one lbSelectedFixed.
        EXPECT_EQ(dialog.FrameSelCond->lbSelected->item(0)->text(), QStringLiteral("日期"));
        EXPECT_EQ(dialog.FrameSelCond->lbSelected->item(1)->text(), QStringLiteral("公司"));
        EXPECT_EQ(dialog.FrameSelCond->lbSelectedFixed->item(0)->text(), QStringLiteral("摘要"));
        EXPECT_TRUE(dialog.ActSortRight->isEnabled());
        // The right condition back to the left column.
        dialog.FrameSelCond->lbSelectedFixed->item(0)->setSelected(true);
        dialog.FrameSelCond->actFixedLeft->trigger();
        // Sorting the right column is offered only while something stands in it.
        EXPECT_FALSE(dialog.ActSortRight->isEnabled());
        // The condition moved back takes the last place on the left, behind the two that were
        // there.
        EXPECT_EQ(dialog.NewLayout(), QStringList({date, "L", com, "L", memo, "L"}));
        dialog.btnOK->click();
        // NewLayout only works the list out; the store has it once OK is clicked.
        EXPECT_EQ(model.Store().Layout(), QStringList({date, "L", com, "L", memo, "L"}));
    }
}

// The form of a template's panel never gets narrower than 400 pixels and
// above them 15 more; date pairs get their period button; a group choosing
// among dates names the chosen one before its values; a stored template that
// reaches companies outside a lookup tree's limits is refused, naming them.
TEST_P(QueryDialogsTest, TemplatesFitTheirFormLinkDatePairsAndKeepToTheTreesLimits)
{
    registerConditions();
    QWidget form;
    // The panel gives up its unique_ptr because the form becomes its parent and deletes it;
    // keeping both owners would delete it twice.
    QWidget* panel = conditionPanel().release();
    panel->setParent(&form);
    auto* kind = new TRadioGroup(QString(), panel);
    kind->setObjectName(QStringLiteral("QDateKind"));
    // The first caption ends with a colon and the second does not. The description below has to
    // drop the colon in its prefix and keep it in the item text.
    kind->setItems({QStringLiteral("单据日期:"), QStringLiteral("审核日期")});
    kind->setGeometry(280, 70, 150, 20);
    TDataSet companies;
    for (const char* f : {"id", "pid", "name", "nopath"}) companies.CreateField(f, ftString, 20);
    companies.CreateDataSet();
    for (const auto& r : {std::array<const char*, 3>{"01", "总部", "/01/"}, std::array<const char*, 3>{"02", "分部", "/02/"},
                          std::array<const char*, 3>{"03", "三部", "/03/"}})
        companies.AppendRecord({r[0], "", r[1], r[2]});
    auto* tree = new TvqLookUpTreeView(panel);
    tree->setObjectName(QStringLiteral("QComTree"));
    tree->setGeometry(60, 10, 100, 20);
    tree->LoadFromDataSet(companies);
    TQueryTemplate model(dm->DBConn, Object, dm->LoginInfo.HandlerNo, panel);
    // The company condition is bound to the tree here and not to the edit of the panel, which
    // stays unused in this test.
    model.BindCondition(QStringLiteral("ComNo"), QStringLiteral("QComTree"), QStringLiteral("LComNo"), {});
    model.BindCondition(QStringLiteral("pDt"), QStringLiteral("QFrom"), QStringLiteral("LDate,QDateKind"), QStringLiteral("QTo"));
    model.TakeSnapshot();

    // The expected widths follow from the argument plus 100. 300 gives 400, which is not above the
    // minimum and stays; 301 gives 401, which is above it and becomes 416 with the extra 15. With
    // a MinFormWidth of 520, 500 gives 600 and so 615. The value -1 leaves the minimum at 400.
    const struct {
        int minWidth, extra, width;
    } widths[] = {{-1, 100, 400}, {-1, 300, 400}, {-1, 301, 416}, {520, 100, 520}, {520, 500, 615}};
    for (const auto& w : widths) {
        // The form is put back to the same width each time, so no row starts from the result of
        // the one before.
        form.resize(600, 300);
        model.MinFormWidth = w.minWidth;
        model.FitFormWidth(w.extra);
        EXPECT_EQ(form.width(), w.width) << w.minWidth << " " << w.extra;
    }

    model.LinkDateRanges(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    // The company has no second value and so no pair, which leaves the date condition alone with a
    // period button.
    ASSERT_EQ(model.DateRanges().size(), 1u);
    EXPECT_EQ(model.DateRanges().front()->RangeButton()->parentWidget(), panel);
    // The period ends at the base date given to LinkDateRanges and not at the end of the month:
    // from 1 to 15 May.
    model.DateRanges().front()->ChoosePeriod(3); // 本月, to the base date
    EXPECT_EQ(panel->findChild<TDateEdit*>(QStringLiteral("QFrom"))->date(), QDate(2024, 5, 1));
    EXPECT_EQ(panel->findChild<TDateEdit*>(QStringLiteral("QTo"))->date(), QDate(2024, 5, 15));
    kind->setItemIndex(0);
    // The text is made of parts: the chosen caption without its colon, the mark &@, the values,
    // the caption as shown, and the mark @& with the closing words. Code that splits it depends on
    // these marks.
    EXPECT_EQ(model.DescribeCondition(QStringLiteral("日期"), true),
              QStringLiteral("单据日期&@从2024-05-01到2024-05-15单据日期:@&默认值"));
    kind->setItems({QStringLiteral("单据日期"), QStringLiteral("经办人")});
    kind->setItemIndex(1);
    EXPECT_EQ(model.DescribeCondition(QStringLiteral("日期"), true), QStringLiteral("从2024-05-01到2024-05-15经办人@&默认值"))
        << "not every item a date: no prefix";

    tree->SetCheckedIDs(QStringLiteral("02,03"));
    // The tree itself takes and gives its numbers with commas, while the condition's value joins
    // them with @#@.
    EXPECT_EQ(model.GroupOfName(QStringLiteral("公司"))->GetValue1().toString(), QStringLiteral("02@#@03"));
    // The number -1 creates a new template. The right column is passed before the left one, so 公司
    // goes to the left here.
    model.SaveTemplate(QStringLiteral("-1"), QStringLiteral("两部"), false, QStringLiteral("BlNo"), QStringLiteral("TCA004"),
                       QStringLiteral("SELECT * FROM TCA004"), {}, {QStringLiteral("公司")}, QString());
    const QString saved = model.SavedTemplateNo;
    ASSERT_FALSE(saved.isEmpty());
    const QString refusal = QStringLiteral("你的查询约束不符合定义查询的约束，无法进行该查询。\n\n");
    // The template holds companies 02 and 03. An empty limit means none; 01,02 leaves out 03 and
    // names it alone; 01 leaves out both, and the message then takes its form for several names.
    const struct {
        const char* limit;
        QString message;
    } limits[] = {{"", QString()},
                  {"01,02,03", QString()},
                  {"01,02", refusal + QStringLiteral("  没有'三部'公司约束。")},
                  {"01", refusal + QStringLiteral("  没有'分部'、'三部'等公司约束。")}};
    for (const auto& l : limits) {
        // The limit is changed after the template was stored, so the check has to compare the
        // stored companies with the tree as it is now.
        tree->SetLimitIDs(QString::fromLatin1(l.limit));
        EXPECT_EQ(model.CheckConstraints(saved), l.message) << l.limit;
    }
    // Limit and ticks are taken away first, so the companies seen afterwards can only have come
    // from the template.
    tree->SetLimitIDs(QString());
    tree->ClearChecks();
    model.ShowTemplate(saved);
    EXPECT_EQ(tree->GetCheckedIDs(), QStringLiteral("02,03")) << "the template puts its companies back into the tree";
}

// The preview lays the named conditions out from their design places and
// keeps the values shown; the preview window holds the panel in a borderless
// scroll box on white within grey frames.
TEST_P(QueryDialogsTest, ThePreviewLaysTheNamedConditionsOutFromTheirDesignKeepingTheValues)
{
    registerConditions();
    auto panel = conditionPanel();
    TQueryTemplate model(dm->DBConn, Object, dm->LoginInfo.HandlerNo, panel.get());
    model.BindCondition(QStringLiteral("ComNo"), QStringLiteral("QComNo"), QStringLiteral("LComNo"), {});
    model.BindCondition(QStringLiteral("Memo"), QStringLiteral("QMemo"), QStringLiteral("LMemo"), {});
    model.BindCondition(QStringLiteral("pDt"), QStringLiteral("QFrom"), QStringLiteral("LDate"), QStringLiteral("QTo"));
    model.TakeSnapshot();
    auto* com = panel->findChild<QLineEdit*>(QStringLiteral("QComNo"));
    auto* memo = panel->findChild<QLineEdit*>(QStringLiteral("QMemo"));
    memo->setText(QStringLiteral("O'"));
    // The edit is moved away after the snapshot. The preview must ignore this place and start from
    // the design, but keep the text typed in.
    memo->move(400, 100);
    // The first list is the left column and the second the right one. The result is the height
    // used: the first row begins at 8 and the next would begin 28 lower, at 36.
    EXPECT_EQ(model.Preview({QStringLiteral("摘要")}, {QStringLiteral("公司")}), 36) << "one row in each column";
    EXPECT_EQ(memo->text(), QStringLiteral("O'"));
    EXPECT_LT(memo->x(), com->x()) << "摘要 on the left, 公司 on the right";
    EXPECT_EQ(memo->y(), com->y());
    EXPECT_TRUE(panel->findChild<TDateEdit*>(QStringLiteral("QFrom"))->isHidden()) << "not named: not shown";

    auto& groups = model.Groups();
    // An empty group number means not grouped, so it must not gather all the conditions that have
    // none.
    EXPECT_TRUE(model.GroupMembers(QString()).empty());
    groups[0]->Condition.GroupNo = groups[1]->Condition.GroupNo = groups[2]->Condition.GroupNo = QStringLiteral("G1");
    // All three carry the number G1 but only type 3 counts as chosen together, so the memo with
    // type 2 is left out of the members.
    groups[0]->Condition.GroupType = groups[2]->Condition.GroupType = 3;
    groups[1]->Condition.GroupType = 2;
    const std::vector<TCondGroupItem*> together = model.GroupMembers(QStringLiteral("G1"));
    // The size is asserted because the two elements are read by index next. They keep the order of
    // registration.
    ASSERT_EQ(together.size(), 2u);
    EXPECT_EQ(together[0]->CondName(), QStringLiteral("公司"));
    EXPECT_EQ(together[1]->CondName(), QStringLiteral("日期"));

    TvqQueryViewDlg view;
    EXPECT_EQ(view.windowTitle(), QStringLiteral("vqQueryViewDlg"));
    ASSERT_NE(view.FQueryPanShow, nullptr);
    EXPECT_EQ(view.FQueryPanShow->frameShape(), QFrame::NoFrame);
    // The scroll box lies in the white area, while the grey of the client area around it forms the
    // frame.
    EXPECT_EQ(view.FQueryPanShow->parentWidget(), view.qureymain);
    EXPECT_EQ(view.qureymain->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(view.ClientArea()->palette().color(QPalette::Window), QColor(0xED, 0xED, 0xED));
    EXPECT_NE(view.btnCancel(), nullptr);
}

// Laid out, a group's lead stands left of the value column and 20 pixels
// down; a radio-group lead by one item column and 5 down, its label width an
// item column less 12, its right edge after its last item when the items
// stand in one row. A date left out of the layout is cleared; a white cover
// hides the work while a template is shown. The value window takes the
// conditions chosen together with one and gives them back where they were.
TEST_P(QueryDialogsTest, LayoutPlacesLeadsAndRadioGroupsAndTheValueWindowLendsTheMates)
{
    registerConditions();
    auto panel = conditionPanel();
    // This radio group takes the place of the memo's label as lead, so the layout has to treat it
    // by its own rules.
    auto* state = new TRadioGroup(QString(), panel.get());
    state->setObjectName(QStringLiteral("QState"));
    state->setItems({QStringLiteral("全部"), QStringLiteral("未审")});
    // The group is 120 wide with two items, so an item column is 60 wide in two columns and 120 in
    // one.
    state->setGeometry(5, 40, 120, 20);
    auto* memo = panel->findChild<QLineEdit*>(QStringLiteral("QMemo"));
    // The edit stands 25 to the right of the radio group in the design, and this distance must be
    // kept when both are moved.
    memo->setGeometry(30, 40, 10, 20);
    TQueryTemplate model(dm->DBConn, Object, dm->LoginInfo.HandlerNo, panel.get());
    model.BindCondition(QStringLiteral("ComNo"), QStringLiteral("QComNo"), QStringLiteral("LComNo"), {});
    model.BindCondition(QStringLiteral("Memo"), QStringLiteral("QMemo"), QStringLiteral("QState"), {});
    model.BindCondition(QStringLiteral("pDt"), QStringLiteral("QFrom"), QStringLiteral("LDate"), QStringLiteral("QTo"));
    model.TakeSnapshot();
    auto* label = panel->findChild<QLabel*>(QStringLiteral("LComNo"));
    auto* com = panel->findChild<QLineEdit*>(QStringLiteral("QComNo"));
    auto* from = panel->findChild<TDateEdit*>(QStringLiteral("QFrom"));
    TCondGroupItem* memoGroup = model.GroupOfName(QStringLiteral("摘要"));
    ASSERT_NE(memoGroup, nullptr);
    ASSERT_EQ(memoGroup->Lead(), state);

    int told = 0;
    // Only signals with the index -1 are counted, since nothing is chosen in the group. The group
    // is also the context object, so the connection ends with it.
    QObject::connect(state, &TRadioGroup::itemIndexChanged, state, [&told](int index) { told += index == -1; });
    // The width of a caption depends on the font of the platform, so the expected edge is measured
    // and not written as a number.
    const QFontMetrics metrics = state->fontMetrics();
    // The radio group sets the value column because its label width exceeds the 40 of the plain
    // labels: with two columns 60 - 12 = 48, plus 25 gives 73; with one column 120 - 12 = 108,
    // plus 25 gives 133.
    const struct {
        int columns;
        int x1; // the value column: the widest label + 25
        int rightEdge;
    } layouts[] = {{2, 60 - 12 + 25, 0}, {1, 120 - 12 + 25, 0}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.columns);
        state->setColumns(l.columns);
        // The date is set again in each round because the second preview of the round clears it.
        from->setDate(QDate(2024, 5, 1));
        model.Preview({QStringLiteral("公司"), QStringLiteral("摘要")}, {QStringLiteral("日期")});
        EXPECT_EQ(from->date(), QDate(2024, 5, 1)) << "laid out: the date stays";
        // The label is 40 wide and ends where the value column begins; the first row stands at 8,
        // and the lead 20 below that.
        EXPECT_EQ(label->pos(), QPoint(l.x1 - 40, 8 + 20));
        // The edit keeps its design distance of 50 from the label, 60 - 10, so it does not line up
        // with the value column itself.
        EXPECT_EQ(com->pos(), QPoint(l.x1 - 40 + 50, 8 + 20)) << "moved with its lead";
        const int column = 120 / l.columns;
        // The second row starts at 36. A radio-group lead stands one item column left of the value
        // column and only 5 lower.
        EXPECT_EQ(state->pos(), QPoint(l.x1 - column, 36 + 5));
        EXPECT_EQ(memo->pos(), QPoint(l.x1 - column + 25, 36 + 5));
        const int itemsEnd = state->x() + metrics.horizontalAdvance(QStringLiteral("未审")) + qRound(100 / 2.0) + 25;
        // With both items in one row the edge lies behind the text of the last one; with one
        // column it is simply the full width of the group.
        EXPECT_EQ(memoGroup->RightEdge(), l.columns == 2 ? itemsEnd : state->x() + 120);
        // The same call without the date condition: leaving it out must also empty its edit, so
        // that an unseen date cannot limit a query.
        model.Preview({QStringLiteral("公司"), QStringLiteral("摘要")}, {});
        EXPECT_TRUE(from->isEmpty()) << "left out: the date is cleared";
    }
    EXPECT_GT(told, 0) << "a radio group with nothing chosen tells the form at each layout";

    // The cover stands white over the whole panel while the controls move, and goes afterwards.
    struct CoverWatch : QObject {
        // Set before the filter is installed, because each event seen looks for the cover under
        // this panel.
        QWidget* panel = nullptr;
        int seen = 0;
        // Counts the moves that happen while a white cover is visible over exactly the area of the
        // panel. It returns false so that the events reach the edit as usual.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Move)
                if (auto* cover = panel->findChild<QWidget*>(QStringLiteral("CoverPanel"));
                    cover && cover->isVisible() && cover->geometry() == panel->rect()
                    && cover->palette().color(QPalette::Window) == QColor(Qt::white))
                    ++seen;
            return false;
        }
    } watch;
    watch.panel = panel.get();
    // The cover can be visible only if the panel is, so the panel has to be shown before the
    // template.
    panel->show();
    // The last preview left this edit away from its design place, so going back to the general
    // query is bound to move it.
    com->installEventFilter(&watch);
    model.ShowTemplate(QStringLiteral("-1"));
    // The filter is taken off once the template is shown, so later moves are not counted.
    com->removeEventFilter(&watch);
    EXPECT_GT(watch.seen, 0);
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("CoverPanel")), nullptr);
    EXPECT_EQ(com->pos(), QPoint(60, 10)) << "the general query without a layout keeps the design";

    // 公司 and 日期 are chosen together: the window takes both, 8 pixels in from their common corner.
    auto& groups = model.Groups();
    TCondGroupItem* dates = model.GroupOfName(QStringLiteral("日期"));
    for (TCondGroupItem* g : {model.GroupOfName(QStringLiteral("公司")), dates}) {
        // The same group number together with type 3 is what makes the two conditions chosen
        // together.
        g->Condition.GroupNo = QStringLiteral("G1");
        g->Condition.GroupType = 3;
    }
    ASSERT_EQ(groups.size(), 3u);
    // Values other than the defaults, so the check below can tell that the window is told the
    // state of the group.
    dates->DateType = 3;
    dates->Enable = false;
    // The window becomes the parent of the controls lent to it and would delete them with itself,
    // so they have to go back to the panel before it ends.
    QWidget window;
    const TQueryTemplate::EditPlacement placed = model.PlaceGroupForEdit(QStringLiteral("公司"), &window);
    // The members reach from x 10 to 270 and from y 10 to 90. The width is 270 + 10 for the date
    // picker - 10 + 20 = 290, and the height 90 - 10 + 70 = 150.
    EXPECT_EQ(placed.size, QSize(270 + 10 - 10 + 20, 90 - 10 + 70)) << "10 more after a date picker";
    EXPECT_EQ(placed.dateType, 3);
    EXPECT_FALSE(placed.enable) << "the last member's";
    EXPECT_EQ(label->parentWidget(), &window);
    EXPECT_EQ(label->pos(), QPoint(8, 8));
    EXPECT_EQ(from->parentWidget(), &window);
    // Both controls are shifted by the same amount: the corner at 10,10 goes to 8,8 and so 60,70
    // goes to 58,68.
    EXPECT_EQ(from->pos(), QPoint(58, 68));
    // The edit can be used in the window although its group has Enable set to false.
    EXPECT_TRUE(from->isEnabled());
    EXPECT_EQ(memo->parentWidget(), panel.get()) << "not chosen together";

    // The arguments after the name are the new enabled state, the kind of period and the base date
    // from which the period is worked out. Any one member's name returns the whole group.
    model.RestoreGroupFromEdit(QStringLiteral("公司"), true, 2, QDate(2024, 5, 15));
    EXPECT_EQ(label->parentWidget(), panel.get());
    EXPECT_EQ(label->pos(), QPoint(10, 10));
    EXPECT_EQ(from->pos(), QPoint(60, 70));
    EXPECT_TRUE(dates->Enable);
    EXPECT_EQ(dates->DateType, 2);
    // 15 May 2024 is a Wednesday, so the week began on the 13th.
    EXPECT_EQ(from->date(), QDate(2024, 5, 13)) << "this week, from Monday";
    EXPECT_EQ(model.GroupOfName(QStringLiteral("公司"))->DateType, 0);
    EXPECT_TRUE(com->text().isEmpty()) << "a member without dates takes no period";
}

TEST_P(QueryDialogsTest, SummaryLevelsStayWithinTheMaximumAndRunFromTheFirst)
{
    TFrameSelectFixedBox frame;
    // A small maximum so that the third item already goes beyond it.
    frame.Maximum = 2;
    TSelectItems& items = frame.GetItems();
    for (const char* name : {"A", "B", "C", "D"}) {
        TSelectItem& i = items.Add();
        i.FieldName = i.Caption = QString::fromLatin1(name);
    }
    // Levels are counted from 0 here, so a depth of 2 gives the levels 0, 1 and 2. The items
    // without a depth count as one level each.
    items.Find(QStringLiteral("D"))->Depth = 2; // three numbered levels
    // The lists are filled after the items are complete, since they show what the items hold at
    // that moment.
    frame.FillLists();
    frame.actSelectAll->trigger();
    ASSERT_EQ(frame.lbSelected->count(), 4);
    // Two fixed items without levels fill a maximum of 2; the third is refused with the message.
    boxes.requests.clear();
    for (int i = 0; i < 3; ++i) frame.lbSelected->item(i)->setSelected(true);
    frame.actFixedRight->trigger();
    // The move is not all or nothing: the items that still fit are taken and the one beyond the
    // maximum stays where it is.
    EXPECT_EQ(frame.lbSelectedFixed->count(), 2);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.front().text, QStringLiteral("只允许同时汇总2级"));
    EXPECT_EQ(frame.CountLevels(), 2);
    // Levels run from the first: 1 and 3 refused, 1, 2, 3 accepted, unchecking 2 unchecks 3.
    frame.Maximum = 10;
    // The fixed list is emptied so that D is the only item whose levels are counted below.
    frame.actFixedAllLeft->trigger();
    frame.lbSelected->clearSelection();
    // D is looked up by its text because items brought back need not stand in their first order.
    for (int i = 0; i < frame.lbSelected->count(); ++i)
        if (frame.lbSelected->item(i)->text() == u"D") frame.lbSelected->item(i)->setSelected(true);
    frame.actFixedRight->trigger();
    // The frame itself is not shown, so the question is whether the level list would be visible
    // inside it.
    ASSERT_TRUE(frame.clbLevel->isVisibleTo(&frame));
    ASSERT_EQ(frame.clbLevel->count(), 3);
    EXPECT_EQ(frame.clbLevel->item(0)->text(), QStringLiteral("一级汇总"));
    EXPECT_EQ(frame.clbLevel->item(0)->checkState(), Qt::Checked); // the first level when none was checked
    boxes.requests.clear();
    // Only the first level is checked, so the third would leave a gap. The tick is taken back at
    // once and the rule is told in a message.
    frame.clbLevel->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(frame.clbLevel->item(2)->checkState(), Qt::Unchecked);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.front().text, QStringLiteral("只能单选某个级别，或从第一级开始连续选择！"));
    // In order, each tick continues the run 1, 2, 3 and is accepted.
    frame.clbLevel->item(1)->setCheckState(Qt::Checked);
    frame.clbLevel->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(frame.CountLevels(), 3);
    // Taking out the middle level would leave a gap as well, so the one after it goes too and a
    // single level remains.
    frame.clbLevel->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(frame.clbLevel->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(frame.CountLevels(), 1);
}

// Levels counted from 1 offer one entry fewer, the first standing for level
// flag 1; a double click on an optional entry opens the pop-up that sends it
// left or to the fixed list.
TEST_P(QueryDialogsTest, SummaryLevelsFromTheFirstAndTheLeftOrRightPopUp)
{
    TFrameSelectFixedBox frame;
    TSelectItems& items = frame.GetItems();
    for (const char* name : {"A", "B"}) {
        TSelectItem& i = items.Add();
        i.FieldName = i.Caption = QString::fromLatin1(name);
    }
    TSelectItem& b = *items.Find(QStringLiteral("B"));
    b.Depth = 3;
    // The flags 0 to 3 would give four entries; with this setting the 0 is left out and three
    // remain. The rows of the list are then one behind the flag numbers.
    b.FirstLevelOne = true;
    frame.FillLists();
    frame.actSelectAll->trigger();
    ASSERT_EQ(frame.lbSelected->count(), 2);

    // Makes the named entry the current and only selected one and returns it for the double click,
    // or null when it is not there.
    const auto choose = [&frame](const QString& text) {
        frame.lbSelected->clearSelection();
        for (int i = 0; i < frame.lbSelected->count(); ++i)
            if (frame.lbSelected->item(i)->text() == text) {
                frame.lbSelected->setCurrentRow(i);
                frame.lbSelected->item(i)->setSelected(true);
                return frame.lbSelected->item(i);
            }
        // The cast gives both return statements the same type, which a lambda without a declared
        // return type needs.
        return static_cast<QListWidgetItem*>(nullptr);
    };
    // Queued before the double click is sent, since the pop-up holds up that call until one of its
    // buttons is pressed.
    QTimer::singleShot(0, [&frame] {
        ASSERT_NE(frame.MoveChooser()->findChild<QLabel*>("Label4"), nullptr);
        EXPECT_EQ(frame.MoveChooser()->findChild<QLabel*>("Label4")->text(), QStringLiteral("请选择向左移或向右移"));
        frame.MoveChooser()->findChild<QToolButton*>("SpeedButton12")->click();
    });
    // The argument is evaluated before the signal is sent, so B is already selected when the
    // pop-up opens.
    emit frame.lbSelected->itemDoubleClicked(choose(QStringLiteral("B")));
    ASSERT_EQ(frame.lbSelectedFixed->count(), 1) << "right: to the fixed list";
    ASSERT_EQ(frame.clbLevel->count(), 3) << "levels 1 to 3 of OffIndex 0 to Depth 3";
    EXPECT_EQ(frame.clbLevel->item(0)->text(), QStringLiteral("一级汇总"));
    // Row 0 of the list is flag 1, and in the same way row 1, ticked below, sets flag 2.
    EXPECT_TRUE(b.GetPeriodChecked(1)) << "the first entry is level flag 1";
    EXPECT_FALSE(b.GetPeriodChecked(0));
    frame.clbLevel->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(b.GetPeriodChecked(2));

    // SpeedButton11 is the left button and SpeedButton12, used above, the right one.
    QTimer::singleShot(0, [&frame] { frame.MoveChooser()->findChild<QToolButton*>("SpeedButton11")->click(); });
    emit frame.lbSelected->itemDoubleClicked(choose(QStringLiteral("A")));
    EXPECT_EQ(frame.lbSelected->count(), 0) << "left: back to the available list";
    EXPECT_EQ(frame.lbUnselect->count(), 1);
}

// Sorted mode orders both lists by order number with the 0s in bold; a drop
// moves the highlighted entries within their list; the owner's order of the
// texts is taken back.
TEST_P(QueryDialogsTest, TheVisibleConditionsSortMoveByDropAndTakeTheOwnersOrder)
{
    TSelectItems source;
    // The order numbers differ from the order in which the items are added, so sorting by number
    // gives another list than before: B 0, C 1, D 2, A 3.
    for (const auto& [name, level] : {std::pair{"A", 3}, std::pair{"B", 0}, std::pair{"C", 1}, std::pair{"D", 2}}) {
        TSelectItem& i = source.Add();
        i.FieldName = i.Caption = QString::fromLatin1(name);
        i.Level = level;
    }
    TFrameSelectVisibleBox frame;
    frame.SetItems(source);
    // Reads the list anew at each call, so one helper can check the state after every step.
    const auto texts = [&frame] {
        QStringList out;
        for (int i = 0; i < frame.lbSelected->count(); ++i) out << frame.lbSelected->item(i)->text();
        return out;
    };
    ASSERT_EQ(texts(), (QStringList{"A", "B", "C", "D"}));
    frame.SetSorted(true);
    EXPECT_EQ(texts(), (QStringList{"B", "C", "D", "A"}));
    EXPECT_TRUE(frame.lbSelected->item(0)->font().bold()) << "order number 0";
    EXPECT_FALSE(frame.lbSelected->item(1)->font().bold());
    frame.SetSorted(false);
    EXPECT_EQ(texts(), (QStringList{"B", "C", "D", "A"})) << "leaving sorted mode keeps the order";
    // Row 2 is D after the sorting. Dropped at row 0 it comes before B, and the others keep their
    // order.
    frame.lbSelected->item(2)->setSelected(true);
    frame.MoveChosenTo(frame.lbSelected, 0);
    EXPECT_EQ(texts(), (QStringList{"D", "B", "C", "A"}));
    // The texts of the list are overwritten with the wanted order, as an owner of the frame would
    // do; the call after it makes the items follow.
    for (int i = 0; i < 4; ++i) frame.lbSelected->item(i)->setText(QString(QChar(u'A' + i)));
    frame.ApplyListOrder(0);
    EXPECT_EQ(texts(), (QStringList{"A", "B", "C", "D"}));
    QStringList model;
    // The items are read as well as the list, because a list rewritten only on the screen would
    // pass the check before.
    for (TSelectItem* i : frame.GetItems().SelectedItems()) model << i->Caption;
    EXPECT_EQ(model, (QStringList{"A", "B", "C", "D"})) << "the items themselves took the order";
}

TEST_P(QueryDialogsTest, DefaultQueryValuesComeBackIntoTheSameControls)
{
    QWidget panel;
    auto* edit = new QLineEdit(&panel);
    edit->setObjectName(QStringLiteral("QMemo"));
    auto* check = new QCheckBox(&panel);
    check->setObjectName(QStringLiteral("QFlag"));
    // An edit inside another widget is not a direct child of the panel, and its value is neither
    // stored nor brought back.
    auto* nested = new QWidget(&panel);
    auto* inner = new QLineEdit(nested);
    inner->setObjectName(QStringLiteral("QInner"));
    // A lookup tree keeps its checked nodes: 1 holds 11 and 12, 2 stands alone.
    TDataSet areas;
    for (const char* f : {"id", "pid", "name", "nopath"}) areas.CreateField(f, ftString, 20);
    areas.CreateDataSet();
    for (const auto& r : {std::array<const char*, 4>{"1", "", "华东", "/1/"}, std::array<const char*, 4>{"11", "1", "上海", "/1/11/"},
                          std::array<const char*, 4>{"12", "1", "江苏", "/1/12/"}, std::array<const char*, 4>{"2", "", "华南", "/2/"}})
        areas.AppendRecord({r[0], r[1], r[2], r[3]});
    auto* tree = new TvqLookUpTreeView(&panel);
    tree->setObjectName(QStringLiteral("QArea"));
    tree->PathField = QStringLiteral("NoPath");
    tree->LoadFromDataSet(areas);
    panel.show();
    TQueryDefault defaults(dm->DBConn);
    defaults.SetFormName(QStringLiteral("TSampleForm"));
    // The empty edit gives nothing either, while a check box is written even when it is off, so
    // that its off state can be brought back.
    EXPECT_EQ(TQueryDefault::CollectValues(&panel), QStringLiteral("QFlag=0")) << "an unchecked tree gives nothing";
    // This text has quotes and an equals sign in it, which tests that a value is not cut at the
    // sign that divides names from values.
    edit->setText(QString::fromLatin1(Hostile));
    check->setChecked(true);
    inner->setText(QStringLiteral("not read"));
    // 11 lies below 1, but its neighbour 12 is not checked, so the parent is not part of the
    // result and the text stays 11,2.
    tree->SetCheckedIDs(QStringLiteral("11,2"));
    EXPECT_TRUE(TQueryDefault::CollectValues(&panel).endsWith(QStringLiteral(";QArea=11,2")));
    ASSERT_TRUE(defaults.SaveDefaults(&panel));
    // The controls are emptied first, so the values seen afterwards must come from the store.
    edit->clear();
    check->setChecked(false);
    inner->clear();
    tree->ClearChecks();
    defaults.ApplyDefaults(&panel);
    EXPECT_EQ(edit->text(), QString::fromLatin1(Hostile));
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(inner->text().isEmpty());
    EXPECT_EQ(tree->GetCheckedIDs(), QStringLiteral("11,2"));
}

TEST_P(QueryDialogsTest, RegistrationOffersTheListsCaptionedFieldsOnly)
{
    TDataSet list;
    // The names cover the reasons for leaving a field out: a row number in either spelling, the
    // CHECK column, a caption that is the word null, and no caption at all. BlNo and Memo remain.
    for (const char* name : {"RowNo", "rowno", "CHECK", "BlNo", "Memo", "Nothing", "Plain"}) list.FieldDefs().Add(name, ftString, 20);
    list.CreateDataSet();
    list.FieldByName(QStringLiteral("BlNo")).SetDisplayLabel(QStringLiteral("单号"));
    list.FieldByName(QStringLiteral("Memo")).SetDisplayLabel(QStringLiteral("摘要"));
    list.FieldByName(QStringLiteral("Nothing")).SetDisplayLabel(QStringLiteral("null"));
    // The row number gets a caption as well, which shows that it is left out for its name and not
    // for want of a caption.
    list.FieldByName(QStringLiteral("RowNo")).SetDisplayLabel(QStringLiteral("行号"));
    TRegCondDialog dialog;
    dialog.Execute(Object, &list, QStringLiteral("TCA004"));
    auto rows = dialog.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].CondField, "BlNo");
    // The numbers run over the fields offered and not over the positions in the dataset, where
    // BlNo is the fourth.
    EXPECT_EQ(rows[0].CondSn, 1);
    EXPECT_EQ(rows[1].CondName, QStringLiteral("摘要"));
    EXPECT_EQ(rows[1].CondSn, 2);
    EXPECT_EQ(rows[1].GroupType, 1);
    EXPECT_EQ(rows[1].CondBuildType, 1);
    // Nothing is stored before OK; "附加字段" on a complete list adds nothing.
    EXPECT_TRUE(TRegisteredConditions(dm->DBConn, Object).Load().empty());
    dialog.ActAddField->trigger();
    // Fields that are already listed are not added a second time.
    EXPECT_EQ(dialog.Rows().size(), 2u);
    dialog.ActOK->trigger();
    EXPECT_EQ(TRegisteredConditions(dm->DBConn, Object).Load().size(), 2u);
    // A new sort order; then deleting every row removes them all.
    dialog.ApplyOrder({QStringLiteral("摘要"), QStringLiteral("单号")});
    EXPECT_EQ(dialog.Rows().front().CondName, QStringLiteral("摘要"));
    // OK stores the rows as the whole set, so an empty list takes away the conditions stored
    // before.
    dialog.SetRows({});
    dialog.ActOK->trigger();
    EXPECT_TRUE(TRegisteredConditions(dm->DBConn, Object).Load().empty());
}

TEST_P(QueryDialogsTest, ThePositionEditorAndTheMaintenanceWindow)
{
    registerConditions();
    auto panel = conditionPanel();
    TVQQueryTemplateDlg dialog;
    dialog.setDataModule(dm.get());
    dialog.ListTable = QStringLiteral("TCA004");
    dialog.KeyField = QStringLiteral("BlNo");
    dialog.SetObjectNo(Object);
    dialog.SetPanel(panel.get());
    dialog.Init();
    bind(dialog);
    TQueryTemplate& model = *dialog.Template();
    // The two lists near the end are the right column and then the left, so both conditions begin
    // on the left, where the editor below finds them.
    model.SaveTemplate(QStringLiteral("-1"), QStringLiteral("甲"), false, QStringLiteral("BlNo"), QStringLiteral("TCA004"),
                       {}, {}, {QStringLiteral("公司"), QStringLiteral("日期")}, QStringLiteral("说明"));
    const QString saved = model.SavedTemplateNo;
    ASSERT_FALSE(saved.isEmpty());
    {
        // Every condition to the right column: name and description kept.
        TCondEditDialogEx editor;
        editor.Template = &model;
        editor.ConditionPanel = panel.get();
        editor.Execute(saved.toInt(), Object, false);
        // One condition is moved by itself and the rest with the button for all, so both ways are
        // used and 公司 arrives first.
        editor.lbLeftSelect->item(0)->setSelected(true);
        editor.ActLToR->trigger();
        EXPECT_EQ(TCondEditDialog::Captions(editor.lbRightSelect), QStringList({QStringLiteral("公司")}));
        EXPECT_TRUE(editor.lbRightSelect->item(0)->isSelected());
        editor.ActALLLToR->trigger();
        ASSERT_TRUE(editor.Save());
        // The number is unchanged: the template was updated and no second one was made.
        EXPECT_EQ(QString::number(editor.TemplateNo), saved);
    }
    // The pointer is read at once, before the deletion further down removes the template.
    const QueryTemplateRow* row = model.FindTemplate(saved);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Name, QStringLiteral("甲"));
    EXPECT_EQ(row->Description, QStringLiteral("说明"));
    QStringList right, left;
    // The right column comes first among the results here too. Its order is the one in which the
    // conditions were moved.
    model.LoadTemplateState(false, saved, right, left);
    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(right, QStringList({QStringLiteral("公司"), QStringLiteral("日期")}));
    {
        // A current number that no longer exists selects the first; deleting the only one empties the list.
        TVQCondViewForm view;
        view.Template = &model;
        view.ConditionPanel = panel.get();
        // No template has this number, so the window has to choose one itself and not open with
        // nothing selected.
        view.SetCurrent(QStringLiteral("424242"), Object);
        view.Initialize();
        view.show();
        QApplication::processEvents();
        EXPECT_EQ(view.CurrentTemplateNo(), saved);
        EXPECT_TRUE(view.ActEdit->isEnabled());
        view.ActDelete->trigger();
        EXPECT_EQ(view.ListBoxReport->count(), 0);
        // With the list empty there is nothing to edit or delete, so both actions are switched
        // off.
        EXPECT_FALSE(view.ActEdit->isEnabled());
        EXPECT_FALSE(view.ActDelete->isEnabled());
        view.close();
    }
    // The shared model has lost the template too, and not just the window's list.
    EXPECT_TRUE(model.Templates().empty());
}

TEST(QuickFilterBarColumns, TheWidthOfThePanelGivesTheColumns)
{
    // The figures fit one column for each full 320 pixels with at least two: 639 / 320 is 1 and is
    // raised to 2, 960 / 320 is 3, and 1300 / 320 is 4.
    const std::pair<int, int> cases[] = {{300, 2}, {639, 2}, {640, 2}, {960, 3}, {1300, 4}};
    for (auto [width, columns] : cases) {
        QWidget panel;
        panel.resize(width, 30);
        EXPECT_EQ(TFilterBuilder::GetColumnCount(&panel), columns) << width;
    }
}

// The switch's value is the maximum within 1 and 10; an empty one leaves it.
TEST(SummaryLevelMaximum, TheSwitchValueIsKeptWithinOneAndTen)
{
    // The order of the rows matters, because the maximum is kept between calls: the empty text
    // leaves the 10 that 15 was cut to. A blank is not empty and ends at the lower limit like 0.
    // The last row leaves 10 behind for the check after the loop.
    const std::pair<const char*, int> cases[] = {{"4", 4}, {"15", 10}, {"", 10}, {"0", 1}, {" ", 1}, {"-3", 1}, {"10", 10}};
    for (const auto& c : cases) {
        SetSummaryLevelMax(QString::fromLatin1(c.first));
        EXPECT_EQ(SummaryLevelMax(), c.second) << c.first;
    }
    EXPECT_EQ(TFrameSelectFixedBox().Maximum, 10) << "a frame starts at the maximum";
}

} // namespace

// The suites written with TEST_P need this to run at all; the two plain TEST cases above use no
// database and run once without it.
ORVIA_BOTH_BACKENDS(QueryDialogsTest);
