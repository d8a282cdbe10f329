// The approval set-up of one bill kind as its bill form opens it ("审批设置"):
// the kind's flows, suspending and reopening its approval, its check and
// audit steps, and the bill form reading its steps again afterwards.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/samples/TSampleBillForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/ObjectActions.h"
#include "modules/system/SystemModule.h"
#include "framework/controls/flow/TDesignControl.h"
#include "modules/system/approval/TPopeExamineForm.h"
#include "modules/system/approval/HoverMenuButton.h"
#include "modules/system/approval/PathHeaderStrip.h"
#include "modules/system/approval/dialogs/ApproverDialogs.h"
#include "modules/system/approval/dialogs/LevelFlowDialogs.h"
#include <QLineEdit>
#include "platform/db/ClientDataSet.h"
#include "modules/system/config/TBillKindSettingsDlg.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridTitleLook.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <QPushButton>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// Asks Qt for the top-level windows and returns the first visible one whose class is W or derives
// from it, or nullptr. Hidden windows are passed over, so one that was built but not yet shown
// does not count.
template <class W> W* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}

// Runs `inside` on the window once its modal run shows it (events may run
// before it shows); gives up after a bounded number of looks.
template <class W> void whenShown(const std::function<void(W&)>& inside)
{
    // The timer hangs on the application, not on the caller's stack, because the caller goes on to
    // block in a modal run while the timer keeps looking. This must therefore be called before the
    // step that opens the window.
    auto* look = new QTimer(qApp);
    // The count lives on the heap because the lambda is not mutable and so may not change its own
    // captures; the shared pointer is captured by value and the number behind it goes up.
    auto tries = std::make_shared<int>(0);
    QObject::connect(look, &QTimer::timeout, [look, tries, inside] {
        W* w = shownWindow<W>();
        // With no window yet, looks 1 to 999 return here and the timer fires again. The 1000th
        // falls through, stops the timer and leaves `inside` uncalled. At 5 ms a look that is
        // about five seconds at the least.
        if (!w && ++*tries < 1000) return;
        // Stopped before `inside` runs, since `inside` may open further dialogs whose event loops
        // would fire this timer again and start `inside` a second time. The timer is in its own
        // signal here, so it is released through deleteLater and not deleted on the spot.
        look->stop();
        look->deleteLater();
        if (w) inside(*w);
    });
    look->start(5);
}

// Builds one bill kind, TST001, on the purchase receipts' object with its system, steps and flows,
// and gives the tests the helpers that open its set-up window. Answers to message boxes are queued
// in `boxes.answers` or left to `boxes.fallback`, and what was asked is read back from
// `boxes.requests`. Each test adds the conditions, paths and approvers it needs itself.
class ApprovalSetupTest : public ProgramPath<FormsTest> {
protected:
    // Order matters: the base set-up provides the database that the statements below write to, and
    // the object must be free of other systems and kinds before the sample takes it.
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so it has
        // to be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        registerSystemModule();
        // The sample bill table gets a kind column, since the kind set up below names TestBill as
        // its table.
        direct(QStringLiteral("ALTER TABLE TestBill ADD BlKindNo VARCHAR(30)"));
        // The same product number as the system row inserted below carries in PrdNo.
        dm->ProductNoList = QStringLiteral("'P1'");
        const int object = seed::seeded::PurchaseReceiptObject;
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, "
                              "ListSn) VALUES ('SYSA', '采购管理', '', '/SYSA/', 'P1', 1, 1, 1)"));
        // The object is taken out of whatever systems it was in and put into SYSA alone, so that
        // in the operator test administering SYSA decides whether he may set the kind up.
        direct(QStringLiteral("DELETE FROM TAS067 WHERE ObjectNo = %1").arg(object));
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, 'SYSA', 1)").arg(object));
        // The sample kind takes the purchase receipts' object alone.
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = NULL WHERE ObjectNo = %1").arg(object));
        // The kind has steps of its own, takes part in approval (ExamineFlowIfStart) and has its
        // approval in force (ExamineFlowIfInure). The two flags are separate: suspending approval
        // clears the second, while the menu window lists kinds by the first.
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1, IfNeedCustomProc = 1, TableName = 'TestBill', "
                              "ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = 'TST001'")
                   .arg(object));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TST001'"));
        // One check and one audit are needed, which gives the bill form the step list "236,223";
        // with IfNeedAudit at 0 it becomes "236".
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, IfNeedClose) "
                              "VALUES ('TST001', 1, 1, 0, 0, 0)"));
        // Flow 2 is inserted before flow 1, so a list showing flow 1 first has been sorted and
        // does not merely repeat the insert order. The third flow belongs to the next object
        // number and must not appear. The one argument fills every %1, and the database does the
        // adding.
        direct(QStringLiteral("INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (%1, '2', '大额流程'), "
                              "(%1, '1', '一般流程'), (%1 + 1, '3', '别的对象')")
                   .arg(object));
    }
    // Makes a bill form ready for use and hands it to the caller. The rights and the handler are
    // read from the data module at this moment, so a test acting as another operator has to switch
    // the login before calling this.
    std::unique_ptr<TSampleBillForm> billForm()
    {
        auto form = std::make_unique<TSampleBillForm>();
        form->setDataModule(dm.get());
        form->ObjectNo = seed::seeded::PurchaseReceiptObject;
        form->Initialize();
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(form->ObjectNo));
        form->HandOverToRule(dm->LoginInfo.HandlerNo);
        form->SetPope();
        return form;
    }
    // The test bill's memo as its one condition field and one level in use ("主管").
    void memoConditionAndOneLevel()
    {
        direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES ('TST001', 3, 'TestBill')"));
        direct(QStringLiteral("INSERT INTO TAW013 (ViewName, FieldName, FieldChsName, FieldType) VALUES ('TestBill', 'Memo', '备注', 'C')"));
        // Makes Memo a condition field of the object; the window then shows it in the column
        // N_Memo.
        direct(QStringLiteral("INSERT INTO TAQ013 (ObjectNo, CondField, StartState, Sn) VALUES (%1, 'Memo', 1, 1)")
                   .arg(seed::seeded::PurchaseReceiptObject));
        // Levels already there for the kind are removed, so that 2301 is its one level.
        direct(QStringLiteral("DELETE FROM TAW031 WHERE BlKindNo = 'TST001'"));
        // The level number returns in the other tables and in the grid: approvers are stored under
        // HandleNo 2301 and shown in the column FN_2301. That column's title is the custom name
        // "主管", not "第1级".
        direct(QStringLiteral("INSERT INTO TAW031 (BlKindNo, LayNo, LayName, UserCustomName, ListSn, StopUseState) VALUES "
                              "('TST001', 2301, '第1级', '主管', 1, 1)"));
    }
    // Reads the flag from the database and not from a window, so a test sees what was really
    // written.
    bool inForce() { return scalar(QStringLiteral("SELECT ExamineFlowIfInure FROM TAS030 WHERE BlKindNo = 'TST001'")).toInt() == 1; }
    // Runs `inside` while the set-up window shows (it must close it), from the bill form's "审批设置".
    void runSetUp(TSampleBillForm& form, const std::function<void(TPopeExamineForm&)>& inside)
    {
        // The lambda below refers to this local and to `inside`; that holds because the action
        // further down runs the window modally and so keeps this call on the stack meanwhile.
        bool seen = false;
        whenShown<TPopeExamineForm>([&](TPopeExamineForm& w) {
            seen = true;
            inside(w);
            // Closes the window for tests that left it open. While approval is suspended this
            // close asks a question, so such a test must leave an answer that lets it close, such
            // as IDNO.
            if (w.isVisible()) w.Action(QStringLiteral("ActClose"))->Execute();
            if (w.isVisible()) w.setModalResult(mrCancel); // the test failed to close it
        });
        // Blocks until the set-up window is closed, which is why the look-out for it is started
        // first. What the test changed is in the database once this returns.
        form.Action(QStringLiteral("VQ_2_actSetPopeExamine"))->OnExecute(nullptr);
        // When the window never showed, the text of the last message box usually names the reason,
        // so it is put into the failure.
        EXPECT_TRUE(seen) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());
    }
    // Walks the window's own flow data set and does not put its cursor back. A test that
    // afterwards needs a certain flow as the current row has to locate it again.
    static QStringList flows(TPopeExamineForm& w)
    {
        QStringList names;
        for (w.DataSetGrouping.First(); !w.DataSetGrouping.Eof(); w.DataSetGrouping.Next())
            names << w.DataSetGrouping.FieldByName(QStringLiteral("GroupingName")).AsString();
        return names;
    }
    // Cuts each message to its first eight characters, enough to tell them apart without repeating
    // whole sentences: "单据审批已开启！" is exactly eight and stays whole. The order is that in which the
    // boxes were asked.
    QStringList texts() const
    {
        QStringList out;
        for (const MessageRequest& r : boxes.requests) out << r.text.left(8);
        return out;
    }
};

