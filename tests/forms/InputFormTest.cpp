// The bill input form over a real account set with the sample bill form: the
// actions the operator's rights leave, the rule's own check of the right in
// the save, edit limits from related bills, loading and remarks.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/samples/TSampleBillForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/query/TQueryDefaultStore.h"
#include "framework/forms/input/TInputFilterBar.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/input/TInputGridList.h"
#include "framework/forms/TProductFunctionConfig.h"
#include "framework/forms/QueryDialogMaker.h"
#include "framework/forms/TVQQueryDlgFrm.h"
#include "framework/forms/query/BillQueryDialog.h"
#include "framework/forms/query/TvqQueryDialog.h"
#include "framework/controls/ControlRoutines.h"
#include "framework/forms/input/TFieldClassMenu.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/controls/TFieldGroupNavi.h"
#include "platform/interfaces/ColumnSchemeText.h"
#include "platform/interfaces/GridLayoutStore.h"
#include "platform/ui/grid/GridLayout.h"
#include "framework/forms/input/TMappedRowCopy.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "platform/interfaces/ValueListViewer.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "framework/forms/query/TQueryDefault.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFrame>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// The sample form with a query panel of its own and the quick-filter bar over
// its list; its record rule hides the bills named in `hidden`.
class FilteringBillForm : public TSampleBillForm {
public:
    QWidget* queryPanel = nullptr;
    QWidget* filterPanel = nullptr;
    QLineEdit* queryMemo = nullptr;
    QStringList hidden;
    int filterChanges = 0, builderInits = 0;
    QWidget* GetQueryDefaultPanel() override { return queryPanel; }
    void FilterChanged() override { ++filterChanges; }
    void InitFilterBuilder(TFilterBuilder&) override { ++builderInits; }
    void FilterRecord(TDataSet& ds, bool& accept) override
    {
        accept = !hidden.contains(ds.FieldByName(QStringLiteral("BlNo")).AsString());
    }

protected:
    void DoFormCreate() override
    {
        auto defaults = std::make_unique<TQueryDefault>(DataModule()->DBConn);
        defaults->SetFormName(QStringLiteral("FilteringBillForm"));
        SetQueryDefault(std::move(defaults));
        queryPanel = new QWidget(this);
        queryMemo = new QLineEdit(queryPanel);
        queryMemo->setObjectName(QStringLiteral("edtQueryMemo"));
    }
    void SetFilterPanelAndGrid() override
    {
        filterPanel = new QWidget(this);
        FilterPanel = filterPanel;
        FilterGrid = ResultGrid();
    }
};

// The sample form whose save check, continuous input and delete question
// the test sets.
class HookedBillForm : public TSampleBillForm {
public:
    bool checkPasses = true, continuous = false;
    QString deleteQuestion = QStringLiteral("删除吗？");

protected:
    bool CheckBeforePost() override { return checkPasses; }
    bool GetContinueAppend() const override { return continuous; }
    QString GetDeleteConfirmText() const override { return deleteQuestion; }
};

// The sample form with the class tabs above its list.
class TabbedBillForm : public TSampleBillForm {
public:
    QWidget* tabPanel = nullptr;
    QWidget* GetFieldNaviPanel() override { return tabPanel; }

protected:
    void DoFormCreate() override
    {
        tabPanel = new QWidget(this);
        tabPanel->setObjectName(QStringLiteral("PanelFieldNavi"));
        new QVBoxLayout(tabPanel);
    }
};

// The data module's field list as the tests read it: caption = value rows.
class KeptRows : public IValueListViewer {
public:
    QStringList rows;
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void Clear() override { rows.clear(); }
    void AppendRow(const QString& key, const QString& value) override { rows << key + u'=' + value; }
};

class InputFormTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The sample bills take the operations of the purchase receipts.
        direct(QStringLiteral("ALTER TABLE TestBill ADD ShiftToBN VARCHAR(20)"));
        direct(QStringLiteral("ALTER TABLE TestBill ADD BlActStateNo VARCHAR(10)"));
        // The ordinary operator's restriction reads these; the sample bill
        // writes no department, so he may work for every one.
        direct(QStringLiteral("ALTER TABLE TestBill ADD DeptNo VARCHAR(20)"));
        direct(QStringLiteral("UPDATE TAQ010 SET DeptList = '-1'"));
        direct(QStringLiteral("ALTER TABLE TestBill ADD OperationDt ") + sql("DATETIME", "TIMESTAMP"));
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1 WHERE BlKindNo = 'TST001'").arg(seed::seeded::PurchaseReceiptObject));
        // The lines' table belongs to the same object (as the main table of a companion kind).
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo, StopUseState) "
                              "VALUES ('TST001R', 'TST001R', 'Test lines', %1, 1)").arg(seed::seeded::PurchaseReceiptObject));
        direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TST001R', 'TestBillRow')"));
        // The sample kind keeps attachments.
        direct(QStringLiteral("UPDATE TAS030 SET AttachIfStart = 1 WHERE BlKindNo = 'TST001'"));
        boxes.fallback = IDOK;
    }
    void TearDown() override
    {
        if (dm) dm->LoginInfo.LoginID = 1;
        FormsTest::TearDown();
    }

    template <class Form = TSampleBillForm>
    std::unique_ptr<Form> make(bool withRights = true)
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->ObjectNo = seed::seeded::PurchaseReceiptObject;
        form->resize(760, 520);
        form->Initialize();
        if (withRights) {
            form->Permission = dm->Permission;
            form->TakeRights(dm->Permission->RightsOn(form->ObjectNo));
            form->HandOverToRule(dm->LoginInfo.HandlerNo);
            form->SetPope();
        }
        return form;
    }
    void asOperator()
    {
        ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = 2;
        dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    }
    void bill(const char* no, const char* memo, const char* source = "")
    {
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, ShiftToBN, BlActStateNo, DeptNo, OperationDt) "
                              "VALUES ('%1', 'REA', '%2', %3, 'ACTIVE', '02', '%4')")
                   .arg(QString::fromUtf8(no).replace(u'\'', QStringLiteral("''")), QString::fromUtf8(memo),
                        *source ? QStringLiteral("'%1'").arg(QString::fromLatin1(source)) : QStringLiteral("NULL"),
                        storedDay(BusinessClock::today())));
        direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('%1', 1, 'P1', 3)")
                   .arg(QString::fromUtf8(no).replace(u'\'', QStringLiteral("''"))));
    }
    // A key pressed inside the active form, as the user does.
    static void press(TvqBaseInputForm& form, Qt::Key key)
    {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* target = form.ResultGrid();
        target->setFocus();
        QApplication::processEvents();
        QTest::keyClick(target, key);
    }
    static bool visible(TvqBaseInputForm& form, const char* name) { return form.Action(QString::fromLatin1(name))->isVisible(); }
    static bool enabled(TvqBaseInputForm& form, const char* name) { return form.Action(QString::fromLatin1(name))->isEnabled(); }
};

TEST_P(InputFormTest, WithoutTheDeleteHandleDeleteIsHiddenF4DoesNothingAndTheRuleRefusesIt)
{
    bill("TS0001", "一");
    asOperator();
    auto form = make();
    // The operator holds query (104) and append (201) on the object.
    EXPECT_EQ(form->Action(QStringLiteral("actDelete"))->Tag(), 204);
    EXPECT_EQ(form->Action(QStringLiteral("actAppend"))->Tag(), 201);
    EXPECT_FALSE(visible(*form, "actDelete"));
    EXPECT_FALSE(visible(*form, "actEdit"));
    EXPECT_TRUE(visible(*form, "actQuery"));
    EXPECT_TRUE(visible(*form, "actAppendButton"));
    EXPECT_TRUE(visible(*form, "actPost")) << "an action that needs no right is never hidden";
    // The line actions carry the handles of adding and deleting lines, but
    // follow the bill's state: the operator holds neither handle 5 nor 204.
    EXPECT_EQ(form->Action(QStringLiteral("actAppendDetail"))->Tag(), 1);
    EXPECT_EQ(form->Action(QStringLiteral("actDeleteDetail"))->Tag(), 5);
    EXPECT_TRUE(visible(*form, "actAppendDetail"));
    EXPECT_TRUE(visible(*form, "actDeleteDetail"));
    // An operation the object does not have is hidden for everybody.
    EXPECT_EQ(form->Action(QStringLiteral("actPrintDesign"))->Tag(), TagHidden);
    form->ShowAsWindow();
    form->Query();
    ASSERT_EQ(form->datasetResult.RecordCount(), 1);
    press(*form, Qt::Key_F4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1);
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->Execute());
    // Called directly, the rule asks the rights itself.
    EXPECT_THROW(form->GetRule()->SaveBill(SaveModes::Delete), Exception);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1);
    form->hide();
}

