// The bill workflow of the input form over a real account set with the
// sample bill form: checks and audits over several bills, closed bills, the
// rows reloaded after an operation or a save, filing, page rights and the
// operation log of an executed action.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/samples/TSampleBillForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/dialogs/approval/ExamineViewForm.h"
#include "framework/forms/BillOpening.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/controls/TGridStyle.h"
#include "framework/forms/input/TAffirmNotion.h"
#include "framework/forms/input/TFieldClassMenu.h"
#include "framework/forms/input/TAmountRounding.h"
#include "framework/forms/input/TBillMessage.h"
#include "framework/forms/input/TBillStateField.h"
#include "framework/forms/input/TVQBlExpState.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DBControls.h"
#include "framework/forms/input/TDyOperationRunner.h"
#include "framework/forms/input/TPigeOnHoleDlg.h"
#include "framework/forms/input/TVoucherPosting.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/data/checks/CheckNotice.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QLabel>
#include <QPushButton>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// The sample form with the bills of an operation named by the test, as a
// list form's ticked rows would name them.
class TickingBillForm : public TSampleBillForm {
public:
    // ticked and poolKeys hold plain bill numbers with commas, such as TS1,TS2. voucherBills is a
    // quoted list, such as 'R1','R2', the form the posting action takes.
    QString ticked, poolKeys, voucherBills;
    // With nothing ticked the sample form's own answer is used, so a test that does not set ticked
    // works on the bills the form itself would name.
    QString GetOperateKeys() override { return ticked.isEmpty() ? TSampleBillForm::GetOperateKeys() : ticked; }
    QString GetPoolKeys() override { return poolKeys; }
    QString GetVoucherBlNos() override { return voucherBills; }
    // The window a list form names while one of its dialogs shows.
    QWidget* messageParent = nullptr;
    QWidget* GetMessageParent() override { return messageParent ? messageParent : TSampleBillForm::GetMessageParent(); }
    QString messageText, recipients;
    QString GetBillMessageText() override { return messageText; }
    QString GetBillMessageExtra() override { return recipients; }
    // Posting: the kind the form posts as (set once the form is up), its
    // condition and the related bills a list form would offer.
    QString postingKind, voucherCondition, relatedCondition, relatedBills;
    QString GetBlKindNo() const override { return postingKind.isEmpty() ? TSampleBillForm::GetBlKindNo() : postingKind; }
    QString GetVoucherBlKindNo() override { return voucherCondition; }
    void GetRelatedVoucherBills(QString& condition, QString& bills) override
    {
        // Both results are handed over as the test set them. The bills may end in a comma, and the
        // condition names the kind of each bill, which is how the posting finds out what belongs
        // to which kind.
        condition = relatedCondition;
        bills = relatedBills;
    }
};

// The voucher side as the tests see it: what each kind's poster was asked to write.
struct PostedRun {
    QString kind, comNo;
    QStringList bills;
    QString condition;
};
// One poster is made for each kind, and all of them append to the same vector, so the order of the
// runs across kinds can be checked. The vector is held by reference and has to outlive the
// posting.
class KeepingPoster : public IVoucherPoster {
public:
    KeepingPoster(QString kind, std::vector<PostedRun>& runs) : m_kind(std::move(kind)), m_runs(runs) {}
    void Execute(const QString& comNo, const QStringList& bills, const QString& condition) override
    {
        m_runs.push_back({m_kind, comNo, bills, condition});
    }

private:
    QString m_kind;
    std::vector<PostedRun>& m_runs;
};

// The message service as the tests see it: what it was asked to send.
class KeepingSender : public IBillMessageSender {
public:
    // Holds the test's vector by reference. The form keeps its sender after the first message, so
    // the vector has to be there for every later send.
    explicit KeepingSender(std::vector<TBillMessage>& sent) : m_sent(sent) {}
    void Send(const TBillMessage& message) override { m_sent.push_back(message); }

private:
    std::vector<TBillMessage>& m_sent;
};

// Gives the sample kind a check, one audit and a close step on the seeded purchase receipt object.
// Tests add bills with bill(), open a form with make() and then compare the stored state with what
// the form shows.
class BillWorkflowTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // bill() writes BlActStateNo and DeptNo, so the columns have to be added before any test
        // creates a bill.
        direct(QStringLiteral("ALTER TABLE TestBill ADD BlActStateNo VARCHAR(10)"));
        direct(QStringLiteral("ALTER TABLE TestBill ADD DeptNo VARCHAR(20)"));
        direct(QStringLiteral("ALTER TABLE TestBill ADD ShiftToBN VARCHAR(20)"));
        // The object carries the check, audit and close operations.
        for (const auto& [handle, mark] : {std::pair{"236", "actDyCheck"}, std::pair{"237", "actDyCancelCheck"},
                                           std::pair{"223", "actDyAudit"}, std::pair{"224", "actDyCancelAudit"},
                                           std::pair{"9236", "ActDyPauseBill"}, std::pair{"9237", "ActDyActiveBill"},
                                           std::pair{"9238", "ActAppendVoucher"}}) {
            // The handle may already exist in the seeded account set. It is removed first so that
            // the button mark that the tests look up, such as actDyCheck for 236, is the one
            // stored for it.
            direct(QStringLiteral("DELETE FROM TAQ003 WHERE HandleNo = '%1'").arg(QString::fromLatin1(handle)));
            direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, HandleType, ButtonMark) VALUES ('%1', '%2', 0, '%2')")
                       .arg(QString::fromLatin1(handle), QString::fromLatin1(mark)));
            direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (%1, '%2', '%3')")
                       .arg(seed::seeded::PurchaseReceiptObject)
                       .arg(QString::fromLatin1(handle), QString::fromLatin1(mark)));
        }
        direct(QStringLiteral("UPDATE TAQ010 SET DeptList = '-1'"));
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1 WHERE BlKindNo = 'TST001'").arg(seed::seeded::PurchaseReceiptObject));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TST001'"));
        // Check, first audit and close are on; the second and third audits are off. A bill thus
        // goes from STA to INS with the check and to REA with the audit, the states the tests look
        // for.
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, IfNeedClose) "
                              "VALUES ('TST001', 1, 1, 0, 0, 1)"));
        // The answer for boxes a test has queued no answer for. Tests that need a refusal set
        // fallback or answers themselves.
        boxes.fallback = IDOK;
    }
    void TearDown() override
    {
        // A test may have logged in as operator 2, so the number is put back before the base class
        // cleans up.
        if (dm) dm->LoginInfo.LoginID = 1;
        FormsTest::TearDown();
    }

    template <class Form = TickingBillForm>
    std::unique_ptr<Form> make()
    {
        // SetPope is left to the caller, because some tests register page actions first and those
        // have to be known when the rights are applied. Form can be a subclass, for tests that
        // need extra overrides or controls from the constructor on.
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->ObjectNo = seed::seeded::PurchaseReceiptObject;
        form->Initialize();
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(form->ObjectNo));
        form->HandOverToRule(dm->LoginInfo.HandlerNo);
        return form;
    }
    // A bill waiting for its check, with its steps built.
    void bill(const QString& no, const QString& memo, const char* mark = "Active")
    {
        // The mark "Active" is an open bill and "Pause" a closed one. The bill and its line are
        // stored before the approval flow is created from them below.
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, BlActStateNo, DeptNo) VALUES ('%1', 'STA', '%2', '%3', '02')")
                   .arg(no, memo, QString::fromLatin1(mark)));
        direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('%1', 1, 'P1', 3)").arg(no));
        QString state;
        // Creates the steps in TAW021 that checks, audits and the approver column work on. The
        // call hands back a state through its parameter; the tests read the stored one with
        // state() instead.
        approval::CreateBillExamineFlow(QString(), QStringLiteral("TST001"), no, state, dm->DBConn);
    }
    QString state(const QString& no)
    {
        return scalar(QStringLiteral("SELECT BlProcStateNo FROM TestBill WHERE BlNo = '%1'").arg(no)).toString();
    }
    static QString shown(TvqBaseInputForm& form, const QString& no, const char* field)
    {
        TDataSet rows;
        rows.Clone(form.datasetResult);
        return rows.Locate(QStringLiteral("BlNo"), Variant(no)) ? rows.FieldByName(QString::fromLatin1(field)).AsString()
                                                                 : QStringLiteral("<none>");
    }
    static QStringList order(TvqBaseInputForm& form)
    {
        QStringList out;
        TDataSet rows;
        rows.Clone(form.datasetResult);
        // The clone is given the form's sort explicitly, so the numbers come out in the order the
        // user sees and the form's own cursor does not move.
        rows.SetSort(form.datasetResult.Sort());
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("BlNo")).AsString();
        return out;
    }
    void asOperator()
    {
        // ASSERT_EQ leaves only this helper when the login fails; the calling test goes on and
        // fails at its later expectations. The employee number is switched too, since approval
        // rows name approvers by it and not by login.
        ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = 2;
        dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    }
    // The approver of the current step of the bills matching the LIKE pattern.
    void approvers(const QString& bills, const QString& emp)
    {
        // Approvers of all steps of these bills are removed, then one is added for the step that
        // is due and not yet done. A bill without such a step ends up with no approver at all.
        direct(QStringLiteral("DELETE FROM TAW022 WHERE ListNo IN (SELECT ListNo FROM TAW021 WHERE BlNo LIKE '%1')").arg(bills));
        // Both placeholders are filled in one call. A pattern such as TX% contains a percent sign,
        // and with separate calls the inserted text would be searched for placeholders again.
        direct(QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) SELECT ListNo, '%2' FROM TAW021 WHERE BlNo LIKE '%1' "
                              "AND DealWithExamineMark = 1 AND AlreadyExamineMark = 0")
                   .arg(bills, emp));
    }
    QString name(const QString& emp)
    {
        return scalar(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '%1'").arg(emp)).toString();
    }
    // Empty when no box has appeared since the list was last cleared, so tests clear
    // boxes.requests before the call they want to judge.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

// The two kinds of approval exclude each other on screen: without the TAW011 row the check shows
// and the three older answers are hidden and disabled, with it the reverse. A new form is made in
// each pass, after the row is written.
TEST_P(BillWorkflowTest, TheOlderApprovalsAnswersStandInForTheChecksOnlyWhereItIsSwitchedOn)
{
    for (const bool on : {false, true}) {
        if (on) direct(QStringLiteral("INSERT INTO TAW011 (BlKindNo, IfStartExamineFlow) VALUES ('TST001', 1)"));
        auto form = make();
        form->SetPope();
        for (const char* name : {"actExamineYes", "actExamineNo", "actExamineCancel"}) {
            EXPECT_EQ(form->Action(QString::fromLatin1(name))->isVisible(), on) << name;
            if (!on) EXPECT_FALSE(form->Action(QString::fromLatin1(name))->isEnabled()) << name;
        }
        EXPECT_EQ(form->Action(QStringLiteral("actDyCheck"))->isVisible(), !on);
    }
}

// The sample form whose bill of that number later bills build on (as a
// delivery builds on an order) once it is done.
class BuiltOnBillForm : public TickingBillForm {
public:
    QString builtOn;
    bool CheckRelatedBills(QStringList& kinds, QString& messages, const QString& billNo, int mode,
                           QStringList* fieldLines) override
    {
        // Every other bill keeps the sample form's own answer, so the override affects the one
        // bill named in builtOn.
        if (billNo != builtOn) return TickingBillForm::CheckRelatedBills(kinds, messages, billNo, mode, fieldLines);
        kinds = QStringList{QStringLiteral("IMPORT")};
        messages = QStringLiteral("    【已出库】");
        // The kind and the message are filled in whatever the mode, but the bill counts as built
        // on only for mode 3. An unset builtOn is an empty number and matches no real bill.
        return mode == 3;
    }
};

// The older approval's answers offered on the bill on screen are those its
// engine allows the logged-in operator: both menus that offer them ask when
// they open, whatever the form's state left the actions at.
TEST_P(BillWorkflowTest, TheOlderApprovalsAnswersAreThoseTheOperatorMayGiveOnTheBillOnScreen)
{
    const QString approver = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    direct(QStringLiteral("INSERT INTO TAW011 (BlKindNo, IfStartExamineFlow) VALUES ('TST001', 1)"));
    // The ordinary operator's restriction reads the bill's date too.
    direct(QStringLiteral("ALTER TABLE TestBill ADD OperationDt ") + sql("DATETIME", "TIMESTAMP"));
    // TS1 waits for his answer; he agreed to TS2 and TS3, and later bills build on TS3.
    const struct {
        const char* bill;
        const char* state;
        bool answered;
    } bills[] = {{"TS1", "STA", false}, {"TS2", "REA", true}, {"TS3", "REA", true}, {"TS4", "", false}};
    // bill() stores each bill as STA, so the wanted state is written over it afterwards, together
    // with today's date. Each bill then gets one answer row for the operator, answered or still
    // open.
    for (const auto& b : bills) {
        const QString no = QString::fromLatin1(b.bill);
        bill(no, no);
        direct(QStringLiteral("UPDATE TestBill SET BlProcStateNo = '%1', OperationDt = '%2' WHERE BlNo = '%3'")
                   .arg(QString::fromLatin1(b.state), storedDay(BusinessClock::today()), no));
        // The last argument fills two columns at once, the result and its time: 'YES' with the
        // current time for a given answer, NULL with NULL for one still awaited.
        direct(QStringLiteral("INSERT INTO TAW004 (BlTypeNo, BlNo, ExamineManNo, ExamineLayNo, ExamineResultNo, ExamineTime) "
                              "VALUES ('TST001', '%1', '%2', 1, %3)")
                   .arg(no, approver, b.answered ? QStringLiteral("'YES', CURRENT_TIMESTAMP") : QStringLiteral("NULL, NULL")));
    }
    // Packs the three actions into one string: A for agree, D for disagree, C for taking back, a
    // dash for a disabled one. "-DC" means he has agreed and may now disagree or take it back.
    const auto answers = [](TvqBaseInputForm& form) -> QString {
        return QString::fromLatin1(form.Action(QStringLiteral("actExamineYes"))->isEnabled() ? "A" : "-") +
               QString::fromLatin1(form.Action(QStringLiteral("actExamineNo"))->isEnabled() ? "D" : "-") +
               QString::fromLatin1(form.Action(QStringLiteral("actExamineCancel"))->isEnabled() ? "C" : "-");
    };
    const auto offered = [&](BuiltOnBillForm& form, const char* menuName, const char* bill) -> QString {
        form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(bill)));
        QMenu* menu = form.findChild<QMenu*>(QString::fromLatin1(menuName));
        // Sends the signal Qt sends when a menu opens, without showing it. The answers are worked
        // out in its handler, so reading the actions without this would give the state left by the
        // bill before.
        emit menu->aboutToShow();
        return answers(form);
    };
    const auto open = [&] {
        auto form = make<BuiltOnBillForm>();
        // Set before Query, because the rule about bills built on others is already consulted
        // while the form loads and shows a bill.
        form->builtOn = QStringLiteral("TS3");
        form->SetPope();
        form->Query();
        return form;
    };
    const struct {
        const char* bill;
        const char* approverMay;
    } cases[] = {{"TS1", "AD-"}, {"TS2", "-DC"}, {"TS3", "---"}, {"TS4", "---"}, {"TS1", "AD-"}};

    {
        // The super user is no approver of these bills.
        auto form = open();
        for (const auto& c : cases) EXPECT_EQ(offered(*form, "PopupMenuExamine", c.bill), QStringLiteral("---")) << c.bill;
    }
    asOperator();
    auto form = open();
    ASSERT_EQ(form->GetFormState(), FormStates::Browse) << lastBox().toStdString();
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("ToolButtonExamineItem"))->isVisible());
    for (const char* menu : {"PopupMenuExamine", "DyPopMenu"})
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << menu << ' ' << c.bill);
            EXPECT_EQ(offered(*form, menu, c.bill), QString::fromLatin1(c.approverMay));
            // The pop-up's own item follows the agree answer: present for TS1, where the string
            // starts with A, and absent for the other bills.
            EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("DyPop_actExamineYes"))->isVisible(), c.approverMay[0] == 'A');
        }
    // His agreement goes to the older engine: the bill is done, and he may disagree or take it back now.
    ASSERT_EQ(offered(*form, "PopupMenuExamine", "TS1"), QStringLiteral("AD-"));
    form->ticked = QStringLiteral("TS1");
    boxes.requests.clear();
    // Triggered as the user would, so the bill comes from ticked through GetOperateKeys. No box
    // may appear, because a single bill that succeeds is not reported.
    form->Action(QStringLiteral("actExamineYes"))->trigger();
    EXPECT_TRUE(boxes.requests.isEmpty()) << lastBox().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExamineResultNo FROM TAW004 WHERE BlNo = 'TS1'")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(state(QStringLiteral("TS1")), QStringLiteral("REA"));
    EXPECT_EQ(shown(*form, QStringLiteral("TS1"), "BlProcStateNo"), QStringLiteral("REA"));
    EXPECT_EQ(offered(*form, "PopupMenuExamine", "TS1"), QStringLiteral("-DC"));
    // Agreeing again is refused by the engine: the bill is reported, nothing changes.
    form->DoExamine(1, QStringLiteral("TS1"));
    EXPECT_EQ(lastBox(), QStringLiteral("单据[TS1]审批同意失败：")) << lastBox().toStdString();
    EXPECT_EQ(state(QStringLiteral("TS1")), QStringLiteral("REA"));

    // Without the older approval for the kind nothing is answered from the form.
    direct(QStringLiteral("DELETE FROM TAW011"));
    // A form made after the row is gone. TS1 and TS2 still have their answer rows, so what removes
    // the answers is the kind's switch and not missing data.
    auto without = open();
    EXPECT_EQ(offered(*without, "PopupMenuExamine", "TS1"), QStringLiteral("---"));
    EXPECT_EQ(offered(*without, "DyPopMenu", "TS2"), QStringLiteral("---"));
}

