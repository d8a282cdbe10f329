// The per-operator rights editor over a real account set, driven as a user
// would: objects and operations granted and taken away through their two-list
// dialogs, the restriction of one right added, cancelled, changed and deleted,
// chosen objects' rights copied to another operator, every right of one
// operator copied to another, and an administrator refused outside his
// systems; the register opens the editor on its current operator.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "modules/system/operators/TTAQ005Form.h"
#include "modules/system/rights/TAddHandleForm.h"
#include "modules/system/rights/TAddObjectForm.h"
#include "modules/system/rights/TAssignPermitForm.h"
#include "modules/system/rights/TCopyPermitForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// Drives the editor that grants one operator his objects, operations and restrictions, and checks
// its datasets against the tables. SetUp adds three operators and a single right, for operator 3
// on the invoices; open() then puts the editor on an operator by his employee number. Before a
// test calls an edit method that opens a two-list dialog, answer() installs the moves to make in
// it. Afterwards rights() and count() read what was written, and keys() what the editor lists.
class OperatorRightsEditorTest : public RightsFormsTest {
protected:
    void SetUp() override
    {
        RightsFormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before any SQL is sent.
        if (IsSkipped() || HasFatalFailure()) return;
        // The third employee is stopped, so operator 5 exists but must not be offered by the
        // editor.
        for (const char* row : {"('0003', 'E3', '张三', 1)", "('0004', 'E4', '李四', 1)", "('0005', 'E5', '王五', 0)"})
            direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ") + QString::fromUtf8(row));
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (3, '0003', 3), (4, '0004', 3), "
                              "(5, '0005', 3)"));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104')").arg(Invoices));
    }
    void TearDown() override
    {
        // dm may be missing when SetUp was skipped. Putting LoginInfo back here rather than in the
        // test also covers a test that an ASSERT ended early.
        if (dm) dm->LoginInfo.LoginID = 1;
        RightsFormsTest::TearDown();
    }
    std::unique_ptr<TAssignPermitForm> open(const char* handlerNo)
    {
        auto form = std::make_unique<TAssignPermitForm>();
        form->setDataModule(dm.get());
        form->Prepare();
        // SetOperator returns false for an operator it does not offer, so a wrong number shows up
        // here and not in later checks.
        EXPECT_TRUE(form->SetOperator(QString::fromLatin1(handlerNo)));
        return form;
    }
    // Answers the two-list dialog of the editor: `work` moves rows, then "确定".
    template <class Dialog>
    void answer(TAssignPermitForm& form, std::function<void(Dialog&)> work)
    {
        // The work is captured by copy, because the callback outlives this call and stays
        // installed until the next one replaces it. The rows are moved before the dialog runs;
        // Confirm is queued and ends it once its event loop is going.
        form.BeforeDialog = [work](QWidget* w) {
            auto* d = qobject_cast<Dialog*>(w);
            ASSERT_NE(d, nullptr);
            work(*d);
            QTimer::singleShot(0, d, [d] { d->Confirm(); });
        };
    }
    // Returns the values in the order of the rows, without surrounding blanks. The walk leaves the
    // dataset at its end, so a test has to locate a row before it uses the current one.
    static QStringList keys(TDataSet& rows, const char* field)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        return out;
    }
    int count(const QString& sqlText) { return scalar(sqlText).toInt(); }
};

