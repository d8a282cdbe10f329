// The approval state and history views over a seeded account set, through the
// client's connection on both backends, with their real widgets offscreen.

#include "tests/support/AccountSetTemplate.h"
#include "tests/support/AdoFixture.h"
#include "tests/support/LogIn.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/VQClientDataSet.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "framework/data/bills/ClientExamineReaders.h"
#include "framework/dialogs/approval/ApprovalViews.h"
#include "framework/dialogs/approval/ExamineGraphical.h"
#include "framework/dialogs/approval/ExamineViewDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Seeds an account set for each test and checks the step list loader, the state dialog with its
// log and drawn chain, and the older engine's history dialog. SetUp writes steps, approvers and
// answers straight into the tables, while the views read them through the logged-in connection
// made by client(). The dialogs page through the fixture's in-memory list and work on its
// connection, so both must outlive them. Tests that show a dialog modally queue a lambda
// beforehand, which inspects the dialog and then ends it.
const QString kKind = QString::fromLatin1(seed::seeded::PurchaseReceipt);

// One row of the step list as the tests compare it.
struct StepRow {
    // The approvers come from the ExamineManNo field, which holds names in this view. For the time
    // just its presence is kept, so its format is not compared.
    QString mark, name, state, approvers;
    bool current;
    int handle;
    bool hasTime;
    bool operator==(const StepRow&) const = default;
};
// GoogleTest finds this through the argument's namespace, so it has to stay in the same namespace
// as StepRow; without it a failed comparison prints raw bytes.
void PrintTo(const StepRow& r, std::ostream* os)
{
    *os << "{" << r.mark.toStdString() << "," << r.name.toStdString() << "," << r.state.toStdString() << ","
        << r.approvers.toStdString() << "," << r.current << "," << r.handle << "," << r.hasTime << "}";
}

// Moves the dataset's cursor and leaves it at the end; a caller that needs a certain row must go
// there again.
std::vector<StepRow> rowsOf(TDataSet& ds)
{
    std::vector<StepRow> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // The return type is spelled out because a plain lambda would deduce a value and try to
        // copy the field.
        const auto f = [&](const char* name) -> TField& { return ds.FieldByName(QString::fromLatin1(name)); };
        out.push_back({f("MarkCurr").AsString(), f("HandleName").AsString(), f("BlProcStateName").AsString(),
                       f("ExamineManNo").AsString(), f("IsCurrState").AsBoolean(), f("HandleNo").AsInteger(),
                       !f("ExamineTime").IsNull()});
    }
    return out;
}

// The names the views show for employees 0001 and 0002, whose numbers SetUp writes into the steps.
const QString kAdmin = QStringLiteral("系统管理员");
const QString kBuyer = QStringLiteral("采购员");

class ApprovalViewsTest : public AdoTest {
protected:
    // Makes the server ask for a login, which client() then performs.
    bool serverRequiresLogin() const override { return true; }

