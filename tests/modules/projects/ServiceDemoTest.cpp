// The demo's service clerk serves a customer from request to visit with his
// own rights, over the data server: he takes a service demand for a faulty
// unit of the equipment ledger, gives its task to a colleague from the task
// page, registers the work done on the work page, closes the demand and
// records the return visit with the customer's grades, which the visit page
// then shows.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/input/TBillMessage.h"
#include "modules/customers/CustomersModule.h"
#include "modules/customers/persons/TTAD007_Form.h"
#include "modules/projects/ProjectsModule.h"
#include "modules/projects/analysis/TTAD022Form.h"
#include "modules/projects/demands/TFaultEquipmentDialog.h"
#include "modules/projects/demands/TServiceDemandBills.h"
#include "modules/projects/demands/TServiceDemandEntry.h"
#include "modules/projects/demands/TServiceDemandPages.h"
#include "modules/projects/demands/TTDF005Form.h"
#include "modules/projects/demands/TTDF005_4Form.h"
#include "modules/projects/demands/TTDF005_5Form.h"
#include "modules/projects/figures/TProjDataFrame.h"
#include "modules/projects/ledger/TTBD007Form.h"
#include "modules/projects/ledger/TTBD007_EquipmentServerForm.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "modules/projects/tasks/TTDF003Form.h"
#include "modules/projects/templates/TTAF187Form.h"
#include "modules/projects/visits/TTBD004Form.h"
#include "modules/projects/work/TTDF006Form.h"
#include "modules/projects/work/TTDF006_KForm.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QAction>
#include <QListWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QTimer>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QLabel>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::projects;
using namespace orvia::testing;

namespace {

class ServiceDemoTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerProjectsModule();
        // The customers' department and person forms, made from the demand's lookups.
        modules::customers::registerCustomersModule();
        seed::seedDemo(*db);
    }
    // The listed record made current and its pages read, as a click in the list does.
    static void list(TTDF005Form& form, const QString& projNo)
    {
        // The submission days from the demo's first month on.
        if (auto* from = form.findChild<QDateEdit*>(QStringLiteral("QPutInDtFrom"))) from->setDate(QDate::currentDate().addYears(-2));
        form.RunQuery(form.GetStartCondition(), false, true);
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("ProjNo"), Variant(projNo)));
        QElapsedTimer waited;
        waited.start();
        while (form.TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        form.Pages().Load(true);
    }
    static QStringList candidates(TFaultEquipmentDialog& dialog)
    {
        QStringList out;
        for (dialog.Candidates.First(); !dialog.Candidates.Eof(); dialog.Candidates.Next())
            out << dialog.Candidates.FieldByName(QStringLiteral("EquipmentSysNo")).AsString().trimmed() +
                       (dialog.Candidates.FieldByName(QStringLiteral("Checked")).AsInteger() ? QStringLiteral("*") : QString());
        return out;
    }
};