TEST_P(OperatorRightsEditorTest, ObjectsOperationsAndTheRestrictionOfOneRightAreGrantedAndTakenAway)
{
    auto form = open("0003");
    EXPECT_EQ(keys(form->OperatorCodes, "id"), QStringList({"0002", "0003", "0004"}))
        << "neither the super user nor a stopped employee's operator";
    // A refused operator must leave the editor where it was, on operator 3.
    EXPECT_FALSE(form->SetOperator(QStringLiteral("0005")));
    EXPECT_EQ(form->CurrentLoginID(), 3);
    EXPECT_FALSE(form->DataSetHandle.Active()) << "the operations wait for an object";
    EXPECT_EQ(keys(form->DataSetObject, "ObjectNo"), QStringList({QString::number(Invoices)}));

    // An object granted alone offers every operation of the object.
    answer<TAddObjectForm>(*form, [](TAddObjectForm& d) {
        EXPECT_EQ(keys(d.DataSetRight, "ObjectNo"), QStringList({QString::number(Invoices)}));
        ASSERT_TRUE(d.DataSetLeft.Locate(QStringLiteral("ObjectNo"), Receipts));
        d.AddSelected();
        EXPECT_FALSE(keys(d.DataSetLeft, "ObjectNo").contains(QString::number(Receipts)));
    });
    form->EditObjects();
    // Granting an object alone writes a row for the object itself. rights() reports that row, but
    // the editor does not list it as an operation, so DataSetHandle is empty below.
    EXPECT_EQ(rights(3, Receipts), QSet<QString>({""}));
    ASSERT_TRUE(form->DataSetObject.Locate(QStringLiteral("ObjectNo"), Receipts));
    EXPECT_TRUE(form->DataSetHandle.IsEmpty());
    answer<TAddHandleForm>(*form, [](TAddHandleForm& d) {
        // All eight operations are on offer. AddAll moves them across and 207 is then taken back,
        // so seven are granted, and together with the object's own row rights() returns eight
        // entries.
        EXPECT_EQ(keys(d.DataSetLeft, "HandleNo"), QStringList({"104", "201", "203", "204", "207", "251", "252", "2760"}));
        d.AddAll();
        EXPECT_TRUE(d.DataSetLeft.IsEmpty());
        ASSERT_TRUE(d.DataSetRight.Locate(QStringLiteral("HandleNo"), QStringLiteral("207")));
        d.RemoveSelected();
    });
    form->EditHandles();
    EXPECT_EQ(rights(3, Receipts), QSet<QString>({"", "104", "201", "203", "204", "251", "252", "2760"}));
    EXPECT_EQ(keys(form->DataSetHandle, "HandleNo"), QStringList({"104", "201", "203", "204", "251", "252", "2760"}));

    // The restriction of the right "201": added, cancelled, changed, deleted.
    ASSERT_TRUE(form->DataSetHandle.Locate(QStringLiteral("HandleNo"), QStringLiteral("201")));
    // The ID of the right is the key its restriction refers to as PopeNo, and it is what the later
    // counts go by.
    const int popeNo = count(QStringLiteral("SELECT ID FROM TAQ001 WHERE LoginID = 3 AND ObjectNo = %1 AND HandleNo = '201'").arg(Receipts));
    EXPECT_TRUE(form->ChkLeash->isEnabled());
    EXPECT_EQ(form->ChkLeash->text(), QStringLiteral("添加约束"));
    // While a restriction is being edited, the object grid and the operator box are locked;
    // otherwise the user could move to another right with the row still open.
    form->StartLeashEdit();
    EXPECT_FALSE(form->GridObject->isEnabled());
    EXPECT_FALSE(form->CmbCurrent->isEnabled());
    EXPECT_TRUE(form->BtnSave->isEnabled());
    EXPECT_EQ(form->DataSetLeash.FieldByName(QStringLiteral("PopeNo")).AsInteger(), popeNo);
    form->DataSetLeash.FieldByName(QStringLiteral("Company")).SetValue(true);
    form->DataSetLeash.FieldByName(QStringLiteral("StartTime")).SetValue(DateTime::fromDate(2026, 12, 31));
    // The end lies before the start, 1 January against 31 December 2026, so saving is refused.
    // Once the end is cleared, the start alone is accepted.
    form->DataSetLeash.FieldByName(QStringLiteral("EndTime")).SetValue(DateTime::fromDate(2026, 1, 1));
    form->SaveLeash();
    EXPECT_EQ(lastBox(), QStringLiteral("终止时间不能小于起始时间。"));
    EXPECT_TRUE(form->BtnSave->isEnabled()) << "the refused row stays in edit";
    form->DataSetLeash.FieldByName(QStringLiteral("EndTime")).Clear();
    form->DataSetLeash.FieldByName(QStringLiteral("Money")).SetValue(500);
    form->SaveLeash();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ004 WHERE PopeNo = %1 AND Company = 1 AND Money = 500").arg(popeNo)), 1);
    // IfLeash on the right follows its restriction: 1 once the row is saved, 0 again after it is
    // deleted.
    EXPECT_EQ(count(QStringLiteral("SELECT IfLeash FROM TAQ001 WHERE ID = %1").arg(popeNo)), 1);
    EXPECT_EQ(form->ChkLeash->text(), QStringLiteral("修改约束"));
    EXPECT_TRUE(form->BtnDelete->isEnabled());
    EXPECT_TRUE(form->GridObject->isEnabled());

    form->StartLeashEdit();
    form->DataSetLeash.FieldByName(QStringLiteral("Money")).SetValue(9);
    // Cancelling has to drop the 9 in both places, so the table and the dataset are each checked
    // for the 500 saved before.
    form->CancelLeash();
    EXPECT_EQ(count(QStringLiteral("SELECT Money FROM TAQ004 WHERE PopeNo = %1").arg(popeNo)), 500);
    EXPECT_EQ(form->DataSetLeash.FieldByName(QStringLiteral("Money")).AsInteger(), 500);

    ASSERT_TRUE(form->DataSetHandle.Locate(QStringLiteral("HandleNo"), QStringLiteral("104")));
    EXPECT_TRUE(form->DataSetLeash.IsEmpty()) << "another right, no restriction";
    // DeleteLeash works on the current right, so the editor must return from 104 to 201 first.
    ASSERT_TRUE(form->DataSetHandle.Locate(QStringLiteral("HandleNo"), QStringLiteral("201")));
    form->DeleteLeash();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ004")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT IfLeash FROM TAQ001 WHERE ID = %1").arg(popeNo)), 0);

    // Removing the object removes its own row, its operations and their restrictions.
    form->StartLeashEdit();
    // Saved without filling in a field, which still stores a row. It gives the removal of the
    // object below a restriction to take along.
    form->SaveLeash();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ004")), 1);
    answer<TAddObjectForm>(*form, [](TAddObjectForm& d) {
        ASSERT_TRUE(d.DataSetRight.Locate(QStringLiteral("ObjectNo"), Receipts));
        d.RemoveSelected();
    });
    form->EditObjects();
    EXPECT_TRUE(rights(3, Receipts).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ004")), 0);
    EXPECT_EQ(keys(form->DataSetObject, "ObjectNo"), QStringList({QString::number(Invoices)}));
}

