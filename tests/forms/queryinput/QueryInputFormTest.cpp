// The list-first bill form over a real account set with the sample
// query-input form: the pop-up input dialog, querying through the query
// window and its list, ticks with check-all, footers and merged details.

#include "tests/forms/FirstTemplate.h"
#include "tests/forms/FormsFixture.h"
#include "tests/forms/samples/TSampleQueryBillForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/TBillPool.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TGridLayoutService.h"
#include "framework/data/query/TQueryDefaultStore.h"
#include "framework/data/query/TQueryTemplateStore.h"
#include "framework/controls/ControlRoutines.h"
#include "framework/controls/TFieldGroupNavi.h"
#include "framework/controls/TGridStyle.h"
#include "framework/controls/TImageList.h"
#include "platform/interfaces/GridLayoutStore.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/input/TInputFilterBar.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "framework/forms/queryinput/TDetailRule.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/queryinput/TvqBaseInputFormEx.h"
#include "framework/forms/queryinput/TVQDetailForm.h"
#include "framework/forms/queryinput/TVQMyBillQueryFrm.h"
#include "framework/forms/queryinput/TTreeNavigation.h"
#include "framework/forms/queryinput/TVarTreeNavigation.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/forms/queryinput/TvqUniformForm.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/print/PrintTarget.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

// Waits for the condition; a wait that times out fails the test (QtTest's
// QTRY_ macros report to QtTest's log only, so the test would pass).
// The forms refresh from timers through the data server: on a loaded machine that takes
// longer than QTest's default of five seconds.
#define WAIT_TRUE(condition) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, 30000)) << #condition

namespace {

// A uniform form over the test bills whose query panel finds everything or nothing.
class TUniformTestForm : public TvqUniformForm {
public:
    TUniformTestForm() : TvqUniformForm(TSampleQueryBillForm::Describe())
    {
        setWindowTitle(QStringLiteral("测试汇总"));
        auto* edit = new QLineEdit(panQuery());
        edit->setGeometry(300, 280, 100, 20);
    }
    // Read whenever the start condition is built, so a test can switch one form between 1=1, which
    // finds the bills, and 1=2, which finds none, from one query to the next.
    bool findNothing = false;

protected:
    TSqlCondition GetStartCondition() const override
    {
        return TSqlCondition().sql(findNothing ? QStringLiteral("1=2") : QStringLiteral("1=1"));
    }
};

// The invoices of a test bill, on a tab of its list.
class TInvoiceTab : public TVQDetailForm {
protected:
    // Registers two entries over the same table, one for the rows that are edited and one for the
    // list that is shown. The second starts as a copy of the first, so table, key, number and kind
    // fields agree, and then gets its own dataset, kind, select and the order by RowMark. Both
    // entries point at datasets of this tab, so the rule relies on the tab being alive.
    std::unique_ptr<TDetailRule> GetDetailRule() override
    {
        auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
        TDatasetInfo rows;
        rows.DataSet = &datasetDetail;
        rows.Kind = DetailRuleKind::Rows;
        rows.TableName = QStringLiteral("TestInvoice");
        rows.KeyField = QStringLiteral("ID");
        rows.NumberField = QStringLiteral("BlNo");
        rows.BillKindField = QStringLiteral("BlKindNo");
        rule->AddDataSet(QStringLiteral("TestInvoice"), rows);
        TDatasetInfo list = rows;
        list.DataSet = &datasetResult;
        list.Kind = DetailRuleKind::List;
        list.SelectSQL = QStringLiteral("SELECT * FROM TestInvoice");
        list.OrderField = QStringLiteral("RowMark");
        rule->AddDataSet(QStringLiteral("TestInvoiceResult"), list);
        return rule;
    }
};

// The master-and-detail list of the test bills, with or without a check field.
class TListExTestForm : public TvqBaseInputFormEx {
public:
    explicit TListExTestForm(bool ticks) : TvqBaseInputFormEx(TSampleQueryBillForm::Describe()), m_ticks(ticks) {}
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }

protected:
    // The name returned here decides whether rows can be ticked: with a field name the form has a
    // RowChoice(), with an empty text RowChoice() is null, and code that uses it has to check for
    // that.
    QString GetMasterExtra() const override { return m_ticks ? QStringLiteral("Chosen") : QString(); }

private:
    bool m_ticks;
};

// The test bill form over a table it shares with bills of other states.
class TFixedKindForm : public TSampleQueryBillForm {
public:
    using TSampleQueryBillForm::TSampleQueryBillForm;

protected:
    // This condition is joined to whatever the query window finds, so a bill in state OTH stays
    // out of the list even when its number is typed.
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlProcStateNo = 'REA'"); }
};

// The test bill form whose default list is the bills with the memo "quote".
class TQuotedDefaultForm : public TSampleQueryBillForm {
public:
    using TSampleQueryBillForm::TSampleQueryBillForm;

protected:
    // Asked for when the form lists bills without a query by the user, as QueryWithRights does.
    // The memo "quote" differs from the "bill" that bills() writes, so the default list is empty
    // until a test inserts a matching bill.
    QString GetDefaultQueryCondition() const override { return QStringLiteral("Memo = 'quote'"); }
};

// The default-list form that notes what the wait box says while its list is read.
class TWaitNotingForm : public TQuotedDefaultForm {
public:
    using TQuotedDefaultForm::TQuotedDefaultForm;
    // Declared mutable because notes are also taken inside the const GetDefaultQueryCondition,
    // through the const note().
    mutable QStringList waits;

protected:
    QString GetDefaultQueryCondition() const override
    {
        note();
        return TQuotedDefaultForm::GetDefaultQueryCondition();
    }
    void SortListByDefault() override
    {
        note();
        TQuotedDefaultForm::SortListByDefault();
    }

private:
    // A box that does not exist and one that is hidden both give "-", otherwise its text is noted.
    // The pointer is tested before isVisible() is asked, since currentWaitBox() is null when no
    // query is running.
    void note() const { waits << (currentWaitBox() && currentWaitBox()->isVisible() ? currentWaitBox()->text() : QStringLiteral("-")); }
};

// The test bill form whose query panel names a column the bills do not have.
class TFailingQueryForm : public TSampleQueryBillForm {
public:
    using TSampleQueryBillForm::TSampleQueryBillForm;

protected:
    // The database has to reject this when the list is opened, which drives the form into its
    // error message rather than into an empty result.
    TSqlCondition GetStartCondition() const override { return TSqlCondition().sql(QStringLiteral("NoSuchColumn = 1")); }
};

// The test bill form whose rule keeps the bills with the memo "skip" out of "my bills".
class TOwnPeriodRuleForm : public TSampleQueryBillForm {
public:
    using TSampleQueryBillForm::TSampleQueryBillForm;

protected:
    std::unique_ptr<TRule> CreateRule() override
    {
        // A local rule that takes over the constructors of TDescribedRule and replaces just its
        // custom condition, whatever argument it is asked with.
        struct Rule : TDescribedRule {
            using TDescribedRule::TDescribedRule;
            QString GetCustomCondition(const QString&) override { return QStringLiteral("Memo <> 'skip'"); }
        };
        // The rule gets the form's own datasets. The detail dataset is passed when the descriptor
        // declares a detail, otherwise null, so a form without lines does not hand over a dataset
        // that nothing describes.
        return std::make_unique<Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster,
                                      Descriptor().Detail.declared() ? &datasetDetail : nullptr, &datasetResult);
    }
};

// The test bill form with a query of its own: the bills with the memo "quote".
class TRegisteredQueryForm : public TSampleQueryBillForm {
public:
    using TSampleQueryBillForm::TSampleQueryBillForm;
    // Adds an action that runs its own query and registers it with a panel, which makes it an
    // entry of the query list under the key F_actQueryQuoted. With direct true the entry runs the
    // action at once, with false the query window comes first. The tests call this before
    // BuildQueryListMenu, so that the entry is there when the list is built.
    void registerQuoted(bool direct)
    {
        TAction* quoted = ActionList()->addAction(QStringLiteral("actQueryQuoted"), QStringLiteral("引号单据"), TagNoRightNeeded);
        quoted->OnExecute = [this](TAction*) {
            // Counted before the query runs, so a test can wait for runs to become 1 and would see
            // a second start.
            ++runs;
            RunQuery(TSqlCondition().sql(QStringLiteral("Memo = 'quote'")), false, true);
        };
        auto* panel = new QFrame;
        panel->setObjectName(QStringLiteral("PanQuoted"));
        panel->setWindowTitle(QStringLiteral("引号单据"));
        RegisterQueryCondition(quoted, panel, direct);
    }
    int runs = 0;
};

// The test bill form whose "设置" button offers the front tab's operations.
class TPageOptionForm : public TSampleQueryBillForm {
public:
    using TSampleQueryBillForm::TSampleQueryBillForm;

protected:
    bool GetDetailPageOption() const override { return true; }
};

// A form that listens to the list's saves, or fails on them.
class TSaveListener : public QWidget {
public:
    bool fail = false;
    int told = 0;
    QWidget* sender = nullptr;

protected:
    // The event type is compared first, which makes the static_cast to TBillSavedEvent valid;
    // other events go on to QWidget. told is raised before the throw, so a failing listener still
    // shows that it was reached. The true at the end marks the event as handled.
    bool event(QEvent* e) override
    {
        if (e->type() != TBillSavedEvent::EventType) return QWidget::event(e);
        ++told;
        sender = static_cast<TBillSavedEvent*>(e)->Sender();
        if (fail) throw std::runtime_error("listener failed");
        return true;
    }
};

// The test bill form whose bills name a source bill of their own.
class TRelatedSourceForm : public TSampleQueryBillForm {
public:
    using TSampleQueryBillForm::TSampleQueryBillForm;

protected:
    // These are column names, not values: the form reads the kind and the number of the source
    // bill from JGBlKindNo and JGBlNo of the rows concerned. The test adds both columns to
    // TestBill before it makes the form.
    QString GetRelatedVoucherKind() const override { return QStringLiteral("JGBlKindNo"); }
    QString GetRelatedVoucherNos() const override { return QStringLiteral("JGBlNo"); }
};

class QueryInputFormTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or a fatal failure inside the base SetUp ends that function alone and control
        // comes back here, so it is checked before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(sql("ALTER TABLE TestBill ADD TxSum MONEY", "ALTER TABLE TestBill ADD TxSum numeric(19,4)"));
        // The kind TST001 is tied to the same seeded object number that make() gives the form. The
        // rights are then looked up for that object, and kind and form agree.
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1 WHERE BlKindNo = 'TST001'").arg(seed::seeded::PurchaseReceiptObject));
        // A question for which a test has queued no answer gets OK. Tests that need another reply
        // put it into boxes.answers first.
        boxes.fallback = IDOK;
    }

    template <class Form = TSampleQueryBillForm>
    std::unique_ptr<Form> make(const TBillFormDescriptor& descriptor = TSampleQueryBillForm::Describe())
    {
        // The order matters. The data module and the object number are set before Initialize, and
        // the permission, the rights and the operator's number follow it, with SetPope last. A
        // Form used here needs a constructor taking a descriptor and a parent. Settings that must
        // stand before Initialize cannot be made on the returned form, so such a test builds its
        // form by hand.
        auto form = std::make_unique<Form>(descriptor, nullptr);
        form->setDataModule(dm.get());
        form->ObjectNo = seed::seeded::PurchaseReceiptObject;
        form->resize(900, 620);
        form->Initialize();
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(form->ObjectNo));
        form->HandOverToRule(dm->LoginInfo.HandlerNo);
        form->SetPope();
        return form;
    }
    // Bills TS0001.. with amounts of `cents` each times their number, one line each.
    void bills(int count, int cents = 1, int first = 1)
    {
        // One recursive statement creates the whole run of bills, which keeps even a million rows
        // to a single call. Amounts are i * cents / 100.0, so bills(4, 100) gives 1 to 4 and
        // bills(201) gives 0.01 to 2.01. The number is filled to six digits; lpad would cut a
        // longer one, hence greatest(6, length), and bill 1000000 keeps its seven digits.
        direct(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                              "INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, TxSum) "
                              "SELECT %4, 'REA', 'bill', i * %3 / 100.0 FROM n")
                   .arg(first)
                   .arg(first + count - 1)
                   .arg(cents)
                   .arg(sql("printf('TS%06d', i)", "'TS' || lpad(i::text, greatest(6, length(i::text)), '0')")));
    }
    void lines(const char* billNo, int count)
    {
        // Row i gets the row number i, the product Pi and the quantity i, since one arg(i) fills
        // all three places of %2. A count of 0 inserts nothing.
        for (int i = 1; i <= count; ++i)
            direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('%1', %2, 'P%2', %2)")
                       .arg(QString::fromLatin1(billNo))
                       .arg(i));
    }
    QStringList listed(TSampleQueryBillForm& form)
    {
        QStringList out;
        // A clone is walked instead of the form's own dataset, so reading the list does not move
        // the current bill, which would in turn make the details follow.
        TDataSet view;
        view.Clone(form.datasetResult);
        for (view.First(); !view.Eof(); view.Next()) out << view.FieldByName(QStringLiteral("BlNo")).AsString();
        return out;
    }
    static QString footer(TDBGrid* grid, const char* field)
    {
        // Queued events are run before the text is read, so that updates still waiting there have
        // taken effect. The column is used without a check, so the field must be one that the grid
        // shows as a column.
        QApplication::processEvents();
        return grid->FooterText(*grid->Columns().FindColumnByField(QString::fromLatin1(field)));
    }
    // A bill typed into the dialog: memo, amount, one line and a new row left empty.
    static void enter(TSampleQueryBillForm& form, const QString& memo)
    {
        // The form must already be in an entering state with its datasets open. The amount is
        // given as text and the quantity as a number, and the field converts both.
        form.datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(memo);
        form.datasetMaster.FieldByName(QStringLiteral("TxSum")).SetValue(QStringLiteral("12.30"));
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(QStringLiteral("ProdNo")).SetValue(QStringLiteral("P1"));
        form.datasetDetail.FieldByName(QStringLiteral("Qty")).SetValue(2);
        form.datasetDetail.Post();
        // A second line is added and posted without a value. The tests that count TestBillRow
        // afterwards expect one line for each bill entered, so the save has to leave this one out.
        form.datasetDetail.Append();
        form.datasetDetail.Post();
    }
    void runQuery(TSampleQueryBillForm& form) { form.RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true); }
    // Two test bills listed with an invoice tab; the first has invoices I1, I2 ... of these amounts.
    std::unique_ptr<TSampleQueryBillForm> withInvoices(TInvoiceTab*& tab, std::initializer_list<int> amounts)
    {
        // The number is UNIQUE here too, so that a test can make the save of a tab fail by
        // repeating one. The table is created in this helper and not in SetUp, which means that
        // tests using an invoice tab have to call it first.
        direct(QStringLiteral("CREATE TABLE TestInvoice (ID %1 PRIMARY KEY, BlKindNo VARCHAR(10), BlNo VARCHAR(20), "
                              "RowMark INTEGER, InvNo VARCHAR(20) UNIQUE, Amount %2)")
                   .arg(sql("INTEGER", "serial"), sql("MONEY", "numeric(19,4)")));
        // n numbers the invoices from 1 and serves both as row mark and in the name, so the
        // amounts {10, 20} become I1 with mark 1 and I2 with mark 2, both on TS000001. TS000002
        // stays without invoices.
        int n = 0;
        for (int amount : amounts)
            direct(QStringLiteral("INSERT INTO TestInvoice (BlKindNo, BlNo, RowMark, InvNo, Amount) VALUES ('TST001', 'TS000001', %1, 'I%1', %2)")
                       .arg(++n)
                       .arg(amount));
        bills(2);
        auto form = make();
        // The page is created before the form is shown and the query runs last, so the tab already
        // exists when the first bill becomes current. The caller gets a plain pointer to the tab
        // and should not use it after the form is gone.
        tab = new TInvoiceTab;
        form->CreateDetailPage(tab, QStringLiteral("发票"), QStringLiteral("XSFP"), 1);
        form->show();
        runQuery(*form);
        return form;
    }
};