    void SetUp() override
    {
        AdoTest::SetUp();
        // The base SetUp may have skipped or failed, and that ends just its own function; the code
        // below needs what it prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        procedures::registerAccountSetProcedures();
        approval::registerApprovalEngineProcedures();
        suite = openCopiedAccountSet(settings());
        // A fatal failure here leaves SetUp at once, and GoogleTest then does not run the test
        // body.
        ASSERT_TRUE(seed::seedAccountSet(*suite));
        // The views build their state texts on these names: a done step 236 reads 已复核, a waiting
        // one 待复核.
        for (auto [no, name] : {std::pair{"236", "复核"}, std::pair{"223", "审核"}, std::pair{"900", "部门审批"},
                                std::pair{"901", "财务审批"}, std::pair{"902", "总经理审批"}}) {
            // A module may declare one of these operations already.
            direct(QStringLiteral("DELETE FROM TAQ003 WHERE HandleNo = '%1'").arg(QString::fromLatin1(no)));
            direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName) VALUES ('%1', '%2')")
                       .arg(QString::fromLatin1(no), QString::fromUtf8(name)));
        }
        // Step numbers above those the engine draws. Bill A: a check and an approval done, the next approval in turn with two
        // approvers (given in the order buyer, admin), one without approvers, and
        // an audit that needs none. Bill B: all done. Bill C: no steps.
        step(101, "A", "236", 1, -1, true, "0001", "2026-01-02 09:00:00");
        // Origin 5 is used for the approval steps and -1 for check and audit. The difference shows
        // when approvers are missing: 902 gets the warning text, 223 stays blank.
        step(102, "A", "900", 2, 5, true, "0002", "2026-01-03 10:30:00");
        step(103, "A", "901", 3, 5, false);
        step(104, "A", "902", 4, 5, false);
        step(105, "A", "223", 5, -1, false);
        // step() writes 0 to both marks of an unfinished step. Raising this one alone makes 103
        // the step in turn, while 104 and 105 stay at 0 and merely wait.
        direct(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 1 WHERE ListNo = 103"));
        // Step 104 gets no row here, which is why its approver column is expected to read 缺少审批人.
        direct(QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (103, '0002'), (103, '0001')"));
        step(106, "B", "900", 1, 5, true, "0001", "2026-01-05 08:00:00");
        step(107, "B", "901", 2, 5, true, "0002", "2026-01-06 08:00:00");
        // The same number under another kind stays out of every view.
        direct(QStringLiteral("INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, "
                              "DealWithExamineMark, AlreadyExamineMark) VALUES (108, 5, 'TCA004', 'A', '902', 9, 1, 0)"));
        // ExamineResult '1' is shown as a disagreement and '0' as an agreement. The third row has
        // the same bill number under another kind and must not reach the log, which leaves two
        // rows.
        for (const char* row : {"('TBC001', 'A', '900', 'INS', '0002', '2026-01-03 09:00:00', '金额有误', '1')",
                                "('TBC001', 'A', '900', 'INS', '0002', '2026-01-03 10:30:00', '同意', '0')",
                                "('TCA004', 'A', '900', 'INS', '0002', '2026-01-03 10:30:00', 'other', '0')"})
            direct(QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, HandleNo, BlProcStateNo, AffirmManNo, AffirmTime, "
                                  "AffirmNotion, ExamineResult) VALUES ") +
                   QString::fromUtf8(row));
        // Refresh rebuilds while the flow is in force; one test sets ExamineFlowIfInure back to 0
        // to see it refused.
        direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = '%1'").arg(kKind));

        list.CreateField(QStringLiteral("BlNo"), ftString, 20);
        list.CreateField(QStringLiteral("BlProcStateNo"), ftString, 10);
        list.CreateDataSet();
        for (const char* bill : {"A", "B", "C"}) list.AppendRecord({QString::fromLatin1(bill), QStringLiteral("INS")});
        // Appending leaves the cursor on C, but openDialog loads A and the paging test expects to
        // start at the first row.
        list.First();
    }
    void TearDown() override
    {
        // The client's connection goes first, then the account set, both before the base teardown.
        // Left to the destructors, they would outlive it.
        conn.reset();
        suite.reset();
        AdoTest::TearDown();
    }

    // Each arg call fills the lowest numbers still open, so the order of the calls has to follow
    // the column list. %7 stands twice, so done sets both marks. A null man or time becomes an
    // unquoted NULL instead of a string.
    void step(int listNo, const char* bill, const char* handle, int sn, int origin, bool done, const char* man = nullptr,
              const char* time = nullptr)
    {
        direct(QStringLiteral("INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, "
                              "AlreadyExamineMark, ExamineManNo, ExamineTime) VALUES (%1, %2, '%3', '%4', '%5', %6, %7, %7, %8, %9)")
                   .arg(listNo)
                   .arg(origin)
                   .arg(kKind, QString::fromLatin1(bill), QString::fromLatin1(handle))
                   .arg(sn)
                   .arg(done ? 1 : 0)
                   .arg(man ? QStringLiteral("'%1'").arg(QString::fromLatin1(man)) : QStringLiteral("NULL"),
                        time ? QStringLiteral("'%1'").arg(QString::fromLatin1(time)) : QStringLiteral("NULL")));
    }

    // A connection whose process is logged in as the ordinary operator, as
    // the engine's procedures ask.
    TADOConnection& client(Path path = Path::Remote)
    {
        // This destroys the connection of an earlier call, so a reference, dataset or dialog still
        // using that one must be gone before client() is called again.
        conn = connect(path);
        // EXPECT and not ASSERT, because ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_EQ(logIn(*conn, seed::seeded::OperatorLoginId, seededPassword(seed::seeded::OperatorLoginId)), 0);
        return *conn;
    }

    // A dialog for the kind's list, loaded on its first bill.
    std::unique_ptr<TVQDyOperateViewDialog> openDialog()
    {
        auto d = std::make_unique<TVQDyOperateViewDialog>(client());
        d->BillKind = kKind;
        // The dialog gets a pointer to the fixture's list, so moving or closing the list in a test
        // affects the dialog as well.
        d->ListDataSet = &list;
        d->KeyField = QStringLiteral("BlNo");
        d->StateField = QStringLiteral("BlProcStateNo");
        d->Load(kKind, QStringLiteral("A"), QStringLiteral("INS"));
        // Shown because a child widget reports isVisible() as false while its window is hidden,
        // and many checks ask just that.
        d->show();
        return d;
    }

    std::unique_ptr<db::Connection> suite;
    std::unique_ptr<TADOConnection> conn;
    TVQClientDataSet list;
};

