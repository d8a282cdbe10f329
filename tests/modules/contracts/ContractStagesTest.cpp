// The demo's contract manager shares a contract's sum out in stages through
// the contract's window over the data server: the payment stages of the
// office lease stay within 100 % even when another client changed a stage
// meanwhile, a stage of no ratio is refused rather than dropped, stages are
// audited on the server in his name and a stage something was paid on keeps
// its audit. A payment linked to a stage counts on the stage only, never on
// the plan row of the same mark. The receipt conditions of a sales contract
// open with every system condition and become receipt plan rows once. An
// application listed on its stage is deleted through its own form, under its
// own right. A payment plan row is paid directly or through an application,
// never both.
#include "tests/modules/contracts/ContractFormFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/pickers/TTCB002_SelDialog.h"
#include "modules/cash/routines/IFundBillForm.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/TvqDialog.h"
#include "modules/contracts/lines/TTBF002ImportDlg.h"
#include "modules/contracts/forms/TTBC046_2Form.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "modules/contracts/lines/TTBF001DetailForm.h"
#include "modules/contracts/lines/TTBF001_1DetailForm.h"
#include "modules/contracts/lines/TPlanAuditDialog.h"
#include "modules/contracts/lines/TTBF002DetailForm.h"
#include "modules/contracts/lines/TTBF002ToTCB020RelevancyDlg.h"
#include "platform/core/Currency.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <tuple>

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

const QString Lease = QStringLiteral("ZCHT2612050001");       // 36,000.00 in three stages of 30/40/30 %, the first audited
const QString Instalments = QStringLiteral("HT2612150002");   // 6,000.00, receipt conditions on

class ContractStagesTest : public ContractFormTest {
protected:
    void RegisterMore() override { modules::cash::registerCashModule(); }
    // The stages edited in the tab's edit window and saved: what the save said.
    QString edited(TTBF002DetailForm& tab, const std::function<void(TDataSet&)>& edit)
    {
        QString said;
        tab.runEditor = [&](TForm&) {
            edit(tab.datasetDetail);
            boxes.requests.clear();
            tab.ActPostExecute();
            said = lastBox();
            if (tab.OpenEditor()) {
                boxes.answers = {IDOK};
                tab.ActCancelExecute();
            }
            return int(mrOk);
        };
        boxes.requests.clear();
        tab.Action(QStringLiteral("ActApportion"))->Execute();
        if (said.isEmpty() && !tab.OpenEditor()) said = lastBox();
        return said;
    }
    // Rights given to the contract manager, as the rights window gives them: the server reads them again.
    void grant(const QString& objectCondition)
    {
        db->execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT %1, ObjectNo, HandleNo FROM TAS053 WHERE %2")
                        .arg(seed::seeded::ContractsOperatorLoginId)
                        .arg(objectCondition));
        db->execute(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) SELECT 'RightsVersion', 0 "
                                   "WHERE NOT EXISTS (SELECT 1 FROM NumberCounter WHERE CounterKey = 'RightsVersion')"));
        db->execute(QStringLiteral("UPDATE NumberCounter SET Value = Value + 1 WHERE CounterKey = 'RightsVersion'"));
        logInAs(seed::seeded::ContractsOperatorLoginId);
    }
    static bool at(TDataSet& rows, int rowMark) { return rows.Locate(QStringLiteral("RowMark"), Variant(rowMark)); }
    QString stages(const QString& no)
    {
        QStringList out;
        auto read = bills::openRows(dm->DBConn, QStringLiteral("SELECT RowMark, CAST(Scale * 100 AS INTEGER) AS Ratio, CAST(Sum * 100 AS INTEGER) AS Cents, AuditState "
                                                               "FROM TBF002 WHERE BlNo = '%1' ORDER BY RowMark")
                                                    .arg(no));
        for (read->First(); !read->Eof(); read->Next()) {
            QStringList values;
            for (int i = 0; i < read->FieldCount(); ++i) values << read->Fields(i).AsString().trimmed();
            out << values.join(u'/');
        }
        return out.join(u' ');
    }
};

