// The rights setting form over a real account set, driven as a user would:
// rights seen by operator and by object with the restriction of the current
// right, changed through the operation setting form and deleted; the form for
// one object; an administrator of one system refused on another's object with
// nothing written; a picture.
#include "tests/forms/FormsFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/rights/RightsRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/system/SystemModule.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"
#include "modules/system/rights/TTAQ001_SetPopeForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

constexpr int Receipts = seed::seeded::PurchaseReceiptObject; // system 2
constexpr int Invoices = seed::seeded::SalesInvoiceObject;    // system 3

class RightsSettingFormTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '2', 1), (%2, '3', 1)").arg(Receipts).arg(Invoices));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0003', 'E3', '张三', 1)"));
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (3, '0003', 3)"));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104')").arg(Invoices));
    }
    std::unique_ptr<TTAQ001_PopeForm> open()
    {
        auto form = std::make_unique<TTAQ001_PopeForm>();
        form->setDataModule(dm.get());
        form->show();
        return form;
    }
    QSet<QString> rights(int loginId, int objectNo)
    {
        QSet<QString> out;
        auto rows = db->query(QStringLiteral("SELECT HandleNo FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = %2").arg(loginId).arg(objectNo));
        while (rows->next()) out.insert(rows->getString(0).trimmed());
        return out;
    }
    static bool held(TDataSet& matrix, const char* handle) { return matrix.FieldByName(QString::fromLatin1(handle)).AsBoolean(); }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(RightsSettingFormTest, RightsAreShownByOperatorAndByObjectAndChangedThroughTheActions)
{
    registerSystemModule();
    EXPECT_EQ(GetBillClass(QStringLiteral("taq001")), &TTAQ001_PopeForm::staticMetaObject);
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    dm->DataSetTAS114.Close();
    auto form = open();
    EXPECT_EQ(form->ObjectTreeView->topLevelItemCount(), 3);
    form->SelectSystem(QStringLiteral("2"));
    EXPECT_EQ(form->SystemObjects(), QString::number(Receipts));

    // By operator: the first operator of the system's list, with the
    // restriction of the current right.
    ASSERT_EQ(form->HandlerNoEx->currentData().toString(), QStringLiteral("2"));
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
    matrix.FieldByName(QStringLiteral("IfEdit")).SetAsBoolean(true);
    matrix.Post();
    boxes.fallback = IDYES;
    QString caption;
    QTimer::singleShot(0, form.get(), [&] {
        TTAQ001_SetPopeForm* setting = form->SetPopeForm();
        ASSERT_NE(setting, nullptr);
        caption = setting->windowTitle();
        TDataSet& rows = setting->PopeOperDataSet;
        ASSERT_TRUE(rows.Locate(QStringLiteral("LoginID"), 2));
        rows.Edit();
        rows.FieldByName(QStringLiteral("f201")).SetAsBoolean(false);
        rows.FieldByName(QStringLiteral("f203")).SetAsBoolean(true);
        rows.Post();
        setting->ActPost->trigger();
    });
    form->ModifyRights();
    EXPECT_TRUE(caption.contains(QStringLiteral("采购入库单"))) << caption.toStdString();
    EXPECT_EQ(rights(2, Receipts), (QSet<QString>{"104", "203"})) << lastBox().toStdString();
    EXPECT_TRUE(held(matrix, "f203")) << "the form shows the rights written";

    // "删除权限" by operator, confirmed: every right of the operator on the object goes.
    form->ViewOperator->setChecked(true);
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
    form->OpenForObject(Invoices);
    form->show();
    EXPECT_TRUE(form->ViewObject->isChecked());
    EXPECT_FALSE(form->PanNavigate->isVisible());
    EXPECT_FALSE(form->PanViewType->isVisible());
    EXPECT_FALSE(form->ObjectEdit->isEnabled());
    EXPECT_EQ(form->ObjectEdit->currentData().toString(), QString::number(Invoices));
    ASSERT_EQ(form->PopeOperDataSet.RecordCount(), 1);
    EXPECT_EQ(form->PopeOperDataSet.FieldByName(QStringLiteral("LoginID")).AsInteger(), 3);
}

TEST_P(RightsSettingFormTest, AnAdministratorOfOneSystemIsRefusedAnotherSystemsObjectAndNothingIsWritten)
{
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '2' WHERE LoginID = 2"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = open();
    EXPECT_TRUE(form->findChild<TAction*>(QStringLiteral("Modify"))->isVisible()) << "he administers a system";
    EXPECT_TRUE(form->CheckAdministrator({QString::number(Receipts)}, {QStringLiteral("采购入库单")}));
    EXPECT_FALSE(form->CheckAdministrator({QString::number(Invoices)}, {QStringLiteral("销售发票")}));
    EXPECT_EQ(lastBox(), QStringLiteral("您不是 销售发票 的权限管理员。"));
    EXPECT_FALSE(form->CheckAdministrator({QString::number(Invoices), QString::number(Receipts), QStringLiteral("1524")},
                                          {QStringLiteral("销售发票"), QStringLiteral("采购入库单"), QStringLiteral("权限设置")}));
    EXPECT_EQ(lastBox(), QStringLiteral("您不是以下对象的权限管理员：\n\n销售发票,权限设置"));

    // The other system's rights are not even shown, and a write made by hand is refused.
    boxes.requests.clear();
    form->SelectSystem(QStringLiteral("3"));
    EXPECT_EQ(lastBox(), QStringLiteral("获取权限出错！\r\n您不是 销售发票 的权限管理员。"));
    EXPECT_ANY_THROW(SetPopeByObject(Invoices, QStringLiteral("3:;"), &dm->DBConn));
    EXPECT_EQ(rights(3, Invoices), QSet<QString>{"104"});
    form.reset();
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
}

TEST_P(RightsSettingFormTest, Screenshot)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    dm->DataSetTAS114.Close();
    auto form = open();
    form->resize(980, 600);
    form->SelectSystem(QStringLiteral("2"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("rights-setting-form")).isEmpty());
}

} // namespace

ORVIA_SQLITE_ONLY(RightsSettingFormTest);