// One dialog object serves the whole test: two new bills, an edit and a cancelled entry. The
// pointer taken after the first opening stays in use, so the form has to hide and show the same
// dialog instead of making another.
TEST_P(QueryInputFormTest, ContinuousInputKeepsThePopupOpenAndPostingAnEditClosesIt)
{
    auto form = make();
    form->show();
    runQuery(*form);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppendButton"))->Execute());
    WAIT_TRUE(form->InputDialog() && form->InputDialog()->isVisible());
    TvqQueryInputDialog* dialog = form->InputDialog();
    // The form's own panels are moved, not copied.
    EXPECT_TRUE(dialog->isAncestorOf(form->panSingleTable()));
    EXPECT_TRUE(dialog->isAncestorOf(form->DetailGrid()));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("测试单据列表 录入"));
    ASSERT_TRUE(dialog->Navigator());
    EXPECT_EQ(dialog->Navigator()->parentWidget(), dialog->panTitle) << "the record navigator on the title bar";
    // Its print button drops down the form's print work.
    ASSERT_EQ(dialog->tbPrinter->menu(), form->PopupMenuPrint());
    QStringList printWork;
    for (QAction* a : form->PopupMenuPrint()->actions()) printWork << a->objectName();
    EXPECT_EQ(printWork.join(u','), QStringLiteral("ActMenuPrint,ActBatPrint,actPrintDesign,actPreview,ActPrintAdmiss"));
    EXPECT_TRUE(dialog->ContinueBox->isVisible());
    EXPECT_FALSE(dialog->ContinueBox->isChecked());

    // Ticked before the post, because the OK button looks at it then: the bill is saved and the
    // form goes straight into the next entry.
    dialog->ContinueBox->setChecked(true);
    enter(*form, QStringLiteral("第一张"));
    dialog->btnYes->click();
    EXPECT_EQ(form->GetFormState(), FormStates::Append) << "continuous input starts the next bill";
    EXPECT_TRUE(dialog->isVisible());
    // The dialog already shows the second bill at this point, so the count of 1 tells that the
    // first was really written and the new one is not in the table yet.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1);
    // The new row left empty is not saved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow")).toInt(), 1);
    EXPECT_FALSE(saveScreenshot(dialog, QStringLiteral("query-input-dialog")).isEmpty());
    // The tool buttons show their pictures by index, kept over their actions' changes (the post switched them).
    for (const auto& [button, index] : {std::pair{dialog->ToolButtonNew, 0}, std::pair{dialog->ToolButtonEdit, 1},
                                        std::pair{dialog->tbPrinter, 15}, std::pair{dialog->ToolButtonClose, 25}}) {
        EXPECT_EQ(TImageList::IndexOf(*button), index) << button->objectName().toStdString();
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    }

    // Without the tick the same button saves, returns the form to browsing and closes the dialog.
    // The counts then stand at two bills and two lines, one line each.
    dialog->ContinueBox->setChecked(false);
    enter(*form, QStringLiteral("第二张"));
    dialog->btnYes->click();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow")).toInt(), 2);

    // An edit shows no continuous input, and its post closes the dialog.
    dialog->ContinueBox->setChecked(true);
    // The box was ticked just before, so an edit that honoured it would start a new bill after the
    // post. The dialog must hide the box and close all the same.
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    WAIT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("测试单据列表 修改"));
    EXPECT_FALSE(dialog->ContinueBox->isVisible());
    form->datasetMaster.Edit();
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("改过"));
    dialog->btnYes->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill WHERE Memo = '改过'")).toInt(), 1);

    // Closing the dialog while a bill is entered cancels it first; refused, it stays.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppendButton"))->Execute());
    WAIT_TRUE(dialog->isVisible());
    // IDCANCEL is the reply to the question asked on closing, so the entry goes on. The recorded
    // messages are cleared as well, which makes last() below the question of this close and not an
    // older one.
    boxes.answers = {IDCANCEL};
    boxes.requests.clear();
    dialog->close();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().owner, dialog) << "the question stands over the dialog";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    // With OK the same close cancels the entry and hides the dialog. The check is that the form
    // has left the append state, whichever state it goes back to.
    boxes.answers = {IDOK};
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(form->GetFormState(), FormStates::Append);
    form->hide();
}

// Shown in the dialog, a bill of a kind under the older approval offers the
// answers the operator may give on it now.
TEST_P(QueryInputFormTest, TheDialogOffersTheOlderApprovalsAnswersOfTheBillItShows)
{
    // Two rows set the scene. The one in TAW011 puts the kind TST001 under the older approval, and
    // the one in TAW004 records the operator's own YES on TS000002 at level 1.
    bills(2);
    direct(QStringLiteral("INSERT INTO TAW011 (BlKindNo, IfStartExamineFlow) VALUES ('TST001', 1)"));
    // He agreed to TS000002 as its only approver.
    direct(QStringLiteral("INSERT INTO TAW004 (BlTypeNo, BlNo, ExamineManNo, ExamineLayNo, ExamineResultNo, ExamineTime) "
                          "VALUES ('TST001', 'TS000002', '%1', 1, 'YES', CURRENT_TIMESTAMP)")
               .arg(dm->LoginInfo.HandlerNo));
    auto form = make();
    form->show();
    form->Query();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS000002"))));
    QString offered;
    // ShowCurrentInDialog blocks until the dialog is closed, so the check is queued first and runs
    // inside that loop. Its last step clicks the close button; without it the call below would not
    // return.
    QTimer::singleShot(0, form.get(), [&] {
        for (const char* name : {"actExamineYes", "actExamineNo", "actExamineCancel"})
            offered += form->Action(QString::fromLatin1(name))->isEnabled() ? u'+' : u'-';
        if (TvqQueryInputDialog* d = form->InputDialog()) d->ToolButtonClose->click();
    });
    form->ShowCurrentInDialog();
    // One sign for each of yes, no and cancel in the order of the loop. Agreeing is off because
    // his YES is already recorded, while the other two are on.
    EXPECT_EQ(offered, QStringLiteral("-++")) << "he may disagree or take his answer back";
    form->hide();
}

// The list holds two of the three bills and opens on the second. One dialog layout is checked
// twice, with the kind's approval flow off and on, because the same tool buttons take different
// duties in the two cases.
TEST_P(QueryInputFormTest, OpenedFromTheApprovalListTheDialogShowsTheBillWithTheApprovalStepsOnly)
{
    bills(3);
    for (const bool flow : {false, true}) {
        SCOPED_TRACE(flow ? "the kind runs an approval flow" : "check and audit steps");
        // Written before the form is made, so that the form meets the kind in this state. A new
        // form is made for each turn, so nothing is left over from the other case.
        direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = %1 WHERE BlKindNo = 'TST001'").arg(flow ? 1 : 0));
        auto form = make();
        form->show();
        // The condition finds TS000001 and TS000003, and the second argument names the bill to
        // stand on. That is why the position reads 2/2 at first and 1/2 after actFirst.
        form->OpenBillsFromApprovalList(QStringLiteral("BlNo in ('TS000001','TS000003')"), QStringLiteral("TS000003"));
        ASSERT_EQ(form->GetFormState(), FormStates::FromApprovalList);
        // Set by the queued check and tested at the end. Without it a check that did not run would
        // pass unseen, since its expectations would simply be missing.
        bool ran = false;
        // The dialog runs modally: it is looked at while it runs, then closed with its own button.
        QTimer::singleShot(0, form.get(), [&] {
            ran = true;
            TvqQueryInputDialog* d = form->InputDialog();
            ASSERT_TRUE(d && d->isVisible());
            EXPECT_TRUE(d->CoolBar->isVisible());
            EXPECT_FALSE(d->panTitle->isVisible());
            ASSERT_TRUE(d->PositionLabel());
            EXPECT_EQ(d->PositionLabel()->text(), QStringLiteral("2/2  "));
            // The navigator left the hidden title bar for the bar of the position.
            ASSERT_TRUE(d->Navigator());
            EXPECT_TRUE(d->Navigator()->isVisible());
            EXPECT_EQ(d->Navigator()->parentWidget(), d->PositionLabel()->parentWidget());
            ASSERT_TRUE(form->Action(QStringLiteral("actFirst"))->Execute());
            EXPECT_EQ(d->PositionLabel()->text(), QStringLiteral("1/2  "));
            for (const char* separator : {"ToolButton8", "ToolButton9", "ToolButton1", "ToolButton2"})
                EXPECT_FALSE(d->findChild<QWidget*>(QString::fromLatin1(separator))->isVisible()) << separator;
            // Being hidden is not enough here: the buttons must also have lost their action, so
            // that no later change of the action can bring them back through it.
            for (TToolButton* gone : {d->tbExamine, d->tbViewBackForm, d->ToolButtonMemo, d->ToolButtonactViewCol, d->ToolButtonHint}) {
                EXPECT_FALSE(gone->isVisible()) << gone->objectName().toStdString();
                EXPECT_FALSE(gone->action()) << gone->objectName().toStdString();
            }
            if (flow) {
                for (TToolButton* gone : {d->ToolButtonEdit, d->ToolButtonDelete, d->ToolButtonPost, d->ToolButtonCancel})
                    EXPECT_TRUE(!gone->isVisible() && !gone->action()) << gone->objectName().toStdString();
                // With a flow the New button becomes a plain drop-down for the approval steps. It
                // has a text and a menu but no action, so a click cannot start a new bill.
                EXPECT_TRUE(d->ToolButtonNew->isVisible() && d->ToolButtonNew->isEnabled() && !d->ToolButtonNew->action());
                EXPECT_EQ(d->ToolButtonNew->text(), QStringLiteral("审批"));
                QMenu* steps = d->ToolButtonNew->menu();
                ASSERT_TRUE(steps);
                EXPECT_EQ(steps->objectName(), QStringLiteral("VQ_2_pmDyOperate"));
                // Opening it leaves out the entries of every bill (tag -1).
                int everyBill = 0;
                // Counted before the menu is opened. A result above zero proves that the menu has
                // entries with tag -1, so the loop after aboutToShow has something to look at.
                for (QAction* item : steps->actions())
                    if (auto* a = qobject_cast<TAction*>(item); a && a->Tag() == -1) ++everyBill;
                EXPECT_GT(everyBill, 0);
                // Sends the signal that Qt gives just before a menu appears. The entries are
                // adjusted by it without a pop-up that would wait for the mouse.
                emit steps->aboutToShow();
                for (QAction* item : steps->actions())
                    if (auto* a = qobject_cast<TAction*>(item); a && a->Tag() == -1)
                        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
            } else {
                // Without a flow the edit, delete, post, cancel and print buttons are bound to
                // other actions, in the order check, cancel check, audit, cancel audit and flow
                // view. The comparison is by action pointer, so a button with the right caption
                // but another action fails.
                const std::pair<TToolButton*, const char*> bound[] = {{d->ToolButtonEdit, "actDyCheck"},
                                                                      {d->ToolButtonDelete, "actDyCancelCheck"},
                                                                      {d->ToolButtonPost, "actDyAudit"},
                                                                      {d->ToolButtonCancel, "actDyCancelAudit"},
                                                                      {d->tbPrinter, "actDyFlowView"}};
                for (const auto& [button, action] : bound)
                    EXPECT_EQ(button->action(), form->Action(QString::fromLatin1(action))) << action;
                // The print button normally drops down the print menu. As it now runs the flow
                // view, that menu has to be gone.
                EXPECT_FALSE(d->tbPrinter->menu());
                EXPECT_TRUE(!d->ToolButtonNew->isVisible() && !d->ToolButtonNew->action());
                EXPECT_FALSE(saveScreenshot(d, QStringLiteral("query-input-approval-view")).isEmpty());
            }
            EXPECT_TRUE(d->ToolButtonClose->isVisible() && d->ToolButtonClose->isEnabled());
            d->ToolButtonClose->click();
        });
        // Returns when the queued check has clicked the close button. Closing must leave the form
        // in the approval list's state, as no entry was begun.
        form->ShowCurrentInDialog();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(form->InputDialog()->isVisible());
        EXPECT_EQ(form->GetFormState(), FormStates::FromApprovalList);
        form->hide();
    }
}