TEST_P(ContractStagesTest, PaymentStagesStayWithinTheWholeAndAreAuditedOnTheServer)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->DetailPageCodes().split(u',').contains(QStringLiteral("FKTJ")));
    list(*form, Lease);
    TTBF002DetailForm* tab = form->Stages();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->datasetResult.RecordCount(), 3);
    ASSERT_TRUE(tab->Action(QStringLiteral("ActApportion"))->isVisible()) << "his page right";
    EXPECT_EQ(tab->Action(QStringLiteral("ActApportion"))->text(), QStringLiteral("设置付款分期"));
    EXPECT_FALSE(tab->ActAppendTBF001->isVisible()) << "payment stages are paid, not planned";
    const QString seeded = stages(Lease);
    EXPECT_EQ(seeded, QStringLiteral("1/3000/1080000/1 2/4000/1440000/0 3/3000/1080000/0"));

    // An audited stage is not set up again, and is not deleted.
    ASSERT_TRUE(at(tab->datasetResult, 1));
    boxes.requests.clear();
    tab->Action(QStringLiteral("ActApportion"))->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("已审定的记录不能设置!"));
    boxes.requests.clear();
    tab->Action(QStringLiteral("ActDelete"))->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("已审定的记录不能删除!"));

    // A stage typed by hand once the whole is shared out has no ratio: refused, not dropped.
    ASSERT_TRUE(at(tab->datasetResult, 2));
    tab->runHandDialog = [](TTBF002Dialog_1& dialog) {
        dialog.CondNameSG->setText(QStringLiteral("质保金"));
        return int(QDialog::Accepted);
    };
    QString said = edited(*tab, [&](TDataSet& rows) {
        tab->ActAddHandCond->Execute();
        EXPECT_EQ(rows.FieldByName(QStringLiteral("CondName")).AsString(), QStringLiteral("质保金"));
        EXPECT_EQ(rows.FieldByName(QStringLiteral("Scale")).Value().toDoubleOr(-1), 0.0) << "nothing of the whole is left";
    });
    EXPECT_TRUE(said.contains(QStringLiteral("“质保金”的比例必须大于0！"))) << said.toStdString();
    EXPECT_EQ(stages(Lease), seeded);

    // A ratio typed past the whole goes back at once.
    said = edited(*tab, [&](TDataSet& rows) {
        ASSERT_TRUE(at(rows, 3));
        rows.Edit();
        boxes.requests.clear();
        type(rows, "Scale", Variant(31.0));
        EXPECT_EQ(lastBox(), QStringLiteral("比例合计不能大于100％"));
        EXPECT_EQ(rows.FieldByName(QStringLiteral("Scale")).Value().toDoubleOr(0), 30.0);
        rows.Post();
    });
    EXPECT_EQ(stages(Lease), seeded);

    // Stage 2 alone in the window: the ratios of the others count as the tab read them, and the server counts them
    // as they are when another client took 5 % more for stage 3 meanwhile.
    const struct {
        double scale;
        bool otherClient;
    } raised[] = {{45, false}, {38, true}};
    for (const auto& c : raised) {
        SCOPED_TRACE(c.scale);
        ASSERT_TRUE(at(tab->datasetResult, 2));
        tab->Marks()->Select()->Select(tab->datasetResult.FieldByName(QStringLiteral("ID")).Value());
        said = edited(*tab, [&](TDataSet& rows) {
            EXPECT_EQ(rows.RecordCount(), 1) << "only the ticked stage";
            if (c.otherClient) db->execute(QStringLiteral("UPDATE TBF002 SET Scale = 35, Sum = 12600 WHERE BlNo = '%1' AND RowMark = 3").arg(Lease));
            rows.Edit();
            type(rows, "Scale", Variant(c.scale));
            rows.Post();
        });
        EXPECT_TRUE(said.contains(QStringLiteral("比例合计不能大于100％"))) << said.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT CAST(Scale AS INTEGER) FROM TBF002 WHERE BlNo = '%1' AND RowMark = 2").arg(Lease)), QStringLiteral("40"));
        tab->Marks()->ClearTicks();
    }
    db->execute(QStringLiteral("UPDATE TBF002 SET Scale = 30, Sum = 10800 WHERE BlNo = '%1' AND RowMark = 3").arg(Lease));

    // The audit window refuses an amount of nothing and a missing day, and the stage stays unaudited.
    list(*form, Lease);
    ASSERT_TRUE(at(tab->datasetResult, 2));
    ASSERT_TRUE(tab->ActAudit->isEnabled());
    for (const auto& [amount, day, said] : {std::tuple{"0", "2027-06-15", "付款金额必须大于0"}, {"14400", "", "付款日期不能为空!"}}) {
        tab->runAuditDialog = [&, amount = amount, day = day](TPlanAuditDialog& window) {
            window.Amount->setText(QString::fromLatin1(amount));
            window.Day->setText(QString::fromLatin1(day));
            return int(QDialog::Accepted);
        };
        boxes.requests.clear();
        tab->ActAudit->Execute();
        EXPECT_EQ(lastBox(), QString::fromUtf8(said));
        EXPECT_EQ(text(QStringLiteral("SELECT AuditState FROM TBF002 WHERE BlNo = '%1' AND RowMark = 2").arg(Lease)), QStringLiteral("0"));
    }
    // Audited on the server in his name, with the ratio following the amount; cancelled again.
    tab->runAuditDialog = [](TPlanAuditDialog&) { return int(QDialog::Accepted); };
    ASSERT_TRUE(at(tab->datasetResult, 2));
    boxes.requests.clear();
    tab->ActAudit->Execute();
    EXPECT_EQ(lastBox(), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT AuditState || '/' || AuditManNo FROM TBF002 WHERE BlNo = '%1' AND RowMark = 2").arg(Lease)), QStringLiteral("1/0025"));
    ASSERT_TRUE(at(tab->datasetResult, 2));
    ASSERT_TRUE(tab->ActCancelAudit->isEnabled());
    tab->ActCancelAudit->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT AuditState FROM TBF002 WHERE BlNo = '%1' AND RowMark = 2").arg(Lease)), QStringLiteral("0"));

    // A payment linked to stage 1 counts there, not on plan row 1; its stage keeps the audit, and the contract paid
    // directly takes no application.
    db->execute(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareSum, ContractNo, BlProcStateNo) "
                               "VALUES ('FK2701200001', 'TCB002_2', '01', 4000, 'ZC-2026-001', 'REA')"));
    db->execute(QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayBlKind, RowTableName) "
                               "VALUES ('FK2701200001', 'ZC-2026-001', 1, 'TCB002_2', 'TBF002')"));
    list(*form, Lease);
    ASSERT_TRUE(at(tab->datasetResult, 1));
    EXPECT_EQ(tab->datasetResult.FieldByName(QStringLiteral("PaySum")).AsCurrency(), Currency::fromInt(4000));
    EXPECT_EQ(tab->datasetResult.FieldByName(QStringLiteral("UnPaySum")).AsCurrency(), Currency::fromInt(6800));
    EXPECT_FALSE(tab->ActCancelAudit->isEnabled());
    EXPECT_EQ(tab->ApplyRefusal(), QStringLiteral("当前合同已直接付款，不能申请付款。"));
    EXPECT_EQ(tab->PayRefusal(), QString());
    TTBF001DetailForm* plan = form->PaymentPlan();
    ASSERT_TRUE(at(plan->datasetResult, 1));
    EXPECT_EQ(plan->datasetResult.FieldByName(QStringLiteral("PaySum")).AsCurrency(), Currency()) << "the plan row of the same mark is unpaid";
    try {
        bills::callProcedure(dm->DBConn, QStringLiteral("AuditContractStage;1"),
                             {{QStringLiteral("@ID"), tab->datasetResult.FieldByName(QStringLiteral("ID")).Value()}, {QStringLiteral("@Audit"), Variant(0)}});
        ADD_FAILURE() << "a paid stage's audit was cancelled";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("不能消审"))) << e.what();
    }
}

