// The rights setting form over a real account set, driven as a user would:
// rights seen by operator and by object with the restriction of the current
// right, changed through the operation setting form and deleted; the form for
// one object; an administrator of one system refused on another's object with
// nothing written; a picture.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/data/rights/RightsRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/system/SystemModule.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"
#include "modules/system/rights/TTAQ001_SetLeashForm.h"
#include "modules/system/rights/TTAQ001_SetPopeForm.h"
#include "modules/system/rights/TTAQ005_1Form.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// Drives the rights setting form, its two dialogs and the rights view against a real account set,
// checking what they show and which rows end up in TAQ001 and TAQ010. SetUp adds login 3, whose
// single right lies on the invoices, as a second operator beside login 2, who works on the
// receipts. Dialogs are filled in by a zero-delay timer queued just before the call that opens
// them. Tests that act as operator 2 switch the connection's login and LoginInfo together and go
// back to operator 1 at the end.
class RightsSettingFormTest : public RightsFormsTest {
protected:
    void SetUp() override
    {
        RightsFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for again before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0003', 'E3', '张三', 1)"));
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (3, '0003', 3)"));
        // The only right of login 3, and the only one on the invoices. Later checks compare
        // against exactly {"104"} to prove that nothing was written, so a further right here would
        // break them.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104')").arg(Invoices));
    }
    std::unique_ptr<TTAQ001_PopeForm> open()
    {
        auto form = std::make_unique<TTAQ001_PopeForm>();
        form->setDataModule(dm.get());
        form->show();
        return form;
    }
    // Reads the current row only, so the caller must have the matrix on the right operator. The
    // field is named after the operation: "f104" is ticked when right 104 is held.
    static bool held(TDataSet& matrix, const char* handle) { return matrix.FieldByName(QString::fromLatin1(handle)).AsBoolean(); }
};

TEST_P(RightsSettingFormTest, RightsAreShownByOperatorAndByObjectAndChangedThroughTheActions)
{
    registerSystemModule();
    EXPECT_EQ(GetBillClass(QStringLiteral("taq001")), &TTAQ001_PopeForm::staticMetaObject);
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    // The row above was inserted behind the dataset's back. Closing it makes the next opening read
    // the table again, so this must come before the form is opened.
    dm->DataSetTAS114.Close();
    auto form = open();
    EXPECT_EQ(form->ObjectTreeView->topLevelItemCount(), 3);
    form->SelectSystem(QStringLiteral("2"));
    // The fixture files one object in system 2, so the list is that number alone with no
    // separator.
    EXPECT_EQ(form->SystemObjects(), QString::number(Receipts));

    // By operator: the first operator of the system's list, with the
    // restriction of the current right.
    ASSERT_EQ(form->HandlerNoEx->currentData().toString(), QStringLiteral("2"));
    // A reference to the form's own dataset, not a copy: whatever the form reloads later is seen
    // through it, which the check after ModifyRights relies on.
    TDataSet& matrix = form->PopeOperDataSet;
    ASSERT_EQ(matrix.RecordCount(), 1);
    EXPECT_TRUE(held(matrix, "f104") && held(matrix, "f201"));
    EXPECT_FALSE(held(matrix, "f203"));
    EXPECT_TRUE(form->PopeOperGrid->Columns().FindColumnByField(QStringLiteral("IfEdit"))->Visible());
    EXPECT_TRUE(form->MemoLeash->toPlainText().contains(QStringLiteral("公司：无约束"))) << form->MemoLeash->toPlainText().toStdString();

    // By object: the operators holding a right on it; the rights setting object is never among the objects.
    form->ViewObject->setChecked(true);
    EXPECT_EQ(form->ObjectEdit->currentData().toString(), QString::number(Receipts));
    EXPECT_EQ(form->ObjectEdit->findData(QStringLiteral("1524")), -1);
    ASSERT_EQ(matrix.RecordCount(), 1);
    EXPECT_EQ(matrix.FieldByName(QStringLiteral("LoginID")).AsInteger(), 2);

    // "操作设置" on the marked operator: the setting form saves what is ticked there.
    matrix.Edit();
    // The mark chooses the operators that ModifyRights works on; being in the current row is not
    // what the test relies on.
    matrix.FieldByName(QStringLiteral("IfEdit")).SetAsBoolean(true);
    matrix.Post();
    // Answers the boxes that come up from here on, including the confirmation asked by
    // DeleteRights at the end of the test.
    boxes.fallback = IDYES;
    QString caption;
    // Runs once an event loop turns, which is inside the dialog that ModifyRights opens. The
    // locals captured by reference are still alive then, because ModifyRights does not return
    // before the dialog is closed.
    QTimer::singleShot(0, form.get(), [&] {
        TTAQ001_SetPopeForm* setting = form->SetPopeForm();
        ASSERT_NE(setting, nullptr);
        caption = setting->windowTitle();
        TDataSet& rows = setting->PopeOperDataSet;
        // Edits go to the current row, so the cursor is moved to operator 2 first.
        ASSERT_TRUE(rows.Locate(QStringLiteral("LoginID"), 2));
        rows.Edit();
        rows.FieldByName(QStringLiteral("f201")).SetAsBoolean(false);
        rows.FieldByName(QStringLiteral("f203")).SetAsBoolean(true);
        rows.Post();
        setting->ActPost->trigger();
    });
    form->ModifyRights();
    EXPECT_TRUE(caption.contains(QStringLiteral("进货单"))) << caption.toStdString();
    // Operator 2 started with 104 and 201. Unticking 201 and ticking 203 gives {104, 203}: the
    // untouched 104 must survive the save.
    EXPECT_EQ(rights(2, Receipts), (QSet<QString>{"104", "203"})) << lastBox().toStdString();
    EXPECT_TRUE(held(matrix, "f203")) << "the form shows the rights written";

    // "删除权限" by operator, confirmed: every right of the operator on the object goes.
    form->ViewOperator->setChecked(true);
    // Deletion in this view goes by operator, so operator 2 is selected explicitly instead of
    // relying on whichever one the change of view leaves current.
    form->SelectOperator(2);
    form->DeleteRights();
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("您确实想删除 “采购员” 关于"))) << lastBox().toStdString();
    EXPECT_TRUE(rights(2, Receipts).isEmpty());
    EXPECT_EQ(rights(3, Invoices), QSet<QString>{"104"}) << "other rights stay";
}