TEST_P(ServiceDemoTest, TheClerkTakesADemandForALedgerUnitGivesItsTaskRecordsTheWorkClosesItAndVisits)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    form->RunQuery(form->GetStartCondition(), false, true);

    // The list opened on what was submitted today.
    const auto* from = form->findChild<QDateEdit*>(QStringLiteral("QPutInDtFrom"));
    const auto* to = form->findChild<QDateEdit*>(QStringLiteral("QPutInDtTo"));
    ASSERT_TRUE(from && to);
    EXPECT_EQ(from->date(), to->date());

    // 服务需求单: the customer rings about the second printer of his ledger.
    ASSERT_TRUE(his(*form, "actAppend"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    // Submitted now; no other time is set.
    EXPECT_NE(form->Entry().TimePickerOf(QStringLiteral("PutInTime"))->time(), QTime(0, 0));
    EXPECT_EQ(form->Entry().TimePickerOf(QStringLiteral("StartTime"))->time(), QTime(0, 0));
    type(*form, "ExteriorUnitNo", QStringLiteral("0001"));
    type(*form, "ProjDescr", QStringLiteral("第二台打印机不能进纸"));
    // 选择故障设备: the customer's free unit is offered (the first is on the demo's open demand).
    QStringList offered;
    form->RunEquipmentDialog = [&](TFaultEquipmentDialog& dialog) {
        offered = candidates(dialog);
        EXPECT_TRUE(dialog.Check(QStringLiteral("2")));
        dialog.Confirm();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->ActSelectEquipment->Execute());
    EXPECT_EQ(offered, QStringList{QStringLiteral("2")});
    ASSERT_EQ(form->datasetDetail.RecordCount(), 1);
    type(form->datasetDetail, "FailDescr", QStringLiteral("不进纸"));
    form->datasetDetail.Post();
    ASSERT_EQ(post(*form), QString());
    const QString demand = form->SavedProjNo;
    ASSERT_FALSE(demand.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || RegManNo FROM TDF005 WHERE ProjNo = '%1'").arg(demand)), QStringLiteral("REA/") + me);
    EXPECT_EQ(text(QStringLiteral("SELECT EquipmentSysNo FROM TAD020 WHERE ProjNo = '%1'").arg(demand)), QStringLiteral("2"));

    // 任务分派: the task starts with the demand's description and unit, and goes to a colleague.
    list(*form, demand);
    TServiceDemandPages& pages = form->Pages();
    pages.ShowPage(TServicePage::Tasks);
    ASSERT_TRUE(pages.ActPageAppend->isEnabled());
    QString begun;
    QString named;
    pages.RunPageForm = [&](TvqBaseInputForm& task) {
        begun = task.datasetMaster.FieldByName(QStringLiteral("TaskExp")).AsString();
        named = task.datasetMaster.FieldByName(QStringLiteral("TaskName")).AsString();
        type(task, "TakeOnManNo", QStringLiteral("0003"));
        EXPECT_EQ(post(task), QString());
    };
    ASSERT_TRUE(pages.ActPageAppend->Execute());
    EXPECT_EQ(named, QStringLiteral("服务需求单") + demand);
    // The units and their faults first, a blank line, then what the demand asks.
    EXPECT_TRUE(begun.contains(QStringLiteral("故障描述:不进纸"))) << begun.toStdString();
    EXPECT_TRUE(begun.endsWith(QStringLiteral("\r\n\r\n") + text(QStringLiteral("SELECT ProjDescr FROM TDF005 WHERE ProjNo = '%1'").arg(demand))))
        << begun.toStdString();
    ASSERT_EQ(pages.Tasks.RecordCount(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT OrderManNo || '/' || TakeOnManNo || '/' || TaskState FROM TDF003 WHERE ProjNo = '%1'").arg(demand)),
              me + QStringLiteral("/0003/1"));

    // 工作登记单: the work done, for the demand's customer.
    pages.ShowPage(TServicePage::Works);
    ASSERT_TRUE(pages.ActPageAppend->isEnabled());
    // The colleague's visit at nine, with a short message to him two hours before.
    pages.RunPageForm = [&](TvqBaseInputForm& opened) {
        auto& work = static_cast<TTDF006Form&>(opened);
        type(work, "PerformManNo", QStringLiteral("0003"));
        type(work, "WorkDescr", QStringLiteral("更换进纸辊"));
        const DateTime day = work.datasetMaster.FieldByName(QStringLiteral("Dt")).AsDateTime();
        type(work, "StartTime", Variant(DateTime::fromQDateTime(QDateTime(day.date(), QTime(9, 0)))));
        type(work, "FinishState", true);
        work.RemindBox->setChecked(true);
        work.RemindAmount->setValue(2);
        work.RemindUnit->setCurrentIndex(1);
        work.SmsBox->setChecked(true);
        EXPECT_EQ(post(work), QString());
    };
    ASSERT_TRUE(pages.ActPageAppend->Execute());
    ASSERT_EQ(pages.Works.RecordCount(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitNo || '/' || RegManNo || '/' || WorkDescr || '/' || RemindType FROM TDF006 WHERE ProjNo = '%1'")
                       .arg(demand)),
              QStringLiteral("0001/") + me + QStringLiteral("/更换进纸辊/1,2"));
    EXPECT_EQ(text(QStringLiteral("SELECT M.CalledNo || '/' || M.SendTime FROM TDA004 M INNER JOIN TDA017 L ON L.MessageNo = M.MessageNo "
                                  "INNER JOIN TDF006 W ON CAST(W.ID AS VARCHAR(20)) = L.RelevancyBlNo WHERE W.ProjNo = '%1'").arg(demand)),
              QStringLiteral("13800000003/07:00:00"));
    // Changed later, the record keeps its reminder as the boxes show it.
    pages.RunPageForm = [&](TvqBaseInputForm& opened) {
        auto& work = static_cast<TTDF006Form&>(opened);
        EXPECT_TRUE(work.SmsBox->isChecked());
        EXPECT_EQ(work.RemindAmount->value(), 2);
        EXPECT_EQ(work.RemindUnit->currentData().toString(), QStringLiteral("1"));
        type(work, "WorkDescr", QStringLiteral("更换进纸辊及搓纸轮"));
        EXPECT_EQ(post(work), QString());
    };
    ASSERT_TRUE(pages.ActPageEdit->Execute());
    EXPECT_EQ(text(QStringLiteral("SELECT W.RemindType || '/' || M.SendTime FROM TDA004 M INNER JOIN TDA017 L ON L.MessageNo = M.MessageNo "
                                  "INNER JOIN TDF006 W ON CAST(W.ID AS VARCHAR(20)) = L.RelevancyBlNo WHERE W.ProjNo = '%1'").arg(demand)),
              QStringLiteral("1,2/07:00:00"));

    // Changed after the work: its unit stays on it, and the service's start and end are typed beside their days.
    const auto edit = [&] {
        list(*form, demand);
        return form->Action(QStringLiteral("actEdit"))->Execute();
    };
    ASSERT_TRUE(edit()) << lastBox().toStdString();
    ASSERT_TRUE(form->Action(QStringLiteral("actDeleteDetail"))->Execute());
    EXPECT_EQ(lastBox(), QStringLiteral("该设备已有工作登记，不能删除！"));
    EXPECT_EQ(form->datasetDetail.RecordCount(), 1);
    const auto times = [&](QTime start, QTime end) {
        const Variant day = form->datasetMaster.FieldByName(QStringLiteral("PutInDt")).Value();
        type(*form, "StartDt", day);
        type(*form, "EndDt", day);
        form->Entry().TimePickerOf(QStringLiteral("StartTime"))->setTime(start);
        form->Entry().TimePickerOf(QStringLiteral("EndTime"))->setTime(end);
        return post(*form);
    };
    EXPECT_TRUE(times(QTime(10, 0), QTime(9, 30)).contains(form->GetPhrase(10015)));
    ASSERT_TRUE(edit()) << lastBox().toStdString();
    EXPECT_EQ(times(QTime(10, 0), QTime(11, 30)), QString());
    ASSERT_TRUE(edit()) << lastBox().toStdString();
    EXPECT_EQ(form->Entry().TimePickerOf(QStringLiteral("StartTime"))->time(), QTime(10, 0));
    EXPECT_EQ(form->Entry().TimePickerOf(QStringLiteral("EndTime"))->time(), QTime(11, 30));
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_TRUE(form->SavedProjNo.isEmpty()) << "a cancelled entry saved nothing";

    // 结案 with the times proposed; a closed demand takes no more tasks.
    form->RunCloseTimes = [](TTDF005_4Form&) { return int(mrOk); };
    ASSERT_TRUE(form->ActClose->Execute());
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = '%1'").arg(demand)), QStringLiteral("END"));
    list(*form, demand);
    pages.ShowPage(TServicePage::Tasks);
    EXPECT_FALSE(pages.ActPageAppend->isEnabled());

    // 服务回访单: by phone, with the customer's grades; the page shows the visit.
    pages.ShowPage(TServicePage::Visits);
    pages.RunPageForm = [&](TvqBaseInputForm& opened) {
        auto& visit = static_cast<TTBD004Form&>(opened);
        EXPECT_EQ(visit.datasetMaster.FieldByName(QStringLiteral("CustNo")).AsString().trimmed(), QStringLiteral("0001"));
        EXPECT_EQ(visit.datasetMaster.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed(), me);
        type(visit, "ResponseTypeNo", QStringLiteral("1"));
        type(visit, "CustNotion", QStringLiteral("响应及时"));
        ASSERT_EQ(visit.Satisfaction.RecordCount(), 2);
        visit.Satisfaction.First();
        EXPECT_EQ(visit.Satisfaction.State(), dsEdit) << "the row moved to is being graded";
        type(visit.Satisfaction, "WellNo", QStringLiteral("11"));
        EXPECT_EQ(visit.Satisfaction.FieldByName(QStringLiteral("WellName")).AsString(), QStringLiteral("满意"));
        visit.Satisfaction.Post();
        // The people lookups offer the customer's own.
        auto* persons = qobject_cast<TvqDBLookUpComboBox2*>(visit.MasterControl(QStringLiteral("CustManNo")));
        auto* depts = qobject_cast<TvqDBLookUpComboBox2*>(visit.MasterControl(QStringLiteral("CustDeptNo")));
        ASSERT_TRUE(persons && depts);
        EXPECT_TRUE(depts->Filtered() && depts->Filter().contains(QStringLiteral("'0001'"))) << depts->Filter().toStdString();
        EXPECT_TRUE(persons->isEnabled());
        EXPECT_EQ(visit.MasterLabel(QStringLiteral("EmpNo"))->text(), QStringLiteral("回访人员:"));
        EXPECT_FALSE(visit.Action(QStringLiteral("actQuery"))->isVisible());
        EXPECT_EQ(post(visit), QString());
    };
    ASSERT_TRUE(pages.ActPageAppend->isEnabled()) << "a closed demand is visited";
    ASSERT_TRUE(pages.ActPageAppend->Execute());
    EXPECT_EQ(text(QStringLiteral("SELECT EmpNo || '/' || ResponseTypeNo || '/' || CustNotion FROM TBD004 WHERE ServiceDemandNo = '%1'").arg(demand)),
              me + QStringLiteral("/1/响应及时"));
    EXPECT_EQ(text(QStringLiteral("SELECT WellKindNo || '=' || WellNo FROM TAD043 WHERE ServiceDemandBN = '%1' AND WellNo <> ''").arg(demand)),
              QStringLiteral("1=11"));
    const QString shown = pages.VisitsText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("第1条记录: "))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("满意度:服务态度:满意"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("客户意见:响应及时"))) << shown.toStdString();
    EXPECT_FALSE(pages.ActPageAppend->isEnabled()) << "one return visit from the demand";
    pages.ShowPage(TServicePage::Visits);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("service-demand-pages")).isEmpty());

    // 服务记录 of the unit: this demand, who took it on, the grade given and the work done.
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("EquipmentSysNo"), Variant(QStringLiteral("2"))));
    QStringList history;
    form->RunServiceRecords = [&](TTBD007_EquipmentServerForm& records) {
        for (records.Services.First(); !records.Services.Eof(); records.Services.Next())
            history << records.Services.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed() + u'/' +
                           records.Services.FieldByName(QStringLiteral("TakeOnManNm")).AsString() + u'/' +
                           records.Services.FieldByName(QStringLiteral("WellName")).AsString();
        records.Services.First();
        EXPECT_EQ(records.Customer->Value().trimmed(), QStringLiteral("0001"));
        EXPECT_FALSE(records.EquipmentType->Value().trimmed().isEmpty());
        EXPECT_FALSE(records.Customer->isEnabled());
        EXPECT_EQ(records.Works.RecordCount(), 1);
        EXPECT_EQ(records.Works.FieldByName(QStringLiteral("WorkDescr")).AsString(), QStringLiteral("更换进纸辊及搓纸轮"));
        return int(mrCancel);
    };
    ASSERT_TRUE(form->ActServiceRecords->Execute());
    EXPECT_EQ(history, QStringList{demand + u'/' + text(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0003'")) + QStringLiteral("/满意")});
}

// "设备故障描述": a demand begun without a customer picks one first (among those with a free unit),
// then its units; each unit's fault is typed beside it, and a cancel gives back what was there.
TEST_P(ServiceDemoTest, TheFaultsOfADemandsUnitsAreTypedBesideThemOnceItsCustomerAndUnitsAreChosen)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    QStringList customers;
    form->Entry().RunCustomerPicker = [&](TPickDialog& d) {
        for (d.request.source->First(); !d.request.source->Eof(); d.request.source->Next())
            customers << d.request.source->FieldByName(QStringLiteral("ID")).AsString().trimmed();
        return d.SetCurrentId(QStringLiteral("0001")) && d.AcceptSelection() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    form->RunEquipmentDialog = [&](TFaultEquipmentDialog& dialog) {
        EXPECT_TRUE(dialog.Check(QStringLiteral("2")));
        dialog.Confirm();
        return dialog.ModalResult();
    };
    const auto describe = [&](const char* typed, int answer) {
        form->Entry().RunFaultsDialog = [&, typed, answer](TvqDialog&, QPlainTextEdit& memo) {
            memo.setPlainText(QString::fromUtf8(typed));
            return answer;
        };
        return form->Entry().ActFaults->Execute();
    };
    ASSERT_TRUE(describe("不进纸", mrOk));
    EXPECT_EQ(customers, QStringList{QStringLiteral("0001")}) << "the customer whose unit is free";
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorUnitNo")).AsString().trimmed(), QStringLiteral("0001"));
    ASSERT_EQ(form->datasetDetail.RecordCount(), 1);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("FailDescr")).AsString(), QStringLiteral("不进纸"));
    EXPECT_TRUE(form->Entry().Summary->toPlainText().contains(QStringLiteral("不进纸")));
    ASSERT_TRUE(describe("卡纸", mrCancel));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("FailDescr")).AsString(), QStringLiteral("不进纸"));
    type(*form, "ProjDescr", QStringLiteral("打印机不进纸"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT FailDescr FROM TAD020 WHERE ProjNo = '%1'").arg(form->SavedProjNo)), QStringLiteral("不进纸"));
}

// "任务分派" in the input dialog: a task of the demand being changed, described as the dialog holds it.
TEST_P(ServiceDemoTest, ATaskIsGivenFromTheDemandBeingChangedWithWhatItsDialogHolds)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    const QString demand = QStringLiteral("FWXQ2612200001");
    list(*form, demand);
    EXPECT_FALSE(form->ActAssignTask->isEnabled()) << "a listed demand is changed first";
    const int before = int(count(QStringLiteral("SELECT COUNT(*) FROM TDF003 WHERE ProjNo = '%1'").arg(demand)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute()) << lastBox().toStdString();
    ASSERT_TRUE(form->ActAssignTask->isEnabled());
    type(*form, "ProjDescr", QStringLiteral("更换定影组件"));
    QString begun;
    form->Pages().RunPageForm = [&](TvqBaseInputForm& task) {
        begun = task.datasetMaster.FieldByName(QStringLiteral("TaskExp")).AsString();
        type(task, "TakeOnManNo", QStringLiteral("0003"));
        EXPECT_EQ(post(task), QString());
    };
    ASSERT_TRUE(form->ActAssignTask->Execute());
    EXPECT_TRUE(begun.endsWith(QStringLiteral("\r\n\r\n更换定影组件"))) << begun.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF003 WHERE ProjNo = '%1'").arg(demand)), before + 1);
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// An opener hands the form one listed demand: its edit starts as the form shows, and the form
// closes once the demand is saved, telling the opener its number.
TEST_P(ServiceDemoTest, AFormHandedOneDemandEditsItAsItShowsAndClosesAfterTheSave)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    std::unique_ptr<TTDF005Form> form(
        qobject_cast<TTDF005Form*>(CreateObjectForm(&TTDF005Form::staticMetaObject, QStringLiteral("TDF005"), ShowHidden)));
    ASSERT_TRUE(form);
    const QString demand = QStringLiteral("FWXQ2612200001");
    form->EditOnOpen = true;
    form->QueryProjNo()->setText(demand);
    if (auto* from = form->findChild<QDateEdit*>(QStringLiteral("QPutInDtFrom"))) from->setDate(QDate::currentDate().addYears(-2));
    form->RunQuery(form->GetStartCondition(), false, true);
    ASSERT_EQ(form->datasetResult.RecordCount(), 1);
    form->show();
    QApplication::processEvents();
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    type(*form, "Memo", QStringLiteral("已电话确认"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(form->SavedProjNo, demand);
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TDF005 WHERE ProjNo = '%1'").arg(demand)), QStringLiteral("已电话确认"));
}

// The ordinary operator acts on the demand's pages (270) but approves nothing (263): his work record
// is his to enter, its approval is not, and the data server refuses a task written by any other
// operation of the demand, or an approval he asks for himself. The clerk approves and takes it back;
// an approved record is neither changed nor deleted from the page; a second visit, from the
// visits' own form, is shown as the second block.
TEST_P(ServiceDemoTest, ThePagesWriteByTheDemandsPageOperationAndTheApprovalIsTheClerks)
{
    const QString demand = QStringLiteral("FWXQ2612200001");
    logInAs(seed::seeded::OperatorLoginId);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, demand);
    TServiceDemandPages& pages = form->Pages();
    pages.ShowPage(TServicePage::Works);
    pages.RunPageForm = [&](TvqBaseInputForm& work) {
        type(work, "WorkDescr", QStringLiteral("清理进纸通道"));
        EXPECT_EQ(post(work), QString());
    };
    ASSERT_TRUE(pages.ActPageAppend->isEnabled());
    ASSERT_TRUE(pages.ActPageAppend->Execute());
    ASSERT_EQ(pages.Works.RecordCount(), 1);
    const Variant work = pages.Works.FieldByName(QStringLiteral("ID")).Value();
    EXPECT_TRUE(pages.ActPageAudit->isVisible());
    EXPECT_FALSE(pages.ActPageAudit->isEnabled());
    const auto audit = [&](int state) {
        bills::callProcedure(dm->DBConn, QStringLiteral("SwitchServiceAudit;1"),
                             {{QStringLiteral("@Table"), Variant(QStringLiteral("TDF006"))}, {QStringLiteral("@ID"), work}, {QStringLiteral("@Audit"), Variant(state)}});
    };
    EXPECT_ANY_THROW(audit(1));
    const auto giveTask = [&](int handle) {
        TOperationScope scope(dm->DBConn, TOperation::OfObject(form->ObjectNo, handle));
        bills::execute(dm->DBConn, QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp, TaskState) VALUES (:No, :Demand, '检修', '1')"),
                       {{QStringLiteral("No"), Variant(QStringLiteral("RWX%1").arg(handle))}, {QStringLiteral("Demand"), Variant(demand)}});
        scope.commit();
    };
    EXPECT_ANY_THROW(giveTask(203)) << "a change of the demand gives no task";
    EXPECT_NO_THROW(giveTask(270));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF003 WHERE ProjNo = '%1'").arg(demand)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF006 WHERE AuditState = 1")), 0);
    form.reset();

    logInAs(seed::seeded::ServiceOperatorLoginId);
    form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, demand);
    TServiceDemandPages& clerk = form->Pages();
    clerk.ShowPage(TServicePage::Works);
    ASSERT_TRUE(clerk.ActPageAudit->isEnabled());
    EXPECT_EQ(clerk.ActPageAudit->text(), QStringLiteral("审定"));
    ASSERT_TRUE(clerk.ActPageAudit->Execute());
    EXPECT_EQ(text(QStringLiteral("SELECT AuditState || '/' || AuditManNo FROM TDF006 WHERE ProjNo = '%1'").arg(demand)),
              QStringLiteral("1/") + dm->LoginInfo.HandlerNo.trimmed());
    EXPECT_EQ(clerk.ActPageAudit->text(), QStringLiteral("取消审定"));
    EXPECT_FALSE(clerk.ActPageEdit->isEnabled());
    EXPECT_FALSE(clerk.ActPageDelete->isEnabled());
    ASSERT_TRUE(clerk.ActPageAudit->Execute());
    EXPECT_EQ(text(QStringLiteral("SELECT AuditState || '/' || COALESCE(AuditManNo, '-') || '/' || CASE WHEN AuditTime IS NULL THEN '-' ELSE 'set' END FROM TDF006 "
                                  "WHERE ProjNo = '%1'").arg(demand)),
              QStringLiteral("0/-/-"));

    // Two visits of the demand: one from its page, one from the visits' form.
    clerk.ShowPage(TServicePage::Visits);
    clerk.RunPageForm = [&](TvqBaseInputForm& visit) {
        type(visit, "CustNotion", QStringLiteral("满意"));
        EXPECT_EQ(post(visit), QString());
    };
    ASSERT_TRUE(clerk.ActPageAppend->Execute());
    {
        auto visits = opened<TTBD004Form>("TBD004");
        ASSERT_TRUE(visits);
        visits->ServiceDemandNo = demand;
        visits->QueryDemand();
        ASSERT_TRUE(visits->Action(QStringLiteral("actAppend"))->Execute());
        type(*visits, "CustNotion", QStringLiteral("再次回访"));
        ASSERT_EQ(post(*visits), QString());
    }
    form->Pages().Load(true);
    const QString shown = clerk.VisitsText();
    const qsizetype second = shown.indexOf(QStringLiteral("第2条记录: "));
    ASSERT_GT(second, 0) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("第1条记录: ")));
    EXPECT_TRUE(shown.left(second).contains(QStringLiteral("客户意见:满意")));
    EXPECT_TRUE(shown.mid(second).contains(QStringLiteral("客户意见:再次回访")));
}