TEST_P(InputFormTest, TheNewButtonShowsWhileAnyWayOfStartingABillDoes)
{
    asOperator();
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND HandleNo = '201'"));
    for (const bool heirItem : {false, true}) {
        auto form = make(false);
        TActionList more(form.get(), QStringLiteral("MoreNew"));
        if (heirItem) form->NewMenu()->addAction(more.addAction(QStringLiteral("actAppendFromOrder"), QStringLiteral("从订单新增")));
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(form->ObjectNo));
        form->HandOverToRule(dm->LoginInfo.HandlerNo);
        form->SetPope();
        EXPECT_FALSE(visible(*form, "actAppend"));
        EXPECT_EQ(visible(*form, "actAppendButton"), heirItem);
    }
}

TEST_P(InputFormTest, TheSuperUserSeesEveryOperationOfTheObjectAndDeletes)
{
    bill("TS0001", "一");
    auto form = make();
    for (const char* name : {"actDelete", "actEdit", "actQuery", "actAppendButton", "actPrinter"})
        EXPECT_TRUE(visible(*form, name)) << name;
    form->Query();
    form->Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 0);
    EXPECT_EQ(form->GetFormState(), FormStates::NoBill);
}

TEST_P(InputFormTest, TheFilterBarAsksTheFormFirstAndAPostInTheListFiltersItAgainOnItsRow)
{
    bill("TF1", "一");
    bill("TF2", "二");
    bill("TF3", "三");
    auto form = make<FilteringBillForm>();
    ASSERT_TRUE(form->FilterBar());
    EXPECT_EQ(form->FilterBar()->Builder()->Panel(), form->filterPanel);
    EXPECT_EQ(form->builderInits, 1);
    form->hidden = {QStringLiteral("TF2")};
    form->Query();
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    const int changes = form->filterChanges;
    EXPECT_GT(changes, 0);

    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TF1"))));
    form->hidden << QStringLiteral("TF3");
    form->datasetResult.Edit();
    form->datasetResult.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("一改"));
    form->datasetResult.Post();
    EXPECT_EQ(form->filterChanges, changes + 1);
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TF1"));
}

TEST_P(InputFormTest, TheFocusedGridBecomesCurrentAndTellsTheDataModuleItsRowsHiddenColumns)
{
    bill("TG1", "一<&\"");
    auto form = make();
    form->Query();
    TDBGrid* grid = form->ResultGrid();
    TField& state = form->datasetResult.FieldByName(QStringLiteral("BlProcStateNo"));
    state.SetVisible(false);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->GetCurrentGrid(), grid) << "the first grid that shows";
    EXPECT_EQ(state.Tag(), TInputGridList::NeverOffered);
    QString fields;
    form->GetGridFieldList(form->datasetResult, fields);
    EXPECT_TRUE(fields.split(u',').contains(QStringLiteral("Memo"))) << fields.toStdString();
    EXPECT_FALSE(fields.split(u',').contains(QStringLiteral("BlProcStateNo"))) << fields.toStdString();
    // Fields the product's function configuration hides on the form's class
    // (grid and field by name, any case) leave the list at every show.
    dm->ProductNoList = QStringLiteral("'P9'");
    direct(QStringLiteral("INSERT INTO TAS181 (PrdNo, FormsNo, TableNo, FieldNo) VALUES ('P9', '%1', 'GRIDRESULT', 'memo'), "
                          "('P9', '%1', 'gridDetail', 'BlNo'), ('P8', '%1', 'gridResult', 'BlNo')")
               .arg(TProductFunctionConfig::FormsNo(*form)));
    form->GridList()->ClearGridFilter(grid);
    EXPECT_TRUE(form->GridList()->Find(grid)->names.contains(QStringLiteral("Memo")));
    form->hide();
    form->show();
    EXPECT_FALSE(form->GridList()->Find(grid)->names.contains(QStringLiteral("Memo")));
    EXPECT_TRUE(form->GridList()->Find(grid)->names.contains(QStringLiteral("BlNo"))) << "another grid's, another product's";
    EXPECT_EQ(form->GridList()->Find(grid)->names.size(), form->GridList()->Find(grid)->captions.size());
    // Columns the operator may not see leave the list.
    form->GridList()->RemoveFields(grid, {QStringLiteral("Memo")});
    form->GetGridFieldList(form->datasetResult, fields);
    EXPECT_FALSE(fields.split(u',').contains(QStringLiteral("Memo"))) << fields.toStdString();
    EXPECT_TRUE(fields.split(u',').contains(QStringLiteral("BlNo"))) << fields.toStdString();

    // The hidden column of a field never offered stays out; the memo's value
    // comes whole, whatever its characters.
    grid->Columns().FindColumnByField(QStringLiteral("BlProcStateNo"))->SetVisible(false);
    grid->Columns().FindColumnByField(QStringLiteral("Memo"))->SetVisible(false);
    KeptRows kept;
    dm->FieldValueViewer = &kept;
    struct Detach {
        TvqDM& dm;
        ~Detach() { dm.FieldValueViewer = nullptr; }
    } detach{*dm};
    form->SetCurrentGrid(grid);
    EXPECT_EQ(dm->GetFieldListSource(), form->objectName());
    EXPECT_EQ(dm->FieldNames, QStringList{QStringLiteral("Memo")});
    EXPECT_EQ(kept.rows, QStringList{grid->Columns().FindColumnByField(QStringLiteral("Memo"))->Title() +
                                     QStringLiteral("=一<&\"")});

    // "字段" opens the column dialog over the current grid.
    int runs = 0;
    form->runColumnChooser = [&](TDialogFilterColumn&) {
        ++runs;
        return int(mrCancel);
    };
    form->Action(QStringLiteral("actViewCol"))->Execute();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(grid->Columns().FindColumnByField(QStringLiteral("Memo"))->Visible()) << "a cancelled choice changes nothing";

    // Ticked values, else the shown bill.
    TDataSet rows;
    rows.CreateField(QStringLiteral("No"), ftString, 10);
    rows.CreateField(QStringLiteral("Mark"), ftBoolean);
    rows.CreateDataSet();
    for (const auto& [no, mark] : {std::pair{"A", true}, std::pair{"B", false}, std::pair{"C", true}})
        rows.AppendRecord({Variant(QString::fromLatin1(no)), Variant(mark)});
    rows.First();
    rows.Next();
    QString marked;
    form->GetMarkedValues(rows, QStringLiteral("No"), QStringLiteral("Mark"), true, marked);
    EXPECT_EQ(marked, QStringLiteral("A,C"));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("No")).AsString(), QStringLiteral("B")) << "the rows stay on their row";
    form->GetMarkedValues(rows, QStringLiteral("No"), QStringLiteral("Mark"), false, marked);
    EXPECT_FALSE(marked.isEmpty());
    EXPECT_EQ(marked, form->datasetMaster.FieldByName(form->GetKeyFieldName()).AsString()) << "the shown bill's key";
}