// The older approval's list of the form's kind is the logged-in operator's:
// the bills waiting for his answer, with the progress of all their approvers,
// and, once he answered one, that bill among those he dealt with.
TEST_P(BillWorkflowTest, TheOlderApprovalsListShowsTheOperatorsWaitingBillsAndMovesAnAnsweredOne)
{
    const QString approver = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    direct(QStringLiteral("INSERT INTO TAW011 (BlKindNo, IfStartExamineFlow) VALUES ('TST001', 1)"));
    direct(QStringLiteral("ALTER TABLE TestBill ADD OperationDt ") + sql("DATETIME", "TIMESTAMP"));
    // TS1 waits for him alone; TS2 for him after another approver agreed; TS3 for someone else only.
    const struct {
        const char *bill, *man, *result;
        // A null man stands for the logged-in operator and a null result for an answer still
        // awaited. TS2 has one agreed layer and one open, which makes it 审批中, while TS1 and TS3
        // have no answer yet and show as 未审批.
        int layer;
    } answers[] = {{"TS1", nullptr, nullptr, 1}, {"TS2", "E-OTHER", "YES", 1}, {"TS2", nullptr, nullptr, 2},
                   {"TS3", "E-OTHER", nullptr, 1}};
    for (const char* no : {"TS1", "TS2", "TS3"}) {
        bill(QString::fromLatin1(no), QString::fromLatin1(no));
        direct(QStringLiteral("UPDATE TestBill SET OperationDt = '%1' WHERE BlNo = '%2'")
                   .arg(storedDay(BusinessClock::today()), QString::fromLatin1(no)));
    }
    for (const auto& a : answers) {
        // The operator's number is known at run time only, so the table holds null for him and it
        // is replaced here.
        const QString man = a.man ? QString::fromLatin1(a.man) : approver;
        direct(QStringLiteral("INSERT INTO TAW003 (BlTypeNo, BlNo, ExamineManNo, ExamineLayNo) VALUES ('TST001', '%1', '%2', %3)")
                   .arg(QString::fromLatin1(a.bill), man)
                   .arg(a.layer));
        direct(QStringLiteral("INSERT INTO TAW004 (BlTypeNo, BlNo, ExamineManNo, ExamineLayNo, ExamineResultNo, ExamineTime) "
                              "VALUES ('TST001', '%1', '%2', %3, %4)")
                   .arg(QString::fromLatin1(a.bill), man)
                   .arg(a.layer)
                   .arg(a.result ? QStringLiteral("'YES', CURRENT_TIMESTAMP") : QStringLiteral("NULL, NULL")));
    }
    // What the list shows on its sheets, "bill:state" per row, and the answers of its first bill.
    struct Seen {
        QStringList waiting, answered;
        QString memo;
        // Stays false when the form decides not to open the list, which is how the test tells a
        // cancelled question from an empty list.
        bool shown = false;
        bool approverChoice = false;
        int kinds = 0;
    };
    const auto listed = [](TExamineViewForm& view) {
        QStringList rows;
        // Walks the view's own data set and leaves it at the end. A caller that wants to read
        // something of the current bill has to call First again.
        for (view.ListDataSet.First(); !view.ListDataSet.Eof(); view.ListDataSet.Next())
            rows << view.ListDataSet.FieldByName(QStringLiteral("BlNo")).AsString() + u':' +
                        view.ListDataSet.FieldByName(QStringLiteral("BlProcStateName")).AsString();
        return rows;
    };
    const auto look = [&](TickingBillForm& form, const char* action) {
        Seen seen;
        form.runChildDialog = [&](TForm& dialog) {
            // Any other dialog is cancelled and leaves shown at false, so a wrong window fails the
            // caller's check instead of being read as the list.
            auto* view = qobject_cast<TExamineViewForm*>(&dialog);
            if (!view) return mrCancel;
            seen.shown = true;
            EXPECT_EQ(view->windowTitle(), QStringLiteral("单据审批"));
            seen.waiting = listed(*view);
            view->ListDataSet.First();
            seen.memo = view->MemoAnswers->toPlainText();
            // Changing the sheet reloads the same ListDataSet with the answered bills. The waiting
            // ones and the memo therefore have to be read before this line.
            view->PageControl1->setCurrentIndex(1);
            EXPECT_EQ(view->Mode(), TExamineViewForm::Answered);
            seen.answered = listed(*view);
            seen.approverChoice = view->QManNo->isEnabled();
            seen.kinds = view->QBlKindNo->count();
            return mrOk;
        };
        form.Action(QString::fromLatin1(action))->OnExecute(nullptr);
        return seen;
    };

    {
        // The super user waits for none of them: he is asked, and Cancel shows nothing.
        auto form = make();
        boxes.answers = {IDCANCEL};
        EXPECT_FALSE(look(*form, "actBillExamine").shown);
        EXPECT_EQ(lastBox(), QStringLiteral("没有待处理审批记录，是否继续显示？"));
    }
    asOperator();
    auto form = make();
    form->SetPope();
    form->Query();
    // Both actions lead to the same window, and the loop holds them to the same contents.
    for (const char* action : {"actBillExamine", "actDyBillExam"}) {
        SCOPED_TRACE(action);
        const Seen seen = look(*form, action);
        ASSERT_TRUE(seen.shown) << lastBox().toStdString();
        EXPECT_EQ(seen.waiting, (QStringList{QStringLiteral("TS1:未审批"), QStringLiteral("TS2:审批中")}));
        EXPECT_TRUE(seen.answered.isEmpty()) << seen.answered.join(u' ').toStdString();
        EXPECT_TRUE(seen.memo.contains(QStringLiteral("未审批"))) << seen.memo.toStdString();
        EXPECT_FALSE(seen.approverChoice) << "only the super user lists another approver's bills";
        EXPECT_EQ(seen.kinds, 2) << "all kinds, and the one kind he has bills of";
    }
    // He agrees to TS1: it leaves his waiting list and is among those he answered, done.
    form->DoExamine(1, QStringLiteral("TS1"));
    ASSERT_EQ(scalar(QStringLiteral("SELECT ExamineResultNo FROM TAW004 WHERE BlNo = 'TS1'")).toString(), QStringLiteral("YES"))
        << lastBox().toStdString();
    // The list is opened anew: TS1 has moved from the waiting sheet to the answered one with its
    // final state name, and TS2 stays, since his own layer is still open.
    const Seen after = look(*form, "actBillExamine");
    EXPECT_EQ(after.waiting, QStringList{QStringLiteral("TS2:审批中")});
    EXPECT_EQ(after.answered, QStringList{QStringLiteral("TS1:已审批")});

    // A bill opens in the form its kind registered; a kind without one is reported.
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, ListSn) "
                          "VALUES ('SYSW', '审批系统', '', '/SYSW/', 'P1', 1, 1, 1), ('SYSV', '别的系统', '', '/SYSV/', 'P1', 1, 1, 2)"));
    // Only SYSW is given the kind's object. SYSV exists without it, so choosing that system has to
    // empty the list, and the tree beside the list must not offer it.
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) SELECT ObjectNo, 'SYSW', 1 FROM TAS030 WHERE BlKindNo = 'TST001'"));
    TExamineViewForm view(dm->DBConn);
    view.SetApprover(approver);
    view.BlKindNo = QStringLiteral("TST001");
    QStringList opened;
    view.OnOpenBill = [&](const QString& kind, const QString& billNos, const QString& billNo) {
        // The arguments are recorded first and then passed on to the real opening routine, so one
        // call shows both what the view hands over and what becomes of it.
        opened << kind << billNos << billNo;
        OpenBillsForApproval(&view, kind, billNos, billNo);
    };
    view.LoadList();
    // The kind's systems beside the list; another branch lists none of its bills.
    EXPECT_EQ(view.SystemNodes(), (QStringList{QStringLiteral("-1"), QStringLiteral("SYSW")}));
    view.ChooseSystem(QStringLiteral("SYSV"));
    EXPECT_TRUE(view.ListDataSet.IsEmpty());
    view.ChooseSystem(QStringLiteral("SYSW"));
    // One bill is left for him in the waiting list, TS2, because TS1 was answered above.
    EXPECT_EQ(view.ListDataSet.RecordCount(), 1);
    view.ChooseSystem(QStringLiteral("-1"));
    view.OpenBill();
    // The view hands over the kind, the listed bills as a quoted list and the number of the
    // current bill unquoted.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TST001"), QStringLiteral("'TS2'"), QStringLiteral("TS2")}));
    EXPECT_EQ(lastBox(), QStringLiteral("该单据不属于本系统,不能查看！"));

    // The server lists another approver's bills for the super user alone, whatever a client asks.
    const auto refusal = [&](const QString& man) {
        try {
            TExamineViewForm other(dm->DBConn);
            // An empty string stands for a list that loaded; otherwise the text of the error comes
            // back, which is expected to name the approver asked for.
            other.SetApprover(man);
            other.LoadList();
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    EXPECT_TRUE(refusal(QStringLiteral("E-OTHER")).contains(QStringLiteral("E-OTHER"))) << "not his to list";
    EXPECT_TRUE(refusal(approver).isEmpty()) << "his own list";
    // From here the connection belongs to the super user, who may name another approver. The same
    // request for E-OTHER that was refused above now loads.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    TExamineViewForm super(dm->DBConn);
    super.SetApprover(QStringLiteral("E-OTHER"));
    super.LoadList();
    // E-OTHER has two rows: TS3 without an answer, which is waiting, and layer 1 of TS2 with YES,
    // which counts as answered although the bill as a whole is still in approval.
    EXPECT_EQ(listed(super), QStringList{QStringLiteral("TS3:未审批")});
    super.SetMode(TExamineViewForm::Answered);
    EXPECT_EQ(listed(super), QStringList{QStringLiteral("TS2:审批中")});
    super.SetApprover(QStringLiteral("NO-ONE"));
    super.LoadList();
    EXPECT_TRUE(super.ListDataSet.IsEmpty());
    // The list reads fields by name even when it has no rows, so an empty result has to bring
    // columns with real types.
    EXPECT_NE(super.ListDataSet.FieldByName(QStringLiteral("BlProcStateName")).DataType(), ftUnknown) << "typed when empty";
}

TEST_P(BillWorkflowTest, ChecksAuditsAndClosingApplyOnlyWhileTheirStartSwitchesAreOn)
{
    auto form = make();
    const auto levels = [&] {
        // Three digits for check, audit and close, read anew from the tables on each call. That is
        // why one form is enough for all the switch settings below.
        const TDyLevels l = TDyOperationRunner::ReadLevels(*form);
        return QStringLiteral("%1%2%3").arg(int(l.check)).arg(int(l.audit)).arg(int(l.close));
    };
    EXPECT_EQ(levels(), QStringLiteral("111"));
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue, StopUseState, OutStartState, IfUserCfg) VALUES "
                          "('IFSTARTAudit', '0', 1, 0, 0)"));
    // The one audit switch turns off the check and the audit together, 111 becoming 001. The close
    // level has its own switch and drops out with the next row.
    EXPECT_EQ(levels(), QStringLiteral("001"));
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue, StopUseState, OutStartState, IfUserCfg) VALUES "
                          "('IFSTARTCLOSE', '0', 1, 0, 0)"));
    EXPECT_EQ(levels(), QStringLiteral("000"));
    // The kind keeps its own levels: switched on again, they apply again.
    direct(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo IN ('IFSTARTAudit', 'IFSTARTCLOSE')"));
    EXPECT_EQ(levels(), QStringLiteral("111"));
}

