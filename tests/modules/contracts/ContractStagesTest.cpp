// The demo's contract manager shares a contract's sum out in stages through
// the contract's window over the data server: the payment stages of the
// office lease stay within 100 % even when another client changed a stage
// meanwhile, a stage of no ratio is refused rather than dropped, stages are
// audited on the server in his name and a stage something was paid on keeps
// its audit. A payment linked to a stage counts on the stage only, never on
// the plan row of the same mark. The receipt conditions of a sales contract
// open with every system condition and become receipt plan rows once.
#include "tests/modules/contracts/ContractFormFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/routines/IFundBillForm.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/TvqDialog.h"
#include "modules/contracts/lines/TTBF002ImportDlg.h"
#include "modules/contracts/forms/TTBC046_2Form.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "modules/contracts/lines/TTBF001DetailForm.h"
#include "modules/contracts/lines/TTBF001_1DetailForm.h"
#include "modules/contracts/lines/TTBF002DetailForm.h"
#include "modules/contracts/lines/TTBF002ToTCB020RelevancyDlg.h"
#include "platform/core/Currency.h"
#include "platform/ui/grid/GridSelect.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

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

    // Audited on the server in his name, with the ratio following the amount; cancelled again.
    list(*form, Lease);
    ASSERT_TRUE(at(tab->datasetResult, 2));
    ASSERT_TRUE(tab->ActAudit->isEnabled());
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
    list(*form, Instalments);
    ASSERT_TRUE(tab->ActAppendTBF001->isEnabled());
    tab->Marks()->Select()->SelectAll();
    boxes.requests.clear();
    tab->ActAppendTBF001->Execute();
    EXPECT_EQ(lastBox(), QString());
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
