// The standard form and the two sample module forms over a real account set:
// the operation bar from the object's layout, the state table, a code table
// and a bill with lines appended, refused and saved through their rules, and
// pictures of a dialog template and of both forms browsing and editing.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/samples/TSampleBillForm.h"
#include "tests/forms/samples/TSampleUnitForm.h"
#include "platform/core/BusinessClock.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/TGridStyle.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/TLicenseRootForm.h"
#include "framework/forms/TVQEditDlgFrm.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/input/TFieldClassMenu.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Screenshot.h"

#include <QFormLayout>
#include <QListWidget>
#include <QMenu>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// Drives the sample bill and unit forms through their actions and compares action states, grids,
// boxes and the rows that end up in the database. A typical path is make, Query, Append, values
// set in datasetMaster and lines in datasetDetail, then Post. A successful post returns the form
// to Browse with the record in datasetResult, while a refused one adds a box and keeps the input
// open, so a test can correct the same record and post again. Stored results are read with scalar,
// past the form's own datasets, so that a value shown but not saved is noticed.
class SampleFormsTest : public FormsTest {
protected:
    // The base set-up has to come first, because direct needs the open database; afterwards
    // TestUnit exists and is empty at the start of a test.
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or a fatal failure in the base set-up ends just that function, so without this
        // check the CREATE TABLE would go to a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // INTEGER PRIMARY KEY in SQLite and SERIAL in PostgreSQL both number rows by themselves,
        // which is why the inserts below leave ID out.
        direct(QStringLiteral("CREATE TABLE TestUnit (ID ") + sql("INTEGER PRIMARY KEY", "SERIAL PRIMARY KEY") +
               QStringLiteral(", UnitCode VARCHAR(20), UnitName VARCHAR(40), StopUseState INTEGER)"));
    }

    // Attaches the data module before Initialize and returns the form neither shown nor queried;
    // tests do that where they need it. The fixed size keeps the pictures at the same dimensions.
    template <class Form>
    std::unique_ptr<Form> make()
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->resize(760, 520);
        form->Initialize();
        return form;
    }

    // Post here completes the row in the detail dataset. The bill reaches the database later, when
    // the form itself is posted, which is why a refused bill leaves TestBill empty.
    static void addLine(TDataSet& lines, int rowNo, const char* prod, int qty)
    {
        lines.Append();
        lines.FieldByName(QStringLiteral("RowNo")).SetValue(rowNo);
        lines.FieldByName(QStringLiteral("ProdNo")).SetValue(QString::fromLatin1(prod));
        lines.FieldByName(QStringLiteral("Qty")).SetValue(qty);
        lines.Post();
    }

    // The name has to be one of the form's actions, since the pointer is used without a check.
    static bool enabled(TvqBaseInputForm& form, const char* action)
    {
        return form.Action(QString::fromLatin1(action))->isEnabled();
    }
};

TEST_P(SampleFormsTest, TheOperationBarIsBuiltOnceFromTheObjectsLayout)
{
    auto form = make<TSampleBillForm>();
    // The bar's layout belongs to an object, so the number is set before the bar is loaded.
    form->ObjectNo = seed::seeded::PurchaseReceiptObject;
    form->LoadOperateBar();
    // The second load must change nothing; if it built the bar again, the lists below would
    // contain the buttons twice.
    form->LoadOperateBar();
    TVQOperateObjectBar* bar = form->OperateBar();
    QStringList left, right;
    // The bar returns its buttons in one list, so the parent widget decides the side: a child of
    // RightBar goes to right, the others to left, in the bar's order.
    for (QToolButton* b : bar->Buttons()) (b->parentWidget() == bar->RightBar() ? right : left) << b->text();
    EXPECT_EQ(left, (QStringList{QStringLiteral("新增"), QStringLiteral("查询"), QStringLiteral("删除"), QStringLiteral("修改")}));
    EXPECT_EQ(right, QStringList{QStringLiteral("打印")});
    ASSERT_NE(bar->FindHandleButton(QStringLiteral("204")), nullptr);
    // The button carries the form's own action and not a copy, so disabling actDelete disables the
    // button too.
    EXPECT_EQ(bar->FindHandleButton(QStringLiteral("204"))->defaultAction(), form->Action(QStringLiteral("actDelete")));
    EXPECT_TRUE(form->CoolBar()->isHidden());
}