TEST_P(BillWorkflowTest, ThreeBillsWithOneClosedGiveTheSummaryDoTheOthersAndReloadAllThree)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    bill(QStringLiteral("TS2"), QStringLiteral("二"), "Pause");
    bill(QStringLiteral("TS3"), QStringLiteral("三"));
    auto form = make();
    form->SetPope();
    form->Query();
    ASSERT_EQ(form->datasetResult.RecordCount(), 3);
    // Changed behind the form's back: every listed row is read again.
    direct(QStringLiteral("UPDATE TestBill SET Memo = '二改' WHERE BlNo = 'TS2'"));
    form->ticked = QStringLiteral("TS1,TS2,TS3");
    // The opinion is stored with the operation's log rows, and the count below finds it twice:
    // once for each bill that was really checked.
    form->AffirmNotion = QStringLiteral("已核");
    TAction* check = form->Action(QStringLiteral("actDyCheck"));
    ASSERT_TRUE(check->isVisible());
    boxes.requests.clear();
    form->DoDyOperate(check, form->GetOperateKeys());

    const QString text = lastBox();
    // Three chosen, two done, one failed: the summary counts first and then lists only the
    // failures, numbered from 1. It begins with 共选择 because more than one bill was named; a single
    // failed bill is reported in its own wording further down.
    EXPECT_TRUE(text.startsWith(QStringLiteral("共选择3张单据，成功2张，失败1张。\r\n\r\n以下单据复核失败：\r\n1. 单据[TS2]："))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("单据[TS2]已关闭，不能操作！"))) << text.toStdString();
    EXPECT_EQ(state(QStringLiteral("TS1")), QStringLiteral("INS")) << "a kind with an audit after the check stays in approval";
    EXPECT_EQ(state(QStringLiteral("TS2")), QStringLiteral("STA"));
    EXPECT_EQ(state(QStringLiteral("TS3")), QStringLiteral("INS"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS034 WHERE HandleNo = '236' AND AffirmNotion = '已核'")).toInt(), 2);
    // Only the bills that succeeded, quoted and joined with commas, so that the text fits into an
    // SQL list. TS2 is missing here although its row was reloaded.
    EXPECT_EQ(form->OperatedKeys, QStringLiteral("'TS1','TS3'"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    EXPECT_EQ(shown(*form, QStringLiteral("TS1"), "BlProcStateNo"), QStringLiteral("INS"));
    EXPECT_EQ(shown(*form, QStringLiteral("TS2"), "Memo"), QStringLiteral("二改"));
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);

    // The audit follows on the checked bills; the bill still waiting for its check is not at that step.
    boxes.requests.clear();
    form->ticked = QStringLiteral("TS1,TS3");
    form->DoDyOperate(form->Action(QStringLiteral("actDyAudit")), form->GetOperateKeys());
    EXPECT_TRUE(lastBox().isEmpty()) << lastBox().toStdString();
    EXPECT_EQ(state(QStringLiteral("TS1")), QStringLiteral("REA"));
    // The bill is opened again first, so the refusal below comes from its step and not from its
    // being closed. The mark is in capitals while bill() writes "Active", and both have to count
    // as open.
    direct(QStringLiteral("UPDATE TestBill SET BlActStateNo = 'ACTIVE' WHERE BlNo = 'TS2'"));
    form->ticked = QStringLiteral("TS2");
    form->DoDyOperate(form->Action(QStringLiteral("actDyAudit")), form->GetOperateKeys());
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("单据[TS2]审核失败："))) << "a bill off its step is not done, never counted as done";
    EXPECT_EQ(state(QStringLiteral("TS2")), QStringLiteral("STA"));
}

TEST_P(BillWorkflowTest, AClosedBillIsRefusedByCheckAuditAndTheApprovalAnswersAlike)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"), "Pause");
    bill(QStringLiteral("TS2"), QStringLiteral("二"));
    auto form = make();
    form->SetPope();
    form->Query();
    form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS1")));
    form->ReloadCurrentBill();
    // The actions follow the bill on screen, so the current bill is loaded before they are
    // refreshed. For a closed bill the action that opens it is enabled and the one that closes it
    // is not.
    form->RefreshWorkflowActions();
    EXPECT_TRUE(form->Action(QStringLiteral("ActDyActiveBill"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("ActDyPauseBill"))->isEnabled());
    const QString refusal = QStringLiteral("单据[TS1]已关闭，不能操作！");
    for (const char* name : {"actDyCheck", "actDyAudit"}) {
        SCOPED_TRACE(name);
        boxes.requests.clear();
        form->ticked = QStringLiteral("TS1");
        form->DoDyOperate(form->Action(QString::fromLatin1(name)), form->GetOperateKeys());
        // Only the end is compared, as the beginning names the operation, which differs between
        // check and audit.
        EXPECT_TRUE(lastBox().endsWith(refusal)) << lastBox().toStdString();
    }
    // Answering two bills: the closed one is refused although the current row is the other.
    form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS2")));
    form->ticked = QStringLiteral("TS2,TS1");
    boxes.requests.clear();
    form->DoExamine(1, form->GetOperateKeys());
    // The refusal has to stand under TS1's own number. Whether that number is 1 or 2 is left open,
    // since it depends on whether TS2 is reported too.
    EXPECT_TRUE(lastBox().contains(QStringLiteral("2. 单据[TS1]：\r\n   ") + refusal) ||
                lastBox().contains(QStringLiteral("1. 单据[TS1]：\r\n   ") + refusal))
        << lastBox().toStdString();
    // No log row was written by any of the attempts, not even by the check and audit of a closed
    // bill.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS034")).toInt(), 0);
    EXPECT_EQ(state(QStringLiteral("TS1")), QStringLiteral("STA"));
}

