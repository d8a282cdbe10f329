// The chooser of a restriction's values over a real account set: a ticked
// tree answers a fully ticked branch by its top node; a ticked list keeps the
// value's identifiers in any case and drops unknown ones; employees move
// between candidates and the chosen list, narrowed by department, search and
// the stop choice; "-1" chooses nothing; cancelling leaves the values.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/forms/rights/TLeastDialog.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Each test starts from the account set of the base fixture plus the rows added here, and from a
// fresh dialog. It fills in the dialog's properties, calls Prepare, which reads them, and checks
// the answer through result().
class RestrictionDialogTest : public RightsFormsTest {
protected:
    void SetUp() override
    {
        RightsFormsTest::SetUp();
        // Returning from the base SetUp ends that function alone, so a skip or fatal failure there
        // has to be tested here before dm is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // 采购部 (02) with two groups below it, and a stopped department.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath, ListSn, StopUseState) VALUES "
                              "('0201', 'g1', '一组', '02', '/02/0201/', 3, 1), ('0202', 'g2', '二组', '02', '/02/0202/', 4, 1), "
                              "('09', '09', '旧部', NULL, '/09/', 5, 0)"));
        // StopUseState 1 is in use and 0 is stopped: 0003 can be chosen from the start, 0004 not
        // until stopped rows are asked for.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0003', 'ZS', '张三', 1), "
                              "('0004', 'LS', '李四', 0)"));
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, StopUseState) VALUES ('0003', '01', '0201', 1)"));
        dialog.reset(TLeastDialog::CreateFor(nullptr, QString(), false, 1));
        dialog->Connection = &dm->DBConn;
    }
    void TearDown() override
    {
        // The dialog holds a pointer to dm->DBConn, so it goes before the base fixture is torn
        // down.
        dialog.reset();
        RightsFormsTest::TearDown();
    }
    // Identifiers come back joined by commas and names by "--", both in the same order.
    std::pair<QString, QString> result()
    {
        QString ids, names;
        dialog->Frame->Result(ids, names);
        return {ids, names};
    }
    std::unique_ptr<TLeastDialog> dialog;
};

