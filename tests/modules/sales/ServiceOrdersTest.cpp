// The service order window and its rule: service lines only, each item once,
// a quantity above zero on every new or changed line, and the execution plan
// spread over the period's months, checked against the lines and written with
// the order under its saved number.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/forms/TvqDialog.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/sales/services/TTBB001_1Form.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

class ServiceOrdersTest : public SalesTest {
protected:
    std::unique_ptr<TTBB001_1Form> listed()
    {
        auto form = make<TTBB001_1Form>();
        form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
        return form;
    }
    // A new order of company 01 for customer 0001 over November to February.
    void head(TTBB001_1Form& form, const char* settlingType = "WLDW", const char* party = "0001")
    {
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", party},
                                   {"RecManNo", "0003"}, {"OperationTypeNo", "XS01"}, {"SquareManTypeNo", settlingType}})
            type(form.datasetMaster, f, Variant(QString::fromLatin1(v)));
        type(form.datasetMaster, "OperationDt", Variant(DateTime::fromDate(2026, 11, 1)));
        type(form.datasetMaster, "PerformStartDt", Variant(DateTime::fromDate(2026, 11, 15)));
        type(form.datasetMaster, "PerformEndDt", Variant(DateTime::fromDate(2027, 2, 10)));
    }
    static void line(TTBB001_1Form& form, const char* item, const char* num, const char* txSum)
    {
        TDataSet& ds = form.datasetDetail;
        ds.Append();
        type(ds, "ServiceChargeNo", Variant(QString::fromLatin1(item)));
        type(ds, "MainMeasUnitNo", Variant(QStringLiteral("2")));
        type(ds, "Num", Variant(*Currency::parse(QString::fromLatin1(num))));
        type(ds, "Taxrate", Variant(0.06));
        type(ds, "Price", Variant(Currency::fromInt(1)));
        type(ds, "TxSum", Variant(*Currency::parse(QString::fromLatin1(txSum))));
        ds.Post();
    }
    QString plan(const QString& billNo)
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT ParticularNo, YearFen, MonthFen, PlanPerformQuan FROM TAF300 WHERE BlKindNo = 'TBB001' "
                                          "AND BlNo = '%1' ORDER BY ParticularNo, YearFen, MonthFen")
                               .arg(billNo));
        while (c->next())
            out << QStringLiteral("%1:%2-%3=%4").arg(c->getString(0).trimmed()).arg(c->getInt64(1)).arg(c->getInt64(2)).arg(c->getDouble(3));
        return out.join(u' ');
    }
};

TEST_P(ServiceOrdersTest, ThePlanSpreadsTheLinesOverThePeriodAndIsSavedUnderTheOrdersNumber)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TBB001_1")), &TTBB001_1Form::staticMetaObject);
    const int demoPlans = count(QStringLiteral("SELECT COUNT(*) FROM TAF300"));
    auto form = listed();
    EXPECT_EQ(form->datasetResult.RecordCount(), 2) << "the demo's service orders";
    head(*form);
    line(*form, "1", "10", "100");
    line(*form, "2", "1", "50");
    int shown = 0;
    form->runPlanWindow = [&](TvqDialog& window) {
        ++shown;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("执行方案编辑窗"));
        EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(),
                                    QStringLiteral("service-order-input"))
                         .isEmpty());
        window.show();
        EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("service-order-plan-window")).isEmpty());
        window.hide();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("SetProportion"))->Execute());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(form->CheckAuto()->isChecked());
    EXPECT_EQ(form->TAF300Dataset.RecordCount(), 8) << "two lines over November to February";

    // A plan moved by hand so that it no longer adds up is refused, and nothing is written.
    TDataSet& rows = form->TAF300Dataset;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("ParticularNo")).AsString() == u"1" && rows.FieldByName(QStringLiteral("MonthFen")).AsInteger() == 11)
            break;
    ASSERT_FALSE(rows.Eof());
    type(rows, "PlanPerformQuan", Variant(3));
    form->TAF300Dataset.Post();
    boxes.requests.clear();
    EXPECT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_NE(form->GetFormState(), FormStates::Browse);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("保存数据错误！\r\n服务费名称为'上门维修费'"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(boxes.requests.last().text.endsWith(QStringLiteral("执行计划总量为：10.5\r\n服务费数量为：10\r\n相差数量为：0.5")))
        << boxes.requests.last().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF300")), demoPlans);

    form->RebuildPlan();
    ASSERT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBB001"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("XD"))) << no.toStdString();
    EXPECT_EQ(plan(no), QStringLiteral("1:2026-11=2.5 1:2026-12=2.5 1:2027-1=2.5 1:2027-2=2.5 "
                                       "2:2026-11=0.25 2:2026-12=0.25 2:2027-1=0.25 2:2027-2=0.25"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF300 WHERE BlNo NOT IN (SELECT BlNo FROM TBB001)")), 0)
        << "no row under the display number";

    // Deleting the order takes its plan along.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB001 WHERE BlNo = '%1'").arg(no)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF300")), demoPlans);
}

TEST_P(ServiceOrdersTest, TheRuleRefusesSelfSettlementRepeatedItemsAndQuantitiesNotAboveZero)
{
    const struct {
        const char* name;
        const char* settlingType;
        const char* party;
        std::vector<std::array<const char*, 3>> lines;
        QString refusal;
    } cases[] = {
        {"a company settling with itself", "GS", "01", {{"1", "1", "10"}}, QStringLiteral("结算方为公司时，结算公司不能是订单所属公司！")},
        {"another company", "GS", "02", {{"1", "1", "10"}}, QString()},
        {"an item twice", "WLDW", "0001", {{"1", "1", "10"}, {"1", "2", "20"}}, QStringLiteral("同一服务项目在订单中只能出现一次！")},
        // The line of quantity 0 is not the current one when the save starts.
        {"a zero quantity on a line not current", "WLDW", "0001", {{"1", "0", "10"}, {"2", "1", "20"}},
         QStringLiteral("”，必须大于零。")},
        {"no lines", "WLDW", "0001", {}, QStringLiteral("明细记录不能为空。")},
    };
    auto form = listed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        head(*form, c.settlingType, c.party);
        for (const auto& l : c.lines) line(*form, l[0], l[1], l[2]);
        const QString shown = post(*form);
        if (c.refusal.isEmpty()) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.endsWith(c.refusal)) << shown.toStdString();
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(ServiceOrdersTest);