TEST_P(BillWorkflowTest, AnEditThatLeavesTheQueryRemovesTheRowAndKeepsSortAndPosition)
{
    for (const char* no : {"TS1", "TS2", "TS3", "TS4"}) bill(QString::fromLatin1(no), QStringLiteral("在") + QString::fromLatin1(no));
    auto form = make();
    form->SetPope();
    // The condition becomes the scope of the list. A saved bill has to be tested against it again,
    // which the two edits below use from both sides.
    form->Query(QStringLiteral("Memo LIKE '在%'"));
    form->datasetResult.SetSort(QStringLiteral("BlNo DESC"));
    ASSERT_EQ(order(*form), (QStringList{"TS4", "TS3", "TS2", "TS1"}));
    form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS3")));
    form->ReloadCurrentBill();
    form->SetState(FormStates::Browse);
    form->Edit();
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    form->datasetMaster.Edit();
    // The new memo no longer begins with 在, so TS3 falls out of the scope when it is saved. In the
    // descending order TS4, TS3, TS2, TS1 the next row is TS2, and the cursor has to land there.
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("出"));
    form->Post();
    ASSERT_EQ(form->GetFormState(), FormStates::Browse) << lastBox().toStdString();
    EXPECT_EQ(order(*form), (QStringList{"TS4", "TS2", "TS1"}));
    EXPECT_EQ(form->datasetResult.Sort(), QStringLiteral("BlNo DESC"));
    EXPECT_EQ(form->GetCurrentKey(), QStringLiteral("TS2")) << "the row after the one that left";

    // An edit inside the scope replaces the row in place.
    form->Edit();
    form->datasetMaster.Edit();
    form->datasetMaster.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("在改"));
    form->Post();
    EXPECT_EQ(order(*form), (QStringList{"TS4", "TS2", "TS1"}));
    EXPECT_EQ(shown(*form, QStringLiteral("TS2"), "Memo"), QStringLiteral("在改"));
    EXPECT_EQ(form->GetCurrentKey(), QStringLiteral("TS2"));

    // Several rows at once come back in the list's order, the current row kept.
    direct(QStringLiteral("UPDATE TestBill SET Memo = '在新' WHERE BlNo IN ('TS1', 'TS4')"));
    // The keys are a quoted list and come with the name of the key column. TS2 is not among them
    // and is the current row, so it must neither move nor lose its place.
    form->RefreshResultRows(QStringLiteral("'TS4','TS1'"), QStringLiteral("BlNo"));
    EXPECT_EQ(order(*form), (QStringList{"TS4", "TS2", "TS1"}));
    EXPECT_EQ(shown(*form, QStringLiteral("TS1"), "Memo"), QStringLiteral("在新"));
    EXPECT_EQ(form->GetCurrentKey(), QStringLiteral("TS2"));
}

TEST_P(BillWorkflowTest, FilingTwiceKeepsOneRowAndItsCancelAsksFirst)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    auto form = make();
    form->SetPope();
    form->Query();
    QString presetMan, presetMemo;
    form->runChildDialog = [&](TForm& dialog) {
        // The cast to a reference throws when the form opens a different dialog, so the test stops
        // there instead of reading the wrong window.
        auto& filing = dynamic_cast<TPigeOnHoleDlg&>(dialog);
        presetMan = filing.EmpNo();
        presetMemo = filing.Memo();
        // Adds one character to whatever the dialog was opened with. The first filing turns an
        // empty memo into 档, and the second starts from 档 and stores 档档, which proves that it
        // edits the stored row.
        filing.MemoEdit()->setPlainText(presetMemo + QStringLiteral("档"));
        return int(mrOk);
    };
    form->Pigeonhole();
    EXPECT_EQ(presetMan, dm->LoginInfo.HandlerNo) << "the operator files by default";
    form->Pigeonhole();
    EXPECT_EQ(presetMemo, QStringLiteral("档")) << "the second filing opens on the stored row";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF216 WHERE BlKindNo = 'TST001' AND BlNo = 'TS1'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TAF216")).toString(), QStringLiteral("档档"));
    // The table itself keeps one row per bill.
    EXPECT_ANY_THROW(direct(QStringLiteral("INSERT INTO TAF216 (BlKindNo, BlNo) VALUES ('TST001', 'TS1')")));

    // Neither the time nor the person may be empty.
    const struct {
        DateTime time;
        const char* man;
        const char* refusal;
    } empties[] = {{DateTime(), "0001", "归档时间不能为空!"},
                   {DateTime::fromDate(2026, 12, 1), "", "归档人不能为空!"},
                   {DateTime::fromDate(2026, 12, 1), "0001", ""}};
    // The first two cases leave out the time and the person in turn; the third has both. Its empty
    // refusal means that no box is expected and that the dialog closes with mrOk.
    for (const auto& e : empties) {
        SCOPED_TRACE(e.refusal);
        TPigeOnHoleDlg dialog(dm->DBConn);
        dialog.SetValues(e.time, QString::fromLatin1(e.man), QString());
        boxes.requests.clear();
        dialog.Confirm();
        EXPECT_EQ(lastBox(), QString::fromUtf8(e.refusal));
        EXPECT_EQ(dialog.ModalResult() == mrOk, !*e.refusal);
    }

    // Cancel in the question has to leave the row alone; the same call with OK then removes it.
    boxes.fallback = IDCANCEL;
    form->CancelPigeonhole();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF216")).toInt(), 1);
    boxes.fallback = IDOK;
    form->CancelPigeonhole();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF216")).toInt(), 0);
}

TEST_P(BillWorkflowTest, APageActionUnderTwoKeysShowsForEitherAndForNoneWithoutRows)
{
    asOperator();
    struct Case {
        const char* rows; // page code and handle of the operator's rows
        bool shown;
    };
    // The rows are pairs of page and handle. PAGEB:101 joins one page with the other's handle, and
    // it must not show the action, so the two parts have to match within one registration.
    for (const Case& c : {Case{"", false}, Case{"PAGEA:101", true}, Case{"PAGEB:102", true}, Case{"PAGEB:101", false}}) {
        SCOPED_TRACE(c.rows);
        direct(QStringLiteral("DELETE FROM TAQ016"));
        if (*c.rows) {
            // "PAGEA:101" becomes the page code and the handle number of one rights row for login
            // 2.
            const QStringList parts = QString::fromLatin1(c.rows).split(u':');
            direct(QStringLiteral("INSERT INTO TAQ016 (LoginID, ObjectNo, SepPagesNo, HandleNo) VALUES (2, %1, '%2', '%3')")
                       .arg(seed::seeded::PurchaseReceiptObject)
                       .arg(parts[0], parts[1]));
        }
        auto form = make();
        TAction* page = form->Action(QStringLiteral("actAppendDetail"));
        // One action is registered twice, under pages written in mixed case while the rows are in
        // capitals. This has to happen before SetPope, which decides the visibility.
        form->RegisterPageAction(QStringLiteral("pagea"), 101, page);
        form->RegisterPageAction(QStringLiteral("PageB"), 102, page);
        form->SetPope();
        EXPECT_EQ(page->isVisible(), c.shown);
    }
}

TEST_P(BillWorkflowTest, AnExecutedActionWithAHandleIsLoggedByCaptionAndHandle)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    auto form = make();
    form->SetPope();
    form->Query();
    // Opening the form may have logged something already, so the table is emptied and the counts
    // below belong to the executed action alone.
    direct(QStringLiteral("DELETE FROM TAS060"));
    ASSERT_TRUE(form->Action(QStringLiteral("actDyCheck"))->Execute());
    // The logged operation is the caption and the handle number joined without a space: 复核 and 236
    // give 复核236.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation = '复核236' AND BlNo = 'TS1'")).toInt(), 1);
    EXPECT_EQ(state(QStringLiteral("TS1")), QStringLiteral("INS"));
    // An action that needs no right and is neither the save nor the cancel writes nothing.
    direct(QStringLiteral("DELETE FROM TAS060"));
    form->Action(QStringLiteral("ActRefresh"))->Execute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060")).toInt(), 0);
    // Nor does a line action, whose handle only names the work it belongs to.
    form->Append();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppendDetail"))->Execute());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060")).toInt(), 0);
    // The line action left a new detail row being entered. It is cancelled before the bill, and
    // the question that cancelling the bill asks gets the fallback OK.
    form->datasetDetail.Cancel();
    form->Cancel();
}

TEST_P(BillWorkflowTest, ForwardApprovalWithOneBillOffItsStepAsksThenAnswersOnlyTheOther)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    bill(QStringLiteral("TS2"), QStringLiteral("二"));
    // The kind lets its memo be changed while it is approved.
    direct(QStringLiteral("INSERT INTO TAW032 (BlKindNo, ExamineChangeTypeNo, ExamineChangeTypeName, ExamineChangePrimalSQL, "
                          "ExamineChangeFieldList) VALUES ('TST001', '1', '备注', 'SELECT Memo FROM TestBill WHERE BlNo = %2', 'Memo')"));
    auto form = make();
    form->SetPope();
    form->Query();
    // TS2 is checked beforehand, so it now waits for its audit. In the joint approval below it is
    // the bill that is off the step, while TS1 still waits for the check.
    form->ticked = QStringLiteral("TS2");
    form->DoDyOperate(form->Action(QStringLiteral("actDyCheck")), form->GetOperateKeys());
    ASSERT_EQ(state(QStringLiteral("TS2")), QStringLiteral("INS"));

    TAction* ahead = form->Action(QStringLiteral("VQ_2_actSPAhead"));
    // The forward action carries the handle of its step in the tag and the name in the caption.
    // 236 is the check, and the caption turns up in the question about the remaining bills.
    ahead->setTag(236);
    ahead->setText(QStringLiteral("复核"));
    form->ticked = QStringLiteral("TS1,TS2");
    bool editAgreeShown = false;
    qsizetype changeTypes = 0;
    QString dialogBills;
    QStringList captions;
    form->runChildDialog = [&](TForm& dialog) {
        auto& notion = dynamic_cast<TAffirmNotion&>(dialog);
        // isHidden asks whether the button itself was hidden. isVisible would be false for every
        // button here, since the dialog is never shown on screen.
        editAgreeShown = !notion.EditAgreeButton()->isHidden();
        dialogBills = notion.findChild<QLabel*>(QStringLiteral("labBills"))->text();
        // The lambda may run more than once, and the captions have to be those of the last dialog
        // alone.
        captions.clear();
        for (QPushButton* b : notion.findChildren<QPushButton*>())
            if (!b->isHidden()) captions << b->text();
        changeTypes = notion.ChangeMenu()->actions().size();
        notion.NotionEdit()->setPlainText(QStringLiteral("同意了"));
        // Gives the answer as the agree button would, after the opinion has been typed; mrOk then
        // tells the form that an answer exists.
        notion.Answer(true);
        return int(mrOk);
    };
    // Checking TS2 above may already have written approval rows, so the test compares against this
    // number and not against zero.
    const int logged = scalar(QStringLiteral("SELECT COUNT(*) FROM TAW025")).toInt();
    boxes.requests.clear();
    boxes.fallback = IDNO;
    form->ForwardApprove(ahead);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("部分单据不能复核，是否继续处理其余单据？"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW025")).toInt(), logged) << "No answers nothing";

    // The same call again, now with Yes. TS1 alone reaches the dialog and gets an approval row,
    // and TS2, which was ticked as well, gets none.
    boxes.fallback = IDYES;
    form->ForwardApprove(ahead);
    EXPECT_TRUE(editAgreeShown) << "one bill answered: it may be changed and agreed";
    EXPECT_EQ(dialogBills, QStringLiteral("Test：TS1")) << "the kind by its name";
    EXPECT_EQ(captions.count(QStringLiteral("取消")), 1) << captions.join(u' ').toStdString();
    EXPECT_EQ(changeTypes, 1) << "the kind's change type is offered";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW025 WHERE BlNo = 'TS1'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW025 WHERE BlNo = 'TS2'")).toInt(), 0);
    EXPECT_EQ(state(QStringLiteral("TS1")), QStringLiteral("INS"));
    EXPECT_EQ(shown(*form, QStringLiteral("TS1"), "BlProcStateNo"), QStringLiteral("INS"));
    EXPECT_EQ(form->AffirmNotion, QStringLiteral("同意了"));
}