// The button that hides the head lives in a corner of the lines' tab control and works through the
// action ActHideInputPan. One action has to serve both directions, so its hint and its picture are
// checked after each of the two clicks.
TEST_P(QueryInputFormTest, TheDialogsLinesTakeTheWholeDialogAndGiveItBackThroughTheirCornerButton)
{
    auto form = make();
    form->show();
    runQuery(*form);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppendButton"))->Execute());
    WAIT_TRUE(form->InputDialog() && form->InputDialog()->isVisible());
    QApplication::processEvents();
    QTabWidget* lines = form->PgCtlDetail();
    auto* corner = lines->findChild<QWidget*>(QStringLiteral("PanActHideInput"));
    ASSERT_TRUE(corner && corner->isVisible());
    // Three pixels are left free at the right edge and two at the top. The place is worked out
    // from the current width of the tab control, so the events are run before it is read.
    EXPECT_EQ(corner->pos(), QPoint(lines->width() - 3 - corner->width(), 2));
    // The lines' side-box button stands left of it.
    auto* side = lines->findChild<QWidget*>(QStringLiteral("VQ_2_DetailRightPanel"));
    ASSERT_TRUE(side);
    EXPECT_EQ(side->pos(), QPoint(corner->x() - 20, 2));
    TGridStyle* style = GetGridStyleList().FindByGrid(form->DetailGrid());
    ASSERT_TRUE(style);
    EXPECT_EQ(style->ToggleButton()->parentWidget(), side);
    auto* button = corner->findChild<QToolButton*>();
    ASSERT_TRUE(button);
    TAction* action = form->Action(QStringLiteral("ActHideInputPan"));
    // The first click hides the head panel and leaves the lines. Picture 5 and the restore hint
    // then stand for the way back, and the second click returns to picture 6 and the maximize
    // hint.
    button->click();
    EXPECT_FALSE(form->panSingleTable()->isVisible());
    EXPECT_TRUE(lines->isVisible());
    EXPECT_EQ(action->toolTip(), QStringLiteral("还原显示表格"));
    EXPECT_EQ(TImageList::IndexOf(*action), 5);
    button->click();
    EXPECT_TRUE(form->panSingleTable()->isVisible());
    EXPECT_EQ(action->toolTip(), QStringLiteral("最大化显示表格"));
    EXPECT_EQ(TImageList::IndexOf(*action), 6);
    form->Action(QStringLiteral("actCancel"))->Execute();
    form->hide();
}

// A cell editor holds its text until it loses the focus. The test types into one and then runs an
// action, to prove that the action sees the typed value and not the one from before.
TEST_P(QueryInputFormTest, BeforeEveryActionTheLinesOpenCellIsWrittenAlsoWithTheHeadHidden)
{
    auto form = make();
    form->show();
    runQuery(*form);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppendButton"))->Execute());
    WAIT_TRUE(form->InputDialog() && form->InputDialog()->isVisible());
    TvqQueryInputDialog* dialog = form->InputDialog();
    // Moving the focus works only in an active window, so the test stops here if the window system
    // does not activate the dialog.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The lines take the whole dialog: the head that took the focus before is hidden.
    form->Action(QStringLiteral("ActHideInputPan"))->Execute();
    ASSERT_FALSE(form->panSingleTable()->isVisible());
    TDBGrid* lines = form->DetailGrid();
    // A new line is added first, so that row 0 exists for the editor. The column is looked up by
    // its field, because its position depends on the layout.
    form->datasetDetail.Append();
    const int prod = lines->Columns().FindColumnByField(QStringLiteral("ProdNo"))->Index();
    lines->setFocus();
    lines->edit(lines->model()->index(0, prod));
    QApplication::processEvents();
    // The open editor is found as the widget that has the focus, and it has to lie inside the
    // grid. Keys sent to another widget would make the rest of the test mean nothing.
    QWidget* cell = QApplication::focusWidget();
    ASSERT_TRUE(cell && lines->isAncestorOf(cell)) << "a cell editor is open";
    QTest::keyClicks(cell, "P7");
    // The text is still in the editor alone. This check is needed for the later one: were the
    // value written while typing, the action would prove nothing.
    EXPECT_NE(form->datasetDetail.FieldByName(QStringLiteral("ProdNo")).AsString(), QStringLiteral("P7"));
    // Any action of the form: its wrapper moves the focus first.
    ASSERT_TRUE(form->Action(QStringLiteral("ActExaminCheck"))->Execute());
    QApplication::processEvents();
    // With the head hidden the focus goes to the title panel, which is visible. Leaving the cell
    // closes its editor and writes P7 into the line.
    EXPECT_EQ(QApplication::focusWidget(), dialog->panTitle);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ProdNo")).AsString(), QStringLiteral("P7"));
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actCancel"))->Execute();
    form->hide();
}

// The combo is bound to Memo and shows "bill" at first. Starting a new bill must empty it without
// a change signal, since a handler would otherwise run for a value that nobody chose.
TEST_P(QueryInputFormTest, ANewBillEmptiesTheHeadsCombosWithoutRunningTheirChangeHandlers)
{
    bills(1);
    auto form = make();
    auto* combo = new TDBComboBox(form->panSingleTable());
    combo->setDataSource(form->DataSourceMaster());
    combo->setDataField(QStringLiteral("Memo"));
    form->show();
    runQuery(*form);
    ASSERT_EQ(combo->Value(), QStringLiteral("bill"));
    int changes = 0;
    // Connected after the list is shown, so the count starts with the combo already filled and the
    // first loading is not part of it.
    QObject::connect(combo, &QLineEdit::textChanged, [&] { ++changes; });
    ASSERT_TRUE(form->Action(QStringLiteral("actAppendButton"))->Execute());
    // The combo went from "bill" to empty without a signal. The binding has to be back as well,
    // and the one change counted further down comes from the value set after that.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(combo->Value(), QString());
    // Bound again: the new bill's value shows.
    EXPECT_EQ(combo->DataField(), QStringLiteral("Memo"));
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("新的"));
    EXPECT_EQ(combo->Value(), QStringLiteral("新的"));
    EXPECT_EQ(changes, 1);
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actCancel"))->Execute();
    form->hide();
}

// The form has two grids for lines: GridDetail under the list and DetailGrid in the input dialog.
// The print layout must take its columns, their order and its name from the first.
TEST_P(QueryInputFormTest, ThePrintedBillsLinesAreThoseTheListShowsUnderTheBills)
{
    bills(1);
    lines("TS000001", 2);
    auto form = make();
    form->show();
    runQuery(*form);
    auto laidOut = form->CreatePrintTemplate();
    form->FillPrintTemplate(*laidOut);
    print::TDataTableElement* printed = laidOut->GetDetailTable();
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->ViewName, QStringLiteral("TestBillRow"));
    EXPECT_EQ(printed->Description, form->PgCtlDetail()->tabText(0)) << "the lines' page names them";
    QStringList shown;
    // Only visible columns are collected, in grid order. A column hidden by the layout must
    // therefore be missing from the printed table too.
    for (int i = 0; i < form->GridDetail()->Columns().Count(); ++i)
        if (form->GridDetail()->Columns()[i].Visible()) shown << form->GridDetail()->Columns()[i].FieldName();
    EXPECT_EQ(printed->ColumnList, shown) << "the list's detail grid, not the dialog's input lines";
    form->hide();
}

TEST_P(QueryInputFormTest, TheFlowCentreOpensOnTheObjectsTopicWithTheFormsCaption)
{
    // Static, because the registered routine can be called after this test is over. The routine
    // captures nothing and goes through this function, answering false while it is empty.
    static std::function<bool(int, const QString&, const QString&)> shown;
    TVQMethodRegist::RegisterMethod<bool(QWidget*, int, const QString&, const QString&)>(
        QString::fromUtf16(HelpCenterRoutineName),
        [](QWidget*, int kind, const QString& code, const QString& name) { return shown && shown(kind, code, name); });
    QString asked;
    shown = [&](int kind, const QString& code, const QString& name) {
        asked = QStringLiteral("%1 %2 %3").arg(kind).arg(code, name);
        return true;
    };
    auto form = make();
    TAction* flowCentre = form->ActionList1()->findAction(QStringLiteral("ActFlowCenter"));
    ASSERT_NE(flowCentre, nullptr);
    EXPECT_EQ(flowCentre->toolTip(), QStringLiteral("流程中心"));
    flowCentre->Execute();
    EXPECT_EQ(asked, QStringLiteral("2 %1 测试单据列表").arg(form->ObjectNo));
    // The function refers to the local asked, so it is emptied before that variable goes out of
    // scope. A later call then finds nothing to run.
    shown = nullptr;
}

// Three listeners are entered: one that works, one that throws and one that is destroyed before
// the first save. Two bills are then saved, so a listener that was dropped after the first save
// can be told from one that is still called.
TEST_P(QueryInputFormTest, ListenersAreToldOfEverySavedBillAndAFailingOrGoneListenerIsDropped)
{
    auto form = make();
    form->show();
    runQuery(*form);
    TSaveListener stays, fails;
    fails.fail = true;
    auto gone = std::make_unique<TSaveListener>();
    form->AddListenerForm(QStringLiteral("stays"), &stays);
    form->AddListenerForm(QStringLiteral("fails"), &fails);
    form->AddListenerForm(QStringLiteral("gone"), gone.get());
    // Destroyed while its name is still on the form's list. The form must notice that by itself
    // and not send the event to the old address.
    gone.reset();
    for (const char* memo : {"第一张", "第二张"}) {
        SCOPED_TRACE(memo);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppendButton"))->Execute());
        WAIT_TRUE(form->InputDialog() && form->InputDialog()->isVisible());
        enter(*form, QString::fromUtf8(memo));
        form->InputDialog()->btnYes->click();
        ASSERT_EQ(form->GetFormState(), FormStates::Browse);
    }
    EXPECT_EQ(stays.told, 2);
    EXPECT_EQ(stays.sender, form.get());
    EXPECT_EQ(fails.told, 1) << "told once, then dropped";
    EXPECT_EQ(form->ListenerFormNames(), QStringList{QStringLiteral("stays")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 2) << "a failing listener fails no save";
    form->hide();
}

// Two panes and two buttons make up the states, and the test walks through them by clicks and by
// direct calls. The rule it guards is that hiding one pane while the other is hidden shows the
// other first, so the form is never left empty.
TEST_P(QueryInputFormTest, ThePanesHideThroughTheirMaximizeButtonsAndOnePaneAlwaysShows)
{
    auto form = make();
    form->show();
    QToolButton* mast = form->bnMaxMastPan();
    QToolButton* detail = form->bnMaxDetailPan();
    // Puts the whole state into one text. "MD 最大化主表/最大化明细列表 1" means that both panes show, each
    // button offers to maximize and hiding the master list is allowed. "-" stands for a hidden
    // pane, "无" for a hidden master button, and the last figure for the action's enabled state.
    auto panes = [&] {
        return QStringLiteral("%1%2 %3%4 %5")
            .arg(form->PageControlMaster()->isVisible() ? QStringLiteral("M") : QStringLiteral("-"),
                 form->panDetail()->isVisible() ? QStringLiteral("D") : QStringLiteral("-"),
                 mast->isVisible() ? mast->toolTip() : QStringLiteral("无"),
                 detail->isVisible() ? QStringLiteral("/") + detail->toolTip() : QString(),
                 form->Action(QStringLiteral("actHideMastPan"))->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
    };
    EXPECT_EQ(panes(), QStringLiteral("MD 最大化主表/最大化明细列表 1"));
    mast->click();
    EXPECT_EQ(panes(), QStringLiteral("M- 还原主表显示 0")) << "the details hidden";
    // Hiding the master list while the details are hidden first restores them.
    form->HideMasterPane();
    EXPECT_EQ(panes(), QStringLiteral("-D 无/还原明细列表显示 1"));
    EXPECT_EQ(form->Action(QStringLiteral("actHideMastPan"))->toolTip(), QStringLiteral("显示主表列表"));
    // Hiding the details while the master list is hidden first shows the list again.
    form->HideDetailPane();
    EXPECT_EQ(panes(), QStringLiteral("M- 还原主表显示 0"));
    // The master button is used as the way back here, although the state was reached by
    // HideDetailPane and not by a click. Both ways must end in the same state.
    mast->click();
    EXPECT_EQ(panes(), QStringLiteral("MD 最大化主表/最大化明细列表 1"));
    detail->click();
    EXPECT_EQ(panes(), QStringLiteral("-D 无/还原明细列表显示 1"));
    detail->click();
    EXPECT_EQ(panes(), QStringLiteral("MD 最大化主表/最大化明细列表 1"));
    // The buttons sit at the top right corner of their pane.
    EXPECT_EQ(mast->geometry().topLeft(), QPoint(form->PageControlMaster()->width() - 20, 2));
    // The button keeps 20 pixels from the right edge of its pane, so the place is compared with
    // the present width and not with a fixed number.
    EXPECT_EQ(detail->geometry().topLeft(), QPoint(form->panDetail()->width() - 20, 1));
    // Their pictures by index: maximize (6), restore (5) while the other pane
    // is hidden, greyed (9 for 6) while their action is off.
    EXPECT_EQ(TImageList::IndexOf(*mast), 6);
    EXPECT_FALSE(mast->icon().isNull());
    mast->click();
    EXPECT_EQ(TImageList::IndexOf(*mast), 5);
    mast->click();
    // The action is switched off by hand, and LayoutCornerButtons has to be called for the picture
    // to follow. The detail button belongs to another action and keeps picture 6.
    form->Action(QStringLiteral("actMaxMastPan"))->setEnabled(false);
    form->LayoutCornerButtons();
    EXPECT_EQ(TImageList::IndexOf(*mast), 9);
    EXPECT_EQ(TImageList::IndexOf(*detail), 6);
    // The merge button: 14, and 15 while the details are merged.
    TAction* addUp = form->Action(QStringLiteral("VQ_2_ActAddup"));
    EXPECT_EQ(TImageList::IndexOf(*addUp), 14);
    addUp->Execute();
    EXPECT_EQ(TImageList::IndexOf(*addUp), 15);
    EXPECT_FALSE(form->VQ_3_AddUpButton()->icon().isNull());
    form->hide();
}

// Walks through the groups and date choices of the "my bills" window and compares the list after
// each. The three bills are chosen so that each can drop out for its own reason: made too long
// ago, made by somebody else, or in the last part refused by the rule.
TEST_P(QueryInputFormTest, MyBillsListTheOperatorsBillsOfTheChosenGroupAndDates)
{
    direct(QStringLiteral("ALTER TABLE TestBill ADD MakeManNo VARCHAR(20)"));
    direct(sql("ALTER TABLE TestBill ADD MakeDate DATETIME", "ALTER TABLE TestBill ADD MakeDate timestamp(3)"));
    bills(3);
    const QDate today = BusinessClock::today().date();
    const QString me = dm->LoginInfo.HandlerNo;
    // TS000001 is the operator's own and made today, TS000002 is his from three months ago, and
    // TS000003 is another man's from today. The dates hang on the business clock, which keeps the
    // test true on any day.
    const struct {
        const char* no;
        QString man;
        QDate made;
    } made[] = {{"TS000001", me, today}, {"TS000002", me, today.addMonths(-3)}, {"TS000003", QStringLiteral("OTHER"), today}};
    for (const auto& m : made)
        direct(QStringLiteral("UPDATE TestBill SET MakeManNo = '%1', MakeDate = '%2 10:00:00.000' WHERE BlNo = '%3'")
                   .arg(m.man, m.made.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(m.no)));
    // This row tells which table and fields make up the group 编制的: number, maker and date field,
    // then the name of the group and the label for its date. The label checked below comes from
    // here.
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES "
                          "('TST001', 1, 'TestBill,BlNo,MakeManNo,MakeDate,编制的,编制日期,1')"));
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1 WHERE BlKindNo = 'TST001'"));
    auto form = make();
    form->show();
    EXPECT_TRUE(form->Action(QStringLiteral("ActMyBillQuery"))->isVisible());
    TVQMyBillQueryFrm* window = form->MyBillWindow();
    EXPECT_EQ(window->Groups().join(u','), QStringLiteral("编制的,待审的,已审的"));
    EXPECT_EQ(window->VQMyBillQuery_Label()->text(), QStringLiteral("编制日期"));
    // The key joins the group, the date mode, the number of months and both ends of the period.
    // Mode 0 with 1 month gives the span from a month ago until today.
    EXPECT_EQ(window->GetQueryKey(), QStringLiteral("编制的,0,1,%1,%2")
                                         .arg(today.addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")),
                                              today.toString(QStringLiteral("yyyy-MM-dd"))));
    int shown = 0;
    // Stands in for the modal window. The comma expression counts the call and then answers OK, so
    // the query runs with the values the window holds by default.
    form->runMyBillWindow = [&shown](TVQMyBillQueryFrm&) { return ++shown, int(mrOk); };
    form->Action(QStringLiteral("ActMyBillQuery"))->Execute();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(listed(*form).join(u','), QStringLiteral("TS000001")) << "made by the operator in the last month";
    // Mode 1 takes the period from the two date fields, and the month choice is switched off. Four
    // months back reaches the bill of three months ago, so TS000002 joins the list.
    window->SetDateMode(1);
    EXPECT_FALSE(window->VQQSpeMonth()->isEnabled());
    window->VQQDtFrom()->setDate(today.addMonths(-4));
    form->RunMyBillQuery();
    EXPECT_EQ(listed(*form).join(u','), QStringLiteral("TS000001,TS000002"));
    // The bills waiting for the operator have no dates to choose.
    window->ChooseGroup(QStringLiteral("待审的"));
    EXPECT_EQ(window->VQMyBillQuery_Label()->text(), QStringLiteral("待审日期"));
    EXPECT_FALSE(window->VQQDtFrom()->isEnabled());
    EXPECT_FALSE(window->RecentMonths()->isEnabled());
    form->RunMyBillQuery();
    EXPECT_EQ(listed(*form).join(u','), QString()) << "no bill waits for the operator";
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.first().text.toStdString();
    form->hide();

    // The rule's own part of the condition holds with the period and the operator.
    direct(QStringLiteral("UPDATE TestBill SET Memo = 'skip' WHERE BlNo = 'TS000001'"));
    // A second form whose rule adds its own condition. TS000001 has just been given the memo
    // "skip" and falls out by that, TS000003 by its maker, and TS000002 is left.
    auto own = make<TOwnPeriodRuleForm>();
    own->show();
    own->MyBillWindow()->SetDateMode(1);
    own->MyBillWindow()->VQQDtFrom()->setDate(today.addMonths(-4));
    own->RunMyBillQuery();
    EXPECT_EQ(listed(*own).join(u','), QStringLiteral("TS000002"));
    own->hide();
}