TEST_P(ApprovalSetupTest, TheBillFormsSetUpShowsTheKindsFlowsAndItsStepsChangedThereAreReadAgain)
{
    auto form = billForm();
    // The starting point for the end of this test: check and audit, as the kind's step row has
    // them.
    ASSERT_EQ(form->AuditHandleList(), QStringLiteral("236,223"));
    runSetUp(*form, [&](TPopeExamineForm& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Test__审批设置"));
        EXPECT_EQ(w.BlKindNo(), QStringLiteral("TST001"));
        EXPECT_TRUE(w.IsReadOnly());
        EXPECT_EQ(w.BtnClose->text(), QStringLiteral("关闭"));
        EXPECT_EQ(flows(w), (QStringList{QStringLiteral("一般流程"), QStringLiteral("大额流程")})) << "the kind's own flows";
        EXPECT_TRUE(w.BtnExamineSetup->isVisible()) << "the super user sets every kind up";
        // The button that puts approval in force again is offered while approval is suspended, so
        // its visibility follows the state checked by inForce().
        EXPECT_FALSE(w.EnableSPBtn->isVisible()) << "approval is in force";

        // The set-up mode suspends approval at once.
        w.BtnExamineSetup->click();
        EXPECT_FALSE(inForce());
        EXPECT_TRUE(w.EnableSPBtn->isVisible());

        // The kind drops its audit in the step dialog.
        bool stepsShown = false;
        // Started before the click below, because that click runs the step dialog modally and
        // returns when the dialog is closed. This look-out works inside the set-up window's own
        // run, one event loop deeper.
        whenShown<TBillKindSettingsDlg>([&](TBillKindSettingsDlg& d) {
            stepsShown = true;
            // Turns the audit from 1 to 0; nothing is checked against the database until the
            // window has closed.
            d.Toggle(QStringLiteral("IfNeedAudit"));
            d.btnOK->click();
            // Should OK be refused, the dialog is closed all the same; otherwise the click that
            // opened it would never return and the test would hang.
            if (d.isVisible()) d.setModalResult(mrCancel);
        });
        w.BtnCheckAudit->click();
        EXPECT_TRUE(stepsShown) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());

        // Closing while suspended: Cancel stays, No closes with approval still suspended.
        boxes.requests.clear();
        // Both closes ask the same question. The answer decides whether the window stays, so the
        // window's visibility is checked after each one.
        boxes.answers = {IDCANCEL};
        w.BtnClose->click();
        EXPECT_TRUE(w.isVisible());
        boxes.answers = {IDNO};
        w.BtnClose->click();
        EXPECT_FALSE(w.isVisible());
    });
    // Counted from the clearing above: the question of the cancelled close, the question of the
    // second close, and after its No the notice that follows it.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("已暂停单据审批，"), QStringLiteral("已暂停单据审批，"),
                                    QStringLiteral("只有重新开启审批")}));
    EXPECT_FALSE(inForce());
    EXPECT_EQ(scalar(QStringLiteral("SELECT IfNeedAudit FROM TAS033 WHERE BlKindNo = 'TST001'")).toInt(), 0);
    // This is the same form object that gave "236,223" at the start, so the shorter list shows
    // that the action reads the steps again after the window has closed.
    EXPECT_EQ(form->AuditHandleList(), QStringLiteral("236")) << "the bill form reads the kind's steps again";
    EXPECT_FALSE(form->Action(QStringLiteral("actDyAudit"))->isVisible());

    // Reopened from the window: told, and the bills under way get their steps anew on Yes.
    boxes.requests.clear();
    // The first answer is for the message that approval is open again, the second for the question
    // about the bills under way.
    boxes.answers = {IDOK, IDYES};
    runSetUp(*form, [&](TPopeExamineForm& w) {
        // An ASSERT inside the lambda leaves the lambda alone; runSetUp then still closes the
        // window and the test goes on after it.
        ASSERT_TRUE(w.EnableSPBtn->isVisible());
        w.EnableSPBtn->click();
        EXPECT_TRUE(inForce());
        EXPECT_FALSE(w.EnableSPBtn->isVisible());
    });
    // The comparison covers the whole list, so a question asked on closing would make a third
    // entry and fail here.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("单据审批已开启！"), form->GetPhrase(2136).left(8)}))
        << "closing with approval in force asks nothing";
}