TEST_P(BillWorkflowTest, TheApproverColumnIsRefreshedForTheOneBillAsked)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    bill(QStringLiteral("TS2"), QStringLiteral("二"));
    const QString first = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
    const QString second = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    approvers(QStringLiteral("TS1"), first);
    approvers(QStringLiteral("TS2"), first);
    auto form = make();
    form->SetPope();
    form->Query();
    ASSERT_TRUE(form->BillStateField());
    // Moves the form's current row to the bill and reads the approver column there. A missing
    // column gives a text of its own, so it cannot be mistaken for a bill without an approver.
    auto approverOf = [&](const char* bill) {
        form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(bill)));
        const TField* f = form->datasetResult.FindField(QStringLiteral("ExamineEmp"));
        return f ? f->AsString() : QStringLiteral("<no column>");
    };
    EXPECT_EQ(approverOf("TS1"), name(first));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ExamineEmp")).DisplayLabel(), QStringLiteral("审批人信息"));

    // The approver of both bills changes in the database, but just TS1 is asked for. TS2 still
    // showing the old name, and one read more on the counter, prove that the rest of the list was
    // not fetched again.
    approvers(QStringLiteral("TS1"), second);
    approvers(QStringLiteral("TS2"), second);
    const int reads = form->BillStateField()->Reads();
    form->RefreshBillStates(QStringLiteral("'TS1'"));
    EXPECT_EQ(approverOf("TS1"), name(second));
    EXPECT_EQ(approverOf("TS2"), name(first)) << "the other bill is not read again";
    EXPECT_EQ(form->BillStateField()->Reads(), reads + 1);
}

TEST_P(BillWorkflowTest, TheApproverColumnOfALongListIsReadForTheKindAndRefreshedForTheOneBillAsked)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    bill(QStringLiteral("TS2"), QStringLiteral("二"));
    const QString first = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
    const QString second = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    // One hundred more than the number of bills that are still named one by one in the query, so
    // the column has to be read for the whole kind.
    const int listed = TBillStateField::NamedBillsLimit + 100;
    // TX bills copy TS1's steps; the last five wait but are not in the list,
    // and the last listed one waits for nobody.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // The number padded to six digits, so 300 becomes TX000300. SQLite and PostgreSQL format
    // differently, hence the two versions.
    const QString txNo = sql("printf('TX%06d', i)", "'TX' || lpad(i::text, 6, '0')");
    direct(QString(numbers + QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, BlActStateNo, DeptNo) "
                                     "SELECT %2, 'STA', 'x', 'Active', '02' FROM n"))
               .arg(listed)
               .arg(txNo));
    // The new ListNo is 1000000 + i * 1000 + the copied step's own number, so that step 7 of bill
    // 2 becomes 1002007. The numbers stay apart as long as the copied ones differ by less than
    // 1000.
    direct(QString(numbers + QStringLiteral("INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, PerformFormerStateNo, "
                                     "PerformAfterStateNo, DealWithExamineMark, AlreadyExamineMark) "
                                     "SELECT 1000000 + i * 1000 + S.ListNo, S.OriginTypeNo, S.BlKindNo, %2, "
                                     "S.HandleNo, S.Sn, S.PerformFormerStateNo, S.PerformAfterStateNo, S.DealWithExamineMark, "
                                     "S.AlreadyExamineMark FROM n CROSS JOIN TAW021 S WHERE S.BlNo = 'TS1'"))
               .arg(listed + 5)
               .arg(txNo));
    approvers(QStringLiteral("TS_"), first);
    approvers(QStringLiteral("TX%"), first);
    // Builds the number of the last listed bill with the same six-digit padding as the SQL above.
    // Its steps stay, but nobody is named for them.
    direct(QStringLiteral("DELETE FROM TAW022 WHERE ListNo IN (SELECT ListNo FROM TAW021 WHERE BlNo = 'TX%1')")
               .arg(listed, 6, 10, QLatin1Char('0')));
    auto form = make();
    form->SetPope();
    form->Query();
    // The TX bills plus TS1 and TS2. The five extra numbers have steps but no bill, so they are
    // not in the list.
    ASSERT_EQ(form->datasetResult.RecordCount(), listed + 2);
    ASSERT_TRUE(form->BillStateField());
    auto approverOf = [&](const QString& bill) {
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill))) << bill.toStdString();
        const TField* f = form->datasetResult.FindField(QStringLiteral("ExamineEmp"));
        return f ? f->AsString() : QStringLiteral("<no column>");
    };
    const QString middle = QStringLiteral("TX000300");
    EXPECT_EQ(approverOf(QStringLiteral("TS1")), name(first));
    EXPECT_EQ(approverOf(middle), name(first));
    // Of the listed + 2 bills one, the last TX bill, waits for nobody, which leaves listed + 1
    // rows. The five unlisted bills do have approvers and would raise the number if the rows were
    // not limited to the list.
    EXPECT_EQ(form->BillStateField()->GetSelectDataSet()->RecordCount(), listed + 1)
        << "a row for each listed bill that waits for someone, none for the kind's other bills";

    approvers(QStringLiteral("TS_"), second);
    approvers(QStringLiteral("TX%"), second);
    const int reads = form->BillStateField()->Reads();
    form->RefreshBillStates(QStringLiteral("'TS1'"));
    EXPECT_EQ(form->BillStateField()->Reads(), reads + 1);
    EXPECT_EQ(approverOf(QStringLiteral("TS1")), name(second));
    EXPECT_EQ(approverOf(QStringLiteral("TS2")), name(first)) << "the other bills are not read again";
    EXPECT_EQ(approverOf(middle), name(first));
    EXPECT_EQ(form->BillStateField()->GetSelectDataSet()->RecordCount(), listed + 1);

    // A changed list is read whole and its rows rebuilt: the bill that lost
    // its approvers and the one that left the list keep no row (the last
    // listed one waits for someone again).
    direct(QStringLiteral("DELETE FROM TAW022 WHERE ListNo IN (SELECT ListNo FROM TAW021 WHERE BlNo = 'TS2')"));
    direct(QStringLiteral("DELETE FROM TestBill WHERE BlNo = 'TX000001'"));
    form->Query();
    EXPECT_EQ(approverOf(QStringLiteral("TS2")), QString());
    EXPECT_EQ(approverOf(middle), name(second));
    // Two rows fewer than bills that could have one: of the original listed + 2, TS2 has lost its
    // approver and TX000001 is no longer in the list.
    EXPECT_EQ(form->BillStateField()->GetSelectDataSet()->RecordCount(), listed);
}

TEST_P(BillWorkflowTest, ABillMessageGoesWithTheCurrentBillAndItsKindThroughOneKeptSender)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    auto form = make();
    form->SetPope();
    // A condition that no bill meets, so the form has no current bill and the first message must
    // fail for lack of a number.
    form->Query(QStringLiteral("1=0"));
    // The factory is global and captures this test's locals. The destructor takes it back even
    // when an ASSERT leaves the test early, so that no later test calls it.
    struct Reset {
        ~Reset() { SetBillMessageSenderFactory({}); }
    } reset;
    std::vector<TBillMessage> sent;
    int made = 0;
    SetBillMessageSenderFactory([&] {
        ++made;
        return std::make_unique<KeepingSender>(sent);
    });
    // The refusal comes before anything is sent, and the caption marks it as an error. The sender
    // count is checked only after two successful messages.
    boxes.requests.clear();
    form->SendBillMessage();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(lastBox(), QStringLiteral("单据号不能为空"));
    EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("错误"));
    EXPECT_TRUE(sent.empty());

    form->Query();
    form->messageText = QStringLiteral("请审批");
    form->recipients = QStringLiteral("E1,E2");
    form->SendBillMessage();
    form->SendBillMessage();
    EXPECT_EQ(made, 1) << "the sender is made once for the form";
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Text, QStringLiteral("请审批"));
    EXPECT_EQ(sent[0].ReceiverNos, QStringLiteral("E1,E2"));
    EXPECT_EQ(sent[0].Type, QStringLiteral("0"));
    EXPECT_EQ(sent[0].BlNo, QStringLiteral("TS1"));
    EXPECT_EQ(sent[0].BlKindNo, QStringLiteral("TST001"));

    // Without the message service the form says so and sends nothing.
    SetBillMessageSenderFactory({});
    // The first form still holds the sender it made, so the missing service can be seen only in a
    // form that has not sent anything yet.
    auto other = make();
    other->SetPope();
    other->Query();
    other->SendBillMessage();
    EXPECT_EQ(lastBox(), QStringLiteral("没有设置单据消息服务，不能发送消息！"));
    EXPECT_EQ(sent.size(), 2u);
}