TEST_P(ApprovalViewsTest, TheStepListNamesDoneAndWaitingStepsTheirApproversAndTheStepInTurn)
{
    // The view is created inside the loop, so it is gone before the next pass replaces the
    // connection.
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        TADOConnection& c = client(path);
        TVQClientDataSet view;
        bills::CreateExamineFlowViewDataSet(view);
        // The third argument is filled here and empty in the later calls; the expected rows do not
        // depend on it.
        bills::LoadExamineFlowView(QStringLiteral("A"), kKind, QStringLiteral("ignored"), c, view);
        // Rows follow Sn. Steps 101 and 102 are done and take 已 before the name, the others take
        // 待. The mark stands at 103, whose DealWithExamineMark is 1 while AlreadyExamineMark is 0.
        const std::vector<StepRow> a = {
            {" ", "复核", "已复核", kAdmin, false, 236, true},
            {" ", "部门审批", "已部门审批", kBuyer, false, 900, true},
            // Names follow the employees' order, not the order the approvers were given in.
            {"▲", "财务审批", "待财务审批", kAdmin + u',' + kBuyer, true, 901, false},
            {" ", "总经理审批", "待总经理审批", "缺少审批人", false, 902, false},
            {" ", "审核", "待审核", "", false, 223, false},
        };
        EXPECT_EQ(rowsOf(view), a);

        // Appended to what the dataset holds; a bill all done has no mark.
        view.EmptyDataSet();
        // Without emptying first, A's five rows would still stand before these two.
        bills::LoadExamineFlowView(QStringLiteral("B"), kKind, {}, c, view);
        const std::vector<StepRow> b = {{" ", "部门审批", "已部门审批", kAdmin, false, 900, true},
                                        {" ", "财务审批", "已财务审批", kBuyer, false, 901, true}};
        EXPECT_EQ(rowsOf(view), b);
        view.EmptyDataSet();
        bills::LoadExamineFlowView(QStringLiteral("C"), kKind, {}, c, view);
        EXPECT_TRUE(view.IsEmpty());
        // A quote in the number is a value, not SQL.
        bills::LoadExamineFlowView(QStringLiteral("A' OR '1'='1"), kKind, {}, c, view);
        EXPECT_TRUE(view.IsEmpty());
    }
}