// The units offered: a customer's units in use that no other open demand holds, and always the
// record's own (checked); no filter offers only those; the serial text is matched as typed; leaving
// the dialog keeps the rows.
TEST_P(ServiceDemoTest, TheFaultyUnitsAreChosenFromTheLedgersFreeUnitsOfOneCustomer)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, QStringLiteral("FWXQ2612200001"));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute()) << lastBox().toStdString();
    struct Case {
        const char *customer, *serial;
        QStringList offered;
    } const cases[] = {
        {"0001", "", {QStringLiteral("1*"), QStringLiteral("2")}},
        {"", "", {QStringLiteral("1*")}},
        {"", "DY-0002", {QStringLiteral("1*"), QStringLiteral("2")}},
        {"", "DY_%", {QStringLiteral("1*")}},
        {"0002", "", {QStringLiteral("1*")}},
    };
    // The class tree holds the candidates' classes; a unit with services opens its history; new equipment
    // is registered for the customer chosen.
    form->RunEquipmentDialog = [&](TFaultEquipmentDialog& dialog) {
        dialog.Customer->SetValue(QStringLiteral("0001"));
        dialog.LoadCandidates();
        EXPECT_EQ(dialog.Classes->topLevelItemCount(), 1);
        QTreeWidgetItem* all = dialog.Classes->topLevelItem(0);
        EXPECT_EQ(all->text(0), QStringLiteral("全部"));
        EXPECT_EQ(all->childCount(), 1);
        if (all->childCount() == 1) {
            EXPECT_EQ(all->child(0)->text(0), QStringLiteral("打印设备"));
            dialog.Classes->setCurrentItem(all->child(0));
            EXPECT_EQ(candidates(dialog), (QStringList{QStringLiteral("1*"), QStringLiteral("2")}));
        }
        EXPECT_EQ(dialog.UnitCustomer->text(), text(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '0001'")));
        EXPECT_TRUE(dialog.Candidates.Locate(QStringLiteral("EquipmentSysNo"), Variant(QStringLiteral("1"))));
        QString history;
        dialog.RunServices = [&](TTBD007_EquipmentServerForm& records) {
            EXPECT_EQ(records.windowTitle(), QStringLiteral("设备服务记录"));
            history = records.Services.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
            return int(mrCancel);
        };
        dialog.ShowServices();
        EXPECT_EQ(history, QStringLiteral("FWXQ2612200001"));
        QString registeredFor;
        dialog.RunLedgerForm = [&](TTBD007Form& ledger) {
            EXPECT_EQ(ledger.GetFormState(), FormStates::Append);
            registeredFor = ledger.datasetMaster.FieldByName(QStringLiteral("UserNo")).AsString().trimmed();
            return int(mrCancel);
        };
        dialog.RegisterEquipment();
        EXPECT_EQ(registeredFor, QStringLiteral("0001"));
        return int(mrCancel);
    };
    ASSERT_TRUE(form->ActSelectEquipment->Execute());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + "/" + c.serial);
        form->RunEquipmentDialog = [&](TFaultEquipmentDialog& dialog) {
            dialog.Customer->SetValue(QString::fromLatin1(c.customer));
            dialog.Serial->setText(QString::fromLatin1(c.serial));
            dialog.LoadCandidates();
            EXPECT_EQ(candidates(dialog), c.offered);
            return int(mrCancel);
        };
        ASSERT_TRUE(form->ActSelectEquipment->Execute());
        EXPECT_EQ(form->datasetDetail.RecordCount(), 1) << "cancel keeps the rows";
    }
    // Both units: the kept row stays as typed, the new one follows.
    form->RunEquipmentDialog = [&](TFaultEquipmentDialog& dialog) {
        EXPECT_TRUE(dialog.Check(QStringLiteral("2")));
        dialog.Confirm();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->ActSelectEquipment->Execute());
    EXPECT_EQ(form->datasetDetail.RecordCount(), 2);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(FailDescr) || '/' || COUNT(*) FROM TAD020 WHERE ProjNo = 'FWXQ2612200001'")), QStringLiteral("卡纸/2"));
}