TEST_P(SampleFormsTest, EveryStateSwitchesTheActionsOfItsColumnInTheTable)
{
    auto form = make<TSampleBillForm>();
    // Per action: states 0, 1, 2, 5 (one column), 3, 4 and 6; 1 on, 0 off, - unchanged.
    const struct {
        const char* action;
        const char* states; // 0 | 1,2,5 | 3 | 4 | 6
    } table[] = {
        {"actAppend", "10110"},       {"actQuery", "10110"},       {"actDelete", "00100"},
        {"actEdit", "00100"},         {"actPost", "01000"},        {"actCancel", "01000"},
        {"actClose", "10111"},        {"actExamineYes", "00001"},  {"actExamineNo", "00001"},
        {"actExamineCancel", "00000"}, {"actExamineView", "10111"}, {"actAppendButton", "10110"},
        {"actBillRemark", "00-00"},   {"ActBillAttach", "00-00"},  {"actViewBackForm", "00-00"},
        {"ActSetPopeExamine", "1011-"}, {"actDyOperate", "0010-"}, {"actDyFlowView", "-01--"},
        {"actDyBillExam", "-01--"},   {"actDyCheck", "-0---"},     {"ActDyPauseBill", "-0---"},
    };
    // Maps a state to its character position in the strings above. States 1, 2 and 5 share
    // position 1, so actPost with "01000" must be on in those three and off in 0, 3, 4 and 6.
    const struct {
        uint8_t state;
        int column;
    } states[] = {{0, 0}, {1, 1}, {2, 1}, {5, 1}, {3, 2}, {4, 3}, {6, 4}};
    for (const auto& s : states) {
        // Every action starts from the opposite of what the state should make it.
        for (const auto& row : table)
            if (TAction* a = form->Action(QString::fromLatin1(row.action)); a && row.states[s.column] != '-')
                a->setEnabled(row.states[s.column] != '1');
        // Because of the reversed start, an action that SetState forgets fails below instead of
        // passing on a leftover value.
        form->SetState(s.state);
        for (const auto& row : table) {
            const char want = row.states[s.column];
            // A dash makes no claim, so ActSetPopeExamine with "1011-" is not looked at in state
            // 6.
            if (want == '-') continue;
            TAction* a = form->Action(QString::fromLatin1(row.action));
            // The loop above passes over an action the form lacks; here the lack fails the test
            // wherever the table expects a value.
            ASSERT_NE(a, nullptr) << row.action;
            EXPECT_EQ(a->isEnabled(), want == '1') << row.action << " in state " << int(s.state);
        }
    }
    // A value above 8 only reaches the form's own part.
    form->SetState(9);
    EXPECT_EQ(form->InputControl().GetState(), 9);
}

TEST_P(SampleFormsTest, BrowsingAnEmptyListLeavesNothingToEditDeleteOrPrint)
{
    auto form = make<TSampleBillForm>();
    // The condition matches no row and leaves the list open but empty, which differs from a list
    // that was not queried at all.
    form->Query(QStringLiteral("1=2"));
    ASSERT_TRUE(form->datasetResult.Active());
    // With a saved bill in the list, Browse turns actEdit on, as the test of saving a bill shows.
    // Here the missing record has to switch it off again, while adding stays possible.
    form->SetState(FormStates::Browse);
    EXPECT_FALSE(enabled(*form, "actEdit"));
    EXPECT_FALSE(enabled(*form, "actDelete"));
    EXPECT_FALSE(enabled(*form, "actPrinter"));
    EXPECT_TRUE(enabled(*form, "actAppendButton"));
}