TEST_P(OperatorRightsEditorTest, ChosenObjectsAndAllRightsAreCopiedToAnotherOperator)
{
    auto form = open("0003");
    // Copy mode turns the locks round: the target can be chosen, while the current operator, whose
    // objects are being marked, cannot be changed.
    form->SetCopyMode(true);
    EXPECT_TRUE(form->CmbTarget->isEnabled());
    EXPECT_FALSE(form->CmbCurrent->isEnabled());
    EXPECT_TRUE(form->BtnSelectAll->isEnabled());
    EXPECT_FALSE(form->BtnCopy->isEnabled());
    const struct {
        const char* target;
        bool mark;
        const char* message;
    } refused[] = {{"", true, "请选择目标人！"}, {"0003", true, "目标人与当前人相同了！"}, {"0004", false, "没有选择对象！"}};
    // Each case has just one thing wrong: no target, the target equal to the current operator, or
    // no object marked. Operator 4 must be without the right after each refusal.
    for (const auto& r : refused) {
        form->SetTarget(QString::fromLatin1(r.target));
        form->MarkObject(Invoices, r.mark);
        form->CopyMarked();
        EXPECT_EQ(lastBox(), QString::fromUtf8(r.message)) << r.target;
        EXPECT_TRUE(rights(4, Invoices).isEmpty());
    }
    form->SelectAllObjects();
    EXPECT_TRUE(form->BtnUnselectAll->isEnabled());
    EXPECT_FALSE(form->BtnSelectAll->isEnabled());
    form->CopyMarked();
    EXPECT_EQ(lastBox(), QStringLiteral("复制成功！"));
    EXPECT_EQ(rights(4, Invoices), QSet<QString>({"104"}));
    // A successful copy switches copy mode off by itself, which also frees the operator box.
    EXPECT_FALSE(form->ChkCopy->isChecked());
    EXPECT_TRUE(form->CmbCurrent->isEnabled());

    // Every right: the target ends with exactly the source's rows and their restrictions.
    direct(QStringLiteral("INSERT INTO TAQ004 (PopeNo, Customer) SELECT ID, 1 FROM TAQ001 WHERE LoginID = 3"));
    // Gives the target a right that the source does not have. Copying every right must remove it,
    // not just add to it.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (4, %1, '201')").arg(Receipts));
    TCopyPermitForm copy;
    copy.setDataModule(dm.get());
    copy.Prepare();
    EXPECT_EQ(copy.CmbSource->count(), 4) << "the choice item and the three operators in use";
    // Deleted after Prepare, so operator 2 can still be chosen but has no rights to give, which is
    // what the last check needs.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2"));
    const struct {
        int source, target;
        const char* message;
    } checks[] = {{0, 0, "请选择操作者！"}, {0, 4, "请选择操作者！"}, {4, 4, "操作者相同了！"}, {2, 4, "源操作者尚未分配权限！"}};
    // 0 stands for the choice item. With 0 on both sides the missing choice is reported and not
    // that the two are equal, so that check comes first.
    for (const auto& c : checks) {
        TCopyPermitForm::Choose(*copy.CmbSource, c.source);
        TCopyPermitForm::Choose(*copy.CmbTarget, c.target);
        copy.Copy();
        EXPECT_EQ(lastBox(), QString::fromUtf8(c.message)) << c.source << " to " << c.target;
    }
    EXPECT_EQ(rights(4, Receipts), QSet<QString>({"201"}));
    // The target box still stands on 4 from the last refused case, so choosing the source is
    // enough.
    TCopyPermitForm::Choose(*copy.CmbSource, 3);
    copy.Copy();
    EXPECT_EQ(lastBox(), QStringLiteral("复制成功！"));
    EXPECT_TRUE(rights(4, Receipts).isEmpty());
    EXPECT_EQ(rights(4, Invoices), QSet<QString>({"104"}));
    // The restriction is reached through the right it points to, so this holds only if the copied
    // row refers to the target's own new right and not to the source's.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ004 l INNER JOIN TAQ001 r ON r.ID = l.PopeNo WHERE r.LoginID = 4 AND "
                                   "l.Customer = 1")),
              1)
        << "the copy keeps the restriction";
}