// The stored layout puts Memo first, BlNo second and leaves TxSum out by its ListIf of 0. The tick
// column is not part of the stored rows and must still come before them.
TEST_P(QueryInputFormTest, TheListKeepsTheOperatorsLayoutWithTheTicksFirst)
{
    bills(2);
    direct(QStringLiteral("INSERT INTO TAF001 (UserName, FrmName, GRIDName, FieldName, FieldOrder, ListIf, colwidth) VALUES "
                          "('%1', 'TestQueryBillForm', 'datasetResult', 'Memo', 0, 1, 0), "
                          "('%1', 'TestQueryBillForm', 'datasetResult', 'BlNo', 1, 1, 0), "
                          "('%1', 'TestQueryBillForm', 'datasetResult', 'TxSum', 2, 0, 0)")
               .arg(dm->LoginInfo.HandlerNo));
    // The rows were written past the layout service, so it has to read them again. This must
    // happen before the form is made and shown, or the grid would be arranged by the state read
    // earlier.
    dm->Layouts().Load();
    auto form = make();
    form->show();
    runQuery(*form);
    QApplication::processEvents();
    QStringList shown;
    TDBGridColumns& columns = form->ResultGrid()->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Visible()) shown << columns[i].FieldName();
    // Only the first three visible columns are compared, since columns that the layout does not
    // name may follow.
    EXPECT_EQ(shown.mid(0, 3).join(u','), QStringLiteral("VQResultMark,Memo,BlNo")) << shown.join(u',').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("TxSum")));
    form->hide();
}

// Two column classes are stored for the grid and have to appear as tabs above it. Place and size
// are checked twice, before and after a resize, and then the second class is chosen.
TEST_P(QueryInputFormTest, TheListsColumnClassesAreTabsBesideItsOwnTabAndArrangeItsColumns)
{
    bills(2);
    auto form = make();
    TDBGrid* grid = form->ResultGrid();
    // A class is written as its name, two bars and its fields, and a semicolon parts the classes.
    // They are stored after the form is made but before it is shown, because the mark they are
    // filed under is worked out from the grid itself.
    dm->LayoutStore().saveColumnSchemes(dm->LoginInfo.HandlerNo, form->objectName(), columnClassTableMark(*grid, grid->objectName()),
                                        QStringLiteral("标准模式||BlNo,Memo,TxSum;简要||BlNo"));
    form->show();
    runQuery(*form);
    TFieldGroupNavi* navi = form->FieldNavi();
    ASSERT_TRUE(navi);
    QWidget* panel = navi->TabPanel;
    QTabWidget* master = form->PageControlMaster();
    // Events are run and the layout is made to settle before measuring, as the new sizes come with
    // both. Positions are mapped to the form, because the panel and the grid have different
    // parents.
    auto placed = [&] {
        QApplication::processEvents();
        panel->layout()->activate();
        const QFontMetrics metrics(navi->TabControl->font());
        const int least = metrics.horizontalAdvance(QStringLiteral("基本字段"));
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(master->widget(0)->isAncestorOf(panel));
        EXPECT_EQ(panel->height(), 20);
        EXPECT_EQ(panel->width(), master->widget(0)->width()) << "as wide as the list";
        EXPECT_LE(panel->mapTo(form.get(), QPoint(0, panel->height())).y(), grid->mapTo(form.get(), QPoint(0, 0)).y()) << "above the list";
        // Each tab is as wide as its text plus 30, but its text counts at least as wide as "基本字段".
        // The short name "简要" therefore gets the wider minimum.
        EXPECT_EQ(navi->TabControl->width(), std::max(metrics.horizontalAdvance(QStringLiteral("标准模式")), least) + 30 +
                                                 std::max(metrics.horizontalAdvance(QStringLiteral("简要")), least) + 30);
        // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge.
        // The tabs end 120 pixels before the right end of the panel.
        EXPECT_EQ(navi->TabControl->geometry().right() + 1, panel->width() - 120) << "clear of the corner buttons";
    };
    placed();
    form->resize(1100, 620);
    placed();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("query-input-column-classes")).isEmpty());
    // The second class lists BlNo alone, so Memo has to go. The tick column belongs to no class
    // and stays visible in spite of that.
    navi->TabControl->setCurrentIndex(1);
    EXPECT_TRUE(grid->Columns().FindColumnByField(QStringLiteral("BlNo"))->Visible());
    EXPECT_FALSE(grid->Columns().FindColumnByField(QStringLiteral("Memo"))->Visible());
    EXPECT_TRUE(grid->Columns().FindColumnByField(QStringLiteral("VQResultMark"))->Visible());
    form->hide();
}

// Both grids have a button for their side box, hosted in the corner of their pane. The first part
// checks the two corners by one table, the rest the bottom bar, the list's menu and the smallest
// height of the details.
TEST_P(QueryInputFormTest, TheSideBoxButtonsStandInThePanesCornersAndTheMergeButtonAtTheBottomRight)
{
    bills(2);
    lines("TS000001", 2);
    auto form = make();
    form->show();
    runQuery(*form);
    QApplication::processEvents();
    const struct {
        TDBGrid* grid;
        QFrame* host;
        QWidget* pane;
        int top;
    } corners[] = {{form->ResultGrid(), form->FBitBn(), form->PageControlMaster(), 2},
                   {form->GridDetail(), form->FBitBnDetail(), form->panDetail(), 1}};
    for (const auto& c : corners) {
        SCOPED_TRACE(c.host->objectName().toStdString());
        TGridStyle* style = GetGridStyleList().FindByGrid(c.grid);
        ASSERT_TRUE(style);
        EXPECT_EQ(style->ToggleButton()->parentWidget(), c.host);
        EXPECT_TRUE(style->ToggleButton()->isVisible());
        EXPECT_EQ(c.host->parentWidget(), c.pane);
        // The host starts 40 pixels from the right edge, which leaves the last 20 for the maximize
        // button of the same pane.
        EXPECT_EQ(c.host->pos(), QPoint(c.pane->width() - 40, c.top));
    }
    QWidget* bottom = form->findChild<QWidget*>(QStringLiteral("BottomBar"));
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->height(), 30);
    EXPECT_TRUE(bottom->isAncestorOf(form->VQ_3_AddUpDetailBox()));
    // Top of the bar and lower edge of the detail pane are compared in the form's coordinates,
    // since the two widgets do not share a parent that could be relied on.
    EXPECT_GE(bottom->mapTo(form.get(), QPoint(0, 0)).y(), form->panDetail()->mapTo(form.get(), QPoint(0, form->panDetail()->height())).y())
        << "under the details";
    TToolButton* merge = form->VQ_3_AddUpButton();
    EXPECT_EQ(merge->parentWidget()->width(), 30);
    EXPECT_EQ(merge->parentWidget()->geometry().right() + 1, bottom->width()) << "at the right end";
    EXPECT_EQ(merge->pos(), QPoint(1, 3));
    // Two clicks, first to merged and then back. The box and the pressed look of the button have
    // to follow each time, as both show the same state.
    for (const bool merged : {true, false}) {
        merge->click();
        EXPECT_EQ(form->VQ_3_AddUpDetailBox()->isChecked(), merged);
        EXPECT_EQ(merge->isDown(), merged);
    }
    // The list's own menu; the splitter never leaves the details lower than 32 px.
    auto* rightMenu = form->findChild<QMenu*>(QStringLiteral("VQ_2_RightPopupMenu"));
    ASSERT_TRUE(rightMenu);
    QStringList items;
    for (QAction* a : rightMenu->actions()) items << a->objectName();
    EXPECT_EQ(items.join(u','), QStringLiteral("actViewBackForm,ActRefresh,actBillRemark,ActColumnView"));
    EXPECT_EQ(form->ResultGrid()->contextMenuPolicy(), Qt::CustomContextMenu);
    auto* split = qobject_cast<QSplitter*>(form->panDetail()->parentWidget());
    ASSERT_TRUE(split);
    // Asks the splitter for almost nothing below. It has to give the details their least height of
    // 32 pixels instead of the size it was told.
    split->setSizes({10000, 1});
    QApplication::processEvents();
    EXPECT_GE(form->panDetail()->height(), 32);
    form->hide();
}

// The row number of a listed bill is its place in the present order and not a stored value. The
// test sorts by the dataset and by title clicks and reads the numbers again after each; the lines
// below follow the same rule, although they do have a stored RowNo.
TEST_P(QueryInputFormTest, EveryListedBillShowsItsPlaceInTheListAfterTheTicks)
{
    bills(3);
    lines("TS000001", 3);
    auto form = make();
    form->show();
    runQuery(*form);
    QApplication::processEvents();
    TDBGrid* grid = form->ResultGrid();
    ASSERT_GE(grid->Columns().Count(), 2);
    EXPECT_EQ(grid->Columns()[1].FieldName(), QStringLiteral("RowNo"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("RowNo")).DisplayLabel(), QStringLiteral("行号"));
    const int rowNo = form->datasetResult.FieldByName(QStringLiteral("RowNo")).Index();
    // Texts are read by row index, so the current row stays where it is. That matters because the
    // caller stands on the last row on purpose, and a number worked out from the current row would
    // come out as 3 for each bill.
    auto numbers = [&] {
        QStringList out;
        for (int row = 0; row < form->datasetResult.RecordCount(); ++row)
            out << form->datasetResult.DisplayTextAt(row, rowNo) + u':' +
                       form->datasetResult.ValueAt(row, form->datasetResult.FieldByName(QStringLiteral("BlNo")).Index()).toString();
        return out.join(u',');
    };
    // Read on the last row for every row; a new order numbers the rows again.
    form->datasetResult.Last();
    EXPECT_EQ(numbers(), QStringLiteral("1:TS000001,2:TS000002,3:TS000003"));
    form->datasetResult.SetSort(QStringLiteral("BlNo DESC"));
    EXPECT_EQ(numbers(), QStringLiteral("1:TS000003,2:TS000002,3:TS000001"));
    // The footer's caption stands in it.
    EXPECT_EQ(footer(grid, "RowNo").trimmed(), QStringLiteral("合计:"));
    // A title click sorts by its column; the ticks' title clears the sort.
    auto click = [grid](const char* field) {
        // The header's signal is sent instead of a mouse click, with the section taken from the
        // column's place in the grid. This keeps the test independent of widths and scrolling.
        emit grid->horizontalHeader()->sectionClicked(grid->Columns().IndexOf(grid->Columns().FindColumnByField(QString::fromLatin1(field))));
    };
    // The sort is cleared first, so the two clicks on BlNo start from nothing: the first sorts
    // upwards and the second turns the order round.
    form->datasetResult.SetSort(QString());
    click("BlNo");
    click("BlNo");
    EXPECT_EQ(numbers(), QStringLiteral("1:TS000003,2:TS000002,3:TS000001"));
    click("VQResultMark");
    EXPECT_TRUE(form->datasetResult.Sort().isEmpty());
    EXPECT_EQ(numbers(), QStringLiteral("1:TS000001,2:TS000002,3:TS000003"));

    // The lines sort by a title and are numbered in their new order (on the
    // screen only); their numbers' title sorts nothing.
    // The details follow the current bill once the list has been still for a moment: the
    // first bill's lines, read before the title clicks below sort them.
    TDataSet& shown = form->dataSetResultDetail;
    form->datasetResult.First();
    // Both conditions are needed. The timer must have run out, so that no later refresh undoes the
    // sort, and the three lines must have arrived.
    WAIT_TRUE(!form->TimerRefresh()->isActive() && shown.Active() && shown.RecordCount() == 3);
    TDBGrid* linesGrid = form->GridDetail();
    auto clickLine = [linesGrid](const char* field) {
        // The field is compared without regard to case, because PostgreSQL gives the columns of
        // the lines in lower case. A name that is not found fails the test instead of being passed
        // over.
        for (int i = 0; i < linesGrid->Columns().Count(); ++i)
            if (linesGrid->Columns()[i].FieldName().compare(QString::fromLatin1(field), Qt::CaseInsensitive) == 0)
                return linesGrid->OnTitleClick(linesGrid->Columns()[i]);
        FAIL() << field;
    };
    auto lineOrder = [&] {
        QStringList out;
        for (int row = 0; row < shown.RecordCount(); ++row)
            out << shown.ValueAt(row, shown.FieldByName(QStringLiteral("RowNo")).Index()).toString() + u':' +
                       shown.ValueAt(row, shown.FieldByName(QStringLiteral("ProdNo")).Index()).toString();
        return out.join(u',');
    };
    EXPECT_EQ(lineOrder(), QStringLiteral("1:P1,2:P2,3:P3"));
    clickLine("ProdNo");
    clickLine("ProdNo");
    // P3 stands first and carries the number 1, though its stored row number is 3. The query at
    // the end reads that 3 from the table to show that the new numbering was not saved.
    EXPECT_EQ(lineOrder(), QStringLiteral("1:P3,2:P2,3:P1"));
    const QString sorted = shown.Sort();
    clickLine("RowNo");
    // The title of the row numbers must leave the sort as it was, since sorting by numbers that
    // follow the order has no meaning.
    EXPECT_EQ(shown.Sort(), sorted);
    EXPECT_EQ(lineOrder(), QStringLiteral("1:P3,2:P2,3:P1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RowNo FROM TestBillRow WHERE ProdNo = 'P3'")).toInt(), 3);
    form->hide();
}