// A kind without steps of its own has none to switch: the window says so in
// the phrase's words instead of opening the step dialog.
// The flow chart's "审批流设置" shows one flow of the kind alone: its paths
// with their conditions and approvers, without the flow list and the set-up.
TEST_P(ApprovalSetupTest, TheReadOnlyFlowViewShowsTheChosenFlowsPathsAndApprovers)
{
    const int object = seed::seeded::PurchaseReceiptObject;
    memoConditionAndOneLevel();
    // Each flow gets one path: 11 with a condition in flow 1, 12 with an empty one in flow 2. The
    // stored text '53※急' is shown as "包含 急", an empty value as "全部".
    direct(QStringLiteral("INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES "
                          "(%1, 11, 'Memo', '53※急', '1'), (%1, 12, 'Memo', '', '2')")
               .arg(object));
    // Path 11 has login 1 as its approver, shown by name as "系统管理员". Path 12 gets none, so its
    // approver cell stays empty and its row reads "全部|".
    direct(QStringLiteral("INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (1, %1, 2301, 11)").arg(object));
    // An empty choice opens the set-up by the kind alone and shows flow 1; "2" chooses the second
    // flow first.
    const struct {
        const char* chosen;
        const char* row; // condition | approvers of the one path
    } cases[] = {{"", "包含 急|系统管理员"}, {"2", "全部|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        QString seen;
        whenShown<TPopeExamineForm>([&](TPopeExamineForm& w) {
            EXPECT_FALSE(w.GridGrouping->isVisible());
            EXPECT_FALSE(w.BtnExamineSetup->isVisible());
            EXPECT_TRUE(w.BtnClose->isVisible());
            EXPECT_EQ(w.PanelButton->height(), 30) << "a bar with the close button alone";
            EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("BtnExport"))->isVisible());
            EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("LabelFlowName"))->isVisible());
            EXPECT_EQ(w.StoredProcTreeModal.FieldByName(QStringLiteral("FN_2301")).DisplayLabel(), QStringLiteral("主管"));
            // Every row adds its condition, a bar, its approvers and a semicolon, for example "包含
            // 急|系统管理员;". The comparison at the end allows exactly one such row, so a path of the
            // other flow would be noticed.
            for (w.StoredProcTreeModal.First(); !w.StoredProcTreeModal.Eof(); w.StoredProcTreeModal.Next())
                seen += w.StoredProcTreeModal.FieldByName(QStringLiteral("N_Memo")).AsString() + u'|' +
                        w.StoredProcTreeModal.FieldByName(QStringLiteral("FN_2301")).AsString() + u';';
            // Ends the modal run; the calls below return after it, and `seen` is complete by then.
            w.BtnClose->click();
        });
        if (*c.chosen) {
            TPopeExamineForm window;
            window.setDataModule(dm.get());
            // The flow has to be chosen before the window is shown, as the showing call returns
            // when the window is closed.
            window.ChooseFlow(QString::fromLatin1(c.chosen));
            window.ShowFlowReadOnly(QStringLiteral("TST001"));
        } else {
            OpenApprovalFlowSetup(QStringLiteral("TST001"));
        }
        // The expected row holds Chinese text and so is read as UTF-8; the flow number above is
        // plain ASCII.
        EXPECT_EQ(seen, QString::fromUtf8(c.row) + u';');
    }
}