TEST_P(ContractStagesTest, APaymentIsMadeOfOneChosenAuditedStageAtWhatIsLeftOfIt)
{
    // He is given the cash payments (object 2984) to pay the stages himself.
    db->execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT %1, ObjectNo, HandleNo FROM TAS053 WHERE ObjectNo = 2984")
                    .arg(seed::seeded::ContractsOperatorLoginId));
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTBF002DetailForm* tab = form->Stages();
    ASSERT_TRUE(at(tab->datasetResult, 2));
    tab->runAuditDialog = [](TPlanAuditDialog&) { return int(QDialog::Accepted); };
    tab->ActAudit->Execute();
    ASSERT_TRUE(at(tab->datasetResult, 2));
    QStringList refused;
    tab->runImportDialog = [&](TTBF002ImportDlg& dialog) {
        EXPECT_EQ(dialog.StageList()->count(), 2) << "the audited stages, not the third";
        for (int ticks : {0, 2}) {
            for (int i = 0; i < dialog.StageList()->count(); ++i) dialog.StageList()->item(i)->setCheckState(i < ticks ? Qt::Checked : Qt::Unchecked);
            refused << dialog.CheckImport();
        }
        for (int i = 0; i < dialog.StageList()->count(); ++i)
            dialog.StageList()->item(i)->setCheckState(dialog.StageList()->item(i)->data(Qt::UserRole).toInt() == 2 ? Qt::Checked : Qt::Unchecked);
        return int(QDialog::Accepted);
    };
    tab->runMediumDialog = [](TvqDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("rbCash"))->setChecked(true);
        return int(mrOk);
    };
    boxes.requests.clear();
    ASSERT_TRUE(tab->ActAppendTCB002->isEnabled());
    tab->ActAppendTCB002->Execute();
    EXPECT_EQ(refused, QStringList({"没有选择付款分期！", "只能选择一个付款分期！"}));
    auto* payment = dynamic_cast<TvqBaseInputForm*>(tab->PaymentForm());
    ASSERT_NE(payment, nullptr) << lastBox().toStdString();
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed(), QStringLiteral("ZC-2026-001"));
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(14400)) << "what is left of stage 2";
}