// The bar's rule is set to amounts up to 2 while the bills of 1 and 3 are ticked. The bill of 3
// leaves the list and must lose its tick, or later work on the ticked bills would take in a row
// that the user cannot see.
TEST_P(QueryInputFormTest, TheQuickFilterBarNarrowsTheListAndDropsTheTicksOfRowsItHides)
{
    bills(4, 100); // amounts 1 .. 4
    auto form = make();
    form->show();
    runQuery(*form);
    ASSERT_NE(form->FilterBar(), nullptr);
    TFilterBuilder* bar = form->FilterBar()->Builder();
    // The rows the list shows now (a clone would take its own filter).
    auto shown = [&] {
        QStringList out;
        TDataSet& list = form->datasetResult;
        for (int row = 0; row < list.RecordCount(); ++row) out << list.ValueAt(row, list.FieldByName(QStringLiteral("BlNo")).Index()).toString();
        return out.join(u',');
    };
    EXPECT_EQ(bar->Panel(), form->PanQueryClient());
    TAction* navigation = form->Action(QStringLiteral("ActiHideNavigationPan"));
    EXPECT_FALSE(navigation->isVisible()); // nothing to hide while the bar has no fields
    bar->SetFields(QStringLiteral("TxSum"));
    bar->Refilter();
    EXPECT_TRUE(navigation->isVisible());
    for (const char* no : {"TS000001", "TS000003"}) form->Marks().Select()->Select(Variant(QString::fromLatin1(no)));
    // The field's editors are found by their object names. This one is the upper end of the range,
    // so the text 2 keeps the amounts 1 and 2.
    auto* upTo = form->PanQueryClient()->findChild<QLineEdit*>(QStringLiteral("FTxSumTwwDBEdit2"));
    ASSERT_NE(upTo, nullptr);
    upTo->setText(QStringLiteral("2"));
    bar->Refilter();
    EXPECT_EQ(shown(), QStringLiteral("TS000001,TS000002"));
    EXPECT_EQ(form->Marks().Keys().join(u','), QStringLiteral("TS000001"));
    // The footer adds up ticked rows when there are some. After the filter just TS000001 is
    // ticked, so it shows 1.00 and not the 3.00 of both visible rows.
    EXPECT_EQ(footer(form->ResultGrid(), "TxSum"), QStringLiteral("1.00"));
    // "只看勾选单据" holds together with the bar, and unticking it keeps the bar's rule.
    form->VQ_3_FilterRecordsBox()->click();
    EXPECT_EQ(shown(), QStringLiteral("TS000001"));
    form->VQ_3_FilterRecordsBox()->click();
    EXPECT_EQ(shown(), QStringLiteral("TS000001,TS000002"));
    // With fields the filter action hides the bar and shows it again.
    TAction* filterSet = form->Action(QStringLiteral("ActFilterSet"));
    ASSERT_TRUE(filterSet->Execute());
    // isHidden() is asked rather than isVisible(), so the answer concerns the panel's own state
    // and not that of the widgets around it.
    EXPECT_TRUE(form->PanQueryClient()->isHidden());
    EXPECT_EQ(navigation->text(), QStringLiteral("显示条件"));
    ASSERT_TRUE(filterSet->Execute());
    EXPECT_FALSE(form->PanQueryClient()->isHidden());
    form->hide();
}

TEST_P(QueryInputFormTest, AFormThatEntersInPlaceNeverMakesTheDialog)
{
    auto form = std::make_unique<TSampleQueryBillForm>();
    // InputStyle has to be set before Initialize, which make() already calls, so the form is put
    // together by hand here.
    form->InputStyle = 2;
    form->setDataModule(dm.get());
    form->ObjectNo = seed::seeded::PurchaseReceiptObject;
    form->Initialize();
    form->show();
    runQuery(*form);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppendButton"))->Execute());
    // The entry goes on from a timer after the action returns. The test waits until that timer has
    // stopped, because a dialog opened late would otherwise be missed by the check for null.
    WAIT_TRUE(!form->findChild<QTimer*>(QStringLiteral("InputTimer"))->isActive());
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->InputDialog(), nullptr);
    EXPECT_TRUE(form->panSingleTable()->isVisible());
    EXPECT_TRUE(form->DetailGrid()->isVisible());
}

// First the typed number is run as a search value, with texts that would change the statement if
// they were put into it as they are. Then saved queries are added, after which the query button
// has a list to offer and must no longer start a query by itself.
TEST_P(QueryInputFormTest, TheQueryWindowRunsTheTypedNumberAsAValueAndAListOfQueriesLeavesTheButtonIdle)
{
    bills(3);
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, TxSum) VALUES ('TS''9', 'REA', 'quote', 1)"));
    auto form = make();
    form->show();
    int shown = 0;
    // Answers OK at once in place of the modal window and counts the call. The loop waits for that
    // count, because the action starts the query through a timer.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
        ++shown;
        EXPECT_TRUE(dialog.isAncestorOf(form->panQuery()) || form->panQuery()->parentWidget());
        return int(mrOk);
    };
    // The number is searched as a part of the bill number: 0002 finds TS000002. A quote finds the
    // one bill that has a quote, and % finds nothing because it is looked for as a character and
    // not as a wildcard.
    const struct {
        const char* typed;
        const char* found;
    } cases[] = {
        {"", "TS'9,TS000001,TS000002,TS000003"},
        {"0002", "TS000002"},
        {"'", "TS'9"},
        {"' OR '1'='1", ""},
        {"%", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form->QueryBlNo()->setText(QString::fromUtf8(c.typed));
        const int before = shown;
        ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
        WAIT_TRUE((shown) == (before + 1));
        WAIT_TRUE(form->GetFormState() != FormStates::QueryInput);
        EXPECT_EQ(listed(*form).join(u','), QString::fromUtf8(c.found));
        // A query by the user that finds nothing leaves the form without a bill, while the default
        // list goes on browsing even when it is empty.
        EXPECT_EQ(form->GetFormState(), *c.found ? FormStates::Browse : FormStates::NoBill);
    }
    // The text after << is reached only when the check fails, that is when the list has an entry,
    // so first() is not called on an empty list.
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.first().text.toStdString();

    // Two saved queries: the button itself starts nothing, the drop-down does.
    TQueryTemplateStore store(dm->DBConn, QString::number(form->ObjectNo), dm->LoginInfo.HandlerNo);
    for (const char* name : {"本月", "上月"})
        ASSERT_FALSE(store.Save(QStringLiteral("-1"), QString::fromUtf8(name), {}, {}, false, {}, QStringLiteral("TestBill")).isEmpty());
    form->BuildQueryListMenu();
    ASSERT_EQ(form->MenuQueryList()->actions().size(), 3) << "two entries and a separator";
    // The operation bar's query button drops the same list down.
    form->LoadOperateBar();
    QToolButton* barQuery = form->OperateBar()->FindActionButton(QStringLiteral("actQuery"));
    ASSERT_NE(barQuery, nullptr);
    EXPECT_EQ(barQuery->menu(), form->MenuQueryList());
    const uint8_t state = form->GetFormState();
    // With a list to choose from, the action must change neither the state nor start the query
    // timer. Both are checked, since a timer still running would open the window a moment later.
    form->Action(QStringLiteral("actQuery"))->Execute();
    QApplication::processEvents();
    EXPECT_EQ(form->GetFormState(), state);
    EXPECT_FALSE(form->findChild<QTimer*>(QStringLiteral("QueryTimer"))->isActive());
    const int before = shown;
    // An entry of the list does open the window, which is seen by the counter going up by one.
    form->MenuQueryList()->actions().first()->trigger();
    WAIT_TRUE((shown) == (before + 1));
    form->hide();
}

// The combo and the query list show the same saved queries. The test changes the combo's choice
// and reads from CurrentQueryKey which query the window was opened for, then tries one that cannot
// be read.
TEST_P(QueryInputFormTest, TheQuickComboNamesTheSavedQueriesAndRunsTheOneChosen)
{
    bills(2);
    auto form = make();
    form->show();
    QStringList asked;
    // Notes the key in force at the moment the window opens. The keys are compared with the
    // numbers that Save returned, so the order of the entries alone would not be enough to pass.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        asked << form->CurrentQueryKey;
        return int(mrOk);
    };
    QComboBox* combo = form->VQ_2_QueryComBox();
    EXPECT_FALSE(form->VQ_2_QueryBoxPanel()->isVisible()) << "no saved query, no quick combo";
    TQueryTemplateStore store(dm->DBConn, QString::number(form->ObjectNo), dm->LoginInfo.HandlerNo);
    QStringList numbers;
    // (the last one cannot be read)
    for (const auto& [name, document] : {std::pair{"本月", "<CondList/>"}, std::pair{"上月", "<CondList/>"}, std::pair{"坏的", "<x"}})
        numbers << store.Save(QStringLiteral("-1"), QString::fromUtf8(name), {}, QString::fromLatin1(document), false, {},
                              QStringLiteral("TestBill"));
    direct(QStringLiteral("INSERT INTO TAS071 (ObjectNo, CondNo, CondName, CondField) VALUES ('%1', 99001, '摘要', 'Memo')").arg(form->ObjectNo));
    form->BuildQueryListMenu();
    EXPECT_TRUE(form->VQ_2_QueryBoxPanel()->isVisible());
    EXPECT_FALSE(combo->isVisible()) << "the query list is the way to pick a query here";
    // Text and data of each entry are joined by "=". Both have to be the plain name, also after
    // the list has marked the running query with a tick sign.
    auto rows = [combo] {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i) + u'=' + combo->itemData(i).toString();
        return out;
    };
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("本月=本月"), QStringLiteral("上月=上月"), QStringLiteral("坏的=坏的")})) << "no separator, no general query";
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->placeholderText(), QStringLiteral("查询直通车"));

    // A choice runs its query; the list then marks it, and the combo still names it plainly.
    combo->setCurrentIndex(1);
    WAIT_TRUE(asked.size() == 1);
    // The window's answer comes before the query is over. The next choice is made only when the
    // form has left the query state, so that it is not made in the middle of a running query.
    WAIT_TRUE(form->GetFormState() != FormStates::QueryInput);
    EXPECT_EQ(asked.last(), numbers[1]);
    EXPECT_TRUE(form->MenuQueryList()->actions().at(1)->text().endsWith(QStringLiteral("√")));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("本月=本月"), QStringLiteral("上月=上月"), QStringLiteral("坏的=坏的")}));
    EXPECT_EQ(combo->currentIndex(), 1) << "the rebuilt list keeps the choice shown";
    combo->setCurrentIndex(0);
    WAIT_TRUE(asked.size() == 2);
    EXPECT_EQ(asked.last(), numbers[0]);
    WAIT_TRUE(form->GetFormState() != FormStates::QueryInput);
    // Back to "查询直通车": the general query.
    combo->setCurrentIndex(-1);
    WAIT_TRUE(asked.size() == 3);
    EXPECT_EQ(asked.last(), QStringLiteral("-1"));
    WAIT_TRUE(form->GetFormState() != FormStates::QueryInput);

    // A saved query that cannot be read says so and starts nothing.
    boxes.requests.clear();
    // The state is kept for comparison: the broken query has to give one message, open no window
    // and leave the form as it was.
    const uint8_t state = form->GetFormState();
    combo->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests.first().text.startsWith(form->GetPhrase(7045))) << boxes.requests.first().text.toStdString();
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(form->GetFormState(), state);

    // "自定义查询" is for the operators who may define queries.
    form->Action(QStringLiteral("VQ_2_ActCustiom"))->setVisible(false);
    boxes.requests.clear();
    form->Action(QStringLiteral("VQ_2_ActCustiom_2"))->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.first().text, form->GetPhrase(1152));
    form->hide();
}

// Two pooled bills belong to the operator with the degrees 1 and 2, the third to someone else. An
// empty list of degrees means no limit by degree, so both of his show; degree 9 fits none and
// leaves the form without a bill.
TEST_P(QueryInputFormTest, ThePoolsQueryListsTheOperatorsPooledBillsOfTheChosenDegrees)
{
    bills(3);
    auto form = make();
    form->show();
    const QString me = dm->LoginInfo.HandlerNo;
    for (const auto& [bill, man, degree] : {std::tuple{"TS000001", me, "1"}, std::tuple{"TS000003", me, "2"},
                                            std::tuple{"TS000002", QStringLiteral("someone"), "1"}})
        direct(QStringLiteral("INSERT INTO TAF313 (DataType, ObjectKindNo, RegNo, RelevancyManNo, ImportDegreeNo) "
                              "VALUES (1, 'TST001', '%1', '%2', '%3')")
                   .arg(QString::fromLatin1(bill), man, QString::fromLatin1(degree)));
    const struct {
        QStringList degrees;
        const char* listed;
    } cases[] = {{{}, "TS000001,TS000003"}, {{QStringLiteral("2")}, "TS000003"}, {{QStringLiteral("9")}, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees.join(u',').toStdString());
        // The condition is built by the pool itself and handed to the form, so the test covers
        // both sides together: the SQL made there and the list that the form opens with it.
        form->ShowPoolBills(bills::TBillPool::PoolCondition(QStringLiteral("BlNo"), 1, me, QStringLiteral("TST001"), c.degrees));
        EXPECT_EQ(listed(*form).join(u','), QString::fromLatin1(c.listed));
        EXPECT_EQ(form->GetFormState(), *c.listed ? FormStates::Browse : FormStates::NoBill);
    }
    form->hide();
}