// The service description comes from its template: the kind has one (no second is begun), the
// clerk changes it (a description of twelve characters cut to ten, with a notice), and the demand
// being entered takes the template's text.
TEST_P(ServiceDemoTest, TheServiceDescriptionIsTakenFromItsTemplate)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->ActTemplate->isEnabled());
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    ASSERT_TRUE(form->ActTemplate->isEnabled());
    form->RunTemplateForm = [&](TTAF187Form& templates) {
        ASSERT_EQ(templates.datasetResult.RecordCount(), 1);
        EXPECT_FALSE(templates.Action(QStringLiteral("actAppend"))->isEnabled());
        ASSERT_TRUE(templates.Action(QStringLiteral("actEdit"))->Execute()) << lastBox().toStdString();
        type(templates, "FormatClsExp", QStringLiteral("报修记录的标准描述文字"));
        type(templates, "FormatTextText", QStringLiteral("设备：\n现象：O'Brien 50%"));
        boxes.requests.clear();
        EXPECT_EQ(post(templates), QString());
        EXPECT_EQ(lastBox(), QStringLiteral("说明的字数不能超过10个！"));
    };
    ASSERT_TRUE(form->ActTemplate->Execute());
    EXPECT_EQ(text(QStringLiteral("SELECT FormatClsExp FROM TAF187 WHERE FormatTextNo = '1'")), QStringLiteral("报修记录的标准描述文"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ProjDescr")).AsString(), QStringLiteral("设备：\n现象：O'Brien 50%"));
}

int shownColumns(TDBGrid& grid)
{
    int n = 0;
    for (int i = 0; i < grid.Columns().Count(); ++i) n += grid.Columns()[i].Visible() ? 1 : 0;
    return n;
}

// 无报修客户查询: the demo customer of the ledger, quiet since the demo's demand, is listed with his
// two serial-numbered units (the one of the open demand serviced once) until a new demand of today.
TEST_P(ServiceDemoTest, TheLedgersCustomersNotHeardOfForAWhileAreListedWithTheirUnits)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    dm->LoadUserData(); // the operator's layouts, as after a login
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    QStringList quiet, units;
    form->RunQuietCustomers = [&](TTDF005_5Form& query) {
        quiet.clear();
        units.clear();
        query.Quiet->setValue(1);
        query.Query();
        for (query.Customers.First(); !query.Customers.Eof(); query.Customers.Next())
            quiet << query.Customers.FieldByName(QStringLiteral("CustNo")).AsString().trimmed() + u'/' +
                         query.Customers.FieldByName(QStringLiteral("NUM")).AsString();
        query.Customers.First();
        for (query.Units.First(); !query.Units.Eof(); query.Units.Next())
            units << query.Units.FieldByName(QStringLiteral("PrdListNo")).AsString().trimmed() + u'/' +
                         query.Units.FieldByName(QStringLiteral("ServerNum")).AsString();
    };
    ASSERT_TRUE(form->ActQuietCustomers->Execute());
    EXPECT_EQ(quiet, QStringList{QStringLiteral("0001/2")});
    EXPECT_EQ(units, (QStringList{QStringLiteral("DY-0001/1"), QStringLiteral("DY-0002/0")}));

    int unitColumns = -1;
    // The customer's class narrows the list; the serviced unit opens its history, the other does not;
    // the customer's data beside the list; the export holds the units.
    form->RunQuietCustomers = [&](TTDF005_5Form& query) {
        query.Quiet->setValue(1);
        query.CustomerClasses->SetValues(QStringLiteral("010102"));
        query.Query();
        EXPECT_EQ(query.Customers.RecordCount(), 0) << "the demo customer is a 百货, not a 超市";
        EXPECT_FALSE(query.BtnExport->isEnabled());
        query.CustomerClasses->ClearChecks();
        query.CustomerClasses->SetValues(QStringLiteral("0101"));
        query.Query();
        ASSERT_EQ(query.Customers.RecordCount(), 1) << "a ticked class takes those below it";
        EXPECT_EQ(query.CustomerCount->text(), QStringLiteral("客户数:1个"));
        EXPECT_TRUE(query.BtnExport->isEnabled());
        EXPECT_EQ(query.Units.FieldByName(QStringLiteral("CUnitNm")).AsString().trimmed(),
                  text(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '0001'")));
        QStringList opened;
        query.RunServices = [&](TTBD007_EquipmentServerForm& records) {
            opened << records.windowTitle() + u'/' + QString::number(records.Services.RecordCount());
        };
        for (const char* serial : {"DY-0001", "DY-0002"}) {
            ASSERT_TRUE(query.Units.Locate(QStringLiteral("PrdListNo"), Variant(QString::fromLatin1(serial))));
            query.ShowServices();
        }
        EXPECT_EQ(opened, QStringList{QStringLiteral("客户设备服务记录/1")}) << "a unit never serviced opens nothing";
        query.ShowCustomerInfo();
        ASSERT_TRUE(query.CustomerInfo());
        EXPECT_TRUE(query.CustomerInfo()->isVisible());
        EXPECT_EQ(query.CustomerInfo()->windowTitle(), QStringLiteral("客户信息"));
        EXPECT_EQ(query.Addresses.RecordCount(), 3);
        EXPECT_EQ(query.Departments.RecordCount(), 2);
        EXPECT_GT(query.Persons.RecordCount(), 0);
        query.resize(900, 640);
        EXPECT_FALSE(saveScreenshot(&query, QStringLiteral("quiet-customers")).isEmpty());
        EXPECT_FALSE(saveScreenshot(query.CustomerInfo(), QStringLiteral("quiet-customers-info")).isEmpty());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("units.xls"));
        query.ExportUnits(file);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString sheet = QString::fromUtf8(written.readAll());
        EXPECT_TRUE(sheet.contains(QStringLiteral("DY-0001")) && sheet.contains(QStringLiteral("DY-0002"))) << sheet.toStdString();
        EXPECT_EQ(query.Units.RecordCount(), 2) << "the list shows the current customer's units again";
        query.CustomerInfo()->close();
        // "显示列": a column taken out of the unit grid stays out for the operator next time.
        query.show();
        query.RunColumns = [](TDialogFilterColumn& chooser) {
            chooser.lbUnselect->clearSelection();
            chooser.lbUnselect->item(0)->setSelected(true);
            chooser.actSelect->trigger();
            return int(mrOk);
        };
        const int before = shownColumns(*query.UnitGrid());
        query.ChooseUnitColumns();
        EXPECT_EQ(shownColumns(*query.UnitGrid()), before - 1);
        unitColumns = shownColumns(*query.UnitGrid());
    };
    ASSERT_TRUE(form->ActQuietCustomers->Execute());
    form->RunQuietCustomers = [&](TTDF005_5Form& query) {
        query.show();
        query.Quiet->setValue(1);
        query.Query();
        EXPECT_EQ(shownColumns(*query.UnitGrid()), unitColumns);
    };
    ASSERT_TRUE(form->ActQuietCustomers->Execute());
    form->RunQuietCustomers = [&](TTDF005_5Form& query) {
        quiet.clear();
        query.Quiet->setValue(1);
        query.Query();
        for (query.Customers.First(); !query.Customers.Eof(); query.Customers.Next())
            quiet << query.Customers.FieldByName(QStringLiteral("CustNo")).AsString().trimmed();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ExteriorUnitNo", QStringLiteral("0001"));
    type(*form, "ProjDescr", QStringLiteral("例行检查"));
    ASSERT_EQ(post(*form), QString());
    ASSERT_TRUE(form->ActQuietCustomers->Execute());
    EXPECT_EQ(quiet, QStringList());
}

} // namespace

ORVIA_BOTH_BACKENDS(ServiceDemoTest);

// 故障分析 on the open demand's unit: the unit's analyses of an earlier demand are shown but stay
// that demand's; a row without cause writes nothing and keeps the dialog open; the clerk's rows are
// added, changed and deleted by the demand's page operation, which an operator without it is refused.
TEST_P(ServiceDemoTest, TheClerkAnalysesTheFaultOfADemandsUnit)
{
    const QString demand = QStringLiteral("FWXQ2612200001");
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ExteriorUnitNo, PutInDt, BlProcStateNo, BlActStateNo, FinishState, IfMessageOrigin, "
                          "ChangeState) VALUES ('FWXQ2611010001', 'B', '0001', '2026-11-01', 'END', 'Active', 1, 0, 0)"));
    direct(QStringLiteral("INSERT INTO TAD020 (ProjNo, EquipmentSn, RowMark, EquipmentNo, EquipmentSysNo) VALUES ('FWXQ2611010001', 1, 3, 'FW01', '1')"));
    direct(QStringLiteral("INSERT INTO TAD022 (ServiceDemandNo, EquipmentSn, RowMark, FailCauseNo, Memo) VALUES ('FWXQ2611010001', 1, 3, '1', '上次')"));
    const auto stored = [&] {
        QStringList rows;
        auto found = bills::openRows(dm->DBConn, QStringLiteral("SELECT ServiceDemandNo || ':' || RowMark || ':' || FailCauseNo || ':' || "
                                                                "COALESCE(PartsNo, '-') AS R FROM TAD022 ORDER BY ServiceDemandNo, FailCauseNo"));
        for (found->First(); !found->Eof(); found->Next()) rows << found->FieldByName(QStringLiteral("R")).AsString().trimmed();
        return rows.join(u',');
    };
    const QString before = stored();
    EXPECT_EQ(before, QStringLiteral("FWXQ2611010001:3:1:-,FWXQ2612200001:1:2:FW901"));

    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, demand);
    ASSERT_EQ(form->datasetDetail.RecordCount(), 1);
    EXPECT_EQ(form->FaultAnalyses.RecordCount(), 2) << "the unit's analyses below its row, of every demand";
    int shown = 0;
    form->RunFaultAnalysis = [&](TTAD022Form& dialog) {
        ++shown;
        EXPECT_EQ(dialog.Serial->text(), QStringLiteral("DY-0001"));
        ASSERT_EQ(dialog.Rows.RecordCount(), 2);
        // The earlier demand's row is read as it stands.
        ASSERT_TRUE(dialog.Rows.Locate(QStringLiteral("ServiceDemandNo"), Variant(QStringLiteral("FWXQ2611010001"))));
        EXPECT_FALSE(dialog.CurrentIsOwn());
        EXPECT_FALSE(dialog.ActDelete->isEnabled());
        EXPECT_TRUE(dialog.Rows.FieldByName(QStringLiteral("FailCauseNo")).ReadOnly());
        ASSERT_TRUE(dialog.ActAdd->Execute());
        type(dialog.Rows, "Memo", QStringLiteral("待查"));
        EXPECT_FALSE(dialog.SaveAnalysis());
        EXPECT_EQ(lastBox(), QStringLiteral("请选择故障原因！"));
        EXPECT_EQ(stored(), before);
        type(dialog.Rows, "FailCauseNo", QStringLiteral("3"));
        EXPECT_TRUE(dialog.SaveAnalysis()) << lastBox().toStdString();
    };
    ASSERT_TRUE(form->ActFaultAnalysis->Execute());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(stored(), QStringLiteral("FWXQ2611010001:3:1:-,FWXQ2612200001:1:2:FW901,FWXQ2612200001:1:3:-"));
    EXPECT_EQ(form->FaultAnalyses.RecordCount(), 3);

    // Every row of his own deleted: the earlier demand's stays.
    form->RunFaultAnalysis = [&](TTAD022Form& dialog) {
        ASSERT_EQ(dialog.Rows.RecordCount(), 3);
        for (dialog.Rows.First(); !dialog.Rows.Eof();) {
            if (dialog.CurrentIsOwn()) dialog.DeleteCurrent();
            else dialog.Rows.Next();
        }
        EXPECT_TRUE(dialog.SaveAnalysis()) << lastBox().toStdString();
    };
    ASSERT_TRUE(form->ActFaultAnalysis->Execute());
    EXPECT_EQ(stored(), QStringLiteral("FWXQ2611010001:3:1:-"));

    // A unit without analysis begins with one empty row of its own.
    form->RunFaultAnalysis = [&](TTAD022Form& dialog) {
        ASSERT_EQ(dialog.Rows.State(), dsInsert);
        EXPECT_TRUE(dialog.CurrentIsOwn());
        type(dialog.Rows, "FailCauseNo", QStringLiteral("2"));
        type(dialog.Rows, "PartsNo", QStringLiteral("FW901"));
        EXPECT_TRUE(dialog.SaveAnalysis()) << lastBox().toStdString();
    };
    direct(QStringLiteral("DELETE FROM TAD022"));
    ASSERT_TRUE(form->ActFaultAnalysis->Execute());
    EXPECT_EQ(stored(), QStringLiteral("FWXQ2612200001:1:2:FW901"));

    // An equipment row without serial number, and a record that is no service demand, open nothing.
    shown = 0;
    form->RunFaultAnalysis = [&](TTAD022Form&) { ++shown; };
    direct(QStringLiteral("UPDATE TBD009 SET PrdListNo = NULL WHERE EquipmentSysNo = '1'"));
    list(*form, demand);
    ASSERT_TRUE(form->ActFaultAnalysis->Execute());
    EXPECT_EQ(lastBox(), QStringLiteral("该设备没有序列号，不能做故障分析！"));
    direct(QStringLiteral("UPDATE TDF005 SET ProjTypeNo = 'D' WHERE ProjNo = '%1'").arg(demand));
    list(*form, demand);
    ASSERT_TRUE(form->ActFaultAnalysis->Execute());
    EXPECT_EQ(lastBox(), QStringLiteral("只有服务需求单才能做故障分析！"));
    EXPECT_EQ(shown, 0);
}