TEST_P(ContractStagesTest, AnApplicationForAStageCountsOnItAndIsListedThere)
{
    // An application of the whole first stage, linked to it as the application's form links it.
    db->execute(QStringLiteral("INSERT INTO TCB020 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, ApplyPaySum, ContractBN, ContractNo, "
                               "BlProcStateNo, BlActStateNo) VALUES ('TCB020', 'SQ2701100001', '01', 'WLDW', '0011', 10800, '%1', 'ZC-2026-001', "
                               "'REA', 'Active')")
                    .arg(Lease));
    db->execute(QStringLiteral("INSERT INTO TCB019 (ContractNo, RowMark, PayApplyNo, RowTableName) VALUES ('ZC-2026-001', 1, 'SQ2701100001', 'TBF002')"));
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTBF002DetailForm* tab = form->Stages();
    ASSERT_TRUE(at(tab->datasetResult, 1));
    EXPECT_EQ(tab->datasetResult.FieldByName(QStringLiteral("ApplySum")).AsCurrency(), Currency::fromInt(10800));
    EXPECT_EQ(tab->datasetResult.FieldByName(QStringLiteral("ApplyState")).AsInteger(), 1) << "applied for in full";
    EXPECT_EQ(tab->PayRefusal(), QStringLiteral("当前合同已申请付款，不能直接付款。"));
    EXPECT_FALSE(tab->ActCancelAudit->isEnabled());

    // Listed for its stage, not for another.
    int listed = 0;
    tab->runLinkDialog = [&](TTBF002ToTCB020RelevancyDlg& dialog) {
        listed = dialog.DataSetTCB019.RecordCount();
        EXPECT_EQ(dialog.DataSetTCB019.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), QStringLiteral("SQ2701100001"));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(tab->ActViewTCB020->isEnabled());
    tab->ActViewTCB020->Execute();
    EXPECT_EQ(listed, 1);
    ASSERT_TRUE(at(tab->datasetResult, 2));
    boxes.requests.clear();
    listed = 0;
    tab->ActViewTCB020->Execute();
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(lastBox(), QStringLiteral("无关联单据"));
}