// The set-up mode's path work on the kind's one flow: copy a node and a
// condition of one path into another, the node then needing no approval, a
// new path added and deleted again, the kind's approval editors chosen.
TEST_P(ApprovalSetupTest, TheSetUpModeCopiesCellsBetweenPathsAndAddsDeletesAndMarksThem)
{
    const int object = seed::seeded::PurchaseReceiptObject;
    memoConditionAndOneLevel();
    // Makes Memo a condition of flow 1, the flow both paths below belong to.
    direct(QStringLiteral("INSERT INTO TAW029 (GroupingNo, CondField) VALUES ('1', 'Memo')"));
    // The paths start unequal: 11 has a condition and, from the next statement, an approver, while
    // 12 has an empty condition and no approver. Whatever path 12 holds later was pasted.
    direct(QStringLiteral("INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES "
                          "(%1, 11, 'Memo', '53※急', '1'), (%1, 12, 'Memo', '', '1')")
               .arg(object));
    direct(QStringLiteral("INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (1, %1, 2301, 11)").arg(object));
    // Reads a path as stored: its condition value and the logins on level 2301, joined by bars,
    // for example "53※急|1". Logins are cast to text because both halves of a UNION need matching
    // column types.
    const auto cells = [&](int path) {
        return rows(QStringLiteral("SELECT CondFieldValue FROM TAQ014 WHERE CondGroupNo = %1 UNION ALL "
                                   "SELECT CAST(LoginID AS VARCHAR(10)) FROM TAQ012 WHERE CondGroupNo = %1 AND HandleNo = 2301")
                        .arg(path))
            .join(u'|');
    };
    // A path is the set of condition rows sharing one CondGroupNo, so the distinct numbers are
    // counted and not the rows. It starts at 2 here.
    const auto paths = [&] { return scalar(QStringLiteral("SELECT COUNT(DISTINCT CondGroupNo) FROM TAQ014")).toInt(); };
    auto form = billForm();
    // The confirmations asked during the work are answered Yes. This has to be turned back to No
    // before the window closes.
    boxes.fallback = IDYES;
    runSetUp(*form, [&](TPopeExamineForm& w) {
        EXPECT_FALSE(w.PanelSetUp->isVisible());
        w.BtnExamineSetup->click();
        ASSERT_TRUE(w.PanelSetUp->isVisible()) << "the set-up mode's work";
        using Click = TPathCellChoice::Click;
        // LocateCell makes a cell current and PressCell then acts on the current cell, so the two
        // go in pairs. The plain click starts the choice with the node, the Ctrl click adds the
        // condition of the same path.
        w.LocateCell(QStringLiteral("11"), QStringLiteral("FN_2301"));
        w.PressCell(Click::Left);
        w.LocateCell(QStringLiteral("11"), QStringLiteral("N_Memo"));
        w.PressCell(Click::LeftWithCtrl);
        w.Action(QStringLiteral("ActCopyCond"))->Execute();
        // The copy holds keys and not column names: FN_2301 gives the node 2301, and the shown
        // column N_Memo gives the value column V_Memo.
        EXPECT_EQ(w.CopiedCells().nodes, QStringList{QStringLiteral("2301")});
        EXPECT_EQ(w.CopiedCells().conditions, QStringList{QStringLiteral("V_Memo")});

        // The current path is the target of the paste. Both copied cells arrive, the condition and
        // the approver, although only the node cell is current.
        w.LocateCell(QStringLiteral("12"), QStringLiteral("FN_2301"));
        w.Action(QStringLiteral("ActPasteCond"))->Execute();
        EXPECT_EQ(cells(12), QStringLiteral("53※急|1"));
        // The copy survives the paste, so the same cells could go into a further path without
        // copying them again.
        EXPECT_TRUE(w.CellChoice().Nodes().isEmpty()) << "the choice is taken, the copy kept";
        EXPECT_FALSE(w.CopiedCells().isEmpty());
        EXPECT_EQ(w.CurrentPath(), QStringLiteral("12"));

        // Stands in for the question to the user. It is told that the node needs approval now,
        // since the paste has just given it an approver, and answers that it no longer does.
        w.AskNodeApproval = [](bool needsNow) -> std::optional<bool> {
            EXPECT_TRUE(needsNow);
            return false;
        };
        w.Action(QStringLiteral("ActSetDotExamine"))->Execute();
        // A node that needs no approval is stored as a row with login -1 in place of its
        // approvers; it differs from a node without any row.
        EXPECT_EQ(cells(12), QStringLiteral("53※急|-1")) << "the node needs no approval";
        EXPECT_EQ(cells(11), QStringLiteral("53※急|1")) << "the source keeps its own";

        // The new path becomes the current one, which the two checks on its number confirm. The
        // delete below therefore removes this path and leaves 11 and 12 alone.
        w.Action(QStringLiteral("ActAddCondFieldValue"))->Execute();
        ASSERT_EQ(paths(), 3);
        const QString added = w.CurrentPath();
        EXPECT_NE(added, QStringLiteral("11"));
        EXPECT_NE(added, QStringLiteral("12"));
        w.Action(QStringLiteral("ActDeleteCondFieldValue"))->Execute();
        EXPECT_EQ(paths(), 2);

        QStringList offered;
        // Takes the place of the picker, keeps the candidates for the check below and chooses them
        // all. The marker -1 on path 12 is no person, so the super user on path 11 is the one
        // candidate.
        w.ChooseEditors = [&](const QStringList& candidates, const QStringList&) -> std::optional<QStringList> {
            offered = candidates;
            return candidates;
        };
        w.Action(QStringLiteral("ActSetExamEditPope"))->Execute();
        EXPECT_EQ(offered, QStringList{QString::fromLatin1(seed::seeded::SuperUserEmpNo)}) << "the kind's approvers";

        // The graph in place of the grid: a node on the surface for every node of the paths, merged or not.
        const auto drawnAsBuilt = [&] {
            QStringList built, missing;
            for (w.VQClientDataSetGraph->First(); !w.VQClientDataSetGraph->Eof(); w.VQClientDataSetGraph->Next())
                built << w.VQClientDataSetGraph->FieldByName(QStringLiteral("ID")).AsString();
            for (const QString& id : built)
                if (!w.DesignControlGraph->FindElement(id)) missing << id;
            // More than one node is asked for, because with an empty data set nothing would be
            // missing and the check would pass without a drawing.
            return built.size() > 1 && missing.isEmpty();
        };
        // The same action switches to the graph and, run again below, back to the grid.
        w.Action(QStringLiteral("ActChangeMode"))->Execute();
        ASSERT_TRUE(w.IsGraphMode());
        EXPECT_TRUE(w.DesignControlGraph->isVisibleTo(&w));
        EXPECT_FALSE(w.GridTreeModal->isVisibleTo(&w));
        EXPECT_TRUE(drawnAsBuilt());
        // Leaves the nodes unmerged. The graph has to be built and drawn anew for that, hence the
        // second comparison.
        w.Action(QStringLiteral("ActUniteNode"))->Execute();
        EXPECT_FALSE(w.IsMergingNodes());
        EXPECT_TRUE(drawnAsBuilt());
        w.Action(QStringLiteral("ActChangeMode"))->Execute();
        EXPECT_TRUE(w.GridTreeModal->isVisibleTo(&w));
        // Approval is still suspended, so runSetUp's close will ask; No lets the window close and
        // leaves approval as it is.
        boxes.fallback = IDNO;
    });
    // The editors are kept for the whole kind, by employee number and not by login as the
    // approvers are.
    EXPECT_EQ(rows(QStringLiteral("SELECT ExamineManNo FROM TAW035 WHERE BlkindNo = 'TST001'")),
              QStringList{QString::fromLatin1(seed::seeded::SuperUserEmpNo)});
}