TEST_P(ApprovalViewsTest, ALoadShowsKindStepsLogAndTheChainWithTheStepInTurnMarked)
{
    auto d = openDialog();
    EXPECT_EQ(d->Caption(), QStringLiteral("查看审批状态"));
    EXPECT_EQ(d->BlKindNameEdit->text(), QStringLiteral("进货单"));
    EXPECT_EQ(d->BlNoEdit->text(), QStringLiteral("A"));
    // The steps 101 to 105; step 108 has bill number A too but belongs to another kind.
    EXPECT_EQ(d->dsView.RecordCount(), 5);

    // Step grid: the shown columns with their titles, the mark right-aligned.
    TDBGridColumns& steps = d->DBGridEh1->Columns();
    QStringList titles;
    // The grid also has hidden columns, so the titles are gathered from the visible ones.
    for (int i = 0; i < steps.Count(); ++i)
        if (steps[i].Visible()) titles << steps[i].Title();
    EXPECT_EQ(titles, (QStringList{" ", "操作", "状态", "操作人", "操作时间"}));
    // Alignment may carry a vertical flag as well, so the right-align bit is masked out before
    // comparing.
    EXPECT_EQ(steps.FindColumnByField(QStringLiteral("MarkCurr"))->Alignment() & Qt::AlignRight, Qt::AlignRight);

    // Log: the kind's answers only, with their titles; the result code is hidden.
    ASSERT_TRUE(d->LogHasRows());
    EXPECT_EQ(d->HisViewADODataSet.RecordCount(), 2);
    TDBGridColumns& log = d->DBGridEh2->Columns();
    titles.clear();
    for (int i = 0; i < log.Count(); ++i)
        if (log[i].Visible()) titles << log[i].Title();
    EXPECT_EQ(titles, (QStringList{"审批结果", "批复意见", "操作", "操作人", "操作时间"}));
    d->HisViewADODataSet.First();
    // The first row is the answer of 09:00, so the log runs from older to newer: first refused,
    // then agreed at 10:30.
    EXPECT_EQ(d->HisViewADODataSet.FieldByName(QStringLiteral("ExamineResultNm")).AsString(), QStringLiteral("不同意"));
    EXPECT_EQ(d->HisViewADODataSet.FieldByName(QStringLiteral("AffirmManNm")).AsString(), kBuyer);
    EXPECT_EQ(d->DBGridEh2->RowHeight(), 40);

    // The chain: one field per step named by its handle, titled by its name, hinted with approvers and time.
    TVQClientDataSet* graphi = d->dsGraphi();
    ASSERT_TRUE(graphi && graphi->Active());
    ASSERT_EQ(graphi->FieldCount(), 5);
    // Index 1 is the second step: handle 900 becomes field f900.
    EXPECT_EQ(graphi->Fields(1).FieldName(), QStringLiteral("f900"));
    EXPECT_EQ(graphi->Fields(1).DisplayLabel(), QStringLiteral("部门审批"));
    // Only the beginning is compared, which leaves the format of the time open.
    EXPECT_TRUE(graphi->Fields(1).AsString().startsWith(QStringLiteral("操作人：采购员\r\n操作时间：")));
    // A step without a time has no second line, so the whole text can be compared here.
    EXPECT_EQ(graphi->Fields(3).AsString(), QStringLiteral("操作人：缺少审批人"));
    EXPECT_EQ(d->CurrentNodeKey(), QStringLiteral("f901"));

    d->ShowGraphic();
    EXPECT_TRUE(d->panGraphi->isVisible());
    ASSERT_NE(d->Graphical, nullptr);
    ASSERT_EQ(d->Graphical->Nodes().size(), 5u);
    EXPECT_EQ(d->Graphical->NodeHeight, 25);
    EXPECT_EQ(d->Graphical->NodeWidth, 80);
    EXPECT_EQ(d->Graphical->height(), 50);
    // The drawing must mark the same node as CurrentNodeKey, and the finished step before it must
    // not be marked.
    EXPECT_TRUE(d->Graphical->FindNode(QStringLiteral("f901"))->Current());
    EXPECT_FALSE(d->Graphical->FindNode(QStringLiteral("f900"))->Current());
}

TEST_P(ApprovalViewsTest, RowsAreColouredByStepInTurnMissingApproversAndDisagreement)
{
    auto d = openDialog();
    // Asks the grid for a cell's parameters directly instead of reading painted pixels. An invalid
    // colour means that the grid sets none of its own.
    const auto colour = [](TDBGrid& grid, int row, const char* field) {
        TCellParams p;
        p.column = grid.Columns().FindColumnByField(QString::fromLatin1(field));
        p.row = row;
        grid.applyCellParams(p);
        return p.textColor;
    };
    // Puts the selection on row 0, away from the cells asked about below.
    d->DBGridEh1->setCurrentIndex(d->DBGridEh1->model()->index(0, 0));
    // Row 2 is step 103, the one in turn. Row 3 is step 104, where the red warning falls on the
    // approver column.
    EXPECT_EQ(colour(*d->DBGridEh1, 2, "HandleName"), QColor(Qt::blue));
    EXPECT_EQ(colour(*d->DBGridEh1, 3, "ExamineManNo"), QColor(Qt::red));
    EXPECT_FALSE(colour(*d->DBGridEh1, 1, "HandleName").isValid());
    EXPECT_FALSE(colour(*d->DBGridEh1, 4, "ExamineManNo").isValid()); // needs no approvers: no warning
    // Not the selected cell.
    d->DBGridEh1->setCurrentIndex(d->DBGridEh1->model()->index(3, 1));
    // With the selection now on row 3, the warning still colours the approver cell and does not
    // spread to the step's name.
    EXPECT_FALSE(colour(*d->DBGridEh1, 3, "HandleName").isValid());
    EXPECT_EQ(colour(*d->DBGridEh1, 3, "ExamineManNo"), QColor(Qt::red));

    // Selects a cell in the second log row, so the disagreement in row 0 is tested unselected.
    d->DBGridEh2->setCurrentIndex(d->DBGridEh2->model()->index(1, 1));
    EXPECT_EQ(colour(*d->DBGridEh2, 0, "AffirmNotion"), QColor(Qt::red));
    EXPECT_FALSE(colour(*d->DBGridEh2, 1, "AffirmNotion").isValid());
}