TEST_P(InputFormTest, TheMasterEditsFollowTheStateAndTheEmptyStateLeavesTheBillNumberReadable)
{
    bill("TS0001", "一张");
    auto form = make();
    auto* number = form->findChild<TDBEdit*>(QStringLiteral("edtBlNo"));
    auto* memo = form->findChild<TDBEdit*>(QStringLiteral("edtMemo"));
    auto* fixed = new QLineEdit(form->panSingleTable());
    fixed->setObjectName(QStringLiteral("edtFixed"));
    fixed->setEnabled(false); // the form's own choice, whatever the state
    number->setReadOnly(false);
    const struct {
        const char* step;
        bool panel, number, numberReadOnly, memo;
    } cases[] = {
        {"empty", true, true, true, false},
        {"append", true, true, false, true},
        {"browse", true, false, false, false},
        {"edit", true, true, false, true},
        {"empty again", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const QString step = QString::fromLatin1(c.step);
        if (step.startsWith(u"empty")) {
            form->Query(QStringLiteral("1=2"));
        } else if (step == u"append") {
            form->Append();
        } else if (step == u"browse") {
            form->Cancel();
            form->Query();
        } else {
            form->Edit();
        }
        EXPECT_EQ(form->panSingleTable()->isEnabled(), c.panel);
        EXPECT_EQ(number->isEnabled(), c.number);
        EXPECT_EQ(number->ReadOnly(), c.numberReadOnly);
        EXPECT_EQ(memo->isEnabled(), c.memo);
        EXPECT_FALSE(fixed->isEnabled());
        if (step == u"edit") form->Cancel();
    }
}

TEST_P(InputFormTest, TheTitleStripCollapsesWithOnlyItsTitleAndTheNavigatorShowsWhileItsNavigatorDoes)
{
    auto form = make();
    form->ShowAsWindow();
    EXPECT_EQ(form->panTitle()->maximumHeight(), 0) << "the title alone";
    // The title strip ends at the very bottom, the status strip above it.
    QLayout* client = form->panTitle()->parentWidget()->layout();
    EXPECT_EQ(client->indexOf(form->panTitle()), client->count() - 1);
    EXPECT_EQ(client->indexOf(form->panStatusBar()->parentWidget()), client->count() - 2);
    EXPECT_TRUE(form->PanNavigator()->isVisible());
    EXPECT_EQ(form->Navigator()->parentWidget(), form->PanNavigator());
    // Its buttons follow and run the moves.
    auto* last = form->Navigator()->findChild<QToolButton*>(QStringLiteral("NavLast"));
    ASSERT_TRUE(last);
    QStringList hints;
    for (const char* name : {"NavFirst", "NavPrior", "NavNext", "NavLast"})
        if (auto* b = form->Navigator()->findChild<QToolButton*>(QString::fromLatin1(name))) hints << b->toolTip();
    EXPECT_EQ(hints, (QStringList{"首记录", "上一条", "下一条", "末记录"}));
    int moved = 0;
    form->Action(QStringLiteral("actLast"))->OnExecute = [&moved](TAction*) { ++moved; };
    form->Action(QStringLiteral("actLast"))->setEnabled(true);
    EXPECT_TRUE(last->isEnabled());
    last->click();
    EXPECT_EQ(moved, 1);
    form->Action(QStringLiteral("actLast"))->setEnabled(false);
    EXPECT_FALSE(last->isEnabled());

    auto* extra = new QLineEdit(form->panTitle());
    extra->setObjectName(QStringLiteral("edtTitleExtra"));
    form->panTitle()->layout()->addWidget(extra);
    form->Navigator()->hide();
    form->hide();
    form->ShowAsWindow();
    EXPECT_GT(form->panTitle()->maximumHeight(), 0) << "a control of its own keeps the strip";
    EXPECT_FALSE(form->PanNavigator()->isVisible());
    // A strip whose controls are all hidden collapses as well.
    extra->hide();
    form->panTitle()->findChild<QLabel*>(QStringLiteral("LabTitle"))->hide();
    form->PlaceNavigator();
    EXPECT_EQ(form->panTitle()->maximumHeight(), 0);
    form->hide();
}

// The sample form posing as a receipt form, with the receipts' company lookup of its query panel.
class ReceiptLookupForm : public TSampleBillForm {
public:
    ReceiptLookupForm()
    {
        company = new TvqLookUpComboBox2(this);
        company->setObjectName(QStringLiteral("QComNo"));
    }
    QString GetBlKindNo() const override { return QString::fromLatin1(seed::seeded::PurchaseReceipt); }
    TvqLookUpComboBox2* company;
};

TEST_P(InputFormTest, AtCreationTheFormsLookupsTakeTheOperatorsRestrictionForItsKindsLists)
{
    ForgetLeashLists();
    direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = 2"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, OperationType) "
                          "VALUES (2, %1, '2,3', '', '', '')")
               .arg(seed::seeded::PurchaseReceiptObject));
    asOperator();
    ReceiptLookupForm form;
    form.setDataModule(dm.get());
    form.ObjectNo = seed::seeded::PurchaseReceiptObject;
    form.Initialize();
    EXPECT_EQ(form.GetObjectType(), 1) << "a bill kind";
    EXPECT_EQ(form.company->LimitIDs(), QStringLiteral("2,3")) << "the query lists of a bill kind";
    ForgetLeashLists();
    dm->LoginInfo.LoginID = 1;
}

TEST_P(InputFormTest, ABillOfACompanyOutsideTheOperatorsRangeIsNotEdited)
{
    ForgetLeashLists();
    direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = 2"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, OperationType) "
                          "VALUES (2, %1, '2,3', '-1', '-1', '-1')")
               .arg(seed::seeded::PurchaseReceiptObject));
    direct(QStringLiteral("ALTER TABLE TestBill ADD ComNo VARCHAR(10)"));
    bill("TS0001", "一张");
    direct(QStringLiteral("UPDATE TestBill SET ComNo = '3'"));
    asOperator();
    ReceiptLookupForm form;
    form.setDataModule(dm.get());
    form.ObjectNo = seed::seeded::PurchaseReceiptObject;
    form.Initialize();
    form.Permission = dm->Permission;
    form.TakeRights(dm->Permission->RightsOn(form.ObjectNo));
    auto* company = new TvqDBLookUpComboBox2(&form);
    company->setObjectName(QStringLiteral("ComNo"));
    // The form filters its company lookups by the companies it may use.
    LoadAllowedComList(2, form.ObjectNo, 203, dm.get());
    form.Query();
    ASSERT_EQ(form.GetFormState(), FormStates::Browse) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString())
                                                       << form.datasetResult.RecordCount();
    form.GetRule()->HandleNo = 203; // 修改
    for (const auto& [value, state] : {std::pair{"5", FormStates::Browse}, std::pair{"3", FormStates::Edit}}) {
        SCOPED_TRACE(value);
        company->SetValueToField(QString::fromLatin1(value));
        form.Edit();
        EXPECT_EQ(form.GetFormState(), state);
    }
    EXPECT_TRUE(std::any_of(boxes.requests.begin(), boxes.requests.end(),
                            [](const MessageRequest& r) { return r.text.contains(QStringLiteral("你无编辑该单据的公司约束！")); }));
    form.Cancel();
    ForgetLeashLists();
    dm->LoginInfo.LoginID = 1;
}

TEST_P(InputFormTest, ABillFromPreparedRowsTakesTheMappedValuesAndLeavesOnlyTheListedControlsOpen)
{
    auto form = make();
    form->Query(QStringLiteral("1=2"));
    TDataSet head, lines;
    head.CreateField(QStringLiteral("Note"), ftString, 20);
    head.CreateDataSet();
    head.AppendRecord({Variant(QStringLiteral("来自订单"))});
    lines.CreateField(QStringLiteral("Prod"), ftString, 20);
    lines.CreateField(QStringLiteral("Amount"), ftInteger);
    lines.CreateDataSet();
    lines.AppendRecord({Variant(QStringLiteral("P7")), Variant(7)});
    lines.AppendRecord({Variant(QStringLiteral("P8")), Variant(8)});
    form->AppendFromDataSets({&head, &lines}, {&form->datasetMaster, &form->datasetDetail},
                             {QStringLiteral("Memo=Note"), QStringLiteral("ProdNo=Prod,Qty=Amount")}, QStringLiteral("edtMemo"));
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("来自订单"));
    QStringList got;
    for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
        got << form->datasetDetail.FieldByName(QStringLiteral("ProdNo")).AsString() + u'=' +
                   form->datasetDetail.FieldByName(QStringLiteral("Qty")).AsString();
    EXPECT_TRUE(got.contains(QStringLiteral("P7=7")) && got.contains(QStringLiteral("P8=8"))) << got.join(u' ').toStdString();
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("edtMemo"))->isEnabled());
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("edtBlNo"))->isEnabled());
    form->Cancel();

    // A map naming a field the target lacks stops before any row is written.
    TDataSet one;
    one.CreateField(QStringLiteral("Note"), ftString, 20);
    one.CreateDataSet();
    one.AppendRecord({Variant(QStringLiteral("x"))});
    TDataSet target;
    target.CreateField(QStringLiteral("Memo"), ftString, 20);
    target.CreateDataSet();
    EXPECT_THROW(CopyMappedRows(one, target, QStringLiteral("Memo=Note,Nope=Note")), std::exception);
    EXPECT_EQ(target.RecordCount(), 0);
}