// The set-up mode's dialogs as the window runs them: a path's condition value,
// a flow named, a node's approvers.
TEST_P(ApprovalSetupTest, TheSetUpModeWritesWhatItsDialogsChoose)
{
    const int object = seed::seeded::PurchaseReceiptObject;
    memoConditionAndOneLevel();
    direct(QStringLiteral("INSERT INTO TAW029 (GroupingNo, CondField) VALUES ('1', 'Memo')"));
    direct(QStringLiteral("INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES "
                          "(%1, 11, 'Memo', '53※急', '1')")
               .arg(object));
    direct(QStringLiteral("INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (1, %1, 2301, 11)").arg(object));
    // Done before the set-up window opens, since the approver picker is used further down.
    TExamineManSetForm::RegisterDefinition();
    auto form = billForm();
    boxes.fallback = IDYES;
    runSetUp(*form, [&](TPopeExamineForm& w) {
        w.BtnExamineSetup->click();
        // Takes the place of a dialog's modal run: the window hands over the finished dialog, the
        // lambda fills it in and calls its accepting method itself, and the result returned is
        // what the window acts on. No dialog is shown, so nothing blocks.
        w.RunDialog = [](TForm& d) {
            if (auto* value = qobject_cast<TPopeExamine_ExpandCondSetFrom*>(&d)) {
                // The editor is given the part after the mark alone, "急". Accepting "缓" stores
                // "53※缓", so the part before the mark is kept.
                EXPECT_EQ(value->EditValue->text(), QStringLiteral("急"));
                value->EditValue->setText(QStringLiteral("缓"));
                return value->Accept() ? mrOk : mrCancel;
            }
            if (auto* name = qobject_cast<TTAW026_KForm*>(&d)) {
                name->EditName->setText(QStringLiteral("新流程"));
                return name->OKExecute() ? mrOk : mrCancel;
            }
            // A dialog not planned for fails the test but is answered as cancelled, so that the
            // remaining steps still run.
            ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
            return mrCancel;
        };
        // The actions follow the current cell.
        struct Case {
            const char* column;
            bool editCondition, nodeApproval, approvers, paste;
        };
        // A condition cell allows its value to be edited, a node cell its approval and approvers.
        // Paste stays off in both, since this test copies nothing.
        for (const Case c : {Case{"N_Memo", true, false, false, false}, Case{"FN_2301", false, true, true, false}}) {
            w.LocateCell(QStringLiteral("11"), QString::fromLatin1(c.column));
            EXPECT_EQ(w.Action(QStringLiteral("ActEditCondFieldValue"))->isEnabled(), c.editCondition) << c.column;
            EXPECT_EQ(w.Action(QStringLiteral("ActSetDotExamine"))->isEnabled(), c.nodeApproval) << c.column;
            EXPECT_EQ(w.Action(QStringLiteral("ActSetExamineMan"))->isEnabled(), c.approvers) << c.column;
            EXPECT_EQ(w.Action(QStringLiteral("ActPasteCond"))->isEnabled(), c.paste) << c.column << " (nothing copied)";
        }
        // The loop above ended on the node cell, where editing a condition is disabled, so the
        // condition cell has to be made current again.
        w.LocateCell(QStringLiteral("11"), QStringLiteral("N_Memo"));
        w.Action(QStringLiteral("ActEditCondFieldValue"))->Execute();
        EXPECT_EQ(scalar(QStringLiteral("SELECT CondFieldValue FROM TAQ014 WHERE CondGroupNo = 11")).toString(),
                  QStringLiteral("53※缓"));

        // The cast is unchecked, so no picker other than the approver form may run while this is
        // set. It opens with the stored approver, login 1, already chosen.
        w.RunPicker = [](QDialog& d) {
            auto& men = static_cast<TExamineManSetForm&>(d);
            EXPECT_EQ(men.ChosenIds(), QStringList{QStringLiteral("1")});
            // The list replaces the choice and does not add to it, so login 1 is named again to be
            // kept.
            men.SetChosenIds({QStringLiteral("1"), QString::number(seed::seeded::OperatorLoginId)});
            return men.AcceptSelection() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        w.LocateCell(QStringLiteral("11"), QStringLiteral("FN_2301"));
        w.Action(QStringLiteral("ActSetExamineMan"))->Execute();
        EXPECT_EQ(rows(QStringLiteral("SELECT LoginID FROM TAQ012 WHERE CondGroupNo = 11 ORDER BY LoginID")),
                  (QStringList{QStringLiteral("1"), QString::number(seed::seeded::OperatorLoginId)}));

        // Runs through the flow-name branch of RunDialog above, which names the flow "新流程".
        w.Action(QStringLiteral("ActNewGrouping"))->Execute();
        EXPECT_EQ(flows(w), (QStringList{QStringLiteral("一般流程"), QStringLiteral("大额流程"), QStringLiteral("新流程")}));
        EXPECT_EQ(w.DataSetGrouping.FieldByName(QStringLiteral("GroupingName")).AsString(), QStringLiteral("新流程"));
        // As approval is suspended, the close that follows needs a No to go through.
        boxes.fallback = IDNO;
    });
}

// From the menu: the kinds taking part in approval, the located one loaded,
// and a kind put into approval through "启用审批单据".
TEST_P(ApprovalSetupTest, TheMenuWindowListsTheKindsInApprovalAndPutsOthersIntoIt)
{
    memoConditionAndOneLevel();
    // The second kind does not take part in approval yet (ExamineFlowIfStart 0), so the window has
    // to offer it. It has an object of its own, 9998, for which no flow exists.
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu, ExamineFlowIfStart) "
                          "VALUES ('TST002', '测试二', 9998, 1, 1, 0)"));
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES ('TST002', 3, 'TestBill')"));
    // A condition on the flow itself, not on one of its paths; the window words it as "备注 包含 急",
    // with the field's Chinese name.
    direct(QStringLiteral("INSERT INTO TAW027 (GroupingNo, CondField, CondValue) VALUES ('1', 'Memo', '53※急')"));
    TPopeExamineForm w;
    w.setDataModule(dm.get());
    // The kind is named first, then the list is opened with its cursor on it, and the third call
    // loads the kind under that cursor.
    w.LocateBillKind(QStringLiteral("TST001"));
    w.OpenBillKinds();
    w.LoadCurrentBillKind();
    // The window is never shown in this test, so isVisible() would be false for every part of it.
    // isVisibleTo() tells whether the part would show once the window does.
    EXPECT_TRUE(w.PanelBillTree->isVisibleTo(&w));
    EXPECT_EQ(w.BlKindNo(), QStringLiteral("TST001"));
    EXPECT_EQ(w.ObjectNo, seed::seeded::PurchaseReceiptObject);
    EXPECT_EQ(flows(w), (QStringList{QStringLiteral("一般流程"), QStringLiteral("大额流程")}));
    EXPECT_EQ(w.FlowConditionText(), QStringLiteral("流程条件：备注 包含 急"));

    // Merged, another action asks first; No leaves it undone and the display merged.
    w.UniteExecute();
    boxes.answers = {IDNO};
    w.Action(QStringLiteral("ActDeleteGrouping"))->Execute();
    EXPECT_EQ(boxes.requests.last().text, dm->Phrases->GetPhrase(2130));
    EXPECT_TRUE(w.IsUnitedDisplay());
    EXPECT_EQ(flows(w).size(), 2);
    w.UniteExecute();

    QStringList offered;
    // Objects and names are parallel lists, so the position of the name finds the object. With the
    // name missing the index is -1, and value() then gives an empty string and does not run out of
    // range.
    w.ChooseKindsToStart = [&](const QStringList& objects, const QStringList& names) -> std::optional<QStringList> {
        offered = names;
        return QStringList{objects.value(names.indexOf(QStringLiteral("测试二")))};
    };
    w.Action(QStringLiteral("ActAddExamineBill"))->Execute();
    EXPECT_TRUE(offered.contains(QStringLiteral("测试二")));
    // "Test" is the name of TST001, which takes part already.
    EXPECT_FALSE(offered.contains(QStringLiteral("Test"))) << "a kind in approval already";
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = 'TST002'")).toInt(), 1);
    // The list's cursor moves to the kind just added, while the flows and paths are those of the
    // kind loaded before until LoadCurrentBillKind is called.
    EXPECT_EQ(w.DataSetBillObject.FieldByName(QStringLiteral("BlKindNo")).AsString(), QStringLiteral("TST002"));
    w.LoadCurrentBillKind();
    EXPECT_EQ(w.BlKindNo(), QStringLiteral("TST002"));
    EXPECT_TRUE(flows(w).isEmpty());
}