TEST_P(RightsSettingFormTest, TheFormForOneObjectHidesTheNavigation)
{
    auto form = std::make_unique<TTAQ001_PopeForm>();
    form->setDataModule(dm.get());
    // The object is set before the form is shown, which is why this test does not use open().
    form->OpenForObject(Invoices);
    // isVisible is false for any child of a window that is not shown, so without this the two
    // panel checks below would pass for the wrong reason.
    form->show();
    EXPECT_TRUE(form->ViewObject->isChecked());
    EXPECT_FALSE(form->PanNavigate->isVisible());
    EXPECT_FALSE(form->PanViewType->isVisible());
    // The box still names the object but is locked, so the user cannot move to another one from
    // here.
    EXPECT_FALSE(form->ObjectEdit->isEnabled());
    EXPECT_EQ(form->ObjectEdit->currentData().toString(), QString::number(Invoices));
    ASSERT_EQ(form->PopeOperDataSet.RecordCount(), 1);
    EXPECT_EQ(form->PopeOperDataSet.FieldByName(QStringLiteral("LoginID")).AsInteger(), 3);
}

TEST_P(RightsSettingFormTest, AnAdministratorOfOneSystemIsRefusedAnotherSystemsObjectAndNothingIsWritten)
{
    // Operator 2 now administers system 2, where the receipts are filed, but not system 3 with the
    // invoices.
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '2' WHERE LoginID = 2"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The login is kept in two places, the connection and LoginInfo. Both must name the same
    // operator, or the form and the database would judge different people.
    dm->LoginInfo.LoginID = 2;
    auto form = open();
    EXPECT_TRUE(form->findChild<TAction*>(QStringLiteral("Modify"))->isVisible()) << "he administers a system";
    EXPECT_TRUE(form->CheckAdministrator({QString::number(Receipts)}, {QStringLiteral("进货单")}));
    EXPECT_FALSE(form->CheckAdministrator({QString::number(Invoices)}, {QStringLiteral("销售发票")}));
    EXPECT_EQ(lastBox(), QStringLiteral("您不是 销售发票 的权限管理员。"));
    // Of the three objects only the two refused ones are named, in the order given and joined by a
    // comma; the receipts, which he administers, are left out. A single refusal has its own
    // shorter wording, checked above.
    EXPECT_FALSE(form->CheckAdministrator({QString::number(Invoices), QString::number(Receipts), QStringLiteral("1524")},
                                          {QStringLiteral("销售发票"), QStringLiteral("进货单"), QStringLiteral("权限设置")}));
    EXPECT_EQ(lastBox(), QStringLiteral("您不是以下对象的权限管理员：\n\n销售发票,权限设置"));

    // The other system's rights are not even shown, and a write made by hand is refused.
    boxes.requests.clear();
    form->SelectSystem(QStringLiteral("3"));
    EXPECT_EQ(lastBox(), QStringLiteral("获取权限出错！\r\n您不是 销售发票 的权限管理员。"));
    // Calls the routine directly on operator 2's connection, so the refusal cannot come from the
    // form's own check.
    EXPECT_ANY_THROW(SetPopeByObject(Invoices, QStringLiteral("3:;"), &dm->DBConn));
    EXPECT_EQ(rights(3, Invoices), QSet<QString>{"104"});
    // The form goes first, so that it does not live on while the login beneath it changes.
    form.reset();
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
}