TEST_P(SampleFormsTest, TheSideBoxFieldsButtonOpensTheFieldClassesOfTheListAndTheColumnChooserOfTheLines)
{
    auto form = make<TSampleBillForm>();
    form->ShowAsWindow();
    form->Query(QStringLiteral("1=2"));
    int classRuns = 0, chooserRuns = 0;
    // Both dialogs are replaced by functions, since a modal one would wait for a user. The two
    // counters tell which of them a click opened.
    form->FieldClasses().runClassDialog = [&](TDBGrid&) {
        ++classRuns;
        return QString();
    };
    form->runColumnChooser = [&](TDialogFilterColumn& dialog) {
        ++chooserRuns;
        // The first shown column goes to the side box.
        if (dialog.lbUnselect->count() == 0) return mrCancel;
        // Selecting the item and triggering the dialog's own action takes the user's route, so the
        // dialog does the moving and the mrOk below makes the form apply it.
        dialog.lbUnselect->item(0)->setSelected(true);
        dialog.actSelect->trigger();
        return mrOk;
    };
    TGridStyle* listBox = GetGridStyleList().FindByGrid(form->ResultGrid());
    ASSERT_NE(listBox, nullptr) << "the form wraps its grids in side boxes";
    // The same kind of button leads to different dialogs for the list and for the lines, so both
    // counters are checked after either click.
    listBox->FieldsButton()->click();
    EXPECT_EQ(classRuns, 1) << "the list's classes";
    EXPECT_EQ(chooserRuns, 0);

    TDBGrid* grid = form->DetailGrid();
    TGridStyle* box = GetGridStyleList().FindByGrid(grid);
    ASSERT_NE(box, nullptr);
    // The lambda runs on the spot and remembers the first visible column before the click hides
    // it. An empty name means that no column was visible, and the ASSERT below catches that.
    const QString first = [&] {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i].Visible()) return grid->Columns()[i].FieldName();
        return QString();
    }();
    box->FieldsButton()->click();
    EXPECT_EQ(chooserRuns, 1);
    EXPECT_EQ(classRuns, 1);
    ASSERT_FALSE(first.isEmpty());
    // Ties the two orders together: item 0 of the chooser has to be the first visible column of
    // the grid.
    EXPECT_FALSE(grid->Columns().FindColumnByField(first)->Visible());
}

TEST_P(SampleFormsTest, ABillWithLinesIsSavedThroughItsRuleAndARefusedOneStaysInInput)
{
    auto form = make<TSampleBillForm>();
    form->ShowAsWindow();
    form->Action(QStringLiteral("actAppendButton"))->Execute();
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("第一张"));
    // Without lines the form refuses; the box shows why and the input stays.
    form->Action(QStringLiteral("actPost"))->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, failed(QStringLiteral("单据明细不能为空！")));
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    // A line without quantity: the rule refuses it, nothing is stored.
    addLine(form->datasetDetail, 1, "P1", 0);
    // P1 is filled in, so the quantity 0 alone breaks the rule that it must be greater than zero.
    form->Action(QStringLiteral("actPost"))->Execute();
    EXPECT_EQ(boxes.requests.last().text, failed(QStringLiteral("第1行：产品和大于零的数量都必须填写！")));
    // Asks the database and not the form: the refusal must come before the bill's header is
    // written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 0);
    // Closing while entering is refused with the phrase.
    form->close();
    EXPECT_EQ(boxes.requests.last().text, dm->Phrases->GetPhrase(1004));
    // The close request is turned down and the form stays, so what was entered is not lost.
    EXPECT_TRUE(form->isVisible());

    // The refused line is still the current row and is corrected in place. With the line added
    // after it this makes the two rows counted in TestBillRow.
    form->datasetDetail.Edit();
    form->datasetDetail.FieldByName(QStringLiteral("Qty")).SetValue(5);
    form->datasetDetail.Post();
    addLine(form->datasetDetail, 2, "P2", 7);
    form->Action(QStringLiteral("actPost"))->Execute();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    // No Query was called since the input began, so posting itself has to bring the bill into the
    // list.
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    const QString number = form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
    // The test enters no number; saving assigns one, and the first bill gets TS0001.
    EXPECT_EQ(number, QStringLiteral("TS0001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow WHERE BlNo = 'TS0001'")).toInt(), 2);
    EXPECT_EQ(form->datasetDetail.RecordCount(), 2);
    EXPECT_TRUE(enabled(*form, "actEdit"));
    form->hide();
}