TEST_P(BillWorkflowTest, PrintPermitsOfTheOperatedBillsAreGrantedAtOnce)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    bill(QStringLiteral("TS2"), QStringLiteral("二"));
    // TS1 waits for its permit and TS2 has one already. The first run names both ticked bills and
    // grants the one; the second finds nothing waiting and says so.
    direct(QStringLiteral("INSERT INTO TAF198 (BlKindNo, BlNo, AdmissMark) VALUES ('TST001', 'TS1', 0), ('TST001', 'TS2', 1)"));
    auto form = make();
    form->SetPope();
    form->Query();
    form->ticked = QStringLiteral("TS1,TS2");
    boxes.requests.clear();
    form->Action(QStringLiteral("ActPrintAdmiss"))->OnExecute(nullptr);
    EXPECT_EQ(lastBox(), QStringLiteral("单据[TS1,TS2]已增加打印许可。"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF198 WHERE AdmissMark = 1")).toInt(), 2);
    form->Action(QStringLiteral("ActPrintAdmiss"))->OnExecute(nullptr);
    EXPECT_EQ(lastBox(), QStringLiteral("单据[TS1,TS2]没有待批准的打印许可！"));
}

TEST_P(BillWorkflowTest, PoolMarksArePutOnceAndPostingSaysWhenItIsNotSetUp)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    auto form = make();
    form->SetPope();
    EXPECT_FALSE(form->Action(QStringLiteral("VQ_2_actBillPoll"))->isVisible()) << "the pool belongs to other kinds";
    form->Query();
    form->poolKeys = QStringLiteral("TS1");
    direct(QStringLiteral("DELETE FROM TAF314"));
    // The second pass must succeed with the same message yet leave one row, so putting a bill into
    // the pool can be repeated.
    for (int i = 0; i < 2; ++i) form->Action(QStringLiteral("VQ_2_actPoolPut"))->OnExecute(nullptr);
    EXPECT_EQ(lastBox(), QStringLiteral("放入单据池成功！"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF313 WHERE RegNo = 'TS1' AND ImportDegreeNo IS NULL")).toInt(), 1);
    // Taking a bill out asks first: Cancel keeps the row, and OK below deletes it.
    boxes.fallback = IDCANCEL;
    form->Action(QStringLiteral("VQ_2_actPoolDelete"))->OnExecute(nullptr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF313")).toInt(), 1);
    boxes.fallback = IDOK;
    form->Action(QStringLiteral("VQ_2_actPoolDelete"))->OnExecute(nullptr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF313")).toInt(), 0);

    EXPECT_TRUE(form->Action(QStringLiteral("ActAppendVoucher"))->isEnabled());
    // voucherBills is still empty, so the request stops at the first check. With a bill named it
    // gets as far as the kind's posting set-up, which is missing, and the message changes.
    form->Action(QStringLiteral("ActAppendVoucher"))->OnExecute(nullptr);
    EXPECT_EQ(lastBox(), QStringLiteral("请选择需要出账的单据!"));
    form->voucherBills = QStringLiteral("'TS1'");
    form->Action(QStringLiteral("ActAppendVoucher"))->OnExecute(nullptr);
    EXPECT_EQ(lastBox(), QStringLiteral("该单据种类还没有设置出账，不能出账！"));
    // An empty list switches the posting action off again.
    form->Query(QStringLiteral("1=2"));
    EXPECT_FALSE(form->Action(QStringLiteral("ActAppendVoucher"))->isEnabled());
}

TEST_P(BillWorkflowTest, PostingAReceiptOffersItsRelatedBillsAndPostsEachKindThroughItsOwnPoster)
{
    direct(QStringLiteral("CREATE TABLE IF NOT EXISTS TBC001 (BlKindNo varchar(30) NOT NULL, BlNo varchar(30) NOT NULL, "
                          "ComNo varchar(30), BlProcStateNo varchar(10), PRIMARY KEY (BlKindNo, BlNo))"));
    direct(QStringLiteral("DELETE FROM TAF022"));
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComNm, TotalStartAccountDt) VALUES ('C1', 'one', '2020-01-01 00:00:00')"));
    // Three bills of the receipt kind and one of each related kind, all belonging to company C1
    // and finished. The company turns up again as comNo in the posted run.
    for (const char* row : {"'TBC001_3', 'R1'", "'TBC001_3', 'R2'", "'TBC001_3', 'R3'", "'TBC001', 'S1'", "'TBC001_2', 'S2'"})
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, BlProcStateNo) VALUES (%1, 'C1', 'REA')").arg(QLatin1String(row)));
    // R3 already has a voucher. The form has to ask about it and leave it out, so the first run
    // carries R1 and R2.
    direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo) VALUES ('V0', 'TBC001_3', 'R3')"));
    bill(QStringLiteral("TS1"), QStringLiteral("一"));

    std::vector<PostedRun> runs;
    SetVoucherPosterFactory([&runs](const QString& kind) -> std::unique_ptr<IVoucherPoster> {
        return std::make_unique<KeepingPoster>(kind, runs);
    });
    QStringList notices;
    // This notice does not go through the box list of the fixture but through a presenter of its
    // own. It is recorded and answered with Yes, so the posting goes on with the remaining bills.
    checks::SetNoticePresenter([&notices](const QString& text, const QString&, unsigned) {
        notices << text;
        return checks::IdYes;
    });
    // Both hooks are global and point to locals of this test. They are removed on every way out, a
    // failed ASSERT included.
    struct Reset {
        ~Reset()
        {
            SetVoucherPosterFactory(nullptr);
            checks::SetNoticePresenter(nullptr);
        }
    } reset;

    auto form = make();
    form->Query();
    // Set after the query, because GetBlKindNo also decides which kind the form loads; the list
    // still holds the sample bills while the posting works on TBC001_3.
    form->postingKind = QStringLiteral("TBC001_3");
    form->voucherBills = QStringLiteral("'R1','R2','R3'");
    form->voucherCondition = QStringLiteral("(BlKindNo = 'TBC001_3' AND BlNo = 'R1') or (BlKindNo = 'TBC001_3' AND BlNo = 'R2') or "
                                            "(BlKindNo = 'TBC001_3' AND BlNo = 'R3')");
    // Ends in a comma on purpose, as a list that was joined bill by bill would. The question has
    // to show S1,S2 without it.
    form->relatedBills = QStringLiteral("S1,S2,");
    form->relatedCondition = QStringLiteral("(BlKindNo = 'TBC001' AND BlNo = 'S1') or (BlKindNo = 'TBC001_2' AND BlNo = 'S2')");

    // A bill added meanwhile shows only once the form is refreshed.
    bill(QStringLiteral("TS2"), QStringLiteral("二"));
    struct Case {
        int answer;
        int posterRuns;
        int rowsAfter;
    };
    // No gives one run and leaves the list at one row. Yes adds a run for each related kind, three
    // in all, and refreshes, so that TS2 appears as the second row.
    for (const Case& c : {Case{IDNO, 1, 1}, Case{IDYES, 3, 2}}) {
        SCOPED_TRACE(c.answer);
        runs.clear();
        notices.clear();
        boxes.requests.clear();
        boxes.answers = {c.answer};
        form->Action(QStringLiteral("ActAppendVoucher"))->OnExecute(nullptr);
        EXPECT_EQ(notices, QStringList{QStringLiteral("包含已出账的单据1张，是否将未出账单据出账？")});
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("关联单据:\n\rS1,S2\n\r是否需要出账?"));
        EXPECT_EQ(boxes.requests.first().flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        ASSERT_EQ(int(runs.size()), c.posterRuns);
        EXPECT_EQ(runs[0].kind, QStringLiteral("TBC001_3"));
        EXPECT_EQ(runs[0].comNo, QStringLiteral("C1"));
        EXPECT_EQ(runs[0].bills, (QStringList{QStringLiteral("R1"), QStringLiteral("R2")})) << "the posted bill is dropped";
        if (c.posterRuns == 3) {
            EXPECT_EQ(runs[1].kind, QStringLiteral("TBC001"));
            EXPECT_EQ(runs[1].bills, QStringList{QStringLiteral("S1")});
            // Each kind's poster gets its own part of the joint condition, not the whole text with
            // the other kind in it.
            EXPECT_EQ(runs[1].condition, QStringLiteral("(BlKindNo = 'TBC001' AND BlNo = 'S1')"));
            EXPECT_EQ(runs[2].kind, QStringLiteral("TBC001_2"));
            EXPECT_EQ(runs[2].bills, QStringList{QStringLiteral("S2")});
        }
        EXPECT_EQ(form->datasetResult.RecordCount(), c.rowsAfter) << "No leaves the form unrefreshed";
    }
    // Without related bills there is nothing to ask, and the list shows the posting.
    form->relatedBills.clear();
    bill(QStringLiteral("TS3"), QStringLiteral("三"));
    runs.clear();
    boxes.requests.clear();
    form->Action(QStringLiteral("ActAppendVoucher"))->OnExecute(nullptr);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
}

// The groups follow the order in which the kinds first appear, so K1 collects A and C although K2
// stands between them. The kind is found in any case and spacing, and the doubled quote in 'O''B'
// is read as the bill O'B.
TEST(VoucherPostingTest, RelatedBillsAreGroupedByTheKindTheirConditionNames)
{
    const auto groups = TVoucherPosting::RelatedBillsByKind(
        QStringLiteral("(BlKindNo = 'K1' AND BlNo = 'A') or (blkindno='K2' and BlNo = 'O''B') or (BlKindNo = 'K1' AND BlNo = 'C')"),
        {QStringLiteral("A"), QStringLiteral("O'B"), QStringLiteral("C"), QStringLiteral("D")});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].kind, QStringLiteral("K1"));
    EXPECT_EQ(groups[0].bills, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(groups[0].condition, QStringLiteral("(BlKindNo = 'K1' AND BlNo = 'A') or (BlKindNo = 'K1' AND BlNo = 'C')"));
    EXPECT_EQ(groups[1].kind, QStringLiteral("K2"));
    EXPECT_EQ(groups[1].bills, QStringList{QStringLiteral("O'B")});
    EXPECT_TRUE(groups[2].kind.isEmpty()) << "a bill the condition does not name has no kind";
    EXPECT_EQ(groups[2].bills, QStringList{QStringLiteral("D")});
}

TEST_P(BillWorkflowTest, OpenedFromTheApprovalListTheFormHoldsThoseBillsInItsOwnState)
{
    for (const char* no : {"TS1", "TS2", "TS3"}) bill(QString::fromLatin1(no), QStringLiteral("单"));
    auto form = make();
    form->SetPope();
    // The condition limits the list to two of the three bills, and the second argument picks the
    // current one, which is not the first. The master has to follow it, so the bill on screen is
    // TS3 as well.
    form->OpenBillsFromApprovalList(QStringLiteral("BlNo in ('TS1','TS3')"), QStringLiteral("TS3"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    EXPECT_EQ(form->GetCurrentKey(), QStringLiteral("TS3"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS3"));
    EXPECT_EQ(form->GetFormState(), FormStates::FromApprovalList);
    EXPECT_EQ(form->size(), QSize(800, 480));
    EXPECT_TRUE(form->Action(QStringLiteral("actClose"))->isVisible());
}

TEST_P(BillWorkflowTest, TheCheckAndAuditMenuOffersTheStepsDueOnTheCurrentBill)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    auto form = make();
    form->SetPope();
    form->Query();
    auto* menu = form->findChild<QMenu*>(QStringLiteral("VQ_2_DyOperateMenu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(form->findChild<QToolButton*>(QStringLiteral("ToolButtonDyOperate")));
    EXPECT_FALSE(form->Action(QStringLiteral("VQ_2_actDyOperate"))->isVisible()) << "the kind's approval flow is not started";
    auto offered = [&] {
        // What the menu shows when it opens.
        emit menu->aboutToShow();
        QStringList out;
        for (const char* name : {"actDyCheck", "actDyCancelCheck", "actDyAudit", "actDyCancelAudit"})
            if (form->Action(QString::fromLatin1(name))->isVisible()) out << QString::fromLatin1(name);
        return out;
    };
    // Only the check is offered at first. Cancelling it is not, since nothing has been checked,
    // and the audit has to wait for the check.
    EXPECT_EQ(offered(), QStringList{"actDyCheck"});
    form->ticked = QStringLiteral("TS1");
    form->DoDyOperate(form->Action(QStringLiteral("actDyCheck")), form->GetOperateKeys());
    EXPECT_EQ(offered(), QStringList{"actDyAudit"}) << "the check is done; the audit is due";
    // The menu ends with the approval rights and its own caption of the approval refresh.
    const QList<QAction*> items = menu->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[items.size() - 2], form->Action(QStringLiteral("VQ_2_actViewAuditPop")));
    EXPECT_EQ(items.last()->objectName(), QStringLiteral("VQ_2_DyOperateRefresh"));
    EXPECT_EQ(items.last()->text(), QStringLiteral("审核刷新"));
    auto* approvalMenu = form->findChild<QMenu*>(QStringLiteral("VQ_2_pmDyOperate"));
    ASSERT_TRUE(approvalMenu);
    auto* spRefresh = approvalMenu->findChild<QAction*>(QStringLiteral("VQ_2_SPRefresh"));
    ASSERT_TRUE(spRefresh);
    EXPECT_EQ(spRefresh->text(), QStringLiteral("审批刷新"));
    int refreshed = 0;
    // The shared refresh is replaced by a counter. The two menus have items with different
    // captions, and the count of 2 shows that both lead to this one action.
    form->Action(QStringLiteral("VQ_2_actRefresh"))->OnExecute = [&refreshed](TAction*) { ++refreshed; };
    items.last()->trigger();
    spRefresh->trigger();
    EXPECT_EQ(refreshed, 2) << "both items run the one refresh";
}

TEST_P(BillWorkflowTest, TheApprovalMenuOffersWhatTheKindsApprovalUses)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    auto form = make();
    form->SetPope();
    form->Query();
    auto* approvalMenu = form->findChild<QMenu*>(QStringLiteral("VQ_2_pmDyOperate"));
    ASSERT_TRUE(approvalMenu);
    auto* spRefresh = approvalMenu->findChild<QAction*>(QStringLiteral("VQ_2_SPRefresh"));
    ASSERT_TRUE(spRefresh);
    const struct {
        int customProc;
        bool refresh, auditRights;
    } cases[] = {{1, true, true}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customProc);
        // The flag is changed while the form is open and no new form is made, so the menu has to
        // read the kind's setting each time it opens.
        direct(QStringLiteral("UPDATE TAS030 SET IfNeedCustomProc = %1 WHERE BlKindNo = 'TST001'").arg(c.customProc));
        emit approvalMenu->aboutToShow();
        EXPECT_EQ(spRefresh->isVisible(), c.refresh);
        EXPECT_EQ(form->Action(QStringLiteral("VQ_2_actViewAuditPop"))->isVisible(), c.auditRights);
        EXPECT_FALSE(form->Action(QStringLiteral("VQ_2_ActiDyInfoView"))->isVisible()) << "the kind's flow is not started";
        EXPECT_FALSE(form->Action(QStringLiteral("VQ_2_ActExamineInure"))->isVisible());
    }
}

TEST_P(BillWorkflowTest, TheApprovalRightsShowTheKindsLevelsAndTheSetUpReadsThemAgain)
{
    // Static because the registered routine stays in the registry after the test and may be called
    // later. It is cleared at the start, as the test runs once for each database.
    static QStringList shown;
    shown.clear();
    TVQMethodRegist::RegisterMethod<void(QWidget*, int, const QString&)>(
        QString::fromUtf16(AuditRightsRoutineName),
        [](QWidget*, int objectNo, const QString& handles) { shown << QStringLiteral("%1:%2").arg(objectNo).arg(handles); });
    RegisterBillClass(QStringLiteral("TAQ001_2"), &TSampleBillForm::staticMetaObject);
    auto form = make();
    form->SetPope();
    form->Action(QStringLiteral("VQ_2_actViewAuditPop"))->OnExecute(nullptr);
    // The handles of the levels in use, joined with a comma: 236 for the check and 223 for the
    // audit. The second and third audits are off for the kind and are left out.
    EXPECT_EQ(shown, QStringList{QStringLiteral("%1:236,223").arg(seed::seeded::PurchaseReceiptObject)}) << "a check and one audit";

    // The kind drops its audit in the set-up window: the form offers the check alone.
    direct(QStringLiteral("UPDATE TAS033 SET IfNeedAudit = 0 WHERE BlKindNo = 'TST001'"));
    // Running the set-up action makes the form read the levels again. Without it the form would go
    // on offering the levels it read when it was opened.
    form->Action(QStringLiteral("VQ_2_actSetPopeExamine"))->OnExecute(nullptr);
    form->Action(QStringLiteral("VQ_2_actViewAuditPop"))->OnExecute(nullptr);
    ASSERT_EQ(shown.size(), 2) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());
    EXPECT_EQ(shown.last(), QStringLiteral("%1:236").arg(seed::seeded::PurchaseReceiptObject));
}

TEST_P(BillWorkflowTest, CopyAppendStartsANewBillAsACopyOfTheCurrentOneWithItsOwnNumber)
{
    bill(QStringLiteral("TS1"), QStringLiteral("原单"));
    auto form = make();
    form->SetPope();
    TAction* copy = form->Action(QStringLiteral("ActCopyAppend"));
    // A bill form that offers it shows it.
    copy->setTag(TagNoRightNeeded);
    copy->setVisible(true);
    form->Query();
    ASSERT_TRUE(copy->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("原单"));
    // The copy takes the memo and the lines but not the number, since both bills are stored side
    // by side in the end.
    EXPECT_NE(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS1"));
    ASSERT_EQ(form->datasetDetail.RecordCount(), 1);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ProdNo")).AsString(), QStringLiteral("P1"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Qty")).AsInteger(), 3);
    form->Post();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse) << lastBox().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill WHERE Memo = '原单'")).toInt(), 2);
    // The copied line is saved under the new bill as well, so the product occurs twice: once in
    // TS1 and once in the copy.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow WHERE ProdNo = 'P1'")).toInt(), 2);
}

