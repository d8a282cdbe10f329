// "审核审批设置" on three kinds of one system, offscreen on both backends:
// the close step switched off takes its operation rights along (after the
// question; No writes nothing), a step already as asked changes nothing, the
// approval flow is switched for the kinds that can have one, and the approval
// part follows the system switch.

#include "tests/forms/FormsFixture.h"

#include "framework/forms/input/TBillRunReport.h"
#include "modules/system/approval/audit/TTAS030_AuditExamForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

class ApprovalAuditSettingsTest : public ProgramPath<FormsTest> {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dm->ProductNoList = QStringLiteral("'P1'");
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, "
                              "ListSn) VALUES ('S1', '采购管理', '', '/S1/', 'P1', 1, 1, 1)"));
        // K1 may have an approval flow, K2 may not, K3 has no process of its own.
        const char* kinds[][3] = {{"1", "订单甲", "1"}, {"2", "订单乙", "1"}, {"3", "订单丙", "0"}};
        for (const auto& k : kinds) {
            direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu, "
                                  "IfNeedCustomProc, ExamineFlowIfStart) VALUES ('K%1', '%2', %3, 1, 1, %4, 0)")
                       .arg(QString::fromLatin1(k[0]), QString::fromUtf8(k[1]), QString::number(9300 + atoi(k[0])),
                            QString::fromLatin1(k[2])));
            direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, 'S1', %2)").arg(9300 + atoi(k[0])).arg(k[0]));
        }
        direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES ('K1', 3, 'TAS030')"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, IfNeedClose) "
                              "VALUES ('K1', 1, 1, 0, 0, 1), ('K2', 0, 0, 0, 0, 0)"));
        // The operator may close and reopen K1's bills (one of them restricted) and audit them.
        const int login = seed::seeded::OperatorLoginId;
        for (const char* handle : {"241", "242", "223"})
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, 9301, '%2')")
                       .arg(login)
                       .arg(QString::fromLatin1(handle)));
        direct(QStringLiteral("INSERT INTO TAQ004 (PopeNo, Company) SELECT ID, 1 FROM TAQ001 WHERE ObjectNo = 9301 AND HandleNo "
                              "IN ('241', '223')"));
        switchApproval(true);
    }
    void switchApproval(bool on)
    {
        direct(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'IFSTARTExamine'"));
        direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('IFSTARTExamine', '%1')").arg(on ? 1 : 0));
        dm->DataSetTAS114.Close();
    }
    std::unique_ptr<TTAS030_AuditExamForm> window()
    {
        auto w = std::make_unique<TTAS030_AuditExamForm>();
        w->setDataModule(dm.get());
        w->Prepare();
        return w;
    }
    QString listed(TTAS030_AuditExamForm& w)
    {
        QStringList out;
        for (w.Kinds().First(); !w.Kinds().Eof(); w.Kinds().Next())
            out << w.Kinds().FieldByName(QStringLiteral("BlKindNo")).AsString();
        w.Kinds().First();
        return out.join(u',');
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    QStringList rights() { return rows(QStringLiteral("SELECT HandleNo FROM TAQ001 WHERE ObjectNo = 9301 ORDER BY HandleNo")); }
};

TEST_P(ApprovalAuditSettingsTest, SwitchingTheCloseStepOffTakesItsRightsAlongOnlyAfterYes)
{
    auto w = window();
    ASSERT_EQ(listed(*w), QStringLiteral("K1,K2,K3"));
    ASSERT_TRUE(w->Kinds().Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("K1"))));

    boxes.answers = {IDNO};
    w->Action(QStringLiteral("actSetOpen"))->Execute();
    ASSERT_GE(boxes.requests.size(), 2);
    EXPECT_TRUE(boxes.requests[boxes.requests.size() - 2].text.contains(
        QStringLiteral(" 将删除 \"订单甲\" 已分配的 \"关闭\" 和 \"取消关闭\" 操作权限以及约束")));
    EXPECT_EQ(lastBox(), QStringLiteral("确认失败：\r\n用户取消保存操作!"));
    EXPECT_EQ(rights(), (QStringList{QStringLiteral("223"), QStringLiteral("241"), QStringLiteral("242")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IfNeedClose FROM TAS033 WHERE BlKindNo = 'K1'")).toInt(), 1);

    boxes.answers = {IDYES};
    w->Action(QStringLiteral("actSetOpen"))->Execute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT IfNeedClose FROM TAS033 WHERE BlKindNo = 'K1'")).toInt(), 0);
    EXPECT_EQ(rights(), QStringList{QStringLiteral("223")});
    EXPECT_EQ(rows(QStringLiteral("SELECT A.HandleNo FROM TAQ004 R INNER JOIN TAQ001 A ON A.ID = R.PopeNo")),
              QStringList{QStringLiteral("223")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ004")).toInt(), 1);

    // Off already, on the current row alone: said, nothing written.
    w->Kinds().Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("K1")));
    boxes.requests.clear();
    w->Action(QStringLiteral("actSetOpen"))->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("存在已停用关闭的单据种类，不能执行操作！"));
    // Switching it on again asks nothing and gives no right back.
    boxes.requests.clear();
    w->Action(QStringLiteral("ActSetClose"))->Execute();
    EXPECT_TRUE(boxes.requests.isEmpty()) << lastBox().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT IfNeedClose FROM TAS033 WHERE BlKindNo = 'K1'")).toInt(), 1);
    EXPECT_EQ(rights(), QStringList{QStringLiteral("223")});
}

TEST_P(ApprovalAuditSettingsTest, TheApprovalFlowIsSwitchedForTheKindsThatCanHaveOne)
{
    auto w = window();
    w->Select()->Select(Variant(QStringLiteral("K1")));
    w->Select()->Select(Variant(QStringLiteral("K2")));
    // K2 cannot have a flow: asked first; No changes nothing.
    boxes.answers = {IDNO};
    w->Action(QStringLiteral("ActSetExamine"))->Execute();
    EXPECT_EQ(lastBox(), FormatPhrase(dm->Phrases->GetPhrase(2155), {QStringLiteral("订单乙")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = 'K1'")).toInt(), 0);
    boxes.answers = {IDYES};
    w->Action(QStringLiteral("ActSetExamine"))->Execute();
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, ExamineFlowIfStart FROM TAS030 WHERE BlKindNo IN ('K1', 'K2') ORDER BY BlKindNo")),
              (QStringList{QStringLiteral("K1 | 1"), QStringLiteral("K2 | 0")}));

    // K1 alone, on already: said, nothing written; its set-up opens for it.
    w->Select()->UnselectAll();
    ASSERT_TRUE(w->Kinds().Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("K1"))));
    // Only "审批流停用" shows for it; switched on once more all the same, nothing changes.
    EXPECT_FALSE(w->Action(QStringLiteral("ActSetExamine"))->isVisible());
    w->SetExamineFlow(true);
    EXPECT_EQ(lastBox(), FormatPhrase(dm->Phrases->GetPhrase(6092), {QStringLiteral("订单甲")}));
    QString opened;
    w->OpenSetUp = [&](const QString& kind) { opened = kind; };
    ASSERT_TRUE(w->Action(QStringLiteral("ActSetBillExamine"))->isVisible());
    w->Action(QStringLiteral("ActSetBillExamine"))->Execute();
    EXPECT_EQ(opened, QStringLiteral("K1"));
    w->Action(QStringLiteral("ActCancelExamine"))->Execute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = 'K1'")).toInt(), 0);

    // "显示有审批的单据": the kinds that can have a flow.
    w->ChBoxShowExam->setChecked(true);
    EXPECT_EQ(listed(*w), QStringLiteral("K1"));

    // Without the approval part no approval action shows.
    switchApproval(false);
    auto plain = window();
    for (const char* name : {"ActSetExamine", "ActCancelExamine", "ActSetBillExamine", "actSetBillExam"})
        EXPECT_FALSE(plain->Action(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_TRUE(plain->Action(QStringLiteral("actModifyBill"))->isVisible());
}

TEST_P(ApprovalAuditSettingsTest, TheStepDialogsGetTheChosenKindsWithAProcessOfTheirOwn)
{
    auto w = window();
    QString asked;
    w->ShowAuditDlg = [&](const QString& kinds, bool editable) {
        asked = kinds;
        EXPECT_TRUE(editable);
        return false;
    };
    for (const char* k : {"K1", "K3"}) w->Select()->Select(Variant(QString::fromLatin1(k)));
    w->Action(QStringLiteral("actModifyBill"))->Execute();
    EXPECT_EQ(asked, QStringLiteral("'K1'"));
    // A kind without a process of its own alone: phrase 2153.
    w->Select()->UnselectAll();
    w->Kinds().Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("K3")));
    asked.clear();
    w->Action(QStringLiteral("actModifyBill"))->Execute();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(lastBox(), FormatPhrase(dm->Phrases->GetPhrase(2153), {QStringLiteral("审核")}));
}

TEST_P(ApprovalAuditSettingsTest, Screenshots)
{
    auto w = window();
    w->resize(720, 360);
    w->show();
    EXPECT_FALSE(saveScreenshot(w.get(), QStringLiteral("approval-check-audit-settings")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(ApprovalAuditSettingsTest);