// The button is hidden in the standard window but must work for forms that show it. click() works
// on a hidden button as long as it is enabled, so no special window is needed here.
TEST_P(QueryInputFormTest, TheQueryWindowsDefaultButtonKeepsThePanelsValuesForTheOperator)
{
    auto form = make();
    form->show();
    QString stored;
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
        auto* defaults = dialog.findChild<QPushButton*>(QStringLiteral("QDefaultBit"));
        EXPECT_TRUE(defaults && defaults->isHidden()) << "offered to heirs that show it";
        if (!defaults) return int(mrCancel);
        auto* row = qobject_cast<QBoxLayout*>(dialog.btnYes->parentWidget()->layout());
        EXPECT_EQ(row->indexOf(defaults) + 1, row->indexOf(dialog.btnYes)) << "just left of OK";
        form->QueryBlNo()->setText(QStringLiteral("0002"));
        defaults->click();
        // Read through a new store object straight after the click, while the window is still
        // open. The value must therefore be in the database already and not be waiting for OK.
        stored = TQueryDefaultStore(dm->DBConn, dm->LoginInfo.HandlerNo).Read(form->objectName());
        // The window is cancelled, which shows that the defaults are kept whatever becomes of the
        // query.
        return int(mrCancel);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
    WAIT_TRUE(form->GetFormState() != FormStates::QueryInput);
    EXPECT_TRUE(stored.contains(QStringLiteral("edtQueryBlNo=0002"))) << stored.toStdString();
    form->hide();
}

// The same failing query is run twice, once with the query window still visible and once with it
// hidden. The owner of the message has to be the window the user is looking at.
TEST_P(QueryInputFormTest, AQueryErrorStandsOverTheQueryWindowWhileItShowsElseOverTheForm)
{
    auto form = make<TFailingQueryForm>();
    form->show();
    TVQQueryTemplateDlg* window = nullptr;
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
        window = &dialog;
        // Shown without a modal loop, so the window is still visible when this callable returns
        // and the query fails.
        dialog.show();
        return int(mrOk);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
    WAIT_TRUE(form->GetFormState() != FormStates::QueryInput);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests.last().text.startsWith(form->GetPhrase(7045)));
    EXPECT_EQ(boxes.requests.last().owner, window) << "the window stays open over the form";
    // With the window out of sight the next error has to belong to the form, though the window
    // object still exists.
    window->hide();
    form->RunQuery(TSqlCondition().sql(QStringLiteral("NoSuchColumn = 1")), false, true);
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests.last().owner, form.get());
    form->hide();
}

// The first listing finds nothing and the second one bill, inserted in between. The form must be
// browsing after both, unlike after a query by the user, where an empty result means no bill.
TEST_P(QueryInputFormTest, TheDefaultListShowsTheHeirsConditionAndTheFormBrowsesIt)
{
    bills(2);
    auto form = make<TQuotedDefaultForm>();
    form->show();
    form->QueryWithRights();
    EXPECT_EQ(listed(*form).join(u','), QString());
    EXPECT_EQ(form->GetFormState(), FormStates::Browse) << "browsing, rows or none";
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, TxSum) VALUES ('TQ000001', 'REA', 'quote', 1)"));
    form->QueryWithRights();
    EXPECT_EQ(listed(*form).join(u','), QStringLiteral("TQ000001"));
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_TRUE(boxes.requests.isEmpty());
    form->hide();
}

// The notes are taken by the form while it lists, at moments when the test itself has no control.
// Their order tells for each listing whether the box was up.
TEST_P(QueryInputFormTest, AQueryShowsTheWaitBoxWhileTheListIsReadExceptTheDefaultListOfAnEmptyForm)
{
    auto form = make<TWaitNotingForm>();
    form->show();
    // The state the first default listing depends on. If a bill were there already, the box would
    // show for it too and the expected notes would be wrong.
    ASSERT_EQ(form->GetFormState(), FormStates::NoBill);
    form->QueryWithRights(); // an empty form lists its default bills without the box
    form->QueryWithRights();
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1 = 1")), false, true);
    const QString wait = form->GetPhrase(7044);
    EXPECT_EQ(wait, QStringLiteral("正在查询,请稍侯......"));
    // The list opened empty at show, then the default list: neither with the box.
    EXPECT_EQ(form->waits, (QStringList{QStringLiteral("-"), QStringLiteral("-"), wait, wait}));
    // Checked after the last query: a box left behind would stay over the form with nothing to
    // close it.
    EXPECT_EQ(currentWaitBox(), nullptr) << "the box goes with the query";
    form->hide();
}

// The form's fixed condition keeps to bills in state REA. It is tried with an empty window, where
// it is the only condition, and with TX, which fits just the bill in state OTH and so has to find
// nothing.
TEST_P(QueryInputFormTest, TheFixedConditionHoldsAlsoWhenTheWindowHasNoConditionsOfItsOwn)
{
    bills(2);
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, TxSum) VALUES ('TX000001', 'OTH', 'other', 1)"));
    auto form = make<TFixedKindForm>();
    form->show();
    form->runQueryTemplateDialog = [](TVQQueryTemplateDlg&) { return int(mrOk); };
    for (const char* typed : {"", "TX"}) {
        SCOPED_TRACE(typed);
        form->QueryBlNo()->setText(QString::fromLatin1(typed));
        ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
        WAIT_TRUE(form->GetFormState() != FormStates::QueryInput);
        EXPECT_EQ(listed(*form).join(u','), *typed ? QString() : QStringLiteral("TS000001,TS000002"));
    }
    form->hide();
}

// The same query is registered once to go through the window and once to run directly. Its key,
// its result and the form's state have to be the same both times; the number of windows shown is
// the one difference.
TEST_P(QueryInputFormTest, ARegisteredQueryIsAnEntryOfTheListAndADirectOneNeedsNoWindow)
{
    bills(2);
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, TxSum) VALUES ('TQ000001', 'REA', 'quote', 1)"));
    // (direct, the window shown)
    for (const bool directRun : {false, true}) {
        SCOPED_TRACE(directRun);
        auto form = make<TRegisteredQueryForm>();
        form->registerQuoted(directRun);
        form->BuildQueryListMenu();
        form->show();
        int shown = 0;
        form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
            ++shown;
            EXPECT_EQ(dialog.CurrentTemplateNo, QStringLiteral("F_actQueryQuoted"));
            return int(mrOk);
        };
        QAction* entry = form->MenuQueryList()->actions().value(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text().trimmed(), QStringLiteral("引号单据"));
        entry->trigger();
        // Two waits, since the entry starts the query through the event loop: first until the
        // action has run, then until the form has left the query state.
        WAIT_TRUE(form->runs == 1);
        WAIT_TRUE(form->GetFormState() != FormStates::QueryInput);
        EXPECT_EQ(shown, directRun ? 0 : 1);
        EXPECT_EQ(form->CurrentQueryKey, QStringLiteral("F_actQueryQuoted"));
        EXPECT_EQ(listed(*form).join(u','), QStringLiteral("TQ000001"));
        EXPECT_EQ(form->GetFormState(), FormStates::Browse);
        form->hide();
    }
}

// 201 bills are one more than the limit of 200, so ticking them all has to ask first. The footer
// is followed through the whole test, since it sums the ticked rows and falls back to the whole
// list without ticks.
TEST_P(QueryInputFormTest, CheckAllAsksAboveTheLimitAndTheFooterSumsTheTickedRows)
{
    bills(201);
    lines("TS000001", 2);
    lines("TS000002", 3);
    auto form = make();
    form->show();
    runQuery(*form);
    ASSERT_EQ(form->datasetResult.RecordCount(), 201);
    TDBGrid* grid = form->ResultGrid();
    // The bills are worth 0.01 to 2.01, and 201 * 202 / 2 = 20301 cents make 203.01. The first 200
    // of them make 201 * 200 / 2 = 20100 cents, the 201.00 expected after Yes.
    EXPECT_EQ(footer(grid, "TxSum"), QStringLiteral("203.01")) << "without ticks every row";
    const struct {
        const char* name;
        int answer, ticked;
        const char* sum;
    } cases[] = {
        {"Yes ticks the first 200", IDYES, 200, "201.00"},
        {"No clears every tick", IDNO, 0, "203.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.requests.clear();
        boxes.answers = {c.answer};
        form->IfCheckAll()->click();
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("当前的记录数为201，是否只勾选前200条记录？"));
        EXPECT_EQ(form->Marks().Ticked(), c.ticked);
        EXPECT_EQ(form->IfCheckAll()->isChecked(), c.ticked > 0);
        EXPECT_EQ(footer(grid, "TxSum"), QString::fromLatin1(c.sum));
        // After Yes a second click takes the ticks away again, so both cases end with none and the
        // next one starts clean.
        if (c.ticked) form->IfCheckAll()->click();
        EXPECT_EQ(form->Marks().Ticked(), 0);
    }
    // Two ticked bills: the footer sums them; merged, the details are both bills' lines.
    form->Marks().Select()->Select(Variant(QStringLiteral("TS000001")));
    form->Marks().Select()->Select(Variant(QStringLiteral("TS000002")));
    EXPECT_EQ(footer(grid, "TxSum"), QStringLiteral("0.03"));
    // The condition joins one bracket of kind and number for each ticked bill by "or". Without the
    // brackets the parts would mix once the text is joined to another condition.
    EXPECT_EQ(form->GetVoucherBlKindNo(),
              QStringLiteral("(BlKindNo = 'TST001' AND BlNo = 'TS000001') or (BlKindNo = 'TST001' AND BlNo = 'TS000002')"));
    form->VQ_3_AddUpDetailBox()->click();
    // Merged, the details hold the 2 lines of the first bill and the 3 of the second. Unmerged
    // they go back to the current bill, TS000001, with its 2 lines.
    EXPECT_EQ(form->dataSetResultDetail.RecordCount(), 5);
    form->VQ_3_AddUpDetailBox()->click();
    WAIT_TRUE((form->dataSetResultDetail.RecordCount()) == (2));
    // Only the ticked bills.
    form->VQ_3_FilterRecordsBox()->click();
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("query-input-list")).isEmpty());
    form->VQ_3_FilterRecordsBox()->click();
    EXPECT_EQ(form->datasetResult.RecordCount(), 201);
    form->hide();
}

// The same print action is run three times under changing conditions: refused by the user, without
// a template, and with one. The file, the messages and the print records in TAF199 are compared
// after each, so a run that stops early must leave no trace.
TEST_P(QueryInputFormTest, SeveralTickedBillsPrintTogetherAfterAskingAndARestrictedOneIsNamed)
{
    bills(3);
    lines("TS000001", 1);
    lines("TS000002", 2);
    lines("TS000003", 1);
    // The third bill was printed before and has no new permit.
    direct(QStringLiteral("INSERT INTO TAF198 (BlKindNo, BlNo, AdmissMark) VALUES ('TST001', 'TS000003', 0)"));
    auto form = make();
    form->show();
    runQuery(*form);
    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("bills.pdf"));
    // From here on printing goes into this file, and its absence shows that nothing was printed.
    // The setting is taken back after the last print, because it holds beyond this form.
    SetPrintToPdf(pdf);
    for (const char* no : {"TS000001", "TS000002", "TS000003"}) form->Marks().Select()->Select(Variant(QString::fromLatin1(no)));
    boxes.answers = {IDNO};
    form->Action(QStringLiteral("actPrinter"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(u'3')) << boxes.requests.last().text.toStdString();
    EXPECT_FALSE(QFile::exists(pdf)) << "No prints nothing";

    // A kind without templates sends the user to the designer; without the
    // design right, to the administrator.
    boxes.answers = {IDYES};
    boxes.requests.clear();
    form->Action(QStringLiteral("actPrinter"))->Execute();
    // Three messages come up: the question about the number of bills, the one about the restricted
    // bill, and last the missing template. The count is asserted first, because index 2 is read
    // after it.
    ASSERT_EQ(boxes.requests.size(), 3);
    EXPECT_EQ(boxes.requests[2].text, QStringLiteral("该单据没有打印套板，您也没有打印设计权限，请与管理员联系。"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199")).toInt(), 0);

    // Gives the kind a template for as long as this object lives, so the third run gets past the
    // point where the second one stopped.
    FirstTemplate designed(*form);
    boxes.answers = {IDYES};
    boxes.requests.clear();
    form->Action(QStringLiteral("actPrinter"))->Execute();
    SetPrintToPdf(QString());
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_TRUE(boxes.requests[1].text.contains(QStringLiteral("TS000003"))) << boxes.requests[1].text.toStdString();
    // Only bills that were really printed are recorded: the first two, not the restricted third.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlNo IN ('TS000001', 'TS000002')")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlNo = 'TS000003'")).toInt(), 0);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Counts the page objects in the raw PDF text. The [^s] keeps out /Pages, the node over the
    // pages, which would otherwise be counted as well.
    EXPECT_EQ(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2)
        << "one page for each printed bill";
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS000001")) << "back on the former row";

    // The preview shows every ticked bill, also the restricted one, and records nothing.
    form->Action(QStringLiteral("actPreview"))->Execute();
    auto* preview = form->findChild<QPrintPreviewWidget*>(QStringLiteral("PrintPreview"));
    ASSERT_NE(preview, nullptr);
    // The preview is made to lay out its pages now, so that their number can be read without
    // waiting for it to be painted.
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199")).toInt(), 2);
    preview->window()->close();
    form->hide();
}

// The three bills cover a memo with a remark, a remark alone and neither. The heading is there as
// soon as one of the two exists, an empty memo leaves no empty line, and with neither the hint is
// empty.
TEST_P(QueryInputFormTest, TheListsHintShowsTheCurrentBillsMemoAndRemarks)
{
    bills(3);
    direct(QStringLiteral("UPDATE TestBill SET Memo = '' WHERE BlNo <> 'TS000001'"));
    for (const char* no : {"TS000001", "TS000002"})
        direct(QStringLiteral("INSERT INTO TAF208 (BlKindNo, BlNo, BlMemo, RecordManNo, RecordTime) "
                              "VALUES ('TST001', '%1', '请核对数量', '', '2026-12-01 09:00:00')")
                   .arg(QString::fromLatin1(no)));
    auto form = make();
    form->show();
    runQuery(*form);
    const struct {
        const char* no;
        const char* hint;
    } cases[] = {
        {"TS000001", "备注：\nbill\n【 2026-12-01 09:00:00 请核对数量】\n"},
        {"TS000002", "备注：\n【 2026-12-01 09:00:00 请核对数量】\n"},
        {"TS000003", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        // Making another bill current is all that is done; the hint has to follow from that by
        // itself.
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(c.no))));
        EXPECT_EQ(form->ResultGrid()->toolTip(), QString::fromUtf8(c.hint));
    }
    form->hide();
}