// Half to even decides the exact halves: 10.005 becomes 10.00 and 10.015 becomes 10.02. In the
// second row the net and the tax add up to 10.01, which shows that the amount is rounded from its
// own value and not replaced by the sum.
TEST(AmountRoundingTest, ARowOffCentsOrOffItsSumHasItsAmountRoundedHalfToEven)
{
    struct Case {
        const char *price, *amount, *net, *tax, *want;
    };
    const Case cases[] = {
        {"1.2345", "10.005", "8.55", "1.45", "10.00"}, // half to the even cent
        {"2.00", "10.015", "8.56", "1.45", "10.02"},
        {"2.00", "10.00", "8.55", "1.45", "10.00"},   // at cents and adding up: left alone
        {"2.00", "-10.005", "-8.55", "-1.45", "-10.00"},
    };
    TDataSet rows;
    for (const char* name : {"Price", "TxSum", "UnTxSum", "Tax"}) rows.CreateField(QString::fromLatin1(name), ftBCD);
    rows.CreateDataSet();
    for (const Case& c : cases) {
        rows.Append();
        for (auto [name, text] : {std::pair{"Price", c.price}, std::pair{"TxSum", c.amount}, std::pair{"UnTxSum", c.net},
                                  std::pair{"Tax", c.tax}})
            rows.FieldByName(QString::fromLatin1(name)).SetAsCurrency(*Currency::parse(QString::fromLatin1(text)));
        rows.Post();
    }
    // Three of the four rows are changed. The third is at cents already and 8.55 + 1.45 gives its
    // 10.00, so it is not counted.
    EXPECT_EQ(RoundAmountFields(rows), 3);
    int i = 0;
    for (rows.First(); !rows.Eof(); rows.Next(), ++i)
        EXPECT_EQ(rows.FieldByName(QStringLiteral("TxSum")).AsCurrency(), *Currency::parse(QString::fromLatin1(cases[i].want)))
            << cases[i].amount;
    // Without all four exact fields nothing is touched.
    TDataSet plain;
    plain.CreateField(QStringLiteral("TxSum"), ftBCD);
    plain.CreateDataSet();
    EXPECT_EQ(RoundAmountFields(plain), 0);
}

TEST_P(BillWorkflowTest, OpeningTheKindsApprovalAgainIsLeftToTheAccountSetsSettingsRule)
{
    const struct {
        bool asOperator, inForce;
    } cases[] = {{false, true}, {true, true}}; // putting approval in force again needs no right
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asOperator);
        if (c.asOperator) asOperator();
        // The first pass puts the approval in force, so the flag is set back to 0 here before the
        // operator tries the same.
        direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 0 WHERE BlKindNo = 'TST001'"));
        auto form = make();
        boxes.requests.clear();
        boxes.answers = {IDYES, IDNO};
        form->Action(QStringLiteral("VQ_2_ActExamineInure"))->OnExecute(nullptr);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ExamineFlowIfInure FROM TAS030 WHERE BlKindNo = 'TST001'")).toInt() == 1, c.inForce);
        EXPECT_FALSE(lastBox().contains(QStringLiteral("您没有修改单据种类"))) << lastBox().toStdString();
    }
}

TEST_P(BillWorkflowTest, TheOpinionDialogWantsAnOpinionToDisagreeAndAtMostAHundredCharacters)
{
    // Exactly the longest opinion allowed. With one character more, 101, both the agree button and
    // the plain confirm button have to refuse.
    const QString hundred(100, QChar(u'意'));
    const struct {
        const char* button;
        QString opinion;
        const char* refusal; // empty: the answer closes the dialog
    } cases[] = {
        {"BtDisaccord", QString(), "批复意见不能为空！"},
        {"BtDisaccord", QStringLiteral("不行"), ""},
        {"BitBtn1", QString(), ""},
        {"BtAgree", hundred, ""},
        {"BtAgree", hundred + u'x', "批复字数不得超过100！"},
        {"BitBtn1", hundred + u'x', "批复字数不得超过100！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.opinion.size()));
        TAffirmNotion dialog;
        // BitBtn1 belongs to mode 0, the plain opinion, and the agree and disagree buttons to mode
        // 1. The mode is set before the click so that the button tested is one the dialog offers.
        dialog.SetAnswerMode(QString::fromLatin1(c.button) == u"BitBtn1" ? 0 : 1);
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("AffirmText"))->setPlainText(c.opinion);
        boxes.requests.clear();
        dialog.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        // An empty refusal compares equal to the empty text that lastBox gives when no box came
        // up, so the same line serves the accepted answers too.
        EXPECT_EQ(lastBox(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(dialog.ModalResult() == mrOk, !*c.refusal);
    }
}

TEST_P(BillWorkflowTest, TheBoxesOfTheOperationsAndOfCancellingBelongToTheFormsMessageParent)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    bill(QStringLiteral("TS2"), QStringLiteral("二"), "Pause");
    auto form = make();
    form->SetPope();
    form->Query();
    // With an active window the boxes could get the right owner by chance. There is none, so the
    // owner can only come from GetMessageParent.
    ASSERT_EQ(QApplication::activeWindow(), nullptr) << "nothing shows: the owner comes from the message parent";
    EXPECT_EQ(form->GetMessageParent(), form.get()) << "the form itself by default";
    EXPECT_EQ(form->GetMessageParentHandle(), form.get());
    QWidget dialog;
    form->messageParent = &dialog;
    // Runs one operation and returns the owner of its last box. Null means that there was no box,
    // so an operation that silently asks nothing fails the comparison as well.
    const auto ownerOf = [&](const std::function<void()>& run) {
        boxes.requests.clear();
        run();
        return boxes.requests.isEmpty() ? nullptr : boxes.requests.last().owner;
    };
    EXPECT_EQ(ownerOf([&] {
                  // TS2 is closed, so checking both bills fails for one of them and the summary
                  // box appears.
                  form->ticked = QStringLiteral("TS1,TS2");
                  form->DoDyOperate(form->Action(QStringLiteral("actDyCheck")), form->GetOperateKeys());
              }),
              &dialog)
        << "the summary of a check";
    EXPECT_EQ(ownerOf([&] { form->DoExamine(1, QStringLiteral("TS2")); }), &dialog) << "the summary of an approval answer";
    EXPECT_EQ(ownerOf([&] { form->CancelPigeonhole(); }), &dialog) << "the question before a filing is removed";
    EXPECT_EQ(ownerOf([&] {
                  form->Append();
                  form->Cancel();
              }),
              &dialog)
        << "the question before the input is dropped";
}

ORVIA_BOTH_BACKENDS(BillWorkflowTest);

} // namespace

namespace {

// The sample form with a state combo on the master and a list whose state
// column is the state number itself.
class StateComboBillForm : public TickingBillForm {
public:
    // The combo is added in the constructor, so it is there when make() calls Initialize. It
    // shares the memo's panel and data source, which makes it follow the current bill. The panel
    // owns it as its child.
    StateComboBillForm()
    {
        QWidget* panel = findChild<TDBEdit*>(QStringLiteral("edtMemo"))->parentWidget();
        combo = new TvqDBLookUpComboBox2(panel);
        combo->setDataSource(findChild<TDBEdit*>(QStringLiteral("edtMemo"))->DataSource());
        combo->setDataField(QStringLiteral("BlProcStateNo"));
        combo->setGeometry(10, 40, 120, 22);
    }
    // The sample table has no separate name column, so the list shows the step text over the state
    // number. A bill at no step then shows the bare number, such as REA.
    QString GetBlProcStateNameFieldName() const override { return QStringLiteral("BlProcStateNo"); }
    TvqDBLookUpComboBox2* combo;
};

} // namespace