TEST_P(SampleFormsTest, MovingInTheListOfBillsShowsTheBillMovedTo)
{
    auto form = make<TSampleBillForm>();
    form->ShowAsWindow();
    for (const char* memo : {"第一张", "第二张"}) {
        form->Action(QStringLiteral("actAppendButton"))->Execute();
        form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QString::fromUtf8(memo));
        addLine(form->datasetDetail, 1, "P1", 3);
        form->Action(QStringLiteral("actPost"))->Execute();
        // Appending again makes sense only from Browse, so a bill that was not saved ends the test
        // here.
        ASSERT_EQ(form->GetFormState(), FormStates::Browse);
    }
    form->Query();
    ASSERT_EQ(form->datasetResult.RecordCount(), 2);
    // Both numbers are compared after each step; a master that stayed on one bill would fail at
    // the other.
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(),
                  form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString())
            << "the master follows the current row of the list";
    form->hide();
}

TEST_P(SampleFormsTest, ACodeTableRefusesADuplicateCodeByItsCaption)
{
    direct(QStringLiteral("INSERT INTO TestUnit (UnitCode, UnitName, StopUseState) VALUES ('KG', '千克', 1)"));
    auto form = make<TSampleUnitForm>();
    form->Query();
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    form->Append();
    form->datasetMaster.FieldByName(QStringLiteral("UnitCode")).SetValue(QStringLiteral("KG"));
    form->datasetMaster.FieldByName(QStringLiteral("UnitName")).SetValue(QStringLiteral("公斤"));
    // TestUnit has no unique index in this test, so the refusal has to come from the form's own
    // check of the code.
    form->Post();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, failed(QStringLiteral("编码字段值不允许重复！")));
    // The refused record is still in the dataset; editing it and changing KG to G posts that same
    // record, which gives two rows in all.
    form->datasetMaster.Edit();
    form->datasetMaster.FieldByName(QStringLiteral("UnitCode")).SetValue(QStringLiteral("G"));
    form->Post();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    // The test sets no StopUseState, so the 1 is what a new record receives by itself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT StopUseState FROM TestUnit WHERE UnitCode = 'G'")).toInt(), 1);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
}

TEST_P(SampleFormsTest, ADuplicateTheDatabaseRefusesIsShownInTheUsersWords)
{
    // Moves the refusal into the database: the codes KG and G differ and pass the form's check,
    // while the equal names violate this index.
    direct(QStringLiteral("CREATE UNIQUE INDEX TestUnitName ON TestUnit (UnitName)"));
    direct(QStringLiteral("INSERT INTO TestUnit (UnitCode, UnitName, StopUseState) VALUES ('KG', '千克', 1)"));
    auto form = make<TSampleUnitForm>();
    form->Query();
    form->Append();
    form->datasetMaster.FieldByName(QStringLiteral("UnitCode")).SetValue(QStringLiteral("G"));
    form->datasetMaster.FieldByName(QStringLiteral("UnitName")).SetValue(QStringLiteral("千克"));
    form->Post();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, failed(QStringLiteral("该名称已经存在。")));
    // The failed insert leaves the first row alone in the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestUnit")).toInt(), 1);
}

// The unit form with the start fields of records that are put in use twice
// (in use, and started), and the days of the start and stop.
class StartedUnitForm : public TvqBaseInputForm {
public:
    // Takes over the sample unit's descriptor and replaces just the master's field list. It is
    // static because the constructor calls it before the base class exists.
    static TBillFormDescriptor Describe()
    {
        TBillFormDescriptor d = TSampleUnitForm::Describe();
        d.Master.FieldList = QStringLiteral("UnitCode,UnitName,StopUseState,StartState,Start1Dt,StopUseDt");
        return d;
    }
    StartedUnitForm() : TvqBaseInputForm(Describe()) {}
};