TEST_P(OperatorRightsEditorTest, AnAdministratorIsRefusedOutsideHisSystemsAndNothingIsWritten)
{
    // Makes operator 2 an administrator of system 2 alone; the invoices lie outside it.
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '2' WHERE LoginID = 2"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = open("0003");
    // The refused removal leaves the dialog open and the invoices in place, and the receipts can
    // still be added. Confirm then writes just the permitted change.
    answer<TAddObjectForm>(*form, [this](TAddObjectForm& d) {
        ASSERT_TRUE(d.DataSetRight.Locate(QStringLiteral("ObjectNo"), Invoices));
        d.RemoveSelected();
        EXPECT_EQ(lastBox(), QStringLiteral("您不是 销售发票 的权限管理员。"));
        ASSERT_TRUE(d.DataSetLeft.Locate(QStringLiteral("ObjectNo"), Receipts));
        d.AddSelected();
    });
    form->EditObjects();
    EXPECT_EQ(rights(3, Invoices), QSet<QString>({"104"}));
    EXPECT_EQ(rights(3, Receipts), QSet<QString>({""})) << "his own system's object is his to grant";
    // Logs the connection back in as the super user; TearDown puts back the number in LoginInfo.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

TEST_P(OperatorRightsEditorTest, TheRegisterOpensTheEditorOnItsOperator)
{
    TTAQ005Form reg;
    reg.setDataModule(dm.get());
    reg.Initialize();
    reg.Query();
    ASSERT_TRUE(reg.datasetResult.Locate(QStringLiteral("LoginID"), 3));
    // Stays 0 when the action opens no editor, so the final check fails in that case too.
    int shownFor = 0;
    reg.BeforeDialog = [&](QWidget* w) {
        auto* editor = qobject_cast<TAssignPermitForm*>(w);
        ASSERT_NE(editor, nullptr);
        shownFor = editor->CurrentLoginID();
        editor->resize(812, 522);
        EXPECT_FALSE(saveScreenshot(editor, QStringLiteral("operator-rights-editor")).isEmpty());
        // Queued, so that the exit button is clicked when the editor is already running and
        // Execute can return.
        QTimer::singleShot(0, editor, [editor] { editor->BtnExit->click(); });
    };
    ASSERT_NE(reg.Action(QStringLiteral("actAssignPermission")), nullptr);
    reg.Action(QStringLiteral("actAssignPermission"))->Execute();
    EXPECT_EQ(shownFor, 3);
}

} // namespace

// Without this instantiation for the two backends the TEST_P bodies above would not be run.
ORVIA_BOTH_BACKENDS(OperatorRightsEditorTest);