TEST_P(InputFormTest, TheAttachmentActionsShowOnlyForAKindThatKeepsAttachments)
{
    bill("TA1", "一");
    for (const int keeps : {0, 1}) {
        direct(QStringLiteral("UPDATE TAS030 SET AttachIfStart = %1 WHERE BlKindNo = 'TST001'").arg(keeps));
        auto form = make();
        form->Query();
        EXPECT_EQ(visible(*form, "ActBillAttach"), keeps == 1);
        EXPECT_EQ(visible(*form, "ActViewBlKindAttach"), keeps == 1);
    }
}

TEST_P(InputFormTest, TheQueryPanelsValuesBecomeTheOperatorsDefaultsThroughItsButton)
{
    auto form = make<FilteringBillForm>();
    QPushButton* button = form->CreateQueryDefaultButton(form->queryPanel);
    EXPECT_EQ(button->objectName(), QStringLiteral("QDefaultBit"));
    EXPECT_EQ(button->text(), QStringLiteral("设置为默认"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("将当前界面条件保存为查询默认值"));
    EXPECT_EQ(button->size(), QSize(75, 25));
    const TQueryDefaultStore store(dm->DBConn, GetLoginHandlerNo());
    form->queryMemo->setText(QStringLiteral("来料"));
    button->click();
    EXPECT_EQ(store.Read(QStringLiteral("FilteringBillForm")), QStringLiteral("edtQueryMemo=来料"));
    // Without a panel nothing is stored.
    form->queryPanel = nullptr;
    form->queryMemo->setText(QStringLiteral("退料"));
    form->ApplyQueryDefault();
    EXPECT_EQ(store.Read(QStringLiteral("FilteringBillForm")), QStringLiteral("edtQueryMemo=来料"));
}

TEST_P(InputFormTest, AnEmptyResultLeavesRemarkAttachmentAndRelatedBillsDisabled)
{
    auto form = make();
    form->Query(QStringLiteral("1=2"));
    for (const char* name : {"actBillRemark", "ActBillAttach", "actViewBackForm", "actEdit", "actDelete", "actPrinter"})
        EXPECT_FALSE(enabled(*form, name)) << name;
    EXPECT_TRUE(form->datasetMaster.Active());
    EXPECT_TRUE(form->datasetMaster.FindField(QStringLiteral("Memo"))) << "an empty list opens the master with its fields";
    bill("TS0001", "一");
    form->Query();
    for (const char* name : {"actBillRemark", "ActBillAttach", "actViewBackForm", "actEdit"})
        EXPECT_TRUE(enabled(*form, name)) << name;
}

TEST_P(InputFormTest, TheRemarkAttachmentAndRelatedBillActionsFollowTheTypeOfTheFormsObject)
{
    bill("TS0001", "一");
    direct(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo) VALUES ('R1', '销售报表', 9201)"));
    const struct {
        int objectNo;
        const char* what;
        bool remark, attach, related;
    } cases[] = {
        {seed::seeded::PurchaseReceiptObject, "a bill", true, true, true},
        {9201, "a report", false, false, false},
        {9999, "an object of no known type", true, true, false},
    };
    for (const auto& c : cases) {
        auto form = make(false);
        form->ObjectNo = c.objectNo;
        form->Query();
        EXPECT_EQ(enabled(*form, "actBillRemark"), c.remark) << c.what;
        EXPECT_EQ(enabled(*form, "ActBillAttach"), c.attach) << c.what;
        EXPECT_EQ(enabled(*form, "actViewBackForm"), c.related) << c.what;
        QString kind, key;
        EXPECT_EQ(form->GetBillRemarkKey(kind, key), c.remark) << c.what;
    }
    // The bill kind names its object.
    auto form = make(false);
    form->ObjectNo = 0;
    form->LoadObjectNo();
    EXPECT_EQ(form->ObjectNo, seed::seeded::PurchaseReceiptObject);
}

TEST_P(InputFormTest, TheSaveCheckContinuousInputAndTheDeleteQuestionAreTheHeirs)
{
    bill("TQ9999", "一");
    auto form = make<HookedBillForm>();
    form->ShowAsWindow();
    form->Query();
    const auto typeNew = [&] {
        form->Action(QStringLiteral("actAppendButton"))->Execute();
        ASSERT_EQ(form->GetFormState(), FormStates::Append);
        form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("新的"));
        form->datasetMaster.FieldByName(QStringLiteral("DeptNo")).SetValue(QStringLiteral("02"));
        form->datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(BusinessClock::today());
        form->datasetDetail.Append();
        form->datasetDetail.FieldByName(QStringLiteral("ProdNo")).SetValue(QStringLiteral("P1"));
        form->datasetDetail.FieldByName(QStringLiteral("Qty")).SetValue(2);
        form->datasetDetail.Post();
    };
    const auto count = [this] { return scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(); };
    // A check that fails stops the save quietly, the input stays.
    form->checkPasses = false;
    typeNew();
    boxes.requests.clear();
    form->Post();
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(boxes.requests.isEmpty());
    // Continuous input opens the next new bill at once after a saved new one ...
    form->checkPasses = true;
    form->continuous = true;
    form->Post();
    EXPECT_EQ(count(), 2) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(form->GetFormState(), FormStates::Append) << "the next bill is open";
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Browse);
    // ... but not after an edited one.
    form->Edit();
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    form->datasetMaster.Edit();
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("改过"));
    form->Post();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    // Cancel in the query state asks nothing.
    form->SetState(FormStates::QueryInput);
    boxes.requests.clear();
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_TRUE(boxes.requests.isEmpty());
    // Delete asks the heir's question, and without one deletes at once.
    form->SetState(FormStates::Browse);
    boxes.requests.clear();
    boxes.answers = {IDCANCEL};
    form->Delete();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("删除吗？"));
    EXPECT_EQ(count(), 2);
    form->deleteQuestion.clear();
    boxes.requests.clear();
    form->Delete();
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(count(), 1);
    form->hide();
}

TEST_P(InputFormTest, AFailedSaveKeepsTheAppendStateAndTheInput)
{
    asOperator();
    auto form = make();
    form->ShowAsWindow();
    form->Action(QStringLiteral("actAppendButton"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("保留的输入"));
    form->datasetMaster.FieldByName(QStringLiteral("DeptNo")).SetValue(QStringLiteral("02"));
    form->datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(BusinessClock::today());
    form->datasetDetail.Append();
    form->datasetDetail.FieldByName(QStringLiteral("ProdNo")).SetValue(QStringLiteral("P1"));
    form->datasetDetail.FieldByName(QStringLiteral("Qty")).SetValue(0);
    form->datasetDetail.Post();
    press(*form, Qt::Key_F8);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("保留的输入"));
    EXPECT_EQ(form->datasetDetail.RecordCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 0);
    // Fixed, the same input saves (the operator holds the append right).
    form->datasetDetail.Edit();
    form->datasetDetail.FieldByName(QStringLiteral("Qty")).SetValue(4);
    form->datasetDetail.Post();
    press(*form, Qt::Key_F8);
    EXPECT_EQ(form->GetFormState(), FormStates::Browse)
        << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TestBill")).toString(), QStringLiteral("保留的输入"));
    form->hide();
}

TEST_P(InputFormTest, ARelatedBillLeavesOnlyTheListedControlsEditable)
{
    bill("TS0001", "导入的", "PO01");
    bill("TS0002", "自己的");
    auto form = make();
    form->Query();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS0001"))));
    form->Edit();
    EXPECT_EQ(form->GetFormState(), FormStates::Edit);
    EXPECT_TRUE(form->IsEditLimited());
    auto* memo = form->findChild<QWidget*>(QStringLiteral("edtMemo"));
    auto* number = form->findChild<QWidget*>(QStringLiteral("edtBlNo"));
    EXPECT_TRUE(memo->isEnabled());
    EXPECT_FALSE(number->isEnabled());
    EXPECT_TRUE(form->DisabledControls().contains(QStringLiteral("gridDetail.Qty"), Qt::CaseInsensitive));
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("该单据已有关联单据，\n只能修改部分内容：\n")))
        << boxes.requests.last().text.toStdString();
    EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("单据处理(1056)"));
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("PO01")));
    // Cancel gives every control back.
    form->Cancel();
    EXPECT_TRUE(form->DisabledControls().isEmpty());
    // A bill without the relation edits freely.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS0002"))));
    form->Edit();
    EXPECT_FALSE(form->IsEditLimited());
    EXPECT_TRUE(number->isEnabled());
    form->Cancel();
}