TEST_P(BillWorkflowTest, TheStateComboIsCoveredByTheStepTheCurrentBillWaitsAt)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    bill(QStringLiteral("TS2"), QStringLiteral("二"));
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, BlActStateNo, DeptNo) VALUES ('TS3', 'REA', '三', 'Active', '02')"));
    // Only the first step waits; a bill's later steps wait for it.
    direct(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 1 WHERE BlNo = 'TS2'"));
    // The expected name is read from TS1, whose first step alone is due, so the test does not
    // depend on a fixed caption.
    const QString step = scalar(QStringLiteral("SELECT Q.HandleName FROM TAW021 S JOIN TAQ003 Q ON Q.HandleNo = S.HandleNo "
                                               "WHERE S.BlNo = 'TS1' AND S.DealWithExamineMark = 1 AND S.AlreadyExamineMark = 0"))
                             .toString();
    ASSERT_FALSE(step.isEmpty());

    auto form = make<StateComboBillForm>();
    form->SetPope();
    form->Query();
    ASSERT_TRUE(form->ShowExpState);
    ASSERT_TRUE(form->ExpState());
    QLineEdit* shownStep = form->BlExpStateEdit();
    ASSERT_TRUE(shownStep);
    EXPECT_EQ(shownStep->objectName(), QStringLiteral("VQ_2_BlExpState"));
    EXPECT_TRUE(shownStep->isReadOnly());
    EXPECT_EQ(shownStep->parentWidget(), form->combo->parentWidget());
    // The combo is not hidden but shrunk to one pixel, and the read-only edit in the same panel
    // takes its place.
    EXPECT_EQ(form->combo->width(), 1);
    EXPECT_TRUE(shownStep->isVisibleTo(shownStep->parentWidget()));

    auto showing = [&](const char* bill) {
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(bill))));
        return shownStep->text();
    };
    EXPECT_EQ(showing("TS1"), step);
    EXPECT_EQ(form->ExpState()->GetState(QStringLiteral("TS2")), step) << "the first open step, not a later one";
    const QString atNoStep = showing("TS3");
    EXPECT_EQ(atNoStep, form->combo->text()) << "a bill at no step shows the combo's own text";
    EXPECT_EQ(atNoStep, QStringLiteral("REA"));
    // The list's state-name column, and a print template's, say the same.
    const TField& stateName = form->datasetResult.FieldByName(form->GetBlProcStateNameFieldName());
    showing("TS1");
    EXPECT_EQ(stateName.DisplayText(), step);
    EXPECT_EQ(form->GetStateNameText(stateName), step);
    showing("TS3");
    EXPECT_EQ(stateName.DisplayText(), stateName.AsString()) << "a bill at no step shows its stored name";

    // One bill's step done: only it is read again and it leaves the cache.
    direct(QStringLiteral("UPDATE TAW021 SET AlreadyExamineMark = 1 WHERE BlNo = 'TS1'"));
    form->RefreshBillStates(QStringLiteral("'TS1'"));
    EXPECT_EQ(form->ExpState()->GetState(QStringLiteral("TS1")), QString());
    EXPECT_EQ(form->ExpState()->Cache().RecordCount(), 1);
    EXPECT_EQ(form->ExpState()->GetState(QStringLiteral("TS2")), step);

    // The form's own states speak for bills the view has no step for; a quote
    // in a bill number stays a value.
    form->ExpState()->ExtraStateQuery = QStringLiteral("SELECT BlNo, '超限审批' AS HandleName FROM TestBill");
    // Split at the commas this gives TS1, TS3 and a third number full of quotes, which belongs to
    // no bill. The cache ends with three rows: the two just read and TS2, which was kept from
    // before.
    form->ExpState()->RefreshBills(QStringLiteral("TS1,TS3,x') OR ('1'='1"));
    EXPECT_EQ(form->ExpState()->GetState(QStringLiteral("TS1")), QStringLiteral("超限审批"));
    EXPECT_EQ(form->ExpState()->GetState(QStringLiteral("TS3")), QStringLiteral("超限审批"));
    EXPECT_EQ(form->ExpState()->GetState(QStringLiteral("TS2")), step);
    EXPECT_EQ(form->ExpState()->Cache().RecordCount(), 3);

    // A list longer than one read: the bills past the first batch are found too.
    TClientDataSet list;
    list.CreateField(QStringLiteral("BlNo"), ftString, 20);
    list.CreateDataSet();
    // TS2 stands at position Batch + 5 and every other number is made up. If only the first batch
    // were read, the cache would stay empty.
    for (int i = 0; i < TVQBlExpState::Batch + 10; ++i) {
        list.Append();
        list.FieldByName(QStringLiteral("BlNo")).SetValue(i == TVQBlExpState::Batch + 5 ? QStringLiteral("TS2")
                                                                                         : QStringLiteral("N%1").arg(i));
        list.Post();
    }
    form->ExpState()->ExtraStateQuery.clear();
    form->ExpState()->Refresh(list, QStringLiteral("BlNo"));
    // Refresh rebuilds the cache from the list it is given. TS1 and TS3 are not in this list, so
    // their rows are gone and TS2 remains alone.
    EXPECT_EQ(form->ExpState()->Cache().RecordCount(), 1);
    EXPECT_EQ(form->ExpState()->GetState(QStringLiteral("TS2")), step);
}

TEST_P(BillWorkflowTest, TheApprovalInformationSwitchShowsTheCurrentBillsHistoryInTheResultsSideBoxAndBack)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    bill(QStringLiteral("TS2"), QStringLiteral("二"));
    // One approval entry for TS1 with result 0, which the history shows as 同意. TS2 gets none, so
    // scrolling to it has to empty the box.
    direct(QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, HandleNo, AffirmManNo, AffirmNotion, ExamineResult) "
                          "VALUES ('TST001', 'TS1', '900', '0001', '可以', '0')"));
    auto form = make();
    form->SetPope();
    // The form is really shown here, because the test asks whether the side box is visible, and a
    // child of a hidden window is not.
    form->show();
    form->Query();
    TGridStyle* box = GetGridStyleList().FindByGrid(form->ResultGrid());
    ASSERT_TRUE(box);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS1"))));
    TAction* view = form->Action(QStringLiteral("VQ_2_ActiDyInfoView"));
    EXPECT_TRUE(view->isCheckable());

    // The action is a switch: each execution turns the view over and sets the check mark to match.
    // The same call is used below to switch it off and on again.
    view->OnExecute(view);
    const QString history = name(QStringLiteral("0001")) + QStringLiteral(":同意\n    可以");
    EXPECT_TRUE(form->ApprovalInfoShown());
    EXPECT_TRUE(view->isChecked());
    EXPECT_TRUE(box->InInfoMode());
    EXPECT_EQ(box->Caption(), QStringLiteral("审批信息"));
    // Carriage returns and surrounding blanks depend on the text box and not on the history, so
    // they are removed before comparing.
    EXPECT_EQ(box->Text().remove(u'\r').trimmed(), history);
    EXPECT_TRUE(box->SideBox()->isVisible()) << "the box is shown with the bill's history";

    // The history follows the current row; a bill without one leaves the box empty.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS2"))));
    EXPECT_TRUE(box->Text().isEmpty());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS1"))));
    EXPECT_EQ(box->Text().remove(u'\r').trimmed(), history);
    // The box can refresh itself from the record. While it is in information mode that must not
    // put the hidden fields over the history.
    box->ShowRecord();
    EXPECT_EQ(box->Text().remove(u'\r').trimmed(), history) << "the box's own refresh keeps the history";

    // Off again: the box goes back to the record's hidden fields under its own caption.
    view->OnExecute(view);
    EXPECT_FALSE(form->ApprovalInfoShown());
    EXPECT_FALSE(view->isChecked());
    EXPECT_FALSE(box->InInfoMode());
    EXPECT_NE(box->Text().remove(u'\r').trimmed(), history);
    if (box->IsOpen()) EXPECT_EQ(box->Caption(), QStringLiteral("侧显框"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS2"))));
    EXPECT_FALSE(box->InInfoMode()) << "scrolling no longer brings the history back";

    // "字段设置" switches the view off.
    view->OnExecute(view);
    ASSERT_TRUE(form->ApprovalInfoShown());
    // Both windows behind the field settings are replaced by ones that give no choice, so nothing
    // about the columns changes, and the view still has to switch off.
    form->FieldClasses().runClassDialog = [](TDBGrid&) { return QString(); };
    form->runColumnChooser = [](TDialogFilterColumn&) { return mrCancel; };
    form->Action(QStringLiteral("ActSettingClass"))->OnExecute(nullptr);
    EXPECT_FALSE(form->ApprovalInfoShown());
    EXPECT_FALSE(box->InInfoMode());
}

TEST_P(BillWorkflowTest, TheBillsPopUpFollowsTheListAndOffersWhatMayRunNowWithoutHidingTheActions)
{
    bill(QStringLiteral("TS1"), QStringLiteral("一"));
    bill(QStringLiteral("TS2"), QStringLiteral("二"));
    auto form = make();
    form->SetPope();
    form->Query();
    QMenu* menu = form->DyPopMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->objectName(), QStringLiteral("DyPopMenu"));
    QStringList names;
    // Cuts the six characters of the prefix DyPop_ so that the names can be compared with those of
    // the actions the items stand for.
    for (QAction* item : menu->actions()) names << item->objectName().mid(6);
    EXPECT_EQ(names, (QStringList{"actDyCheck", "actDyCancelCheck", "actDyAudit", "actDyCancelAudit", "actDyAudit2",
                                  "actDyCancelAudit2", "actDyAudit3", "actDyCancelAudit3", "actExamineYes", "actExamineNo",
                                  "actExamineCancel", "actDyFlowView", "actDyBillExam", "ActSetPopeExamine"}));
    auto item = [&](const char* name) { return menu->findChild<QAction*>(QStringLiteral("DyPop_") + QString::fromLatin1(name)); };
    EXPECT_EQ(item("actDyFlowView")->text(), QStringLiteral("查看审批流程"));

    // The list moved on without the bill on screen following: the pop-up loads the list's bill first.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS1"))));
    ASSERT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS1"));
    {
        // Scroll events are held back until the end of the block, so the list moves to TS2 while
        // the master keeps TS1. This is the mismatch that the pop-up has to repair when it opens.
        auto held = form->datasetResult.AfterScroll.suspend();
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("TS2"))));
    }
    // The other menu is opened first and works on the same actions. What it leaves behind must not
    // decide what the pop-up offers.
    emit form->findChild<QMenu*>(QStringLiteral("VQ_2_DyOperateMenu"))->aboutToShow();
    emit menu->aboutToShow();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS2"));
    EXPECT_TRUE(item("actDyCheck")->isVisible()) << "the check is due";
    EXPECT_FALSE(item("actDyAudit")->isVisible());
    EXPECT_FALSE(item("actExamineYes")->isVisible()) << "the older approval is off for the kind";
    int checks = 0;
    form->Action(QStringLiteral("actDyCheck"))->OnExecute = [&checks](TAction*) { ++checks; };
    item("actDyCheck")->trigger();
    EXPECT_EQ(checks, 1) << "an item runs its action";

    TAction* setup = form->Action(QStringLiteral("ActSetPopeExamine"));
    const struct {
        int tag;
        bool enabled, hasBill, shown;
    } cases[] = {{-1, true, true, true},   {0, true, true, true},   {-2, true, true, false},
                 {-1, false, true, false}, {0, true, false, false}, {-1, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tag << c.enabled << c.hasBill);
        // Empties the list once, before the last two cases. The cases with a bill have to stand
        // before those without, because nothing loads the bills again.
        if (!c.hasBill && !form->datasetMaster.IsEmpty()) form->Query(QStringLiteral("1=2"));
        setup->setTag(c.tag);
        setup->setVisible(true);
        setup->setEnabled(c.enabled);
        emit menu->aboutToShow();
        EXPECT_EQ(item("ActSetPopeExamine")->isVisible(), c.shown);
        // The pop-up hides its own item, not the action. The action's visibility belongs to the
        // rights and is shared with the other places that show it.
        EXPECT_TRUE(setup->isVisible());
    }
}