// The data server writes a demand's analyses only by its page operation: an operator without it
// is told and the dialog stays open, nothing written.
TEST_P(ServiceDemoTest, AFaultAnalysisIsRefusedWithoutTheDemandsPageOperation)
{
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = 4001 AND HandleNo = '270'").arg(seed::seeded::ServiceOperatorLoginId));
    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, QStringLiteral("FWXQ2612200001"));
    bool saved = true;
    form->RunFaultAnalysis = [&](TTAD022Form& dialog) {
        ASSERT_TRUE(dialog.ActAdd->Execute());
        type(dialog.Rows, "FailCauseNo", QStringLiteral("1"));
        saved = dialog.SaveAnalysis();
        EXPECT_EQ(dialog.ModalResult(), 0);
    };
    ASSERT_TRUE(form->ActFaultAnalysis->Execute());
    EXPECT_FALSE(saved);
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("保存故障分析失败！"))) << lastBox().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD022")), 1);
}

// The bills other modules made for a demand open from its pages' bar, one list per kind: the
// clerk may not open sales bills and is told so; the super user sees the demand's two deliveries
// (a return among them, another demand's bill not), and an empty list for a kind it has none of. A
// kind stopped shows no action.
TEST_P(ServiceDemoTest, TheBillsMadeForADemandOpenFromItsPagesForWhoMayOpenThem)
{
    const QString demand = QStringLiteral("FWXQ2612200001");
    for (const auto& [kind, no, batch] : {std::tuple{"TBC003", "XS-T1", "FWXQ2612200001"}, {"TBC003_2", "XT-T2", "FWXQ2612200001"},
                                         {"TBC003", "XS-T3", "FWXQ2612200009"}})
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, Batch) VALUES ('%1', '%2', '%3')").arg(QLatin1String(kind), QLatin1String(no), QLatin1String(batch)));
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ProjNo) VALUES ('BX-T1', 'BX-T1', 'FWXQ2612200001')"));

    struct Opened {
        QString kind, numbers, projNo;
    };
    std::vector<Opened> opened;
    const auto open = [&](TTDF005Form& form, const char* action) {
        form.Bills().RunBillList = [&](const QString& kind, const QString& numbers, const QString& projNo) { opened.push_back({kind, numbers, projNo}); };
        TAction* a = form.Action(QString::fromLatin1(action));
        EXPECT_TRUE(a && a->isVisible() && a->isEnabled()) << action;
        if (a) a->Execute();
    };

    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = this->opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, demand);
    open(*form, "ActionXS");
    EXPECT_EQ(lastBox(), QStringLiteral("您没有该对象的操作权限！"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(form->Pages().CurrentPage(), TServicePage::Works);
    form.reset();

    logInAs(1);
    form = this->opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, demand);
    open(*form, "ActionXS");
    open(*form, "ActionBX");
    open(*form, "ActionFWSR");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].kind + u'/' + opened[0].numbers + u'/' + opened[0].projNo, QStringLiteral("TBC003/XS-T1,XT-T2/") + demand);
    EXPECT_EQ(opened[1].kind + u'/' + opened[1].numbers, QStringLiteral("TCA004/BX-T1"));
    EXPECT_EQ(opened[2].kind + u'/' + opened[2].numbers, QStringLiteral("TBC003_4/"));
    form.reset();

    direct(QStringLiteral("UPDATE TAS030 SET StopUseState = 0 WHERE BlKindNo = 'TCA004'"));
    form = this->opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Action(QStringLiteral("ActionBX"))->isVisible());
    EXPECT_TRUE(form->Action(QStringLiteral("ActionXS"))->isVisible());
}