// In the edit window Down on the last stage adds a stage by hand, and a stage's name is renamed in the same
// dialog (a double click on the name).
TEST_P(ContractStagesTest, DownOnTheLastStageAddsOneByHandAndANameIsRenamedInTheSameDialog)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTBF002DetailForm* tab = form->Stages();
    ASSERT_TRUE(at(tab->datasetResult, 2));
    QStringList offered;
    QString typed;
    tab->runHandDialog = [&](TTBF002Dialog_1& dialog) {
        offered << dialog.CondNameSG->text();
        dialog.CondNameSG->setText(typed);
        return int(QDialog::Accepted);
    };
    QStringList seen;
    tab->runEditor = [&](TForm&) {
        TDataSet& rows = tab->datasetDetail;
        TDBGrid* grid = tab->GridDetail();
        grid->setFocus();
        rows.Last();
        typed = QStringLiteral("质保金");
        QTest::keyClick(grid, Qt::Key_Down);
        seen << QString::number(rows.RecordCount()) << rows.FieldByName(QStringLiteral("CondName")).AsString();
        typed = QStringLiteral("尾期租金");
        EXPECT_TRUE(at(rows, 3));
        // What a double click on the name runs.
        tab->EditHandCondition();
        seen << rows.FieldByName(QStringLiteral("CondName")).AsString() << (rows.FieldByName(QStringLiteral("CondNo")).IsNull() ? "hand" : "system");
        boxes.answers = {IDOK};
        tab->ActCancelExecute();
        return int(mrOk);
    };
    tab->Action(QStringLiteral("ActApportion"))->Execute();
    EXPECT_EQ(offered, QStringList({QString(), QStringLiteral("年末租金")}));
    EXPECT_EQ(seen, QStringList({"4", "质保金", "尾期租金", "hand"}));
}

// A progress-payment stage settles against progress, not with other stages: ticking it beside another is undone
// with the reason, so is ticking every stage; ordinary stages tick together.
TEST_P(ContractStagesTest, AProgressStageIsNeverTickedTogetherWithOthers)
{
    db->execute(QStringLiteral("UPDATE TBF002 SET CondNo = '-3', CondName = '进度款' WHERE BlNo = '%1' AND RowMark = 3").arg(Lease));
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTBF002DetailForm* tab = form->Stages();
    const auto tick = [&](int rowMark) {
        EXPECT_TRUE(at(tab->datasetResult, rowMark));
        boxes.requests.clear();
        tab->Marks()->Select()->Select(tab->datasetResult.FieldByName(QStringLiteral("ID")).Value());
        return lastBox();
    };
    EXPECT_EQ(tick(1), QString());
    EXPECT_EQ(tick(3), QStringLiteral("进度款不能与其它付款条件同时勾选"));
    EXPECT_EQ(tab->Marks()->Ticked(), 1) << "the progress stage unticked again";
    EXPECT_EQ(tick(2), QString());
    EXPECT_EQ(tab->Marks()->Ticked(), 2);
    tab->Marks()->ClearTicks();
    boxes.requests.clear();
    tab->Marks()->ToggleCheckAll();
    EXPECT_EQ(lastBox(), QStringLiteral("进度款不能与其它付款条件同时勾选"));
    EXPECT_EQ(tab->Marks()->Ticked(), 0);
}