TEST_P(ApprovalViewsTest, PagingMovesThroughTheCallersListAndStopsAtItsEnds)
{
    auto d = openDialog();
    // A is the first row of the list, so there is no way back from it.
    EXPECT_FALSE(d->actPrior->isEnabled());
    EXPECT_TRUE(d->actNext->isEnabled());

    EXPECT_TRUE(d->actNext->Execute());
    EXPECT_EQ(d->BillNo(), QStringLiteral("B"));
    EXPECT_EQ(d->BlNoEdit->text(), QStringLiteral("B"));
    // Steps 106 and 107. Both are done, so no key is current, yet the chain is still drawn.
    EXPECT_EQ(d->dsView.RecordCount(), 2);
    EXPECT_TRUE(d->CurrentNodeKey().isEmpty());
    EXPECT_TRUE(d->panGraphi->isVisible());
    EXPECT_TRUE(d->actPrior->isEnabled() && d->actNext->isEnabled());

    // A bill without steps: empty grid, no drawing, no current key.
    EXPECT_TRUE(d->actNext->Execute());
    EXPECT_EQ(d->BillNo(), QStringLiteral("C"));
    EXPECT_TRUE(d->dsView.IsEmpty());
    EXPECT_FALSE(d->LogHasRows());
    EXPECT_FALSE(d->panGraphi->isVisible());
    EXPECT_TRUE(d->CurrentNodeKey().isEmpty());
    EXPECT_FALSE(d->actNext->isEnabled());
    // At the end of the list the disabled action reports false and the dialog stays on C.
    EXPECT_FALSE(d->actNext->Execute());
    EXPECT_EQ(d->BillNo(), QStringLiteral("C"));

    // Two steps back, from C over B to A.
    EXPECT_TRUE(d->actPrior->Execute());
    EXPECT_TRUE(d->actPrior->Execute());
    EXPECT_EQ(d->BillNo(), QStringLiteral("A"));
    EXPECT_FALSE(d->actPrior->isEnabled());

    // Without an open list neither way is offered.
    list.Close();
    // Called directly so that the enabled states are worked out anew at once, after the list was
    // closed behind the dialog's back.
    d->UpdateActions();
    EXPECT_FALSE(d->actPrior->isEnabled() || d->actNext->isEnabled());
}

TEST_P(ApprovalViewsTest, TheLogPanelWidensTheDialogAndSwapsItsButtons)
{
    auto d = openDialog();
    EXPECT_FALSE(d->LogShown());
    // The expected widths come from the dialog's own constants, so a new layout needs no change
    // here.
    EXPECT_EQ(d->width(), TVQDyOperateViewDialog::WidthWithoutLog);
    EXPECT_TRUE(d->BtnShowLog->isVisible());
    EXPECT_FALSE(d->BtnHideLog->isVisible());
    EXPECT_EQ(d->BtnShowLog->toolTip(), QStringLiteral("显示日志"));

    // click() runs the connected handler before it returns, so the result can be checked at once.
    d->BtnShowLog->click();
    EXPECT_TRUE(d->LogShown());
    EXPECT_EQ(d->width(), TVQDyOperateViewDialog::WidthWithLog);
    EXPECT_FALSE(d->BtnShowLog->isVisible());
    EXPECT_TRUE(d->BtnHideLog->isVisible());
    EXPECT_EQ(d->BtnHideLog->toolTip(), QStringLiteral("隐藏日志"));
    saveScreenshot(d.get(), QStringLiteral("DyOperateViewDialog"));
    // The columns are fitted to their texts.
    const TColumn* approvers = d->DBGridEh1->Columns().FindColumnByField(QStringLiteral("ExamineManNo"));
    // The longest approver text is that of step 103 with two names. A lower bound is enough, as
    // the column may add a margin.
    EXPECT_GE(approvers->Width(), d->DBGridEh1->fontMetrics().horizontalAdvance(kAdmin + u',' + kBuyer));

    d->BtnHideLog->click();
    EXPECT_FALSE(d->LogShown());
    EXPECT_EQ(d->width(), TVQDyOperateViewDialog::WidthWithoutLog);
}

