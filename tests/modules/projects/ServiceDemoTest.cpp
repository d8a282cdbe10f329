// The demo's service clerk serves a customer from request to visit with his
// own rights, over the data server: he takes a service demand for a faulty
// unit of the equipment ledger, gives its task to a colleague from the task
// page, registers the work done on the work page, closes the demand and
// records the return visit with the customer's grades, which the visit page
// then shows.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/projects/ProjectsModule.h"
#include "modules/projects/demands/TServiceDemandPages.h"
#include "modules/projects/demands/TTDF005Form.h"
#include "modules/projects/demands/TTDF005_4Form.h"
#include "modules/projects/visits/TTBD004Form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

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
        seed::seedDemo(*db);
    }
    // The listed record made current and its pages read, as a click in the list does.
    static void list(TTDF005Form& form, const QString& projNo)
    {
        form.RunQuery(form.GetStartCondition(), false, true);
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("ProjNo"), Variant(projNo)));
        QElapsedTimer waited;
        waited.start();
        while (form.TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        form.Pages().Load(true);
    }
};

TEST_P(ServiceDemoTest, TheClerkTakesADemandForALedgerUnitGivesItsTaskRecordsTheWorkClosesItAndVisits)
{
    logInAs(seed::seeded::ServiceOperatorLoginId);
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    auto form = opened<TTDF005Form>("TDF005");
    ASSERT_TRUE(form);
    form->RunQuery(form->GetStartCondition(), false, true);

    // 服务需求单: the customer rings about the second printer of his ledger.
    ASSERT_TRUE(his(*form, "actAppend"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    type(*form, "ExteriorUnitNo", QStringLiteral("0001"));
    type(*form, "ProjDescr", QStringLiteral("第二台打印机不能进纸"));
    form->datasetDetail.Append();
    type(form->datasetDetail, "EquipmentNo", QStringLiteral("FW01"));
    type(form->datasetDetail, "EquipmentSysNo", QStringLiteral("2"));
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
    pages.RunPageForm = [&](TvqBaseInputForm& task) {
        begun = task.datasetMaster.FieldByName(QStringLiteral("TaskExp")).AsString();
        type(task, "TakeOnManNo", QStringLiteral("0003"));
        EXPECT_EQ(post(task), QString());
    };
    ASSERT_TRUE(pages.ActPageAppend->Execute());
    EXPECT_TRUE(begun.startsWith(QStringLiteral("第二台打印机不能进纸"))) << begun.toStdString();
    EXPECT_TRUE(begun.contains(QStringLiteral("故障描述:不进纸"))) << begun.toStdString();
    ASSERT_EQ(pages.Tasks.RecordCount(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT OrderManNo || '/' || TakeOnManNo || '/' || TaskState FROM TDF003 WHERE ProjNo = '%1'").arg(demand)),
              me + QStringLiteral("/0003/1"));

    // 工作登记单: the work done, for the demand's customer.
    pages.ShowPage(TServicePage::Works);
    ASSERT_TRUE(pages.ActPageAppend->isEnabled());
    pages.RunPageForm = [&](TvqBaseInputForm& work) {
        type(work, "WorkDescr", QStringLiteral("更换进纸辊"));
        type(work, "FinishState", true);
        EXPECT_EQ(post(work), QString());
    };
    ASSERT_TRUE(pages.ActPageAppend->Execute());
    ASSERT_EQ(pages.Works.RecordCount(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitNo || '/' || RegManNo || '/' || WorkDescr FROM TDF006 WHERE ProjNo = '%1'").arg(demand)),
              QStringLiteral("0001/") + me + QStringLiteral("/更换进纸辊"));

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
        type(visit.Satisfaction, "WellNo", QStringLiteral("11"));
        visit.Satisfaction.Post();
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
}

} // namespace

ORVIA_BOTH_BACKENDS(ServiceDemoTest);