// From the stage's list of applications he deletes one through the application's own form: refused without the
// right to delete applications, kept when he says no to its question, gone with its stage link when he says yes,
// and the stage is open for applying again.
TEST_P(ContractStagesTest, AnApplicationListedOnItsStageIsDeletedThroughItsOwnForm)
{
    db->execute(QStringLiteral("INSERT INTO TCB020 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, ApplyPaySum, ContractBN, ContractNo, "
                               "BlProcStateNo, BlActStateNo) VALUES ('TCB020', 'SQ2701100001', '01', 'WLDW', '0011', 10800, '%1', 'ZC-2026-001', "
                               "'STA', 'Active')")
                    .arg(Lease));
    db->execute(QStringLiteral("INSERT INTO TCB019 (ContractNo, RowMark, PayApplyNo, RowTableName) VALUES ('ZC-2026-001', 1, 'SQ2701100001', 'TBF002')"));
    // The applications' rights (object 3800) but their delete (204) only when the case grants it.
    const auto grantOnly = [&](const char* handles) {
        db->execute(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = 3800").arg(seed::seeded::ContractsOperatorLoginId));
        grant(QStringLiteral("ObjectNo = 3800 AND HandleNo IN (%1)").arg(QString::fromLatin1(handles)));
    };
    const struct {
        const char* handles;
        int answer;
        const char* said;
        int left;
    } cases[] = {
        {"'1', '201', '203'", IDOK, "您没有删除该单据的权限！", 1},
        {"'1', '201', '203', '204'", IDCANCEL, "", 1},
        {"'1', '201', '203', '204'", IDOK, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handles);
        grantOnly(c.handles);
        auto form = opened<TTBC046_2Form>("TBC046_2");
        ASSERT_TRUE(form);
        list(*form, Lease);
        TTBF002DetailForm* tab = form->Stages();
        ASSERT_TRUE(at(tab->datasetResult, 1));
        int shown = -1;
        QString said;
        tab->runLinkDialog = [&](TTBF002ToTCB020RelevancyDlg& dialog) {
            boxes.requests.clear();
            boxes.answers = {c.answer};
            EXPECT_TRUE(dialog.ActDelete->isEnabled());
            dialog.ActDelete->Execute();
            for (const auto& box : boxes.requests)
                if (box.text.contains(QStringLiteral("权限"))) said = box.text;
            shown = dialog.DataSetTCB019.RecordCount();
            return int(QDialog::Accepted);
        };
        tab->ActViewTCB020->Execute();
        EXPECT_EQ(said, QString::fromUtf8(c.said));
        EXPECT_EQ(shown, c.left) << "the list as read again";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB020 WHERE BlNo = 'SQ2701100001'")), c.left);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB019 WHERE PayApplyNo = 'SQ2701100001'")), c.left);
        ASSERT_TRUE(at(tab->datasetResult, 1));
        EXPECT_EQ(tab->datasetResult.FieldByName(QStringLiteral("ApplySum")).AsCurrency(), c.left ? Currency::fromInt(10800) : Currency())
            << "the stage's applied sum as the tab reads it again";
    }
}