// The sample form whose list row cannot be read again after a save.
class UnrefreshedListForm : public TSampleBillForm {
public:
    void RefreshResultRow(int, const QString&) override { throw EDatabaseError(QStringLiteral("列表无法刷新")); }
};

TEST_P(InputFormTest, AnErrorAfterTheBillIsSavedLeavesTheEntrySoItIsNotSavedTwice)
{
    auto form = make<UnrefreshedListForm>();
    form->ShowAsWindow();
    form->Append();
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("一次"));
    form->datasetDetail.AppendRecord({Variant(), Variant(), 1, QStringLiteral("P1"), 2});
    form->Post();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("列表无法刷新")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1);
    form->Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1) << "a second save writes nothing";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow")).toInt(), 1);
    form->hide();
}

// The sample form that also cares whether its bills were posted; its memo stays open then.
class PostingRelationForm : public TSampleBillForm {
public:
    PostingRelationForm() : TSampleBillForm(described(), nullptr) {}
    static TBillFormDescriptor described()
    {
        TBillFormDescriptor d = Describe();
        d.RelationCodes.push_back({QStringLiteral("OUTACCOUNT"), {QStringLiteral("edtMemo")}});
        return d;
    }
};

TEST_P(InputFormTest, ACheckedBillIsNotDeletedAndChangesOnlyInWhatTheFormsRelationsLeaveOpen)
{
    bill("TS0001", "已复核");
    direct(QStringLiteral("INSERT INTO TAS034 (BlKindNo, BlNo, HandleNo, BlProcStateNo, AffirmManNo, AffirmTime) "
                          "VALUES ('TST001', 'TS0001', '236', 'REA', '0001', '2026-01-02 10:00:00')"));
    auto form = make();
    form->Query();
    form->Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("审批流程列表"))) << boxes.requests.last().text.toStdString();
    // The sample's only relation is its import, which gathers no approval entry: the bill is not edited.
    const auto shown = boxes.requests.size();
    form->Edit();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    ASSERT_GT(boxes.requests.size(), shown);
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("审批流程列表")));
    // With a relation whose controls stay open, the approval entry leaves them open.
    auto posting = make<PostingRelationForm>();
    posting->Query();
    posting->Edit();
    EXPECT_EQ(posting->GetFormState(), FormStates::Edit);
    EXPECT_TRUE(posting->IsEditLimited());
    EXPECT_TRUE(posting->findChild<QWidget*>(QStringLiteral("edtMemo"))->isEnabled());
    EXPECT_FALSE(posting->findChild<QWidget*>(QStringLiteral("edtBlNo"))->isEnabled());
    posting->Cancel();
}

TEST_P(InputFormTest, TheListKeepsItsPlaceWhenTheShownBillGoes)
{
    for (const char* no : {"TS0001", "TS0002", "TS0003", "TS0004", "TS0005"}) bill(no, "一");
    auto form = make();
    form->Query();
    const auto shown = [&] { return form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(); };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS0002"))));
    form->Delete();
    EXPECT_EQ(shown(), QStringLiteral("TS0003")) << "the next bill takes the deleted one's place";
    // A refresh keeps the shown bill, takes the next one when it went, else the last.
    form->Refresh();
    EXPECT_EQ(shown(), QStringLiteral("TS0003"));
    direct(QStringLiteral("DELETE FROM TestBill WHERE BlNo = 'TS0003'"));
    form->Refresh();
    EXPECT_EQ(shown(), QStringLiteral("TS0004"));
    form->datasetResult.Last();
    direct(QStringLiteral("DELETE FROM TestBill WHERE BlNo = 'TS0005'"));
    form->Refresh();
    EXPECT_EQ(shown(), QStringLiteral("TS0004"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
}

TEST_P(InputFormTest, ANewOrEditedBillStartsInTheInputPanelAndItsLinesAreReadAgainOnlyWhileShown)
{
    bill("TS0001", "一");
    auto form = make();
    form->ShowAsWindow();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Query();
    form->ResultGrid()->setFocus();
    form->Edit();
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    EXPECT_TRUE(form->panSingleTable()->isAncestorOf(QApplication::focusWidget()));
    form->Cancel();
    form->ResultGrid()->setFocus();
    form->Append();
    EXPECT_TRUE(form->panSingleTable()->isAncestorOf(QApplication::focusWidget()));
    // While the new bill is entered its lines stay as they are.
    direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('TS0001', 2, 'P2', 1)"));
    form->ReloadDetail();
    EXPECT_TRUE(form->datasetDetail.IsEmpty());
    form->Cancel();
    ASSERT_EQ(form->datasetDetail.RecordCount(), 2);
    direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('TS0001', 3, 'P3', 1)"));
    form->ReloadDetail();
    EXPECT_EQ(form->datasetDetail.RecordCount(), 3);
    form->hide();
}

// The sample form with a second input panel for its memo, as forms entering the head in a dialog have.
class SecondPanelForm : public TSampleBillForm {
public:
    SecondPanelForm()
    {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("panSingleTable2"));
        auto* memo = new TDBEdit(panel);
        memo->setObjectName(QStringLiteral("edtMemo2"));
        memo->setDataSource(DataSourceMaster());
        memo->setDataField(QStringLiteral("Memo"));
    }
};

TEST_P(InputFormTest, TheEditLimitReachesEveryInputPanelOfTheForm)
{
    bill("TS0001", "导入的", "PO01");
    auto form = make<SecondPanelForm>();
    form->Query();
    form->Edit();
    ASSERT_TRUE(form->IsEditLimited());
    auto* second = form->findChild<QWidget*>(QStringLiteral("edtMemo2"));
    EXPECT_FALSE(second->isEnabled()) << "the relation leaves only edtMemo open";
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("edtMemo"))->isEnabled());
    form->Cancel();
    EXPECT_TRUE(second->isEnabled());
}

TEST_P(InputFormTest, ABurstOfNavigatorStepsLoadsOnlyTheBillItEndsOn)
{
    for (const char* no : {"TS0001", "TS0002", "TS0003", "TS0004", "TS0005", "TS0006"}) bill(no, "一");
    auto form = make();
    form->Query();
    int loads = 0;
    const auto counting = form->datasetMaster.AfterOpen.connect([&](TDataSet&) { ++loads; });
    for (int i = 0; i < 5; ++i) form->Action(QStringLiteral("actNext"))->Execute();
    EXPECT_EQ(loads, 0) << "no bill is read while the steps go on";
    EXPECT_EQ(form->datasetResult.RecNo(), 6);
    QTRY_COMPARE(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS0006"));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(form->Action(QStringLiteral("actNext"))->isEnabled()) << "the navigation follows the last bill";
}

TEST_P(InputFormTest, AClosedBillOrOneInApprovalIsNeitherEditedNorDeletedAndTheRefusalSaysWhy)
{
    bill("TS0001", "一");
    // (action state, process state, refusal of the edit, refusal of the delete)
    const struct {
        const char *act, *proc, *edit, *del;
    } cases[] = {
        {"close", "REA", "不能进行此操作：\n单据[TS0001]已关闭，不能修改！", "不能进行此操作：\n单据[TS0001]已关闭，不能删除！"},
        {"Active", "ins", "不能进行此操作：\n单据[TS0001]的状态为“ins”，正在审批中，不能修改！",
         "不能进行此操作：\n单据[TS0001]的状态为“ins”，正在审批中，不能删除！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        direct(QStringLiteral("UPDATE TestBill SET BlActStateNo = '%1', BlProcStateNo = '%2'")
                   .arg(QString::fromLatin1(c.act), QString::fromLatin1(c.proc)));
        auto form = make();
        form->Query();
        boxes.requests.clear();
        form->Edit();
        EXPECT_EQ(form->GetFormState(), FormStates::Browse);
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.edit));
        form->Delete();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1);
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.del));
        form->hide();
    }
}

TEST_P(InputFormTest, ABillNumberWithAQuoteLoadsAndRemarksStandBesideTheMemo)
{
    bill("TS'01", "abc");
    direct(QStringLiteral("INSERT INTO TAF208 (BlKindNo, BlNo, BlMemo, RecordManNo, RecordTime) "
                          "VALUES ('TST001', 'TS''01', '请尽快', '0001', '2026-01-02 10:00:00')"));
    auto form = make();
    form->Query();
    ASSERT_EQ(form->datasetMaster.RecordCount(), 1);
    EXPECT_EQ(form->datasetDetail.RecordCount(), 1);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("abc"));
    EXPECT_TRUE(form->RemarkView()->text().contains(QStringLiteral("请尽快")));
    EXPECT_TRUE(form->RemarkView()->text().contains(QStringLiteral("系统管理员")));
    // Saving the bill does not carry the remark into its memo.
    form->Edit();
    form->Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TestBill")).toString(), QStringLiteral("abc"));
}