// The menu window offers what comes next: the white page over a kind without
// a flow, the new-path strip over a flow without a path, then the set-up bar,
// whose buttons open their menus on hover; an operator who may not set the
// kind up sees the paths and their views but none of the set-up work.
TEST_P(ApprovalSetupTest, TheMenuWindowOffersTheNextStepOfAKindFlowAndPath)
{
    memoConditionAndOneLevel();
    direct(QStringLiteral("INSERT INTO TAW029 (GroupingNo, CondField) VALUES ('1', 'Memo')"));
    // Unlike in the test before, the second kind takes part in approval from the start and so
    // stands in the list, but it has no flow.
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu, ExamineFlowIfStart) "
                          "VALUES ('TST002', '测试二', 9998, 1, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES ('TST002', 3, 'TestBill')"));
    boxes.fallback = IDYES;
    TPopeExamineForm w;
    w.setDataModule(dm.get());
    w.resize(1036, 602);
    w.LocateBillKind(QStringLiteral("TST002"));
    w.OpenBillKinds();
    w.LoadCurrentBillKind();
    ASSERT_EQ(w.BlKindNo(), QStringLiteral("TST002"));
    EXPECT_TRUE(w.PanelWhite->isVisibleTo(&w)) << "a kind without a flow";
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("BtnNewGroupingEx"))->isVisibleTo(&w));

    // Moving the cursor and loading at once, so the checks below need not wait for the window to
    // follow the list.
    w.DataSetBillObject.Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("TST001")));
    w.LoadCurrentBillKind();
    EXPECT_FALSE(w.PanelWhite->isVisibleTo(&w));
    EXPECT_TRUE(w.GridTreeModal->isVisibleTo(&w));
    EXPECT_TRUE(w.PanelNewExaminePath->isVisibleTo(&w)) << "the flow has no path yet";
    EXPECT_FALSE(w.PanelSetUp->isVisibleTo(&w));
    // A fresh grid gives the ordinary row height to measure against: below it while the flow has
    // no path, three times as high once a path needs room for its approvers.
    const int normalRow = TDBGrid().RowHeight();
    EXPECT_LT(w.GridTreeModal->RowHeight(), normalRow);
    w.findChild<QPushButton*>(QStringLiteral("BtnAddCondFieldValue"))->click();
    // All checks up to the graph mode need this path, and so does the second operator's window at
    // the end, which reads it from the database.
    ASSERT_FALSE(w.CurrentPath().isEmpty());
    EXPECT_EQ(w.GridTreeModal->RowHeight(), 3 * normalRow) << "room for several approvers";
    EXPECT_FALSE(w.PanelNewExaminePath->isVisibleTo(&w));
    EXPECT_TRUE(w.PanelSetUp->isVisibleTo(&w));

    // Over the titles: the condition columns, then the approvers, each as wide as its columns.
    QStringList strip;
    for (const TPathHeaderStrip::Section& sec : w.GridHeaderCtrl->Sections()) strip << sec.caption;
    EXPECT_EQ(strip, (QStringList{QStringLiteral("路径条件"), QStringLiteral("审批人")}));
    const TColumn* memo = w.GridTreeModal->Columns().FindColumnByField(QStringLiteral("N_Memo"));
    ASSERT_NE(memo, nullptr);
    // Memo is the one condition column, so the first section is as wide as that column and one
    // pixel more: a column of 100 gives a section of 101.
    EXPECT_EQ(w.GridHeaderCtrl->Sections().front().width, w.GridTreeModal->horizontalHeader()->sectionSize(memo->Index()) + 1);
    EXPECT_EQ(TitleColor(*w.GridTreeModal, QStringLiteral("N_Memo")), QColor(211, 231, 211));
    EXPECT_EQ(TitleColor(*w.GridTreeModal, QStringLiteral("FN_2301")), QColor(255, 239, 196));

    // Cells chosen with Ctrl are painted as chosen in their row only.
    using Click = TPathCellChoice::Click;
    w.LocateCell(w.CurrentPath(), QStringLiteral("FN_2301"));
    w.PressCell(Click::Left);
    w.LocateCell(w.CurrentPath(), QStringLiteral("N_Memo"));
    w.PressCell(Click::LeftWithCtrl);
    // Asks the grid how it would paint a field's cell in the current record, without drawing
    // anything. RecNo counts from 1 and grid rows from 0, so record 1 is row 0.
    const auto painted = [&](const char* field) {
        TCellParams p;
        p.column = w.GridTreeModal->Columns().FindColumnByField(QString::fromLatin1(field));
        p.row = w.StoredProcTreeModal.RecNo() - 1;
        w.GridTreeModal->applyCellParams(p);
        return std::pair{p.background, p.textColor};
    };
    EXPECT_EQ(painted("N_Memo"), (std::pair{QColor(10, 36, 106), QColor(Qt::white)}));
    EXPECT_EQ(painted("FN_2301").first, QColor(10, 36, 106));
    // The current cell is still the condition, so this click keeps it and drops the node, whose
    // background goes back to that of its column.
    w.PressCell(Click::Left);
    EXPECT_EQ(painted("FN_2301").first, QColor(255, 251, 240)) << "a plain click ends the choice";

    // The bar's buttons open their menus above themselves as the pointer comes over them.
    w.show();
    EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("approval-setup-menu-window")).isEmpty());
    struct MenuCase {
        // The button, how many pixels above its top edge its menu opens, and the entries the menu
        // must begin with.
        THoverMenuButton* button;
        int above;
        QStringList entries;
    };
    for (const MenuCase& c : {MenuCase{w.SetGroupBtn, 65, {QStringLiteral("新增审批流程"), QStringLiteral("修改审批流程"), QStringLiteral("删除审批流程")}},
                              MenuCase{w.BtnSetCondField, 65, {QStringLiteral("新增审批路径"), QStringLiteral("删除审批路径"), QStringLiteral("设置路径条件")}},
                              MenuCase{w.BtnSetDot, 80, {QStringLiteral("设置结点审批"), QStringLiteral("设置审批人"), QStringLiteral("附加条件"), QStringLiteral("设置审批修改权限")}}}) {
        SCOPED_TRACE(c.button->text().toStdString());
        // With the button's top left corner at (10, 500) on the screen and 65 above, the menu
        // belongs at (10, 435).
        EXPECT_EQ(c.button->MenuPosition(), c.button->mapToGlobal(QPoint(0, -c.above)));
        // The event is made by hand and delivered at once, so the test does not depend on where
        // the real pointer is. As sendEvent returns with the menu open, the menu does not run
        // modally.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), c.button->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(c.button, &enter);
        ASSERT_TRUE(c.button->Menu()->isVisible());
        QStringList entries;
        for (QAction* a : c.button->Menu()->actions())
            if (!a->isSeparator()) entries << a->text();
        // Separators are left out and the leading entries alone are compared, so a menu may hold
        // more after them.
        EXPECT_EQ(entries.mid(0, c.entries.size()), c.entries);
        // Closed before the next button is tried, so that one menu at a time is open.
        c.button->Menu()->close();
    }

    // The graph in place of the grid hides the set-up work and offers its own merge.
    w.Action(QStringLiteral("ActChangeMode"))->Execute();
    EXPECT_FALSE(w.PanelSetUp->isVisibleTo(&w));
    EXPECT_FALSE(w.Action(QStringLiteral("ActAddCondFieldValue"))->isVisible());
    EXPECT_FALSE(w.Action(QStringLiteral("ActUnite"))->isVisible());
    EXPECT_TRUE(w.Action(QStringLiteral("ActUniteNode"))->isVisible());
    EXPECT_FALSE(w.Action(QStringLiteral("ActAddExamineBill"))->isVisible());
    // Back to the grid, since the flow change below is checked against the grid's paths and strip.
    w.Action(QStringLiteral("ActChangeMode"))->Execute();
    EXPECT_TRUE(w.Action(QStringLiteral("ActAddCondFieldValue"))->isVisible());

    // Another flow chosen in the list shows its own paths once the list stops moving.
    ASSERT_EQ(w.CurrentFlow(), QStringLiteral("1"));
    // Nothing is loaded by hand this time: the window itself has to follow the cursor. It does so
    // with a delay, so the check below keeps running events until the flow has changed or five
    // seconds are over.
    w.DataSetGrouping.Locate(QStringLiteral("GroupingNo"), Variant(QStringLiteral("2")));
    QTRY_COMPARE_WITH_TIMEOUT(w.CurrentFlow(), QStringLiteral("2"), 5000);
    EXPECT_TRUE(w.StoredProcTreeModal.IsEmpty()) << "the other flow has no path";
    EXPECT_TRUE(w.PanelNewExaminePath->isVisibleTo(&w));
    w.hide();

    // Another operator, without the set-up right.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    // A second window, because the first one was loaded under the super user's rights.
    TPopeExamineForm plain;
    plain.setDataModule(dm.get());
    plain.LocateBillKind(QStringLiteral("TST001"));
    plain.OpenBillKinds();
    plain.LoadCurrentBillKind();
    EXPECT_FALSE(plain.CanSetUp());
    // The path is the one added through the first window, so he does have something to see.
    EXPECT_FALSE(plain.StoredProcTreeModal.IsEmpty()) << "he sees the paths";
    for (const char* name : {"ActNewGroupingEx", "ActDeleteGrouping", "ActAddCondFieldValue", "ActSetExamineMan", "ActCopyCond"})
        EXPECT_FALSE(plain.Action(QString::fromLatin1(name))->isVisible()) << name;
    // These remain for everyone: exporting, changing the view, and the action that puts further
    // kinds into approval.
    for (const char* name : {"ActExport", "ActChangeMode", "ActAddExamineBill"})
        EXPECT_TRUE(plain.Action(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_FALSE(plain.PanelSetUp->isVisibleTo(&plain));
    EXPECT_FALSE(plain.PanelNewExaminePath->isVisibleTo(&plain));
    // The data module goes back to the super user's number.
    dm->LoginInfo.LoginID = 1;
    boxes.fallback = IDNO;
}

// Opened from the menu while no kind takes part in approval, the window
// offers the kinds at once and closes when none is chosen.
TEST_P(ApprovalSetupTest, TheMenuWindowWithoutKindsOffersThemAndClosesWhenNoneIsChosen)
{
    // With no kind taking part, the window's list is empty when it opens.
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 0"));
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES ('TST001', 3, 'TestBill')"));
    // Closed, the window may free itself as a tab does.
    QPointer<TPopeExamineForm> w = new TPopeExamineForm;
    const auto freed = qScopeGuard([&w] { delete w.data(); });
    w->setDataModule(dm.get());
    QStringList offered;
    // Notes what is offered and returns no value, which stands for a picker left without a choice.
    w->ChooseKindsToStart = [&](const QStringList&, const QStringList& names) -> std::optional<QStringList> {
        offered = names;
        return std::nullopt;
    };
    w->show();
    // Runs events until the window is gone, in either way: freed or merely hidden. The offer and
    // the closing both happen in this time.
    QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), 5000);
    EXPECT_TRUE(offered.contains(QStringLiteral("Test"))) << offered.join(u',').toStdString();
}