TEST_P(RightsSettingFormTest, AnOperatorWhoAdministersNothingSeesTheRightsReadOnly)
{
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '' WHERE LoginID = 2"));
    // Clearing before inserting leaves operator 2 with exactly one right on object 1524, whatever
    // the seed gave him, and avoids a duplicate row.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = 1524"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 1524, '104')"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = open();
    // Boxes raised while opening are dropped, so the emptiness check below speaks for SelectSystem
    // alone.
    boxes.requests.clear();
    form->SelectSystem(QStringLiteral("3"));
    // The contrast with the administrator of a single system: he is refused when he selects system
    // 3, while an operator who administers nothing may look at it.
    EXPECT_TRUE(boxes.requests.empty()) << lastBox().toStdString();
    form->ViewObject->setChecked(true);
    ASSERT_EQ(form->PopeOperDataSet.RecordCount(), 1) << "the rights of every system are shown";
    EXPECT_EQ(form->PopeOperDataSet.FieldByName(QStringLiteral("LoginID")).AsInteger(), 3);
    for (const char* action : {"Modify", "ActDeletePope", "ActExport"})
        EXPECT_FALSE(form->findChild<TAction*>(QString::fromLatin1(action))->isVisible()) << action;
    EXPECT_TRUE(form->PopeOperGrid->toolTip().isEmpty());
    EXPECT_ANY_THROW(SetPopeByObject(Invoices, QStringLiteral("3:;"), &dm->DBConn)) << "and nothing can be changed";
    EXPECT_EQ(rights(3, Invoices), QSet<QString>{"104"});
    form.reset();
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
}

TEST_P(RightsSettingFormTest, ARestrictionIsWrittenForEveryChosenPairAndShownAgain)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    dm->DataSetTAS114.Close();
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComNm, StopUseState) VALUES ('01', '总公司', 1), ('02', '分公司', 1)"));
    // A second holder on the receipts gives the matrix two rows, so the restriction has two pairs
    // to be written for: logins 2 and 3.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104')").arg(Receipts));
    auto form = open();
    form->SelectSystem(QStringLiteral("2"));
    form->SelectObject(Receipts);
    TDataSet& matrix = form->PopeOperDataSet;
    ASSERT_EQ(matrix.RecordCount(), 2);
    // Every row is edited and posted on its own, since the mark belongs to the row and not to the
    // grid.
    for (matrix.First(); !matrix.Eof(); matrix.Next()) {
        matrix.Edit();
        matrix.FieldByName(QStringLiteral("IfEdit")).SetAsBoolean(true);
        matrix.Post();
    }
    boxes.fallback = IDYES;
    bool shownAsStored = false;
    QTimer::singleShot(0, form.get(), [&] {
        TTAQ001_SetLeashForm* leash = form->SetLeashForm();
        ASSERT_NE(leash, nullptr);
        // The first pair's stored row: every company, own departments, every employee, from the year's start.
        shownAsStored = leash->ComGroup->checkedId() == TTAQ001_SetLeashForm::All &&
                        leash->DeptGroup->checkedId() == TTAQ001_SetLeashForm::Own &&
                        leash->EmpGroup->checkedId() == TTAQ001_SetLeashForm::All &&
                        leash->TimeGroup->checkedId() == TTAQ001_SetLeashForm::FixedRange;
        // From here on the stored choices are overwritten, so they had to be read above. They are
        // kept in a flag and checked after the dialog has closed.
        leash->ComGroup->button(TTAQ001_SetLeashForm::Chosen)->setChecked(true);
        // The second company in the list, 02, which is what CompanyList must hold afterwards.
        leash->GridCom->item(1)->setCheckState(Qt::Checked);
        leash->DeptGroup->button(TTAQ001_SetLeashForm::Chosen)->setChecked(true);
        // The search is recursive because the department may sit below another node of the tree.
        for (QTreeWidgetItem* d : leash->DeptTreeView->findItems(QStringLiteral("采购部"), Qt::MatchExactly | Qt::MatchRecursive))
            d->setCheckState(0, Qt::Checked);
        leash->EmpGroup->button(TTAQ001_SetLeashForm::Own)->setChecked(true);
        leash->TimeGroup->button(TTAQ001_SetLeashForm::MovingMonths)->setChecked(true);
        leash->MonthEdit->setText(QStringLiteral("3"));
        // Unticking this one field is what turns Num to 0 and makes the quantity column read as
        // invisible, while Money stays 1.
        leash->GridField->item(1)->setCheckState(Qt::Unchecked);
        leash->ActSaveLeash->trigger();
    });
    form->ModifyLeash();
    EXPECT_TRUE(shownAsStored);
    auto rows = db->query(QStringLiteral("SELECT LoginID, CompanyList, DeptList, EmployeeList, LeashMonth, StartDt, Num, Money FROM TAQ010 "
                                         "WHERE ObjectNo = %1 ORDER BY LoginID").arg(Receipts));
    // StartDt is reduced to "date" or "-", so the comparison asks only whether it is set and does
    // not depend on how a backend writes dates.
    QStringList written;
    while (rows->next())
        written << QStringList{rows->getString(0), rows->getString(1), rows->getString(2), rows->getString(3), rows->getString(4),
                               rows->value(5).isEmpty() ? QStringLiteral("-") : QStringLiteral("date"), rows->getString(6),
                               rows->getString(7)}
                       .join(u'|');
    // Read "2|02|02||3|-|0|1" as login 2, company 02, department 02, no employee list since "own"
    // was chosen, three moving months, no start date, Num 0 and Money 1. Login 3 must get the
    // same, though only one dialog was filled in.
    EXPECT_EQ(written, QStringList({"2|02|02||3|-|0|1", "3|02|02||3|-|0|1"})) << lastBox().toStdString();
    EXPECT_TRUE(form->MemoLeash->toPlainText().contains(QStringLiteral("数量列：不可见"))) << form->MemoLeash->toPlainText().toStdString();

    // A fixed range ending before it starts is refused and writes nothing.
    boxes.requests.clear();
    QTimer::singleShot(0, form.get(), [&] {
        TTAQ001_SetLeashForm* leash = form->SetLeashForm();
        leash->TimeGroup->button(TTAQ001_SetLeashForm::FixedRange)->setChecked(true);
        // One day backwards, 2 May to 1 May, is the smallest range that must be refused.
        leash->StartDt->setDate(QDate(2026, 5, 2));
        leash->EndDt->setDate(QDate(2026, 5, 1));
        leash->ActSaveLeash->trigger();
        // A refused save does not count as finishing the dialog, so it is cancelled by hand to let
        // SetCurrentLeash return.
        leash->setModalResult(mrCancel);
    });
    form->SetCurrentLeash();
    EXPECT_EQ(lastBox(), QStringLiteral("请输入正确的日期范围"));
    // The earlier save left StartDt null in both rows, so a fixed range that slipped through would
    // raise this count above 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ010 WHERE ObjectNo = %1 AND StartDt IS NOT NULL").arg(Receipts)).toInt(), 0);
}