TEST_P(InputFormTest, TheFieldClassMenuOffersTheOperatorsClassesAndAppliesTheChosenOne)
{
    bill("TC1", "一");
    auto form = make();
    form->Query();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TDBGrid* grid = form->ResultGrid();
    form->SetCurrentGrid(grid);
    auto classes = [&](const char* text) {
        direct(QStringLiteral("DELETE FROM TAS068 WHERE IndividuationType = 19"));
        if (*text)
            direct(QStringLiteral("INSERT INTO TAS068 (HandlerNo, FormsMark, TableMark, IndividuationText, IndividuationType) "
                                  "VALUES ('%1', '%2', '%3', '%4', 19)")
                       .arg(dm->LoginInfo.HandlerNo, form->objectName(), columnClassTableMark(*grid, grid->objectName()),
                            QString::fromUtf8(text)));
    };
    TFieldClassMenu& menu = form->FieldClasses();
    classes("标准模式||BlNo,Memo;简洁|Memo|BlNo");
    menu.AddDynamicMenuItem();
    QStringList captions;
    for (QAction* a : menu.Menu()->actions()) captions << a->text().simplified();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("标准模式 √"), QStringLiteral("简洁")}));
    EXPECT_EQ(form->Action(QStringLiteral("ActSettingClass"))->text(), QStringLiteral("设置模式"));
    menu.Menu()->actions().value(1)->trigger();
    EXPECT_EQ(menu.CurrentClassName(), QStringLiteral("简洁"));
    EXPECT_FALSE(grid->Columns().FindColumnByField(QStringLiteral("Memo"))->Visible());
    EXPECT_TRUE(grid->Columns().FindColumnByField(QStringLiteral("BlNo"))->Visible());
    // Choosing the marked class takes it without its mark and blanks.
    menu.AddDynamicMenuItem();
    QAction* marked = menu.Menu()->actions().value(1);
    EXPECT_TRUE(marked->text().endsWith(QStringLiteral("√")));
    marked->trigger();
    EXPECT_EQ(menu.CurrentClassName(), QStringLiteral("简洁"));

    // One class or none: the menu stays empty.
    classes("简洁|Memo|BlNo");
    menu.AddDynamicMenuItem();
    EXPECT_TRUE(menu.Menu()->isEmpty());
    classes("");
    menu.AddDynamicMenuItem();
    EXPECT_TRUE(menu.Menu()->isEmpty());

    // The class dialog of the result grid applies the class it names.
    classes("标准模式||BlNo,Memo;简洁|Memo|BlNo");
    menu.runClassDialog = [](TDBGrid&) { return QStringLiteral("标准模式"); };
    menu.ShowFieldClassDialog(grid);
    EXPECT_EQ(menu.CurrentClassName(), QStringLiteral("标准模式"));
    EXPECT_TRUE(grid->Columns().FindColumnByField(QStringLiteral("Memo"))->Visible());

    // "行高": the current grid's rows in lines of 16 pixels, after 确定 only, kept for the operator.
    dm->LoadUserData();
    int answer = mrCancel;
    form->runChildDialog = [&](TForm& dialog) {
        if (auto* rows = dialog.findChild<QComboBox*>(QStringLiteral("cbxRowHeight"))) rows->setCurrentText(QStringLiteral("3倍行高"));
        return answer;
    };
    const int before = grid->RowHeight();
    form->Action(QStringLiteral("VQ_2_ActSetRowHeight"))->Execute();
    EXPECT_EQ(grid->RowHeight(), before);
    answer = mrOk;
    form->Action(QStringLiteral("VQ_2_ActSetRowHeight"))->Execute();
    EXPECT_EQ(grid->RowHeight(), 3 * GridRowLineUnit);
    EXPECT_EQ(dm->LayoutStore().loadRowHeight(dm->LoginInfo.HandlerNo, form->objectName(), grid->objectName()), 3)
        << "the operator's row height is kept";
}

TEST_P(InputFormTest, ATemplateOffersForEachTableTheFieldsItsGridShows)
{
    bill("TP1", "一");
    auto form = make();
    form->Query();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("Memo"))->SetVisible(false);
    EXPECT_EQ(form->GetTableNameOfKind(DatasetKind::List), QStringLiteral("TestBill"));
    EXPECT_EQ(form->GetTableNameOfKind(DatasetKind::Detail), QStringLiteral("TestBillRow"));
    EXPECT_EQ(form->GetTableNameOfKind(DatasetKind::ResultDetail), QString());

    std::unique_ptr<print::TBillPrintTemplate> t = form->CreatePrintTemplate();
    form->SetPrintDataSet(*t, QStringLiteral("TestBillRow"), QStringLiteral("Remark,Qty"));
    form->PreparePrintData(*t);
    QString list, lines;
    form->GetGridFieldList(form->datasetResult, list);
    ASSERT_TRUE(list.split(u',').contains(QStringLiteral("BlNo"))) << list.toStdString();
    EXPECT_EQ(t->GetTableFieldList(QStringLiteral("TestBill")), list);
    const QStringList offered = t->GetTableFieldList(QStringLiteral("TestBillRow")).split(u',');
    EXPECT_EQ(offered.mid(0, 2), (QStringList{QStringLiteral("Remark"), QStringLiteral("Qty")})) << "what the table had comes first";
    // The fixture's tables leave the names' case to the backend.
    EXPECT_TRUE(offered.contains(QStringLiteral("ProdNo"), Qt::CaseInsensitive)) << offered.join(u',').toStdString();
    EXPECT_EQ(offered.filter(QRegularExpression(QStringLiteral("^qty$"), QRegularExpression::CaseInsensitiveOption)).size(), 1);
    EXPECT_FALSE(offered.contains(QStringLiteral("Memo"))) << "the lines' table never takes the list's columns";
}

TEST_P(InputFormTest, TheClassTabsAboveTheListFollowTheClassChosenInTheMenuOrTheDialog)
{
    bill("TC1", "一");
    QString formsMark, tableMark;
    {
        auto probe = make<TabbedBillForm>();
        formsMark = probe->objectName();
        tableMark = columnClassTableMark(*probe->ResultGrid(), probe->ResultGrid()->objectName());
    }
    IGridLayoutStore& store = dm->LayoutStore();
    const QString handler = dm->LoginInfo.HandlerNo;
    store.saveColumnSchemes(handler, formsMark, tableMark, QStringLiteral("标准模式||BlNo,Memo;简洁|Memo|BlNo"));

    EXPECT_EQ(make()->FieldGroupNavi(), nullptr) << "a form that names no panel has no tabs";
    auto form = make<TabbedBillForm>();
    form->Query();
    TFieldGroupNavi* tabs = form->FieldGroupNavi();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->TabPanel->parentWidget(), form->tabPanel);
    EXPECT_EQ(tabs->TabControl->count(), 2);
    EXPECT_FALSE(tabs->TabPanel->isHidden()) << "two classes: the bar shows";
    EXPECT_EQ(tabs->CurrentClass(), QStringLiteral("标准模式"));

    TDBGrid* grid = form->ResultGrid();
    form->SetCurrentGrid(grid);
    TFieldClassMenu& menu = form->FieldClasses();
    const auto memoShown = [&] { return grid->Columns().FindColumnByField(QStringLiteral("Memo"))->Visible(); };
    // A class chosen in the menu: its tab is selected.
    menu.AddDynamicMenuItem();
    menu.Menu()->actions().value(1)->trigger();
    EXPECT_EQ(tabs->CurrentClass(), QStringLiteral("简洁"));
    EXPECT_FALSE(memoShown());
    // A class the dialog made: the tabs are read again and its tab is selected.
    menu.runClassDialog = [&](TDBGrid&) {
        store.saveColumnSchemes(handler, formsMark, tableMark,
                                QStringLiteral("标准模式||BlNo,Memo;简洁|Memo|BlNo;全部||Memo,BlNo"));
        return QStringLiteral("全部");
    };
    menu.ShowFieldClassDialog(grid);
    EXPECT_EQ(tabs->TabControl->count(), 3);
    EXPECT_EQ(tabs->CurrentClass(), QStringLiteral("全部"));
    EXPECT_TRUE(memoShown());
    // A class the tabs do not hold: the first tab.
    QAction gone(QStringLiteral("旧模式 √"));
    menu.SetGridFieldClass(&gone);
    EXPECT_EQ(menu.CurrentClassName(), QStringLiteral("旧模式"));
    EXPECT_EQ(tabs->CurrentClass(), QStringLiteral("标准模式"));

    // Refreshing the view records the shown columns into the selected tab's class.
    tabs->TabControl->setCurrentIndex(1); // 简洁: BlNo only
    ASSERT_FALSE(memoShown());
    grid->Columns().FindColumnByField(QStringLiteral("Memo"))->SetVisible(true);
    form->RefreshView();
    TColumnScheme plain;
    ASSERT_TRUE(TColumnSchemeText(store.loadColumnSchemes(handler, formsMark, tableMark)).Find(QStringLiteral("简洁"), plain));
    EXPECT_TRUE(plain.Shown.contains(QStringLiteral("Memo"))) << plain.Shown.join(u',').toStdString();
    // So does a column moved in the list (through the grid's extension, made as a shown form makes it).
    form->LoadGridIndividuation(grid);
    grid->Columns().FindColumnByField(QStringLiteral("Memo"))->SetVisible(false);
    grid->OnColumnMoved(0, 0);
    ASSERT_TRUE(TColumnSchemeText(store.loadColumnSchemes(handler, formsMark, tableMark)).Find(QStringLiteral("简洁"), plain));
    EXPECT_FALSE(plain.Shown.contains(QStringLiteral("Memo"))) << plain.Shown.join(u',').toStdString();
}