TEST_P(SampleFormsTest, StartAndStopUseSetTheRecordsStateFieldsAndDaysAfterTheQuestion)
{
    direct(QStringLiteral("ALTER TABLE TestUnit ADD StartState INTEGER"));
    direct(QStringLiteral("ALTER TABLE TestUnit ADD Start1Dt ") + sql("DATETIME", "TIMESTAMP"));
    direct(QStringLiteral("ALTER TABLE TestUnit ADD StopUseDt ") + sql("DATETIME", "TIMESTAMP"));
    direct(QStringLiteral("INSERT INTO TestUnit (UnitCode, UnitName, StopUseState, StartState) VALUES ('KG', '千克', 0, 0)"));
    auto form = make<StartedUnitForm>();
    form->Query();
    // Reads one field of the KG row straight from the table each time, so the checks see what was
    // saved and not what the form holds.
    auto row = [this](const char* field) {
        return scalar(QStringLiteral("SELECT %1 FROM TestUnit WHERE UnitCode = 'KG'").arg(QString::fromLatin1(field)));
    };
    const QDate today = BusinessClock::currentDate();

    // Tried first, while the row still holds 0 in both state fields: cancelling the question must
    // change nothing.
    boxes.answers = {IDCANCEL};
    form->Action(QStringLiteral("actSetStart"))->Execute();
    EXPECT_EQ(row("StopUseState").toInt(), 0) << "cancelled";
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("确定要启用当前记录吗？"));

    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actSetStart"))->Execute();
    EXPECT_EQ(row("StopUseState").toInt(), 1);
    EXPECT_EQ(row("StartState").toInt(), 1) << "the start field is set by a second save";
    EXPECT_EQ(row("Start1Dt").toDateTime().date(), today);
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_FALSE(form->StartingUse);

    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actSetStop"))->Execute();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("确定要停用当前记录吗？")) << "the stop question is a phrase of the set";
    // The pair StopUseState and StartState goes from 0, 0 to 1, 1 on starting and to 0, 1 on
    // stopping.
    EXPECT_EQ(row("StopUseState").toInt(), 0);
    EXPECT_EQ(row("StartState").toInt(), 1) << "only the first use field is stopped";
    EXPECT_EQ(row("StopUseDt").toDateTime().date(), today);
}

TEST_P(SampleFormsTest, ANewDropDownWithOneVisibleItemBecomesAPlainButtonRunningIt)
{
    auto single = make<TSampleBillForm>();
    single->show();
    QToolButton* button = single->AppendButton();
    TAction* manual = single->Action(QStringLiteral("actAppend"));
    // With one visible item a menu would cost an extra click, so the button has none and runs
    // actAppend directly. The button shows the short text, and the full one becomes the tool tip.
    EXPECT_EQ(button->menu(), nullptr);
    EXPECT_EQ(button->defaultAction(), manual);
    EXPECT_EQ(manual->text(), QStringLiteral("新增"));
    EXPECT_EQ(manual->toolTip(), QStringLiteral("手工新增"));
    button->click();
    EXPECT_EQ(single->GetFormState(), FormStates::Append);
    // The button now runs actAppend, so switching off actAppendButton has to reach that action, or
    // the button would still start an append.
    single->Action(QStringLiteral("actAppendButton"))->setEnabled(false);
    // Refreshes the states at once, so the test does not have to wait for the application to do
    // it.
    manual->actionList()->UpdateActions();
    EXPECT_FALSE(manual->isEnabled()) << "enabled as 新增 is";
    single->Cancel();

    auto two = make<TSampleBillForm>();
    TActionList more(two.get(), QStringLiteral("MoreNew"));
    // The second item is added before the form is shown, and the button is examined after the
    // show.
    two->NewMenu()->addAction(more.addAction(QStringLiteral("actAppendFromOrder"), QStringLiteral("从订单新增")));
    two->show();
    EXPECT_EQ(two->AppendButton()->menu(), two->NewMenu());
    EXPECT_EQ(two->AppendButton()->defaultAction(), two->Action(QStringLiteral("actAppendButton")));
    // "新增" runs from the menu as its item "手工新增".
    EXPECT_EQ(two->Action(QStringLiteral("actAppend"))->text(), QStringLiteral("新增"));
    // The menu entry is an action of its own, named N1, with the longer text; actAppend keeps the
    // short one, and triggering N1 still starts an append.
    auto* manualItem = two->NewMenu()->findChild<QAction*>(QStringLiteral("N1"));
    ASSERT_NE(manualItem, nullptr);
    EXPECT_EQ(manualItem->text(), QStringLiteral("手工新增"));
    EXPECT_TRUE(two->NewMenu()->actions().contains(manualItem));
    manualItem->trigger();
    EXPECT_EQ(two->GetFormState(), FormStates::Append);
    two->Cancel();
}