// The current bill is ticked and then deleted. Its key must leave the ticks too, otherwise the
// next action on the ticked bills would be run for a bill that no longer exists.
TEST_P(QueryInputFormTest, ADeletedBillIsTickedNoMore)
{
    bills(3);
    auto form = make();
    form->show();
    runQuery(*form);
    for (const char* no : {"TS000001", "TS000002"}) form->Marks().Select()->Select(Variant(QString::fromLatin1(no)));
    ASSERT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS000001"));
    ASSERT_TRUE(form->Action(QStringLiteral("actDelete"))->Execute());
    // Asserted before the list is read. When the delete was refused, the last message is printed
    // as the reason, and the empty case is guarded since last() needs an entry.
    ASSERT_TRUE(form->DeleteDone) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());
    EXPECT_EQ(listed(*form).join(u','), QStringLiteral("TS000002,TS000003"));
    EXPECT_EQ(form->GetOperateKeys(), QStringLiteral("TS000002"));
    form->hide();
}

// Without ticks the source bill of the current row is taken, with ticks those of the ticked rows.
// The source numbers hold a quote, which has to be doubled in the condition and stay single in the
// plain list of numbers.
TEST_P(QueryInputFormTest, TheSourceBillsOfTheTickedRowsGoWithTheVoucher)
{
    direct(QStringLiteral("ALTER TABLE TestBill ADD JGBlKindNo VARCHAR(20)"));
    direct(QStringLiteral("ALTER TABLE TestBill ADD JGBlNo VARCHAR(20)"));
    bills(3);
    direct(QStringLiteral("UPDATE TestBill SET JGBlKindNo = 'K' || BlNo, JGBlNo = 'J''' || BlNo"));
    auto form = make<TRelatedSourceForm>();
    form->show();
    runQuery(*form);
    // The local name bills hides the fixture's function of that name from here on, so the test
    // data has to be made above this line.
    QString condition, bills;
    form->GetRelatedVoucherBills(condition, bills);
    EXPECT_EQ(condition, QStringLiteral("(BlKindNo = 'KTS000001' AND BlNo = 'J''TS000001')"));
    EXPECT_EQ(bills, QStringLiteral("J'TS000001,"));
    for (const char* no : {"TS000002", "TS000003"}) form->Marks().Select()->Select(Variant(QString::fromLatin1(no)));
    form->GetRelatedVoucherBills(condition, bills);
    EXPECT_EQ(condition, QStringLiteral("(BlKindNo = 'KTS000002' AND BlNo = 'J''TS000002') or "
                                        "(BlKindNo = 'KTS000003' AND BlNo = 'J''TS000003')"));
    EXPECT_EQ(bills, QStringLiteral("J'TS000002,J'TS000003,"));
    // Collecting the values from two other rows must not leave the list on one of them; the
    // current bill is the same as before.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS000001"));
    form->hide();
}

// The action is on when the set of ticked bills is not the set whose details are showing. What
// counts is the set and not the last click, so ticking a bill and unticking it again has to switch
// the action off.
TEST_P(QueryInputFormTest, MergedDetailsAreOfferedWhileTheTicksDifferFromThoseShown)
{
    bills(3);
    auto form = make();
    form->show();
    runQuery(*form);
    TAction* refresh = form->Action(QStringLiteral("ActRefreshDetail"));
    // Changes one tick and returns the action's state straight after it. No event is run in
    // between, so the state has to be brought up to date by the change itself.
    auto tick = [&](const char* no, bool on) {
        const Variant key(QString::fromLatin1(no));
        on ? form->Marks().Select()->Select(key) : form->Marks().Select()->Unselect(key);
        return refresh->isEnabled();
    };
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(tick("TS000002", true));
    refresh->Execute();
    EXPECT_FALSE(refresh->isEnabled()) << "the ticked bills' details show";
    EXPECT_TRUE(tick("TS000003", true));
    EXPECT_FALSE(tick("TS000003", false)) << "back to the ticks whose details show";
    // Without a tick there is nothing left to merge, so the action is off although the details of
    // TS000002 were the last ones shown.
    EXPECT_FALSE(tick("TS000002", false));
    form->hide();
}

// Checks the ticks and the sum at a size where a slow way or a rounding error would show. The form
// is not shown, so no time goes into painting.
TEST_P(QueryInputFormTest, AMillionTickedRowsSumExactlyWithoutALimit)
{
    bills(1000000);
    // The list without its bill states: only the amounts are looked at here.
    TBillFormDescriptor plain = TSampleQueryBillForm::Describe();
    // Replaces the list's select by one without the joined bill states. Number, memo and amount
    // are kept, because the list and its footer need them.
    plain.Result = {QStringLiteral("TestBill"), QStringLiteral("SELECT ID, BlNo, Memo, TxSum FROM TestBill"), {}, QStringLiteral("BlNo")};
    auto form = make(plain);
    // A limit of 0 switches the question off, which is why no message may turn up when the million
    // rows are ticked.
    form->CheckAllLimit = 0;
    runQuery(*form);
    ASSERT_EQ(form->datasetResult.RecordCount(), 1000000);
    boxes.requests.clear();
    form->Marks().ToggleCheckAll();
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(form->Marks().Ticked(), 1000000);
    // 0.01 + 0.02 + ... + 10000.00
    EXPECT_EQ(footer(form->ResultGrid(), "TxSum"), QStringLiteral("5,000,005,000.00"));
    form->Marks().Select()->Unselect(Variant(QStringLiteral("TS000001")));
    EXPECT_EQ(footer(form->ResultGrid(), "TxSum"), QStringLiteral("5,000,004,999.99"));
}