// The bill numbers of the list in its shown order, by commas.
QString listedBills(TvqBaseInputForm& form)
{
    QStringList out;
    TDataSet view;
    view.Clone(form.datasetResult);
    view.SetSort(form.datasetResult.Sort());
    for (view.First(); !view.Eof(); view.Next()) out << view.FieldByName(QStringLiteral("BlNo")).AsString();
    return out.join(u',');
}

// The sample form whose list is ordered by its memo, descending.
class MemoOrderedBillForm : public TSampleBillForm {
public:
    MemoOrderedBillForm() : TSampleBillForm(described(), nullptr) {}
    static TBillFormDescriptor described()
    {
        TBillFormDescriptor d = Describe();
        d.Master.OrderBy = QStringLiteral("Memo DESC");
        return d;
    }
};

// The sample form keyed by its bill number, whose list names no order.
class KeyOrderedBillForm : public TSampleBillForm {
public:
    KeyOrderedBillForm() : TSampleBillForm(described(), nullptr) {}
    static TBillFormDescriptor described()
    {
        TBillFormDescriptor d = Describe();
        d.KeyField = QStringLiteral("BlNo");
        d.Master.OrderBy.clear();
        return d;
    }
};

TEST_P(InputFormTest, TheListTakesTheOrderOfItsDescriptionElseItsKeyAndKeepsTheUsersSort)
{
    bill("TS0003", "a");
    bill("TS0001", "b");
    bill("TS0002", "c");
    const struct {
        const char* name;
        std::function<std::unique_ptr<TSampleBillForm>()> make;
        const char *sort, *order;
    } cases[] = {
        {"description's order", [this] { return std::unique_ptr<TSampleBillForm>(make<MemoOrderedBillForm>()); }, "Memo DESC",
         "TS0002,TS0001,TS0003"},
        {"the key", [this] { return std::unique_ptr<TSampleBillForm>(make<KeyOrderedBillForm>()); }, "BlNo", "TS0001,TS0002,TS0003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = c.make();
        form->Query();
        EXPECT_EQ(form->datasetResult.Sort(), QString::fromLatin1(c.sort));
        EXPECT_EQ(listedBills(*form), QString::fromLatin1(c.order));
        // The first row of the sorted list is the bill shown.
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QString::fromLatin1(c.order).left(6));
        // A sort the user chose stays over the next query.
        form->datasetResult.SetSort(QStringLiteral("Memo"));
        form->Query();
        EXPECT_EQ(listedBills(*form), QStringLiteral("TS0003,TS0001,TS0002"));
    }
}

TEST_P(InputFormTest, AQueryDialogClosedWithoutOkLeavesTheListOnTheBillShown)
{
    const struct {
        const char* name;
        bool readsAnotherList;
        const char* listed;
    } cases[] = {{"the dialog read another list", true, "TS0001,TS0003"}, {"the dialog only walked the list", false, "TS0001,TS0002,TS0003"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        direct(QStringLiteral("DELETE FROM TestBill"));
        for (const char* no : {"TS0001", "TS0002", "TS0003"}) bill(no, "一");
        auto form = make();
        form->Query();
        int loads = 0;
        const auto counting = form->datasetMaster.AfterOpen.connect([&](TDataSet&) { ++loads; });
        QString shownInside;
        form->runQueryDialog = [&](TvqRootForm&) {
            if (c.readsAnotherList) form->GetRule()->Query(QStringLiteral("BlNo = 'TS0003'"), false, true);
            form->datasetResult.Last();
            shownInside = form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString();
            return int(mrCancel);
        };
        form->Action(QStringLiteral("actQuery"))->Execute();
        EXPECT_EQ(shownInside, QStringLiteral("TS0001")) << "the form keeps its bill while the dialog walks the list";
        EXPECT_EQ(loads, 0);
        EXPECT_EQ(listedBills(*form), QString::fromLatin1(c.listed));
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS0001"));
        EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    }
}

TEST_P(InputFormTest, TheRegisteredQueryDialogReadsTheFormsListAndOkShowsTheChosenBill)
{
    direct(QStringLiteral("DELETE FROM TestBill"));
    for (const char* no : {"TS0001", "TS0002", "TS0003"}) bill(no, "一");
    RegisterBillQueryDialog();
    const auto unregister = qScopeGuard([] { SetQueryDialogMaker({}); });
    auto form = make();
    TvqQueryDialog* opened = nullptr;
    QString shownInside;
    form->runQueryDialog = [&](TvqRootForm& dialog) {
        opened = qobject_cast<TvqQueryDialog*>(&dialog);
        if (!opened) return int(mrCancel);
        opened->Initialize();
        opened->ActionQuery->trigger();
        form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS0002")), {});
        shownInside = form->datasetMaster.Active() && !form->datasetMaster.IsEmpty()
                          ? form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString()
                          : QString();
        opened->ActionOK->trigger();
        return opened->ModalResult();
    };
    form->Action(QStringLiteral("actQuery"))->Execute();
    ASSERT_NE(opened, nullptr) << "the registered dialog, not the condition template";
    EXPECT_EQ(opened->parent(), form.get());
    EXPECT_EQ(opened->ResultDataSet(), &form->datasetResult);
    EXPECT_EQ(opened->Rule(), form->GetRule());
    EXPECT_EQ(opened->ObjectNo, form->ObjectNo);
    EXPECT_NE(shownInside, QStringLiteral("TS0002")) << "the form waits for OK before it loads the bill";
    EXPECT_EQ(listedBills(*form), QStringLiteral("TS0001,TS0002,TS0003"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS0002"));
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    // The dialog is made once and kept.
    TvqQueryDialog* first = opened;
    form->Action(QStringLiteral("actQuery"))->Execute();
    EXPECT_EQ(opened, first);
}

// The sample form whose rule also reads the lines of the list's current bill.
class ResultLinesBillForm : public TSampleBillForm {
public:
    TADODataSet resultLines;

protected:
    void FormCreate() override
    {
        TSampleBillForm::FormCreate();
        resultLines.SetConnection(&DataModule()->DBConn);
        TDatasetInfo d;
        d.DataSet = &resultLines;
        d.Kind = DatasetKind::ResultDetail;
        d.TableName = QStringLiteral("TestBillRow");
        d.KeyField = QStringLiteral("ID");
        d.NumberField = QStringLiteral("BlNo");
        d.FieldList = QStringLiteral("*");
        d.SelectSQL = QStringLiteral("SELECT * FROM TestBillRow");
        d.OrderField = QStringLiteral("RowNo");
        d.AggregateText = QStringLiteral("NULL");
        GetRule()->AddDataSet(QStringLiteral("ResultDetail"), d);
    }
};

TEST_P(InputFormTest, TheListsLinesAreReadOnceTheListStopsMovingAndAgainAfterADelete)
{
    for (const char* no : {"TS0001", "TS0002", "TS0003"}) bill(no, "一");
    direct(QStringLiteral("UPDATE TestBillRow SET ProdNo = 'P' || SUBSTR(BlNo, 6)"));
    auto form = make<ResultLinesBillForm>();
    form->Query();
    const auto product = [&] { return form->resultLines.FieldByName(QStringLiteral("ProdNo")).AsString(); };
    EXPECT_EQ(product(), QStringLiteral("P1"));
    int reads = 0;
    const auto counting = form->resultLines.AfterOpen.connect([&](TDataSet&) { ++reads; });
    form->datasetResult.Next();
    form->datasetResult.Next();
    EXPECT_TRUE(form->TimerRefresh()->isActive());
    EXPECT_EQ(reads, 0) << "nothing is read while the list moves";
    QTRY_COMPARE(product(), QStringLiteral("P3"));
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(form->TimerRefresh()->isActive());
    form->Delete();
    ASSERT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS0002"));
    EXPECT_TRUE(form->TimerRefresh()->isActive());
    QTRY_VERIFY(!form->TimerRefresh()->isActive());
    EXPECT_EQ(product(), QStringLiteral("P2"));
}

TEST_P(InputFormTest, RunAsADialogTheFormEndsWithOkOnASaveAndWithCancelOnACancelledEntry)
{
    const struct {
        const char* name;
        bool save, continuous;
        int result, bills;
    } cases[] = {{"saved", true, false, mrOk, 1},
                 {"cancelled", false, false, mrCancel, 0},
                 {"saved with continuous input, then cancelled", true, true, mrCancel, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        direct(QStringLiteral("DELETE FROM TestBillRow"));
        direct(QStringLiteral("DELETE FROM TestBill"));
        auto form = make();
        bool focusKept = false, openOnTheNextBill = false;
        uint8_t stateInside = 0;
        QTimer::singleShot(0, form.get(), [&] {
            QWidget* before = form->focusWidget();
            form->Append();
            stateInside = form->GetFormState();
            focusKept = form->focusWidget() == before;
            form->ContAppendBox()->setChecked(c.continuous);
            form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("对话框"));
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("ProdNo")).SetValue(QStringLiteral("P1"));
            form->datasetDetail.FieldByName(QStringLiteral("Qty")).SetValue(2);
            form->datasetDetail.Post();
            if (c.save) form->Post();
            if (c.continuous) {
                openOnTheNextBill = form->isVisible() && form->GetFormState() == FormStates::Append;
                form->Cancel();
            }
            if (!c.save) form->Cancel();
            // A run that did not end fails here instead of waiting for ever.
            QTimer::singleShot(0, form.get(), [&] {
                if (!form->isModalRunning()) return;
                form->CloseQueryEnabled = false;
                form->setModalResult(mrAbort);
            });
        });
        EXPECT_EQ(form->ShowAsDialog(), c.result);
        EXPECT_EQ(stateInside, FormStates::Append);
        EXPECT_TRUE(focusKept) << "a dialog's focus is its caller's to place";
        EXPECT_EQ(openOnTheNextBill, c.continuous);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->IsShownAsDialog());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), c.bills)
            << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    }
}