// A record editor as the payroll module derives it from the template.
class SampleEditor : public TVQEditDlgFrm {
public:
    // The rows go onto the template's pnlEdit and not onto the dialog itself, which keeps the
    // template's own parts out of this layout.
    SampleEditor()
    {
        setWindowTitle(QStringLiteral("员工收入项目"));
        auto* form = new QFormLayout(pnlEdit());
        form->addRow(QStringLiteral("项目编码"), new TEdit(pnlEdit()));
        form->addRow(QStringLiteral("项目名称"), new TEdit(pnlEdit()));
        form->addRow(QStringLiteral("计算公式"), new TEdit(pnlEdit()));
    }
};

TEST_P(SampleFormsTest, Screenshots)
{
    // The skinned root form of the stand-alone dialogs: its own border and title panel.
    TLicenseRootForm skinned;
    skinned.setWindowTitle(QStringLiteral("价格设置"));
    auto* fields = new QFormLayout(&skinned);
    fields->addRow(QStringLiteral("商品编码"), new TEdit(&skinned));
    fields->addRow(QStringLiteral("零售价"), new TEdit(&skinned));
    skinned.resize(320, 170);
    skinned.ShowAsWindow();
    // An empty result means that no picture was produced. The pictures are not compared with
    // anything.
    EXPECT_FALSE(saveScreenshot(&skinned, QStringLiteral("skinned-root-form")).isEmpty());
    skinned.hide();

    SampleEditor editor;
    editor.OpenForAppend();
    editor.ShowAsWindow();
    EXPECT_FALSE(saveScreenshot(&editor, QStringLiteral("dialog-edit-template")).isEmpty());
    editor.hide();

    direct(QStringLiteral("INSERT INTO TestUnit (UnitCode, UnitName, StopUseState) VALUES ('KG', '千克', 1), ('M', '米', 1)"));
    auto units = make<TSampleUnitForm>();
    units->ShowAsWindow();
    units->Query();
    EXPECT_FALSE(saveScreenshot(units.get(), QStringLiteral("sample-code-table-browse")).isEmpty());
    units->Edit();
    EXPECT_FALSE(saveScreenshot(units.get(), QStringLiteral("sample-code-table-edit")).isEmpty());
    // The open edit is dropped before the state goes back to Browse, so the form is not hidden in
    // the middle of an input.
    units->datasetMaster.CancelBatch();
    units->SetState(FormStates::Browse);
    units->hide();

    auto bills = make<TSampleBillForm>();
    bills->ShowAsWindow();
    bills->Append();
    bills->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("办公用品"));
    addLine(bills->datasetDetail, 1, "P1", 5);
    addLine(bills->datasetDetail, 2, "P2", 7);
    EXPECT_FALSE(saveScreenshot(bills.get(), QStringLiteral("sample-bill-edit")).isEmpty());
    // Both lines have a product and a quantity above zero, so the rule lets the bill through and
    // the last picture shows it while browsing.
    bills->Post();
    EXPECT_FALSE(saveScreenshot(bills.get(), QStringLiteral("sample-bill-browse")).isEmpty());
    bills->hide();
}

ORVIA_BOTH_BACKENDS(SampleFormsTest);

} // namespace