// The tree has ordinary departments and special nodes: -1 for everything, -2 for bills of no
// department and -3 for bills of D1 itself without its groups. D_ is a department whose underscore
// would match any character in a LIKE pattern.
TEST_P(QueryInputFormTest, TreeNodesFilterTheListAndTheUnassignedNodeFindsRowsOfNoNode)
{
    direct(QStringLiteral("ALTER TABLE TestBill ADD DeptNo VARCHAR(20)"));
    direct(QStringLiteral("CREATE TABLE TestDept (DeptNo VARCHAR(20), DeptNm VARCHAR(20), ParentNo VARCHAR(20), NodePath VARCHAR(80))"));
    direct(QStringLiteral("INSERT INTO TestDept VALUES ('-1', '全部', NULL, '/-1/'), ('-2', '未分配', '-1', '/-1/-2/'), "
                          "('D1', '一部', '-1', '/-1/D1/'), ('D11', '一部一组', 'D1', '/-1/D1/D11/'), "
                          "('-3', '一部本部', 'D1', '/-1/D1/-3/'), ('D_', '二部', '-1', '/-1/D_/')"));
    bills(6);
    // The sixth bill belongs to D1 again, DX is a department the tree does not know, and the fifth
    // bill has none. The last two are both unassigned, so the node -2 has to find TS000004 as well
    // as TS000005.
    const char* depts[] = {"D1", "D11", "D_", "DX", nullptr, "D1"};
    for (int i = 0; i < 6; ++i)
        direct(QStringLiteral("UPDATE TestBill SET DeptNo = %1 WHERE BlNo = 'TS%2'")
                   .arg(depts[i] ? QStringLiteral("'%1'").arg(QString::fromLatin1(depts[i])) : QStringLiteral("NULL"))
                   .arg(i + 1, 6, 10, QLatin1Char('0')));
    auto form = make();
    TDBTreeView tree;
    TNavigationInfo info;
    info.Rule = form->GetRule();
    info.TreeView = &tree;
    info.FilterField = QStringLiteral("DeptNo");
    info.TreeSQL = QStringLiteral("SELECT DeptNo AS NodeNo, DeptNm AS NodeName, ParentNo, NodePath FROM TestDept");
    TTreeNavigation navigation(info, &dm->DBConn);
    form->datasetResult.SetConnection(&dm->DBConn);
    navigation.Init();
    EXPECT_EQ(listed(*form).size(), 6) << "the first node, all records, applies at once";
    const struct {
        const char* node;
        // D1 takes in D11 below it, while -3 leaves that group out. D_ must find TS000003 alone;
        // read as a pattern it would bring the bills of D1 along.
        const char* found;
    } cases[] = {
        {"D1", "TS000001,TS000002,TS000006"},
        {"D11", "TS000002"},
        {"-3", "TS000001,TS000006"},
        {"D_", "TS000003"},
        {"-2", "TS000004,TS000005"},
        {"-1", "TS000001,TS000002,TS000003,TS000004,TS000005,TS000006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        ASSERT_TRUE(tree.LocateID(QString::fromLatin1(c.node)));
        // LocateID makes the node current, and the choice is then set explicitly, because the
        // filter works on the chosen nodes. ClearAndSelect drops the node of the turn before.
        tree.selectionModel()->select(tree.currentIndex(), QItemSelectionModel::ClearAndSelect);
        navigation.TreeClick();
        EXPECT_EQ(listed(*form).join(u','), QString::fromLatin1(c.found));
    }
    // Choosing a node drops the choice of its parent.
    ASSERT_TRUE(tree.LocateID(QStringLiteral("D1")));
    tree.selectionModel()->select(tree.currentIndex(), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(tree.LocateID(QStringLiteral("D11")));
    // Select without clearing, so that parent and child are both chosen for a moment. TreeClick
    // has to sort this out and keep D11 alone.
    tree.selectionModel()->select(tree.currentIndex(), QItemSelectionModel::Select);
    navigation.TreeClick();
    EXPECT_EQ(navigation.SelectedNodes().size(), 1);
    EXPECT_EQ(listed(*form).join(u','), QStringLiteral("TS000002"));
}

// Two trees are linked: choosing departments in the first decides which employees the second
// shows. One department number holds a quote, to show that chosen keys reach the SQL as values.
TEST_P(QueryInputFormTest, AVaryingTreeShowsTheRowsOfTheKeysChosenInItsDrivingTree)
{
    direct(QStringLiteral("CREATE TABLE TestDept (DeptNo VARCHAR(20), DeptNm VARCHAR(20), ParentNo VARCHAR(20), NodePath VARCHAR(80), "
                          "ListSn INT)"));
    direct(QStringLiteral("INSERT INTO TestDept VALUES ('D1', '一部', NULL, '/D1/', 1), ('D''2', '二部', NULL, '/D''2/', 2), "
                          "('D3', '三部', NULL, '/D3/', 3)"));
    direct(QStringLiteral("CREATE TABLE TestEmp (EmpNo VARCHAR(20), EmpNm VARCHAR(20), DeptNo VARCHAR(20), NodePath VARCHAR(80))"));
    direct(QStringLiteral("INSERT INTO TestEmp VALUES ('E1', '甲', 'D1', '/E1/'), ('E2', '乙', 'D''2', '/E2/'), "
                          "('E3', '丙', 'D3', '/E3/'), ('E4', '丁', 'D1', '/E4/')"));
    TDBTreeView depts, emps;
    depts.resize(200, 300);
    TNavigationInfo deptInfo;
    deptInfo.TreeView = &depts;
    deptInfo.FilterField = QStringLiteral("DeptNo");
    // The navigation expects its SELECT to give the columns NodeNo, NodeName, ParentNo and
    // NodePath, whatever they are called in the table. ListSn is selected too, because OrderField
    // refers to it.
    deptInfo.TreeSQL = QStringLiteral("SELECT DeptNo AS NodeNo, DeptNm AS NodeName, ParentNo, NodePath, ListSn FROM TestDept");
    deptInfo.OrderField = QStringLiteral("ListSn");
    TTreeNavigation deptNavigation(deptInfo, &dm->DBConn);
    TNavigationInfo empInfo;
    empInfo.TreeView = &emps;
    empInfo.FilterField = QStringLiteral("EmpNo");
    // Unions with conditions of their own: the chosen keys apply to the whole tree.
    empInfo.TreeSQL = QStringLiteral("SELECT EmpNo AS NodeNo, EmpNm AS NodeName, NULL AS ParentNo, NodePath, DeptNo FROM TestEmp "
                                     "WHERE DeptNo <> 'D3' UNION SELECT EmpNo, EmpNm, NULL, NodePath, DeptNo FROM TestEmp WHERE DeptNo = 'D3'");
    // The %s stands for the list of keys chosen in the driving tree. The condition has to hold for
    // both halves of the union above; applied to the second half alone, it would let employees of
    // other departments through from the first.
    empInfo.TemplateSQL = QStringLiteral(" where DeptNo in (%s) ");
    empInfo.TemplateNavigations = {{QString(), &deptNavigation}};
    TVarTreeNavigation empNavigation(empInfo, &dm->DBConn);
    // From here on a click in the department tree also renews the employee tree. It has to be
    // linked before Init, which makes the first choice.
    deptNavigation.AddDependent(&empNavigation);
    // The keys are sorted before they are joined, so the test depends on which nodes the tree
    // holds and not on their order.
    auto shown = [&emps] {
        QStringList keys;
        for (int n : emps.Nodes().itemOrder()) keys << emps.Nodes()[n].ID;
        keys.sort();
        return keys.join(u',');
    };
    auto choose = [&depts, &deptNavigation](std::initializer_list<const char*> keys) {
        // Making a node current clears the choice: the nodes are chosen after.
        QModelIndexList nodes;
        for (const char* key : keys) {
            ASSERT_TRUE(depts.LocateID(QString::fromUtf8(key)));
            nodes << depts.currentIndex();
        }
        // The nodes were gathered first, and now the choice is emptied and built up from them.
        // Selecting inside the first loop would lose each node as soon as the next was located.
        depts.selectionModel()->clearSelection();
        for (const QModelIndex& node : nodes) depts.selectionModel()->select(node, QItemSelectionModel::Select);
        deptNavigation.TreeClick();
    };
    deptNavigation.Init();
    EXPECT_EQ(shown(), QStringLiteral("E1,E4")) << "the first department is chosen at once";
    choose({"D'2"});
    EXPECT_EQ(shown(), QStringLiteral("E2")) << "a key with a quote is a value";
    choose({"D1", "D3"});
    EXPECT_EQ(shown(), QStringLiteral("E1,E3,E4"));
    // The varying tree's own condition holds its keys as values too.
    ASSERT_TRUE(emps.LocateID(QStringLiteral("E3")));
    emps.selectionModel()->select(emps.currentIndex(), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(empNavigation.ChosenKeys(), QStringList{QStringLiteral("E3")});
}

// The uniform form asks its conditions in a window of its own. Three answers are played through,
// and the state before each is the one the case before it has left behind.
TEST_P(QueryInputFormTest, TheUniformFormQueriesInItsPopUpWindowAndCancelReturnsToTheFormerState)
{
    bills(2);
    TUniformTestForm form;
    form.setDataModule(dm.get());
    form.ObjectNo = seed::seeded::PurchaseReceiptObject;
    form.Initialize();
    form.show();
    std::function<void(TvqBaseCustDialog&)> answer;
    int shown = 0;
    // Takes the place of running the window modally. The window is really shown, so that its size,
    // title and buttons can be checked, and the answer of the present case is then given from
    // inside.
    form.runQueryWindow = [&](TvqBaseCustDialog& window) {
        ++shown;
        window.show();
        answer(window);
        return 0;
    };
    // The cancelled case also sets the condition that finds nothing. If cancel ran the query after
    // all, the form would end without a bill instead of returning to browsing.
    const struct {
        const char* name;
        bool nothing, yes;
        uint8_t state;
    } cases[] = {
        {"确定 with bills", false, true, FormStates::Browse},
        {"取消 returns to browsing", true, false, FormStates::Browse},
        {"确定 without bills", true, true, FormStates::NoBill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.findNothing = c.nothing;
        answer = [&](TvqBaseCustDialog& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("测试汇总 查询窗"));
            EXPECT_EQ(window.size(), QSize(450, 485));
            EXPECT_EQ(form.GetFormState(), FormStates::QueryInput);
            // 查询 again while the window shows opens no second one.
            form.QueryExecute();
            // The second request goes through the query timer like the first. After it has
            // stopped, the count compared further down tells whether another window was opened.
            WAIT_TRUE(!form.findChild<QTimer*>(QStringLiteral("QueryTimer"))->isActive());
            (c.yes ? window.btnYes : window.btnCancel())->click();
        };
        const int before = shown;
        form.QueryExecute();
        WAIT_TRUE((shown) == (before + 1));
        WAIT_TRUE(!form.QueryWindow()->isVisible());
        EXPECT_EQ(shown, before + 1);
        EXPECT_EQ(form.GetFormState(), c.state);
        // Without a bill the grid is switched off, so it is enabled just in the two cases that end
        // in browsing.
        EXPECT_EQ(form.ResultGrid()->isEnabled(), c.state == FormStates::Browse);
    }
    // "字段" works on the grid entered last.
    QStringList offered;
    // Collects the texts from the three lists of the chooser, since a field may stand in any of
    // them. The list is emptied first, so the second call is not mixed with the first.
    form.runColumnChooser = [&](TDialogFilterColumn& dialog) {
        offered.clear();
        for (QListWidget* list : {dialog.lbUnselect, dialog.lbSelected, dialog.lbUnVisible})
            for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
        return int(mrCancel);
    };
    // The focus event is sent directly to the grids, which works without an active window. The
    // order matters: the list is entered after the lines, so its fields are the ones offered
    // first.
    QFocusEvent into(QEvent::FocusIn);
    QApplication::sendEvent(form.DetailGrid(), &into);
    QApplication::sendEvent(form.ResultGrid(), &into);
    form.Action(QStringLiteral("actViewCol"))->Execute();
    // The list's fields by their captions (Memo's is the data dictionary's); PostgreSQL names the lines' columns in lower case.
    EXPECT_TRUE(offered.contains(QStringLiteral("备注")) &&
                !offered.contains(QStringLiteral("ProdNo"), Qt::CaseInsensitive))
        << offered.join(u',').toStdString();
    QApplication::sendEvent(form.DetailGrid(), &into);
    form.Action(QStringLiteral("actViewCol"))->Execute();
    EXPECT_TRUE(offered.contains(QStringLiteral("ProdNo"), Qt::CaseInsensitive)) << offered.join(u',').toStdString();
}

// The first part moves between a bill with invoices and one without and watches the page come and
// go. The second part saves rows through the tab's editor, first with a number already taken and
// then corrected.
TEST_P(QueryInputFormTest, ADetailTabFollowsTheBillAndAFailingTabSaveWritesNoRow)
{
    TInvoiceTab* tab = nullptr;
    auto form = withInvoices(tab, {10, 20});
    // The tab follows the current bill after a delay and not at once, so its rows are waited for.
    WAIT_TRUE((tab->datasetResult.RecordCount()) == (2));
    EXPECT_TRUE(form->PageControl1()->isTabVisible(1));
    EXPECT_EQ(footer(tab->GridResult(), "Amount"), QStringLiteral("30.00"));
    // A bill without invoices hides the page; its invoices bring it back.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS000002"))));
    WAIT_TRUE(!form->PageControl1()->isTabVisible(1));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS000001"))));
    WAIT_TRUE(form->PageControl1()->isTabVisible(1));
    EXPECT_FALSE(tab->Action(QStringLiteral("ActSingleAppend"))->isVisible()) << "rights mode 1 offers the edit window";

    // Adds a line to the tab's editing dataset. With an empty number nothing is filled in, which
    // gives the empty line that the save has to leave out.
    auto add = [&](const char* invNo) {
        tab->datasetDetail.Append();
        if (*invNo) {
            tab->datasetDetail.FieldByName(QStringLiteral("InvNo")).SetValue(QString::fromLatin1(invNo));
            tab->datasetDetail.FieldByName(QStringLiteral("Amount")).SetValue(5);
        }
        tab->datasetDetail.Post();
    };
    int editors = 0;
    // Plays the edit window. Both saves happen inside this call, because the editor counts as open
    // for as long as it is running.
    tab->runEditor = [&](TForm& editor) {
        ++editors;
        add("I3");
        add("I1"); // another invoice has this number
        add("");   // left empty
        boxes.requests.clear();
        tab->ActPostExecute();
        EXPECT_EQ(boxes.requests.size(), 1);
        // I3 was good and stood before the repeated I1. The count is still 2, so a row written
        // ahead of the failing one was taken back.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestInvoice")).toInt(), 2) << "a failing save writes no row";
        EXPECT_EQ(tab->OpenEditor(), &editor) << "the editor stays open";
        // Corrected, the rows save once each.
        EXPECT_TRUE(tab->datasetDetail.Locate(QStringLiteral("InvNo"), Variant(QStringLiteral("I1"))));
        tab->datasetDetail.Edit();
        tab->datasetDetail.FieldByName(QStringLiteral("InvNo")).SetValue(QStringLiteral("I4"));
        tab->datasetDetail.Post();
        // The second save takes the same lines again with just the number changed. It succeeds,
        // and the editor is gone afterwards, which OpenEditor() shows by null.
        tab->ActPostExecute();
        EXPECT_EQ(tab->OpenEditor(), nullptr);
        return int(mrOk);
    };
    tab->ActNewExecute();
    EXPECT_EQ(editors, 1);
    // I1 and I2 had the marks 1 and 2, so the new invoices get 3 and 4. Kind and number were not
    // typed and come from the current bill.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, BlNo, RowMark, InvNo FROM TestInvoice ORDER BY RowMark")),
              QStringList({"TST001 | TS000001 | 1 | I1", "TST001 | TS000001 | 2 | I2", "TST001 | TS000001 | 3 | I3", "TST001 | TS000001 | 4 | I4"}))
        << "new rows continue the bill's row marks and take its kind and number";
    EXPECT_EQ(tab->datasetResult.RecordCount(), 4);
    EXPECT_EQ(form->PageControl1()->currentIndex(), 1) << "a save brings the tab's page to the front";
    form->hide();
}

// The bar shows what can be done on the tab in front, and which button that is depends on the bill
// and on the page. Four situations are gone through on one form, and two more forms follow for the
// settings button and for a page hidden from the start.
TEST_P(QueryInputFormTest, DetailTabsOfferTheirOperationsOnTheFormsBar)
{
    TInvoiceTab* tab = nullptr;
    auto form = withInvoices(tab, {10});
    WAIT_TRUE((tab->datasetResult.RecordCount()) == (1));
    QFrame* bar = form->VQ_2_PanelDetailBtn();
    // Buttons that were hidden themselves are left out by isHidden(). Whether the bar around them
    // is visible is a separate question and is checked on its own.
    auto buttons = [bar] {
        QList<QToolButton*> shown;
        for (QToolButton* b : bar->findChildren<QToolButton*>())
            if (!b->isHidden()) shown << b;
        return shown;
    };
    EXPECT_FALSE(bar->isVisible()) << "a visible page behind the front one offers nothing";
    form->PageControl1()->setCurrentIndex(1);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(buttons().size(), 1);
    const QList<QAction*> offered = tab->GetMainTableActions();
    // With several operations one button carries the tab's caption and a menu, with a single one
    // the button runs it directly. The test accepts both, following the number of actions the tab
    // offers.
    if (offered.size() > 1) {
        EXPECT_EQ(buttons().front()->text(), QStringLiteral("发票"));
        EXPECT_EQ(buttons().front()->menu(), tab->PopupEdit());
    } else {
        EXPECT_EQ(buttons().front()->defaultAction(), offered.value(0));
    }
    // A bill without invoices hides the page: its one operation, a new invoice, shows as a plain button.
    form->PageControl1()->setCurrentIndex(0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS000002"))));
    // Two waits for two effects of the changed bill: first the page goes, then the bar appears for
    // the one operation that is left.
    WAIT_TRUE(!form->PageControl1()->isTabVisible(1));
    WAIT_TRUE(bar->isVisible());
    ASSERT_EQ(buttons().size(), 1);
    EXPECT_EQ(buttons().front()->defaultAction(), tab->Action(QStringLiteral("ActNew")));
    // Without bills no operation is offered.
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=2")), false, true);
    WAIT_TRUE(!bar->isVisible());
    form->hide();

    EXPECT_TRUE(form->VQ_2_OperateBtn()->isHidden()) << "a form without the option has no settings button";

    // With the option, "设置" offers the operations of the tab in front.
    auto offering = make<TPageOptionForm>();
    // The invoices table and the bills are those made by withInvoices above, so this form finds
    // TS000001 with its one invoice and nothing has to be inserted again.
    auto* invoices = new TInvoiceTab;
    offering->CreateDetailPage(invoices, QStringLiteral("发票"), QStringLiteral("XSFP"), 1);
    offering->show();
    runQuery(*offering);
    WAIT_TRUE(invoices->datasetResult.RecordCount() == 1);
    offering->PageControl1()->setCurrentIndex(1);
    // The button and its menu belong to the page in front: they are there on the invoices' page
    // and gone on the first one.
    EXPECT_FALSE(offering->VQ_2_OperateBtn()->isHidden());
    EXPECT_EQ(offering->VQ_2_OperateBtn()->menu(), invoices->PopupEdit());
    offering->PageControl1()->setCurrentIndex(0);
    EXPECT_TRUE(offering->VQ_2_OperateBtn()->isHidden());
    offering->hide();

    // A page hidden before the first show stays out: never shown again, no buttons.
    auto later = make();
    auto* hidden = new TInvoiceTab;
    later->CreateDetailPage(hidden, QStringLiteral("发票"), QStringLiteral("XSFP"), 1);
    // Hidden before show(), since the form takes its list of usable pages at that time.
    // VisiblePages then names the lines' page alone.
    later->PageControl1()->setTabVisible(1, false);
    later->show();
    EXPECT_EQ(later->VisiblePages, QStringList{QStringLiteral("TabSheet2")});
    runQuery(*later);
    // The tab still reads its invoice. The row is waited for on purpose, because rows arriving are
    // what brings a page back in the other tests, and this page has to stay hidden in spite of
    // them.
    WAIT_TRUE(hidden->datasetResult.RecordCount() == 1);
    QApplication::processEvents();
    EXPECT_FALSE(later->PageControl1()->isTabVisible(1));
    EXPECT_FALSE(later->VQ_2_PanelDetailBtn()->isVisible());
    later->hide();
}

// The form is run with and without a check field. Its two buttons tick and untick the rows, and
// without the field they have to do nothing instead of failing on the missing row choice.
TEST_P(QueryInputFormTest, TheMasterAndDetailListTicksOnlyWithACheckFieldAndShowsTheCurrentBillsLines)
{
    bills(3);
    lines("TS000001", 2);
    lines("TS000002", 1);
    for (bool ticks : {false, true}) {
        SCOPED_TRACE(ticks ? "with a check field" : "without");
        TListExTestForm form(ticks);
        form.setDataModule(dm.get());
        form.ObjectNo = seed::seeded::PurchaseReceiptObject;
        form.Initialize();
        form.show();
        form.QueryExecute();
        ASSERT_EQ(form.datasetResult.RecordCount(), 3);
        EXPECT_EQ(form.RowChoice() != nullptr, ticks);
        form.SpeedButton1()->click();
        // The choice is null in the case without a check field, so it is tested before the count
        // is read, and 0 stands for it.
        EXPECT_EQ(form.RowChoice() ? form.RowChoice()->SelectedCount() : 0, ticks ? 3 : 0);
        form.SpeedButton2()->click();
        EXPECT_EQ(form.RowChoice() ? form.RowChoice()->SelectedCount() : 0, 0);
        form.datasetResult.First();
        // The lines are read as soon as the current bill changes. No wait is needed, unlike in the
        // form with the refresh timer, and the counts 2 and 1 follow the move at once.
        EXPECT_EQ(form.dataSetResultDetail.RecordCount(), 2);
        form.datasetResult.Next();
        EXPECT_EQ(form.dataSetResultDetail.RecordCount(), 1);
        EXPECT_FALSE(form.Action(QStringLiteral("actPost"))->isVisible());
    }
}

} // namespace

TEST_P(QueryInputFormTest, AQueryOrdersTheListByItsDescriptionUntilTheUserSortsIt)
{
    // The bills 3 and 4 are inserted before 1 and 2, so the order of insertion is not the order of
    // the numbers. A list that came unsorted from the table would be noticed.
    bills(2, 1, 3);
    bills(2, 1, 1);
    auto form = make();
    runQuery(*form);
    EXPECT_EQ(form->datasetResult.Sort(), QStringLiteral("BlNo"));
    EXPECT_EQ(listed(*form).join(u','), QStringLiteral("TS000001,TS000002,TS000003,TS000004"));
    // The user's own order, by falling amount. The amounts rise with the numbers from 0.01 to
    // 0.04, which puts TS000004 first; the next query must keep this order and not return to BlNo.
    form->datasetResult.SetSort(QStringLiteral("TxSum DESC"));
    runQuery(*form);
    EXPECT_EQ(form->datasetResult.Sort(), QStringLiteral("TxSum DESC"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS000004"))
        << "the first bill of the user's order is current";
}

ORVIA_BOTH_BACKENDS(QueryInputFormTest);