TEST_P(ApprovalViewsTest, RefreshRebuildsTheBillWhileTheFlowIsInForceAndOtherwiseSaysWhyNot)
{
    auto d = openDialog();
    struct Call {
        QString kind, bill, key, state;
    };
    // Collects the arguments of each rebuild, so both their number and the field names passed can
    // be checked.
    std::vector<Call> calls;
    // Stands in for the real rebuild and changes the tables itself. The checks after Refresh can
    // then tell whether the dialog reloads once the callback is done.
    d->RebuildExamineFlow = [&](const QString& kind, const QString& bill, const QString& key, const QString& state) {
        calls.push_back({kind, bill, key, state});
        // The rebuild finds the step in turn done.
        direct(QStringLiteral("UPDATE TAW021 SET AlreadyExamineMark = 1, ExamineManNo = '0001' WHERE ListNo = 103"));
        direct(QStringLiteral("UPDATE TAW021 SET DealWithExamineMark = 1 WHERE ListNo = 104"));
    };
    RecordingMessagePresenter boxes;
    // Puts the recorder in place of real message boxes, which would wait for a click. It is
    // declared after boxes and so is destroyed before it.
    ScopedMessagePresenter scope(&boxes);

    // No registration: the dialog's own fields.
    ASSERT_TRUE(d->actRefresh->Execute());
    // Fatal, because the lines below index into calls.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, kKind);
    EXPECT_EQ(calls[0].bill, QStringLiteral("A"));
    EXPECT_EQ(calls[0].key, QStringLiteral("BlNo"));
    EXPECT_EQ(calls[0].state, QStringLiteral("BlProcStateNo"));
    EXPECT_TRUE(boxes.requests.isEmpty());
    // The callback finished step 103 and opened 104, so the current key moves from f901 to f902.
    EXPECT_EQ(d->CurrentNodeKey(), QStringLiteral("f902"));
    EXPECT_EQ(d->dsView.Lookup(QStringLiteral("HandleNo"), 901, QStringLiteral("BlProcStateName")).toString(),
              QStringLiteral("已财务审批"));

    // The kind's registered fields stand in for them.
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES ('%1', 2, "
                          "'ReceiptNo,ReceiptState,Other')")
               .arg(kKind));
    // From the registered text ReceiptNo,ReceiptState,Other the first part is passed as key field
    // and the second as state field.
    d->actRefresh->Execute();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].key, QStringLiteral("ReceiptNo"));
    EXPECT_EQ(calls[1].state, QStringLiteral("ReceiptState"));

    // Suspended while its set-up changes: phrase 2137, nothing rebuilt.
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 0 WHERE BlKindNo = '%1'").arg(kKind));
    d->actRefresh->Execute();
    // Still two calls: the refusal comes before the callback would run.
    EXPECT_EQ(calls.size(), 2u);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("提示"));
    // The expected text is read from the phrase table, so the wording is not fixed here.
    EXPECT_EQ(boxes.requests[0].text, scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 2137")).toString());
    // If the phrase were missing, both sides above would be empty and equal; this line rules that
    // out.
    EXPECT_FALSE(boxes.requests[0].text.isEmpty());
}