TEST_P(RightsSettingFormTest, TheRightsViewListsOfferedOperationsWithTheirHoldersAndNothingElse)
{
    direct(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo) VALUES ('%1', %2, '207')")
               .arg(PlainProductNo(dm->ProductNoList))
               .arg(Receipts));
    TTAQ005_1Form view;
    view.setDataModule(dm.get());
    // The last entry is not a number, so the view must also cope with a list it cannot read in
    // full.
    view.ShowObjectNos = QStringLiteral("%1,1524,8003,x").arg(Receipts);
    view.show();
    QStringList byObject;
    for (view.DataSetHandle.First(); !view.DataSetHandle.Eof(); view.DataSetHandle.Next())
        byObject << view.DataSetHandle.FieldByName(QStringLiteral("HandleName")).AsString() + u'=' +
                        view.DataSetHandle.FieldByName(QStringLiteral("EmpNm")).AsString();
    // An operation nobody holds stays in the list with nothing after the equals sign, as in "修改=";
    // one that is held carries the holder's name.
    EXPECT_EQ(byObject, QStringList({"查询=采购员", "新增=采购员", "修改=", "删除=", "序列号=", "查看序列号=", "付款="})) << "printing is switched off";
    ASSERT_EQ(view.DataSetEmp.RecordCount(), 1);
    // The same rights turned round: one row for the operator, with the names of his operations
    // joined by a comma.
    EXPECT_EQ(view.DataSetEmp.FieldByName(QStringLiteral("HandleName")).AsString(), QStringLiteral("查询,新增"));
    EXPECT_TRUE(view.BitBtnSetPope->isVisible());

    // An operator who administers none of the shown objects has no "操作设置".
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    // The view is already open, so it has to be loaded again before the button can follow the new
    // login.
    view.Load();
    EXPECT_FALSE(view.BitBtnSetPope->isVisible());
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
}

TEST_P(RightsSettingFormTest, Screenshot)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    dm->DataSetTAS114.Close();
    auto form = open();
    // A set size keeps the picture independent of the form's default one.
    form->resize(980, 600);
    form->SelectSystem(QStringLiteral("2"));
    // Only the making of the picture is checked, not what it shows.
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("rights-setting-form")).isEmpty());
}

} // namespace

// TEST_P cases run only once they are instantiated; this does it for both backends.
ORVIA_BOTH_BACKENDS(RightsSettingFormTest);