TEST_P(RestrictionDialogTest, ATreeAnswersAFullyTickedBranchByItsTopNode)
{
    dialog->SourceSQL = QStringLiteral("SELECT DeptNo, Up, DeptNm FROM TAF066 WHERE StopUseState = 1");
    dialog->IdField = QStringLiteral("deptno");
    dialog->ParentField = QStringLiteral("up");
    dialog->DisplayField = QStringLiteral("deptnm");
    // Both groups in use below 02 are ticked, which makes the branch full, so 02 stands for the
    // two of them.
    dialog->CurrentValue = QStringLiteral("0201,0202");
    dialog->Prepare(true, TLeastDlg::TreeKind);
    EXPECT_EQ(result(), std::make_pair(QStringLiteral("02"), QStringLiteral("采购部")));

    // Preparing the same dialog again replaces the earlier ticks: 0202 is gone. The answer has 01
    // before 0201 although the value lists them the other way round.
    dialog->CurrentValue = QStringLiteral("0201,01");
    dialog->Prepare(true, TLeastDlg::TreeKind);
    EXPECT_EQ(result(), std::make_pair(QStringLiteral("01,0201"), QStringLiteral("综合部--一组")));
    auto* tree = dialog->Frame->TreeView;
    const auto hits = tree->findItems(QStringLiteral("采购部"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(hits.size(), 1);
    // One of the two groups below 02 is ticked, so the parent is half ticked and stays out of the
    // answer.
    EXPECT_EQ(hits.first()->checkState(0), Qt::PartiallyChecked);
    EXPECT_TRUE(hits.first()->isExpanded());

    dialog->CurrentValue = QStringLiteral("-1");
    dialog->Prepare(true, TLeastDlg::TreeKind);
    EXPECT_EQ(result(), std::make_pair(QString(), QString())) << "no restriction chooses nothing";
}

TEST_P(RestrictionDialogTest, AListKeepsKnownIdentifiersInAnyCaseAndHidesStoppedRows)
{
    // The query doesn't filter stopped rows itself; it delivers StopUseState so that the dialog
    // can hide or show them.
    dialog->SourceSQL = QStringLiteral("SELECT DeptNo AS id, DeptCode AS code, DeptNm AS name, StopUseState FROM TAF066");
    dialog->CurrentValue = QStringLiteral("0202,XX,09");
    dialog->Prepare(true, TLeastDlg::ListKind);
    TDataSet& rows = dialog->Frame->dataSetCheck;
    EXPECT_EQ(rows.Fields(0).FieldName(), QStringLiteral("AddCheckField"));
    // Left are 01, 02, 0201 and 0202; 09 is the fifth row.
    EXPECT_EQ(rows.RecordCount(), 4) << "the stopped department is filtered out";
    EXPECT_EQ(result(), std::make_pair(QStringLiteral("0202"), QStringLiteral("二组")));
    dialog->CheckStop->setChecked(true);
    EXPECT_EQ(rows.RecordCount(), 5);
    // 09 was ticked from CurrentValue while hidden, so showing the stopped rows brings it into the
    // answer without another tick. XX matches no row and stays out.
    EXPECT_EQ(result(), std::make_pair(QStringLiteral("0202,09"), QStringLiteral("二组--旧部")));
    ASSERT_TRUE(rows.Locate(QStringLiteral("id"), QStringLiteral("01")));
    rows.Edit();
    rows.FieldByName(QStringLiteral("AddCheckField")).SetAsBoolean(true);
    rows.Post();
    // The answer follows the order of the rows, not of ticking: 01 was ticked last and comes
    // first.
    EXPECT_EQ(result().first, QStringLiteral("01,0202,09"));
}

TEST_P(RestrictionDialogTest, EmployeesMoveBetweenTheListsNarrowedByDepartmentSearchAndStopChoice)
{
    dialog->CurrentValue = QStringLiteral("0003,9999");
    dialog->Prepare(true, TLeastDlg::EmployeeKind);
    TLeastDlg& frame = *dialog->Frame;
    EXPECT_EQ(result(), std::make_pair(QStringLiteral("0003"), QStringLiteral("张三"))) << "an unknown number is dropped";
    QStringList candidates = frame.CandidateNumbers();
    candidates.sort();
    EXPECT_EQ(candidates, QStringList({"0001", "0002"})) << "the chosen and the stopped are no candidates";
    frame.SelectDepartment(QStringLiteral("02"));
    EXPECT_EQ(frame.CandidateNumbers(), QStringList{"0002"});
    // "-1" lifts the department filter; under 02 the search below could not find 0001.
    frame.SelectDepartment(QStringLiteral("-1"));
    frame.SetSearch(1, QStringLiteral("管理"));
    EXPECT_EQ(frame.CandidateNumbers(), QStringList{"0001"});
    // Takes just the candidates that the search leaves, so 0001 joins behind 0003 and 0002 stays a
    // candidate.
    frame.AddAll();
    frame.SetSearch(1, QString());
    EXPECT_EQ(result(), std::make_pair(QStringLiteral("0003,0001"), QStringLiteral("张三--系统管理员")));
    frame.RemoveEmployees({QStringLiteral("0003")});
    EXPECT_EQ(result().first, QStringLiteral("0001"));
    dialog->CheckStop->setChecked(true);
    candidates = frame.CandidateNumbers();
    candidates.sort();
    // 0003 is a candidate again after its removal, 0004 appears as a stopped employee, and 0001 is
    // missing because it is still chosen.
    EXPECT_EQ(candidates, QStringList({"0002", "0003", "0004"}));
    EXPECT_FALSE(frame.DeptTreeView->findItems(QStringLiteral("未分类"), Qt::MatchExactly).isEmpty());
}

TEST_P(RestrictionDialogTest, CancellingLeavesTheCallersValues)
{
    dialog->SourceSQL = QStringLiteral("SELECT DeptNo AS id, DeptCode AS code, DeptNm AS name FROM TAF066");
    dialog->CurrentValue = QStringLiteral("01");
    QString ids = QStringLiteral("kept"), names = QStringLiteral("kept");
    // Execute blocks in its own event loop, so the click is queued beforehand and runs once that
    // loop turns.
    QTimer::singleShot(0, dialog.get(), [this] { dialog->BtnCancel->click(); });
    EXPECT_NE(dialog->Execute(ids, names, true, TLeastDlg::ListKind), 1);
    EXPECT_EQ(ids, QStringLiteral("kept"));
    QTimer::singleShot(0, dialog.get(), [this] { dialog->BtnOK->click(); });
    EXPECT_EQ(dialog->Execute(ids, names, true, TLeastDlg::ListKind), 1);
    // CurrentValue outlives the cancelled run, so OK answers 01 and overwrites "kept".
    EXPECT_EQ(ids, QStringLiteral("01"));
}

} // namespace

ORVIA_BOTH_BACKENDS(RestrictionDialogTest);