// 项目选择 in the work register: a finished task, a task of a closed record and an unknown number are
// refused; a colleague's task is taken over for the clerk only when he says so, and then in the
// work record's save, from the state it was shown in: finished meanwhile, the save fails and
// neither the task nor the work records change.
TEST_P(ServiceDemoTest, AWorkRecordIsTiedToATaskWhichItTakesOverForItsPerformerInItsSave)
{
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ExteriorUnitNo, BlProcStateNo, BlActStateNo, FinishState, IfMessageOrigin, ChangeState) "
                          "VALUES ('FWXQ2611010002', 'B', '0002', 'END', 'Active', 1, 0, 0)"));
    for (const auto& [task, demand, taker, state] : {std::tuple{"RWK1", "FWXQ2612200001", "0003", "1"}, {"RWK2", "FWXQ2612200001", "0023", "2"},
                                                     {"RWK3", "FWXQ2612200001", "0023", "4"}, {"RWK4", "FWXQ2611010002", "0023", "1"},
                                                     {"RWK5", "FWXQ2612200001", "0003", "1"}})
        direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp, TakeOnManNo, TaskState) VALUES ('%1', '%2', '检修%1', '%3', '%4')")
                   .arg(QLatin1String(task), QLatin1String(demand), QLatin1String(taker), QLatin1String(state)));
    const auto takerOf = [&](const char* task) { return text(QStringLiteral("SELECT TakeOnManNo FROM TDF003 WHERE TaskNo = '%1'").arg(QLatin1String(task))); };

    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF006Form>("TDF006");
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    type(*form, "WorkDescr", QStringLiteral("更换定影组件"));
    form->RunLinkDialog = [&](TTDF006_KForm& dialog) {
        QStringList offered;
        for (int i = 1; i < dialog.Task->count(); ++i) offered << dialog.Task->itemData(i).toString();
        EXPECT_EQ(offered, (QStringList{QStringLiteral("RWK2"), QStringLiteral("RWK3"), QStringLiteral("RWK4")}));
        for (const auto& [task, notice] : {std::pair{"RWX9", "无此任务号"}, {"RWK3", "该任务已经完成，不能选择"}, {"RWK4", "该任务所属的项目已经结案，不能选择"}}) {
            dialog.ChooseTask(QString::fromLatin1(task));
            EXPECT_EQ(lastBox(), QString::fromUtf8(notice)) << task;
            EXPECT_TRUE(dialog.Task->currentData().toString().isEmpty()) << task;
        }
        // His own task of another state is asked about, a colleague's task asked for.
        boxes.answers = {IDYES};
        dialog.ChooseTask(QStringLiteral("RWK2"));
        EXPECT_EQ(dialog.Task->currentData().toString(), QStringLiteral("RWK2"));
        EXPECT_FALSE(dialog.AssignTask.active());
        boxes.answers = {IDNO};
        dialog.ChooseTask(QStringLiteral("RWK1"));
        EXPECT_TRUE(lastBox().startsWith(QStringLiteral("是否分派任务给该员工?"))) << lastBox().toStdString();
        EXPECT_TRUE(dialog.Task->currentData().toString().isEmpty());
        EXPECT_FALSE(dialog.AssignTask.active());
        boxes.answers = {IDYES};
        dialog.ChooseTask(QStringLiteral("RWK1"));
        EXPECT_EQ(dialog.Task->currentData().toString(), QStringLiteral("RWK1"));
        EXPECT_EQ(dialog.Project->Value(), QStringLiteral("FWXQ2612200001"));
        EXPECT_EQ(dialog.Customer->Value(), QStringLiteral("0001"));
        EXPECT_FALSE(dialog.Customer->isEnabled());
        EXPECT_TRUE(dialog.AssignTask.active());
        dialog.Confirm();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->ActLink->Execute());
    EXPECT_EQ(takerOf("RWK1"), QStringLiteral("0003")) << "nothing is written before the save";
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(takerOf("RWK1"), QStringLiteral("0023"));
    EXPECT_EQ(text(QStringLiteral("SELECT ProjNo || '/' || TaskNo || '/' || ExteriorUnitNo FROM TDF006 WHERE WorkDescr = '更换定影组件'")),
              QStringLiteral("FWXQ2612200001/RWK1/0001"));

    // Finished by its taker before the clerk's save: the save fails as a whole.
    const int works = count(QStringLiteral("SELECT COUNT(*) FROM TDF006"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "WorkDescr", QStringLiteral("调试"));
    form->RunLinkDialog = [&](TTDF006_KForm& dialog) {
        boxes.answers = {IDYES};
        dialog.ChooseTask(QStringLiteral("RWK5"));
        EXPECT_TRUE(dialog.AssignTask.active());
        dialog.Confirm();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->ActLink->Execute());
    direct(QStringLiteral("UPDATE TDF003 SET TaskState = '4' WHERE TaskNo = 'RWK5'"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("不能分派")));
    EXPECT_EQ(takerOf("RWK5"), QStringLiteral("0003"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF006")), works);
}

// Entering a demand: the customer's departments and persons are offered only with a customer and
// emptied without one; the person's office phone shows, else his mobile; the submitter brings his
// department. The listed demand's summary holds its description and its units' faults.
TEST_P(ServiceDemoTest, TheDemandsCustomerContactAndSubmitterGoTogetherAndItsSummaryShowsTheFaults)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, QStringLiteral("FWXQ2612200001"));
    const QString summary = form->Entry().Summary->toPlainText();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("需求描述：\n打印机卡纸，需上门检修\n设备故障描述：\n"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("(序列号：DY-0001):卡纸"))) << summary.toStdString();
    // The printed bill lists the equipment rows, tasks, work records and visits of the record.
    const QStringList printed = printedTables(*form);
    EXPECT_EQ(printed.mid(1), (QStringList{QStringLiteral("VDF003/PROJNO"), QStringLiteral("VDF006/PROJNO"), QStringLiteral("VBD004/SERVICEDEMANDNO")}))
        << printed.join(u' ').toStdString();

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    // The dialog names the kind; the service's start, end and registrar show only after "√".
    QElapsedTimer waited;
    for (waited.start(); !form->InputDialog() && waited.elapsed() < 5000;) QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(form->InputDialog());
    EXPECT_EQ(form->InputDialog()->windowTitle(), QStringLiteral("服务需求单_编辑窗"));
    // A demand's bottom buttons describe its faults and service, in the middle of the bar; a new one is given no task yet.
    {
        QFrame* bottom = form->InputDialog()->PanelBom;
        QApplication::processEvents();
        QStringList shown;
        int left = bottom->width(), right = 0;
        for (const char* name : {"btnFaults", "btnSelectEquipment", "btnImportStockOut", "btnDescribe", "btnAssignTask"}) {
            auto* b = bottom->findChild<QPushButton*>(QLatin1String(name));
            ASSERT_TRUE(b) << name;
            if (!b->isVisibleTo(bottom)) continue;
            shown << b->text();
        }
        for (QPushButton* b : bottom->findChildren<QPushButton*>())
            if (b->isVisibleTo(bottom)) left = std::min(left, b->geometry().left()), right = std::max(right, b->geometry().right());
        EXPECT_EQ(shown, (QStringList{QStringLiteral("设备故障描述"), QStringLiteral("服务描述")}));
        if (bottom->isVisible()) EXPECT_LE(std::abs(left - (bottom->width() - right)), 12) << left << " " << right << " " << bottom->width();
    }
    QWidget* start = form->MasterControl(QStringLiteral("StartDt"));
    ASSERT_TRUE(start);
    EXPECT_FALSE(form->Entry().MiddleRowsShown());
    EXPECT_FALSE(start->isVisibleTo(form->panSingleTable()));
    form->Entry().ShowMore->click();
    EXPECT_TRUE(start->isVisibleTo(form->panSingleTable()));
    EXPECT_TRUE(form->Entry().ShowMore->isHidden());
    form->Entry().HideMore->click();
    EXPECT_FALSE(start->isVisibleTo(form->panSingleTable()));
    // "..." picks the submitter among the employees, with no "新增".
    const QString other = text(QStringLiteral("SELECT EmpNo FROM TAF074 WHERE EmpNo <> '%1' ORDER BY EmpCode").arg(dm->LoginInfo.HandlerNo.trimmed()));
    bool couldAppend = true;
    form->Entry().RunSubmitterDialog = [&](TPickDialog& d) {
        couldAppend = d.request.canAppend;
        return d.SetCurrentId(other) && d.AcceptSelection() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    form->Entry().PickSubmitter->click();
    EXPECT_FALSE(couldAppend);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("PutInManNo")).AsString().trimmed(), other);
    auto* depts = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("CustDeptNo")));
    auto* persons = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("CustManNo")));
    ASSERT_TRUE(depts && persons);
    EXPECT_FALSE(depts->isEnabled());
    EXPECT_FALSE(persons->isEnabled());
    type(*form, "ExteriorUnitNo", QStringLiteral("0001"));
    EXPECT_TRUE(depts->isEnabled());
    EXPECT_TRUE(persons->isEnabled());
    EXPECT_EQ(depts->Filter(), QStringLiteral("CustNo='0001'"));
    type(*form, "CustDeptNo", QStringLiteral("1"));
    EXPECT_EQ(persons->Filter(), QStringLiteral("CustNo='0001' AND CustDeptNo='1'"));
    type(*form, "CustManNo", QStringLiteral("1"));
    EXPECT_EQ(form->Entry().Phone->text(), QStringLiteral("021-50001011"));
    // The person form opened from the lookup's "新增" is told this customer and department.
    {
        auto made = opened<modules::customers::TTAD007_Form>("TAD007");
        TvqBaseCustomizeTableForm* people = made.get();
        ASSERT_TRUE(people);
        ASSERT_TRUE(persons->OnBeforeNewForm);
        persons->OnBeforeNewForm(made.get());
        // It is opened on that department's persons, where a person begun is theirs.
        ASSERT_TRUE(people->datasetResult.Active());
        EXPECT_TRUE(people->datasetResult.CommandText().contains(QStringLiteral("CustNo = '0001' and CustDeptNo = '1'")))
            << people->datasetResult.CommandText().toStdString();
    }
    type(*form, "ExteriorUnitNo", QStringLiteral("0011"));
    type(*form, "CustDeptNo", Variant::null());
    type(*form, "CustManNo", QStringLiteral("3"));
    EXPECT_EQ(form->Entry().Phone->text(), QStringLiteral("13900000003")) << "only a mobile number";
    type(*form, "ExteriorUnitNo", Variant::null());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("CustManNo")).IsNull());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("CustDeptNo")).IsNull());
    EXPECT_FALSE(persons->isEnabled());
    EXPECT_TRUE(form->Entry().Phone->text().isEmpty());

    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    type(*form, "PutInDeptNo", Variant::null());
    type(*form, "PutInManNo", me);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("PutInDeptNo")).AsString().trimmed(),
              text(QStringLiteral("SELECT DeptNo FROM TAF183 WHERE EmpNo = '%1'").arg(me)));
    type(*form, "ProjDescr", QStringLiteral("复印机报修"));
    EXPECT_TRUE(form->Entry().Summary->toPlainText().startsWith(QStringLiteral("需求描述：\n复印机报修")));

    // 服务描述: the description in its own dialog, begun from the template when there is none.
    struct Case {
        Variant before;
        const char *shown, *typed;
        int answer;
        const char* after;
    } const cases[] = {
        {QStringLiteral("复印机报修"), "复印机报修", "复印机卡纸", mrOk, "复印机卡纸"},
        {Variant::null(), "设备名称：\n故障现象：\n联系人及电话：", "设备名称：复印机", mrOk, "设备名称：复印机"},
        {QStringLiteral("原描述"), "原描述", "不要", mrCancel, "原描述"},
    };
    for (const Case& c : cases) {
        type(*form, "ProjDescr", c.before);
        QString shown;
        form->Entry().RunDescription = [&](TvqDialog&, QPlainTextEdit& memo) {
            shown = memo.toPlainText();
            memo.setPlainText(QString::fromUtf8(c.typed));
            return c.answer;
        };
        ASSERT_TRUE(form->Entry().ActDescribe->isEnabled());
        ASSERT_TRUE(form->Entry().ActDescribe->Execute());
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ProjDescr")).AsString(), QString::fromUtf8(c.after));
    }
    EXPECT_TRUE(form->Entry().Summary->toPlainText().contains(QStringLiteral("原描述")));
    // "服务描述:" appends the template on a line of its own.
    ASSERT_TRUE(form->Entry().ActAppendTemplate->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ProjDescr")).AsString(),
              QStringLiteral("原描述\r\n设备名称：\n故障现象：\n联系人及电话："));
    type(*form, "ProjDescr", Variant::null());
    ASSERT_TRUE(form->Entry().ActAppendTemplate->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ProjDescr")).AsString(), QStringLiteral("设备名称：\n故障现象：\n联系人及电话："));
}