// A payment plan row of the lease is paid one way or the other: not before its audit, not directly while the
// contract has an application, not through an application once a payment was linked to the row by hand; an
// application and a payment open filled with what is left of the row.
TEST_P(ContractStagesTest, APaymentPlanRowIsPaidEitherDirectlyOrThroughAnApplication)
{
    grant(QStringLiteral("ObjectNo IN (2983, 2984, 3800)"));
    // A bank payment to the landlord made before, tied to no contract.
    db->execute(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, GathPayTypeNo, ComNo, SquareManTypeNo, SquareManNo, RecDt, SquareSum, "
                               "ExteriorMoneySum, BlProcStateNo, BlActStateNo) VALUES ('YF2701050001', 'TCB002_2', '3', '01', 'WLDW', '0011', "
                               "CURRENT_TIMESTAMP, 4000, 4000, 'STA', 'Active')"));
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTBF001DetailForm* plan = form->PaymentPlan();
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(at(plan->datasetResult, 1));
    const auto refusal = [&](TAction* action) {
        boxes.requests.clear();
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        action->Execute();
        return lastBox();
    };
    EXPECT_EQ(refusal(plan->ActPayApply), QStringLiteral("未审定的付款计划不能申请付款！"));
    plan->runAuditDialog = [](TPlanAuditDialog&) { return int(QDialog::Accepted); };
    plan->ActAudit->Execute();
    ASSERT_TRUE(at(plan->datasetResult, 1));

    // An application of the contract keeps payments off it.
    db->execute(QStringLiteral("INSERT INTO TCB020 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, ApplyPaySum, ContractBN, ContractNo, "
                               "BlProcStateNo, BlActStateNo) VALUES ('TCB020', 'SQ2701100002', '01', 'WLDW', '0011', 100, '%1', 'ZC-2026-001', "
                               "'STA', 'Active')")
                    .arg(Lease));
    EXPECT_EQ(refusal(plan->ActPay), QStringLiteral("当前付款计划对应合同已申请付款，不能直接付款！"));
    EXPECT_EQ(refusal(plan->ActRelate), QStringLiteral("当前付款计划对应合同已申请付款，不能直接关联付款单！"));
    db->execute(QStringLiteral("DELETE FROM TCB020 WHERE BlNo = 'SQ2701100002'"));

    EXPECT_EQ(refusal(plan->ActPayApply), QString());
    ASSERT_NE(plan->ApplyForm(), nullptr);
    TDataSet& apply = plan->ApplyForm()->datasetMaster;
    EXPECT_EQ(apply.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed(), QStringLiteral("ZC-2026-001"));
    EXPECT_EQ(apply.FieldByName(QStringLiteral("ApplyPaySum")).AsCurrency(), Currency::fromInt(10000)) << "what is left of the row";
    plan->ApplyForm()->Cancel(false);

    // The payment made before, linked to the row: it counts there, and the contract is now paid directly.
    plan->runPaymentPicker = [&](modules::cash::TTCB002_SelDialog& d) {
        d.BillNo()->setText(QStringLiteral("YF2701050001"));
        d.Query();
        d.Choice()->Select(Variant(QStringLiteral("YF2701050001")));
        return d.Import() ? int(mrOk) : int(mrCancel);
    };
    EXPECT_EQ(refusal(plan->ActRelate), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ContractNo FROM TCB002 WHERE PayBN = 'YF2701050001'")), QStringLiteral("ZC-2026-001"));
    ASSERT_TRUE(at(plan->datasetResult, 1));
    EXPECT_EQ(plan->datasetResult.FieldByName(QStringLiteral("PaySum")).AsCurrency(), Currency::fromInt(4000));
    EXPECT_EQ(refusal(plan->ActPayApply), QStringLiteral("当前付款计划对应合同已直接付款，不能申请付款！"));

    plan->runMediumDialog = [](TvqDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("rbCash"))->setChecked(true);
        return int(mrOk);
    };
    EXPECT_EQ(refusal(plan->ActPay), QString());
    auto* payment = dynamic_cast<TvqBaseInputForm*>(plan->PaymentForm());
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed(), QStringLiteral("ZC-2026-001"));
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(6000)) << "what is left after the 4,000.00";
}