// Tries the choice of cells by itself, without window or database, and so runs once and not for
// each backend. The steps build on one another: each press starts from the choice the one before
// it left.
TEST(ApprovalPathCellChoice, CtrlAddsCellsOfOnePathARightClickKeepsThemAnotherPathStartsAnew)
{
    using Click = TPathCellChoice::Click;
    TPathCellChoice c;
    c.Press(QStringLiteral("11"), QStringLiteral("FN_2301"), Click::Left);
    c.Press(QStringLiteral("11"), QStringLiteral("FN_2302"), Click::LeftWithCtrl);
    c.Press(QStringLiteral("11"), QStringLiteral("N_Memo"), Click::LeftWithCtrl);
    // The column is written in small letters on purpose: it still counts as the chosen FN_2302, so
    // the right click keeps all three cells.
    c.Press(QStringLiteral("11"), QStringLiteral("fn_2302"), Click::Right);
    EXPECT_TRUE(c.IsMulti());
    EXPECT_EQ(c.Copy().nodes, (QStringList{QStringLiteral("2301"), QStringLiteral("2302")}));
    EXPECT_EQ(c.Copy().conditions, QStringList{QStringLiteral("V_Memo")});
    EXPECT_EQ(c.Copy().path, QStringLiteral("11"));
    // A right click outside the choice chooses that cell alone.
    c.Press(QStringLiteral("11"), QStringLiteral("N_DeptNo"), Click::Right);
    EXPECT_EQ(c.Columns(), QStringList{QStringLiteral("N_DeptNo")});
    EXPECT_TRUE(c.Nodes().isEmpty());
    // Another path starts anew, Ctrl or not.
    c.Press(QStringLiteral("11"), QStringLiteral("FN_2301"), Click::LeftWithCtrl);
    c.Press(QStringLiteral("12"), QStringLiteral("FN_2303"), Click::LeftWithCtrl);
    EXPECT_EQ(c.Path(), QStringLiteral("12"));
    EXPECT_EQ(c.Nodes(), QStringList{QStringLiteral("2303")});
    EXPECT_TRUE(c.Conditions().isEmpty());
    EXPECT_FALSE(c.IsMulti());
    // A plain column clears the choice.
    c.Press(QStringLiteral("12"), QStringLiteral("RowNo"), Click::Left);
    EXPECT_TRUE(c.Copy().isEmpty());
    EXPECT_TRUE(c.Columns().isEmpty());
}