// What other modules' bills moved for a demand: per product (a return taking back) and in money, the
// actual gross profit being service income and sales less requisitions and expenses; a figure
// traced back shows its bill rows, returns negated and summed net, for one product from the product
// page; the clerk may not trace sales and is told so.
TEST_P(ServiceDemoTest, TheBillsOfADemandAreSummedPerProductAndInMoneyAndTracedBack)
{
    const QString demand = QStringLiteral("FWXQ2612200001");
    const auto bill = [&](const char* table, const char* kind, const char* no, const char* link) {
        direct(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, %4) VALUES ('%2', '%3', '%5')")
                   .arg(QLatin1String(table), QLatin1String(kind), QLatin1String(no), QLatin1String(link), demand));
    };
    bill("TBC003", "TBC003", "XS-F1", "Batch");
    bill("TBC003", "TBC003_2", "XT-F2", "Batch");
    bill("TBC003", "TBC003_4", "FW-F3", "Batch");
    bill("TBC028", "TBC028", "LY-F4", "ProjNo");
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowMark, PrdWithinNo, Num, UnTxSum, TxSum, Tax, SaleCost) VALUES "
                          "('TBC003', 'XS-F1', 1, '1', 2, 60, 60, 0, 36), ('TBC003', 'XS-F1', 2, '2', 5, 40, 40, 0, 30), "
                          "('TBC003_2', 'XT-F2', 1, '1', 1, 10, 10, 0, 6)"));
    direct(QStringLiteral("INSERT INTO TBC027 (BlKindNo, BlNo, RowMark, Num, UnTxSum, TxSum, Tax) VALUES ('TBC003_4', 'FW-F3', 1, 1, 100, 100, 0)"));
    direct(QStringLiteral("INSERT INTO TBC029 (BlKindNo, BlNo, RowMark, PrdWithinNo, Num, CostSum) VALUES ('TBC028', 'LY-F4', 1, '2', 3, 30)"));
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ProjNo, ExpenseSum) VALUES ('BX-F5', 'BX-F5', '%1', 20)").arg(demand));

    logInAs(1);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, demand);
    TServiceDemandPages& pages = form->Pages();
    pages.ShowPage(TServicePage::Profit);
    EXPECT_FALSE(pages.ActPageAppend->isVisible());
    TDataSet& money = pages.MoneyFigures->Rows;
    ASSERT_EQ(money.RecordCount(), 1);
    const auto sum = [](TDataSet& rows, const char* name) { return rows.FieldByName(QLatin1String(name)).AsFloat(); };
    EXPECT_DOUBLE_EQ(sum(money, "TBC003_4"), 100);
    EXPECT_DOUBLE_EQ(sum(money, "TBC003"), 90);
    EXPECT_DOUBLE_EQ(sum(money, "TBC028"), 30);
    EXPECT_DOUBLE_EQ(sum(money, "TCA004"), 20);
    EXPECT_DOUBLE_EQ(sum(money, "FactGrossPro"), 140);
    QHash<QString, double> traced;
    pages.MoneyFigures->RunTrace = [&](TVQProjViewDataFrm& trace) { traced = trace.Totals(); };
    pages.MoneyFigures->TraceBack(QStringLiteral("TBC003"));
    EXPECT_DOUBLE_EQ(traced.value(QStringLiteral("Num")), 6) << "every product's rows, the return taken back";
    EXPECT_DOUBLE_EQ(traced.value(QStringLiteral("UnTxSum")), 90);
    EXPECT_DOUBLE_EQ(traced.value(QStringLiteral("GrossPro")), 24 + 10 - 4);

    pages.ShowPage(TServicePage::Products);
    TDataSet& products = pages.ProductFigures->Rows;
    ASSERT_TRUE(products.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("1"))));
    EXPECT_DOUBLE_EQ(sum(products, "TBC003"), 1);
    int rows = 0;
    pages.ProductFigures->RunTrace = [&](TVQProjViewDataFrm& trace) {
        rows = trace.Rows.RecordCount();
        traced = trace.Totals();
    };
    pages.ProductFigures->TraceBack(QStringLiteral("TBC003"));
    EXPECT_EQ(rows, 2);
    EXPECT_DOUBLE_EQ(traced.value(QStringLiteral("Num")), 1);
    EXPECT_DOUBLE_EQ(traced.value(QStringLiteral("GrossPro")), 24 - 4);
    ASSERT_TRUE(products.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("2"))));
    EXPECT_DOUBLE_EQ(sum(products, "TBC028"), 3);
    EXPECT_DOUBLE_EQ(sum(products, "TBC003"), 5);
    // A nought is no link.
    rows = -1;
    pages.ProductFigures->TraceBack(QStringLiteral("TBC009_3"));
    EXPECT_EQ(rows, -1);
    form.reset();

    logInAs(seed::seeded::ServiceOperatorLoginId);
    form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, demand);
    form->Pages().ShowPage(TServicePage::Profit);
    bool shown = false;
    form->Pages().MoneyFigures->RunTrace = [&](TVQProjViewDataFrm&) { shown = true; };
    form->Pages().MoneyFigures->TraceBack(QStringLiteral("TBC003"));
    EXPECT_FALSE(shown);
    EXPECT_EQ(lastBox(), QStringLiteral("您没有该对象的操作权限！"));
}