TEST_P(ContractStagesTest, ReceiptConditionsOpenWithTheSystemConditionsAndArePlannedOnce)
{
    db->execute(QStringLiteral("DELETE FROM TBF001 WHERE BlNo = '%1'").arg(Instalments));
    auto form = opened<TTBC046_3Form>("TBC046_3");
    ASSERT_TRUE(form);
    list(*form, Instalments);
    TTBF002DetailForm* tab = form->Stages();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->IsReceipt());
    EXPECT_EQ(tab->Action(QStringLiteral("ActApportion"))->text(), QStringLiteral("设置收款条件"));
    EXPECT_FALSE(tab->ActAudit->isVisible()) << "receipt conditions are not audited";
    ASSERT_TRUE(tab->datasetResult.IsEmpty());

    int opened = 0;
    QString said = edited(*tab, [&](TDataSet& rows) {
        opened = rows.RecordCount();
        ASSERT_TRUE(rows.Locate(QStringLiteral("CondNo"), Variant(QStringLiteral("1"))));
        EXPECT_EQ(rows.FieldByName(QStringLiteral("Scale")).Value().toDoubleOr(0), 100.0) << "the first takes the whole";
        EXPECT_EQ(rows.FieldByName(QStringLiteral("Sum")).AsCurrency(), Currency::fromInt(6000));
    });
    EXPECT_EQ(opened, 6) << "every system condition";
    EXPECT_TRUE(said.contains(QStringLiteral("的比例必须大于0！"))) << said.toStdString();
    EXPECT_EQ(stages(Instalments), QString()) << "nothing saved";

    // Two conditions of half each.
    said = edited(*tab, [&](TDataSet& rows) {
        for (rows.First(); !rows.Eof();) {
            const QString no = rows.FieldByName(QStringLiteral("CondNo")).AsString().trimmed();
            if (no != u"1" && no != u"-4") {
                rows.Delete();
                continue;
            }
            rows.Next();
        }
        ASSERT_TRUE(rows.Locate(QStringLiteral("CondNo"), Variant(QStringLiteral("1"))));
        rows.Edit();
        type(rows, "Scale", Variant(50.0));
        type(rows, "MustGathPayDt", Variant(DateTime::fromQDate(QDate(2027, 2, 1))));
        rows.Post();
        ASSERT_TRUE(rows.Locate(QStringLiteral("CondNo"), Variant(QStringLiteral("-4"))));
        rows.Edit();
        type(rows, "Scale", Variant(50.0));
        type(rows, "MustGathPayDt", Variant(DateTime::fromQDate(QDate(2027, 6, 1))));
        rows.Post();
    });
    EXPECT_EQ(said, QString());
    EXPECT_EQ(stages(Instalments), QStringLiteral("1/5000/300000/0 2/5000/300000/0")) << "numbered by the server, the amount following the ratio";

    // Planned: one receipt plan row per condition, from the condition; a second time adds nothing.
    // The goods-payment condition is never ticked with another: each is planned from its own row.
    list(*form, Instalments);
    ASSERT_TRUE(tab->ActAppendTBF001->isEnabled());
    boxes.requests.clear();
    tab->Marks()->Select()->SelectAll();
    EXPECT_EQ(lastBox(), QStringLiteral("货款不能与其它收款条件同时勾选"));
    for (const char* cond : {"1", "-4"}) {
        tab->Marks()->ClearTicks();
        ASSERT_TRUE(tab->datasetResult.Locate(QStringLiteral("CondNo"), Variant(QString::fromLatin1(cond))));
        boxes.requests.clear();
        tab->ActAppendTBF001->Execute();
        EXPECT_EQ(lastBox(), QString());
    }
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || CAST(SUM(Sum) AS INTEGER) FROM TBF001 WHERE BlNo = '%1' AND OriginTableName = 'TBF002'")
                       .arg(Instalments)),
              QStringLiteral("2/6000"));
    EXPECT_EQ(form->ReceiptPlan()->datasetResult.RecordCount(), 2) << "the receipt plan shows them";
    list(*form, Instalments);
    boxes.requests.clear();
    tab->ActAppendTBF001->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("所选收款条件已生成收款计划。"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF001 WHERE BlNo = '%1'").arg(Instalments)), 2);
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractStagesTest);