TEST_P(ApprovalSetupTest, AKindWithoutStepsOfItsOwnIsToldSoInsteadOfTheStepDialog)
{
    // Changed before the form is built, so the form and the window both find a kind without its
    // own steps.
    direct(QStringLiteral("UPDATE TAS030 SET IfNeedCustomProc = 0 WHERE BlKindNo = 'TST001'"));
    auto form = billForm();
    runSetUp(*form, [&](TPopeExamineForm& w) {
        // Should the step dialog show all the same, it is closed again (the guard goes with this scope).
        bool stepsShown = false;
        // A local timer is used and not whenShown because the dialog is expected not to come: this
        // one ends with the scope. It is declared after the flag it refers to and so is destroyed
        // before it.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&stepsShown] {
            if (TBillKindSettingsDlg* d = shownWindow<TBillKindSettingsDlg>()) {
                stepsShown = true;
                d->setModalResult(mrCancel);
            }
        });
        guard.start(5);
        // Cleared so that the one message counted below is the click's own.
        boxes.requests.clear();
        w.BtnCheckAudit->click();
        EXPECT_FALSE(stepsShown);
        // Must be an ASSERT, as the next line reads the first entry.
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests[0].text, QStringLiteral("该单据种类没有自定义流程，不能进行审核设置！"));
    });
}

TEST_P(ApprovalSetupTest, AnOperatorChangesTheKindOnlyWhenHeAdministersItsSystemAndTheAccountSetLetsHim)
{
    // The login is switched before any window or form is made, because they take their rights when
    // they are built or loaded.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    // Opens the window the way the program does, by its registered code, and owns it here. An
    // unknown kind still gives a window, but an empty one that is not shown.
    std::unique_ptr<QWidget> none = RunObjectAction(QStringLiteral("OBJECT"), QStringLiteral("TAQ001_2"), QStringLiteral("NOKIND"));
    auto* plain = qobject_cast<TPopeExamineForm*>(none.get());
    ASSERT_NE(plain, nullptr) << "registered under the bill forms' code";
    EXPECT_TRUE(plain->BlKindNo().isEmpty()) << "a kind without object shows nothing";
    EXPECT_FALSE(plain->isVisible());

    auto form = billForm();
    const struct {
        const char* systems;   // the operator's administered systems
        const char* settings;  // his handle on the object that lets him change kinds, or none
        bool setUp, suspended; // what the window offers, and the approval afterwards
    } cases[] = {
        {"", "", false, false},
        {"", "2366", false, false}, // the settings operation is not the set-up right
        {"SYSA", "", true, true},   // administering the object's system is
        {"SYSA", "2366", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.systems) + "/" + c.settings);
        // Earlier cases may have left approval suspended, so each case starts with it in force.
        direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 1 WHERE BlKindNo = 'TST001'"));
        direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '%1' WHERE LoginID = 2").arg(QString::fromLatin1(c.systems)));
        // The right is removed before each case and inserted again where the case names it, so no
        // case inherits it and no row is there twice.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND HandleNo = '2366'"));
        if (*c.settings)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '2366')")
                       .arg(seed::seeded::PurchaseReceiptObject));
        boxes.requests.clear();
        boxes.answers = {IDNO};
        runSetUp(*form, [&](TPopeExamineForm& w) {
            EXPECT_EQ(w.CanSetUp(), c.setUp);
            EXPECT_EQ(w.BtnExamineSetup->isVisible(), c.setUp);
            EXPECT_EQ(w.BtnCheckAudit->isVisible(), c.setUp);
            // Runs the action itself even where its button is hidden, so the refusal is shown to
            // lie in the action and not in the button alone.
            w.Action(QStringLiteral("actExamineSetup"))->Execute();
            EXPECT_EQ(w.IsSetUpMode(), c.suspended);
        });
        EXPECT_EQ(!inForce(), c.suspended);
        const QString last = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
        if (c.setUp && !c.suspended) {
            EXPECT_TRUE(last.startsWith(QStringLiteral("您没有修改单据种类"))) << last.toStdString();
        }
        if (!c.setUp) {
            // Without the right the action does nothing and says nothing, and the close has
            // nothing to ask, since approval was never suspended.
            EXPECT_TRUE(boxes.requests.isEmpty()) << last.toStdString();
        }
    }
    // Approval suspended by another is put in force again without the set-up right.
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 0 WHERE BlKindNo = 'TST001'"));
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '' WHERE LoginID = 2"));
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND HandleNo = '2366'"));
    boxes.requests.clear();
    // OK for the message that approval is open again, No for the question whether the bills under
    // way get their steps anew.
    boxes.answers = {IDOK, IDNO};
    runSetUp(*form, [&](TPopeExamineForm& w) {
        EXPECT_FALSE(w.CanSetUp());
        ASSERT_TRUE(w.EnableSPBtn->isVisible());
        // The operator has no set-up right here, yet this button is offered to him and writes the
        // flag, as inForce() confirms after the window has closed.
        w.EnableSPBtn->click();
        EXPECT_FALSE(w.EnableSPBtn->isVisible());
    });
    EXPECT_TRUE(inForce());
    dm->LoginInfo.LoginID = 1;
}

TEST_P(ApprovalSetupTest, Screenshots)
{
    auto form = billForm();
    // Suspended before the window opens, so the pictures include the button that reopens approval,
    // and the close at the end asks its question.
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 0 WHERE BlKindNo = 'TST001'"));
    memoConditionAndOneLevel();
    // Paths 11 and 12 have the same condition and, from the next statement, the same approver, so
    // the merged picture has cells to merge. Path 13 differs in both.
    direct(QStringLiteral("INSERT INTO TAQ014 (ObjectNo, CondGroupNo, CondField, CondFieldValue, GroupingNo) VALUES "
                          "(%1, 11, 'Memo', '53※急', '1'), (%1, 12, 'Memo', '53※急', '1'), (%1, 13, 'Memo', '', '1')")
               .arg(seed::seeded::PurchaseReceiptObject));
    direct(QStringLiteral("INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) VALUES (1, %1, 2301, 11), (1, %1, 2301, 12), "
                          "(2, %1, 2301, 13)")
               .arg(seed::seeded::PurchaseReceiptObject));
    runSetUp(*form, [&](TPopeExamineForm& w) {
        w.resize(760, 380);
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("approval-setup-of-a-kind")).isEmpty());
        w.UniteExecute();
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("approval-setup-merged-paths")).isEmpty());
        // The merged display is switched off again before the window changes to the graph.
        w.UniteExecute();
        w.Action(QStringLiteral("ActChangeMode"))->Execute();
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("approval-setup-graph")).isEmpty());
        // For runSetUp's close: No closes the window and leaves approval suspended.
        boxes.answers = {IDNO};
    });
}

// The TEST_P tests run only through this, once for each of the two backends; the fixture's SQL
// therefore has to be understood by both.
ORVIA_BOTH_BACKENDS(ApprovalSetupTest);

} // namespace