// The sample form whose lines show their product's name through a lookup
// column; a bill made from another leaves `editable` open.
class LookupLineBillForm : public TSampleBillForm {
public:
    static inline QStringList editable;
    TDataSet products;
    LookupLineBillForm() : TSampleBillForm(described(), nullptr)
    {
        products.FieldDefs().Add(QStringLiteral("ProdNo"), ftString, 20);
        products.FieldDefs().Add(QStringLiteral("ProdName"), ftString, 20);
        products.CreateDataSet();
        products.AppendRecord({Variant(QStringLiteral("P1")), Variant(QStringLiteral("螺母"))});
    }
    static TBillFormDescriptor described()
    {
        TBillFormDescriptor d = Describe();
        d.RelationCodes = {{QStringLiteral("IMPORT"), editable}};
        return d;
    }

    // The lines' lookup of the product's name, shown in the lines' grid.
    void AddProductNameColumn()
    {
        datasetDetail.Close();
        TField& name = datasetDetail.CreateField(QStringLiteral("ProdName"), ftString, 20, fkLookup);
        name.KeyFields = QStringLiteral("ProdNo");
        name.LookupDataSet = &products;
        name.LookupKeyFields = QStringLiteral("ProdNo");
        name.LookupResultField = QStringLiteral("ProdName");
        ReloadCurrentBill();
        DetailGrid()->Columns().Add(QStringLiteral("ProdName"));
    }
};

TEST_P(InputFormTest, ALookupColumnLeftOpenByARelatedBillTakesTheEntry)
{
    bill("TS0001", "导入的", "PO01");
    const struct {
        const char* column;
        bool takesEntry;
    } cases[] = {{"Qty", false}, {"ProdName", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        LookupLineBillForm::editable = {QStringLiteral("edtMemo"), QStringLiteral("gridDetail.") + QString::fromLatin1(c.column)};
        auto form = make<LookupLineBillForm>();
        form->Query();
        form->AddProductNameColumn();
        TDBGrid* grid = form->DetailGrid();
        grid->SetSelectedColumn(grid->Columns().FindColumnByField(QStringLiteral("RowNo")));
        form->Edit();
        ASSERT_TRUE(form->IsEditLimited());
        const TColumn* open = grid->Columns().FindColumnByField(QString::fromLatin1(c.column));
        ASSERT_NE(open, nullptr);
        EXPECT_FALSE(open->ReadOnly());
        EXPECT_EQ(grid->SelectedColumn() == open, c.takesEntry);
        EXPECT_EQ(form->focusWidget() == grid, c.takesEntry);
        form->Cancel();
    }
}

ORVIA_BOTH_BACKENDS(InputFormTest);

} // namespace

namespace {

TEST(EditLimitsTest, TheControlsLeftEditableAreTheWholeNamesEveryFoundRelationAllows)
{
    const struct {
        QStringList lines;
        QStringList editable;
    } cases[] = {
        {{QStringLiteral("Memo,Remark"), QStringLiteral("Memo")}, {QStringLiteral("Memo")}},
        {{QStringLiteral("Memo"), QStringLiteral("MemoEx")}, {}},
        {{QStringLiteral("MemoEx,Remark"), QStringLiteral("Memo,Remark")}, {QStringLiteral("Remark")}},
        {{QStringLiteral("")}, {}},
        {{QStringLiteral("gridDetail.Qty, edtMemo")}, {QStringLiteral("gridDetail.Qty"), QStringLiteral("edtMemo")}},
    };
    for (const auto& c : cases) EXPECT_EQ(TEditLimits::EditableNames(c.lines), c.editable) << c.lines.join(u'|').toStdString();
}

TEST(EditLimitsTest, TheApprovalEntryGathersTheOtherEntriesNamesOnce)
{
    TEditLimits only;
    only.Add(QStringLiteral("IMPORT"), QStringLiteral("A"));
    only.AddApprovalEntry();
    EXPECT_EQ(only.Entries().size(), 1u);

    TEditLimits two;
    two.Add(QStringLiteral("OUTACCOUNT"), QStringLiteral("A,B"));
    two.Add(QStringLiteral("PAYRELATE"), QStringLiteral("B,C"));
    two.AddApprovalEntry();
    ASSERT_EQ(two.Entries().size(), 3u);
    EXPECT_EQ(two.Entries()[2].Code, QStringLiteral("EXAMINEREA"));
    EXPECT_EQ(two.Entries()[2].Fields, QStringLiteral("A,B,C"));

    TEditLimits given;
    given.Add(QStringLiteral("EXAMINEREA"), QStringLiteral("X"));
    given.Add(QStringLiteral("OUTACCOUNT"), QStringLiteral("A"));
    given.AddApprovalEntry();
    EXPECT_EQ(given.Entries().size(), 2u);
    // Delete looks at neither the import nor the approval relation.
    EXPECT_FALSE(TEditLimits::AppliesToMode(QStringLiteral("IMPORT"), 1));
    EXPECT_FALSE(TEditLimits::AppliesToMode(QStringLiteral("EXAMINEREA"), 1));
    EXPECT_TRUE(TEditLimits::AppliesToMode(QStringLiteral("OUTACCOUNT"), 1));
}

} // namespace