TEST_P(ApprovalViewsTest, RefreshHasTheApprovalEngineBuildTheStepsOfABillInApproval)
{
    // A small bill table of its own, so the engine has a real row whose state it can read and
    // change.
    suite->executeScript(QStringLiteral("CREATE TABLE TestBills (BlKindNo varchar(30), BlNo varchar(30), "
                                        "BlProcStateNo varchar(10))"));
    // TAS003 names the table that holds a kind's bills. The old row is removed first, so the kind
    // points at TestBills alone.
    direct(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = '%1'").arg(kKind));
    direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('%1', 'TestBills')").arg(kKind));
    direct(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES ('%1', 'C', 'INS'), "
                          "('%1', 'D', 'REA')")
               .arg(kKind));
    // Asks for a check and an audit, which gives the two steps expected below, 236 and 223.
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit) VALUES ('%1', 1, 1)").arg(kKind));
    auto d = openDialog();
    d->Load(kKind, QStringLiteral("C"), QStringLiteral("INS"));
    // C has no steps yet, so any found after Refresh come from the rebuild. No callback is set in
    // this test.
    ASSERT_TRUE(d->dsView.IsEmpty());
    ASSERT_TRUE(d->actRefresh->Execute());
    std::vector<StepRow> rows = rowsOf(d->dsView);
    ASSERT_EQ(rows.size(), 2u);
    // Mark and state of both rows in one string: the check is in turn and marked, and the audit
    // has a blank mark, which is the space in the middle.
    EXPECT_EQ(rows[0].mark + rows[0].state + rows[1].mark + rows[1].state, QStringLiteral("▲待复核 待审核"));
    EXPECT_EQ(d->CurrentNodeKey(), QStringLiteral("f236"));
    EXPECT_TRUE(d->panGraphi->isVisible());
    // The rebuild also writes to the bill itself: its state goes from INS to STA.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = 'C'")).toString(), QStringLiteral("STA"));

    // A bill past approval is left as it is.
    d->Load(kKind, QStringLiteral("D"), QStringLiteral("REA"));
    d->actRefresh->Execute();
    EXPECT_TRUE(d->dsView.IsEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = 'D'")).toString(), QStringLiteral("REA"));
}

TEST_P(ApprovalViewsTest, TheStateViewOfTheCheckAndAuditObjectIsMadeOnceAndShownModally)
{
    TDyOperateView view(client());
    int rebuilt = 0;
    view.RebuildExamineFlow = [&](const QString&, const QString&, const QString&, const QString&) { ++rebuilt; };
    // A QPointer turns null when its object is deleted, so the check after the first run shows
    // that the closed dialog still exists.
    QPointer<TVQDyOperateViewDialog> first;
    // ShowOperateView does not return until the dialog ends, so the checks are queued first and
    // run inside its event loop. The lambda has to close the dialog, or the test would hang.
    QTimer::singleShot(0, [&] {
        first = view.Dialog();
        ASSERT_TRUE(first && first->isModalRunning());
        EXPECT_EQ(first->BlNoEdit->text(), QStringLiteral("B"));
        // Shown with the log hidden and the chain drawn.
        EXPECT_FALSE(first->LogShown());
        EXPECT_TRUE(first->panGraphi->isVisible());
        EXPECT_EQ(first->Graphical->Nodes().size(), 2u);
        first->actRefresh->Execute();
        // The close button ends the dialog with mrCancel, the result expected from the call below.
        qobject_cast<QAbstractButton*>(first->FindComponent(QStringLiteral("BtnClose")))->click();
    });
    // Moves the list to B, so its current row agrees with the bill that is passed.
    list.Next();
    EXPECT_EQ(view.ShowOperateView(kKind, QStringLiteral("B"), QStringLiteral("REA"), &list, QStringLiteral("BlNo"),
                                   QStringLiteral("BlProcStateNo")),
              mrCancel);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(first);
    QTimer::singleShot(0, [&] {
        // The second run must reuse the same dialog object, now loaded with A.
        EXPECT_EQ(view.Dialog(), first.data());
        EXPECT_EQ(view.Dialog()->BlNoEdit->text(), QStringLiteral("A"));
        view.Dialog()->setModalResult(mrOk);
    });
    // State and state field are left empty this time; the mrOk set in the lambda comes back as the
    // result.
    EXPECT_EQ(view.ShowOperateView(kKind, QStringLiteral("A"), {}, &list, QStringLiteral("BlNo"), {}), mrOk);
}