// 发送短信 on the task page: the task's taker gets its number, the customer, the contact and his phone,
// the day it is due and what it is; a task sent before is sent again only when the clerk says so.
// 任务单 from the menu: a weekly task takes this week's days and name; days the wrong way round are
// refused; one the clerk gives himself is planned at once and takes the standard task's hours; its
// delete frees the work booked on it and drops its document links.
TEST_P(ServiceDemoTest, TheTaskFormNamesWeeklyTasksChecksTheirDaysAndPlansTheIssuersOwn)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF003Form>("TDF003");
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed().isEmpty()) << "numbered when saved";
    type(*form, "TaskTypeNo", QStringLiteral("1"));
    const QDate today = GetServerDateTime(&dm->DBConn).date(), monday = today.addDays(1 - today.dayOfWeek());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("TaskName")).AsString(),
              monday.toString(QStringLiteral("MM/dd")) + QStringLiteral("---") + monday.addDays(6).toString(QStringLiteral("MM/dd")) +
                  QStringLiteral(" 周任务"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("PlanEndDt")).AsDateTime().date(), monday.addDays(6));
    EXPECT_FALSE(form->MasterControl(QStringLiteral("TaskName"))->isEnabled());
    type(*form, "TaskTypeNo", Variant::null());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("TaskName")).IsNull());
    EXPECT_TRUE(form->MasterControl(QStringLiteral("TaskName"))->isEnabled());
    type(*form, "TaskName", QStringLiteral("巡检打印机"));
    type(*form, "PlanStartDt", Variant(DateTime::fromQDate(today.addDays(3))));
    type(*form, "PlanEndDt", Variant(DateTime::fromQDate(today)));
    type(*form, "StandardTaskNo", QStringLiteral("2"));
    EXPECT_EQ(post(*form), QStringLiteral("“结束日期” 不能小于 “开始日期”！"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "TaskName", QStringLiteral("巡检打印机"));
    type(*form, "PlanStartDt", Variant(DateTime::fromQDate(today)));
    type(*form, "StandardTaskNo", QStringLiteral("2"));
    ASSERT_EQ(post(*form), QString());
    const QString task = form->CurrentTaskNo;
    ASSERT_FALSE(task.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT TaskState || '/' || RationWorkTime FROM TDF003 WHERE TaskNo = '%1'").arg(task)), QStringLiteral("3/8"));
    EXPECT_EQ(text(QStringLiteral("SELECT TaskStateName FROM VDF003 WHERE TaskNo = '%1'").arg(task)), QStringLiteral("已计划"));

    direct(QStringLiteral("INSERT INTO TDF006 (ID, ProjNo, TaskNo, Dt) VALUES (9901, NULL, '%1', '2026-12-20')").arg(task));
    direct(QStringLiteral("INSERT INTO TDF009 (TaskNo, DocID) VALUES ('%1', 'D1')").arg(task));
    form->Query(QStringLiteral("1=1"));
    int changes = 0;
    form->OnTaskChanged = [&changes] { ++changes; };
    EXPECT_EQ(deleteRow(*form, "TaskNo", task.toLatin1().constData()), QString());
    EXPECT_EQ(changes, 1) << "the opener hears of the delete";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF003 WHERE TaskNo = '%1'").arg(task)), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(TaskNo, '-') FROM TDF006 WHERE ID = 9901")), QString()) << "the work stays, unbooked";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF009 WHERE TaskNo = '%1'").arg(task)), 0);
}

// An opener chooses what the task form lists: its condition, filter and sort, the task it shows
// first; a duty's task takes the duty's name, text and number, and a duty without a holder gives none.
TEST_P(ServiceDemoTest, AnOpenerChoosesTheTasksListedAndADutyGivesItsOwnTask)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    const auto made = [] {
        return std::unique_ptr<TTDF003Form>(qobject_cast<TTDF003Form*>(CreateObjectForm(&TTDF003Form::staticMetaObject, QStringLiteral("TDF003"), ShowHidden)));
    };
    for (const char* name : {"甲任务", "乙任务", "丙任务"}) {
        auto form = made();
        form->show();
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "TaskName", QString::fromUtf8(name));
        ASSERT_EQ(post(*form), QString());
    }
    const QString second = text(QStringLiteral("SELECT TaskNo FROM TDF003 WHERE TaskName = '乙任务'"));

    auto form = made();
    form->QueryMode = 1;
    form->QueryCondition = QStringLiteral("TaskName LIKE '%任务'");
    form->QueryFilter = QStringLiteral("TaskName <> '丙任务'");
    form->QuerySort = QStringLiteral("TaskName");
    form->CurrentTaskNo = second;
    form->show();
    QStringList names;
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
        names << form->datasetResult.FieldByName(QStringLiteral("TaskName")).AsString();
    EXPECT_EQ(names.size(), 2) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("丙任务")));
    form->datasetResult.Locate(QStringLiteral("TaskNo"), Variant(second));
    EXPECT_EQ(form->CurrentTaskNo, second) << "the opener reads back the task shown";

    auto duties = bills::openRows(dm->DBConn, QStringLiteral("SELECT 'ZZ1' AS DutyNo, '巡检机房' AS DutyName, '每周巡检一次' AS DutyDescr, "
                                                             "CAST(NULL AS VARCHAR(20)) AS EmpNo"), {});
    auto duty = made();
    duty->FromDuty = true;
    duty->DutyDataSet = duties.get();
    duty->show();
    boxes.requests.clear();
    duty->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("不能新增任务：\r所选择的职责没有负责人！"));
    EXPECT_NE(duty->GetFormState(), FormStates::Append);
    auto held = bills::openRows(dm->DBConn, QStringLiteral("SELECT 'ZZ1' AS DutyNo, '巡检机房' AS DutyName, '每周巡检一次' AS DutyDescr, "
                                                           "'0023' AS EmpNo"), {});
    duty->DutyDataSet = held.get();
    ASSERT_TRUE(duty->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(duty->datasetMaster.FieldByName(QStringLiteral("TaskName")).AsString(), QStringLiteral("巡检机房"));
    EXPECT_EQ(duty->datasetMaster.FieldByName(QStringLiteral("TaskExp")).AsString(), QStringLiteral("每周巡检一次"));
    EXPECT_EQ(duty->datasetMaster.FieldByName(QStringLiteral("DutyNo")).AsString(), QStringLiteral("ZZ1"));
}

TEST_P(ServiceDemoTest, ATaskIsSentToItsTakerByShortMessage)
{
    const QString demand = QStringLiteral("FWXQ2612200001");
    direct(QStringLiteral("UPDATE TDF005 SET CustManNo = '1' WHERE ProjNo = '%1'").arg(demand));
    direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp, TakeOnManNo, TaskState, DemandCompDt) "
                          "VALUES ('RWS1', '%1', '检修打印机', '0003', '1', '2027-01-05')").arg(demand));
    struct Sender : IBillMessageSender {
        std::vector<TBillMessage>* sent;
        void Send(const TBillMessage& message) override { sent->push_back(message); }
    };
    std::vector<TBillMessage> sent;
    SetBillMessageSenderFactory([&sent]() -> std::unique_ptr<IBillMessageSender> {
        auto sender = std::make_unique<Sender>();
        sender->sent = &sent;
        return sender;
    });
    const auto restore = qScopeGuard([] { SetBillMessageSenderFactory({}); });

    logInAs(seed::seeded::ServiceOperatorLoginId);
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    list(*form, demand);
    TServiceDemandPages& pages = form->Pages();
    pages.ShowPage(TServicePage::Tasks);
    ASSERT_TRUE(pages.ActPageSms->isVisible() && pages.ActPageSms->isEnabled());
    ASSERT_TRUE(pages.ActPageSms->Execute());
    ASSERT_EQ(sent.size(), 1u) << lastBox().toStdString();
    const QString customer = text(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '0001'"));
    EXPECT_EQ(sent[0].Type + u'/' + sent[0].BlKindNo + u'/' + sent[0].BlNo + u'/' + sent[0].ReceiverNos, QStringLiteral("1/TDF003/RWS1/0003"));
    EXPECT_EQ(sent[0].Text, QStringLiteral("任务号: RWS1;客户：") + customer +
                                QStringLiteral(";联系人：王建国;联系电话：021-50001011;要求完成日期：2027-01-05;任务内容：检修打印机"));
    EXPECT_EQ(pages.Tasks.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed(), QStringLiteral("RWS1"));

    // The task now says it was sent, so a second send asks first.
    EXPECT_TRUE(pages.Tasks.FieldByName(QStringLiteral("IfAlSend")).AsBoolean());
    for (const auto& [answer, count] : {std::pair{IDCANCEL, 1u}, {IDOK, 2u}}) {
        boxes.answers = {answer};
        ASSERT_TRUE(pages.ActPageSms->Execute());
        EXPECT_EQ(sent.size(), count) << answer;
    }
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该任务已经发送过短信，是否再次发送？"));
}