TEST_P(ApprovalViewsTest, TheOlderEnginesHistoryListsEveryApproverByLayerWithHisAnswer)
{
    // Written out of layer order on purpose, with employee 0001 on layers 1 and 3, so the dialog
    // has to sort and to match answers by layer too.
    direct(QStringLiteral("INSERT INTO TAW003 (BlTypeNo, BlNo, ExamineManNo, ExamineLayNo) VALUES "
                          "('%1', 'H1', '0002', 2), ('%1', 'H1', '0001', 1), ('%1', 'H1', '0001', 3), "
                          "('TCA004', 'H1', '0002', 1)")
               .arg(kKind));
    // Nobody has answered on layer 3. The last row answers the same number under another kind and
    // must not show up in this kind's history.
    direct(QStringLiteral("INSERT INTO TAW004 (BlTypeNo, BlNo, ExamineManNo, ExamineLayNo, ExamineResultNo, ExamineTime) "
                          "VALUES ('%1', 'H1', '0001', 1, 'YES', '2026-02-01 08:00:00'), "
                          "('%1', 'H1', '0002', 2, 'NO', '2026-02-02 08:00:00'), "
                          "('TCA004', 'H1', '0001', 2, 'YES', '2026-02-03 08:00:00')")
               .arg(kKind));
    TADOConnection& c = client();
    // Set once the lambda has found the dialog, so the check at the end shows that the inspection
    // really took place.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        TVQExamineViewDialog* d = nullptr;
        // ShowExamineView makes its dialog itself and hands out no pointer, so the visible one is
        // looked up among the top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TVQExamineViewDialog*>(w); found && found->isVisible()) d = found;
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_EQ(d->Caption(), QStringLiteral("浏览审批过程"));
        EXPECT_EQ(d->BlKindNameEdit->text(), QStringLiteral("进货单"));
        EXPECT_EQ(d->BlNoEdit->text(), QStringLiteral("H1"));
        TDataSet& rows = d->ADODataSet1;
        struct Row {
            int layer;
            QString man, result;
            bool answered;
            bool operator==(const Row&) const = default;
        };
        std::vector<Row> got;
        // The field names are the Chinese titles themselves, so renaming a column in the query
        // breaks these lookups.
        for (rows.First(); !rows.Eof(); rows.Next())
            got.push_back({rows.FieldByName(QStringLiteral("审批层次")).AsInteger(),
                           rows.FieldByName(QStringLiteral("审批人")).AsString(),
                           rows.FieldByName(QStringLiteral("审批结果")).AsString(),
                           !rows.FieldByName(QStringLiteral("审批时间")).IsNull()});
        // Layer by layer; the other kind's bill of that number is not shown.
        const std::vector<Row> expected = {{1, kAdmin, "同意", true}, {2, kBuyer, "不同意", true}, {3, kAdmin, "", false}};
        // The lists are compared as a whole; on failure just the number of rows read is printed.
        EXPECT_TRUE(got == expected) << got.size();
        QStringList shownColumns;
        for (int i = 0; i < d->DBGridEh1->Columns().Count(); ++i)
            if (d->DBGridEh1->Columns()[i].Visible()) shownColumns << d->DBGridEh1->Columns()[i].Title();
        EXPECT_EQ(shownColumns, (QStringList{"审批层次", "审批人", "审批时间", "审批结果"}));
        saveScreenshot(d, QStringLiteral("ExamineViewDialog"));
        // Ends the modal loop; the same value is what ShowExamineView returns.
        d->setModalResult(mrOk);
    });
    EXPECT_EQ(ShowExamineView(c, QStringLiteral("H1"), kKind), mrOk);
    EXPECT_TRUE(shown);

    // By number alone, as the older engine's callers ask, both kinds' approvers show.
    TVQExamineViewDialog byNumber;
    byNumber.Load(c, QStringLiteral("H1"));
    // Three approver rows of this kind and one of TCA004 share the number H1.
    EXPECT_EQ(byNumber.ADODataSet1.RecordCount(), 4);
    // The whole text is taken as one bill number, which matches nothing; spliced into the SQL it
    // would match every row.
    byNumber.Load(c, QStringLiteral("H1' OR '1'='1"));
    EXPECT_EQ(byNumber.ADODataSet1.RecordCount(), 0);
}

ORVIA_BOTH_BACKENDS(ApprovalViewsTest);

} // namespace
