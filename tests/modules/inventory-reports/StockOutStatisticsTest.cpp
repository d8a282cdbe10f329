// "商品出库统计表" and "商品领用统计表" over stock-outs of a delivery and
// requisitions saved through their forms (one stock-out confirmed on the
// server, one waiting), their lines and sums against the bill tables.

#include "tests/modules/inventory-reports/StatisticsReports.h"
#include "tests/modules/stock-out/StockOutFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/ReportColumnCache.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "modules/inventory-reports/statistics/TStockInOutReportForms.h"
#include "modules/inventory-reports/statistics/TTBC028ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC028_02ReportForm.h"
#include "platform/core/BusinessClock.h"

#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>

namespace orvia::testing {

namespace {

using modules::inventory_reports::TStockInOutReportForm;
using modules::inventory_reports::TTBC028ReportForm;

class StockOutStatisticsTest : public StockOutTest {
protected:
    void SetUp() override
    {
        StockOutTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::inventory_reports::registerInventoryReportsModule();
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("stock-out-statistics-%1").arg(QCoreApplication::applicationPid()));
        QFile::remove(ReportColumnCacheFile());
    }
    void TearDown() override
    {
        QFile::remove(ReportColumnCacheFile());
        StockOutTest::TearDown();
    }
    // "bill/product/quantity" of the rows, in order.
    static QStringList linesOf(TDataSet& r)
    {
        QStringList out;
        for (r.First(); !r.Eof(); r.Next())
            out << QStringList{r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                               QString::number(r.FieldByName(QStringLiteral("Num")).AsFloat())}
                       .join(u'/');
        return out;
    }
    // A requisition of the product from K9, saved through its form.
    void requisition(const char* product, double num, const char* contract = "")
    {
        auto form = make<RequisitionForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"DeptNo", "D9"}, {"EmpNo", "E9"}, {"DepotNo", "K9"}})
            type(*form, f, QString::fromLatin1(v));
        if (*contract) type(*form, "ContractNo", QString::fromUtf8(contract));
        boxes.answers = {IDOK, IDOK, IDOK};
        line(*form, product, {{"Num", Variant(num)}});
        EXPECT_EQ(save(*form), QString());
    }
    QStringList linesWhere(const char* master, const char* lines, const QString& where)
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT M.BlNo, L.PrdWithinNo, L.Num FROM %1 L INNER JOIN %2 M ON M.BlKindNo = L.BlKindNo "
                                                               "AND M.BlNo = L.BlNo WHERE %3 ORDER BY M.OperationDt, M.BlNo, L.RowNo")
                                                    .arg(QLatin1String(lines), QLatin1String(master), where));
        return linesOf(*rows);
    }
};

TEST_P(StockOutStatisticsTest, TheStockOutReportCountsTheSavedLinesInTheStatesTheConfirmationChoiceNames)
{
    auto first = stockOut(4);
    ASSERT_EQ(save(*first), QString());
    const QString confirmed = lastStockOut();
    ASSERT_EQ(affirmOnServer({confirmed}, true), QString());
    auto second = stockOut(2);
    ASSERT_EQ(save(*second), QString());
    ASSERT_EQ(state(confirmed), QStringLiteral("END"));

    auto opened = openStatistics<TStockInOutReportForm>(*dm, "TBC015Report", BusinessClock::currentDate());
    auto* form = qobject_cast<TStockInOutReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品出库统计表"));
    const struct {
        int choice;
        const char* where;
        double sum;
    } cases[] = {{0, "1=1", 6}, {1, "M.BlProcStateNo = 'END'", 4}, {2, "M.BlProcStateNo = 'REA'", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        form->GroupAffim->setItemIndex(c.choice);
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(linesOf(form->ResultDataset), linesWhere("TBC015", "TBC016", QString::fromLatin1(c.where)));
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), c.sum);
    }
    // The delivery it was made from is the source kind asked for.
    form->GroupAffim->setItemIndex(0);
    form->ShiftToBlKindNo->SetValue(QStringLiteral("TBC003"));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), 6);
}

TEST_P(StockOutStatisticsTest, TheRequisitionReportSumsTheRequisitionsLinesAndTheirConditionsNarrowThem)
{
    requisition("9001", 3);
    requisition("9001", 1, "HT-50%'A");

    auto opened = openStatistics<TTBC028ReportForm>(*dm, "TBC028Report", BusinessClock::currentDate());
    auto* form = qobject_cast<TTBC028ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("CostSum")).DataType(), ftFloat);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(linesOf(form->ResultDataset), linesWhere("TBC028", "TBC029", QStringLiteral("1=1")));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), 4);
    EXPECT_NEAR(statisticsTotal(*form, "CostSum"), 4 * 8.85, 1e-6);

    // A typed contract number matches as text: its quote and "%" too, and nothing else. The requisitions are charged.
    const struct {
        const char* name;
        const char* contract;
        int charge;
        double sum;
    } cases[] = {{"part of the number", "50%'", 0, 1}, {"a % alone is no wildcard", "%%", 0, 0}, {"not charged", "", 2, 0}, {"charged", "", 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->QContratNo->setText(QString::fromUtf8(c.contract));
        form->QChargeMark->setItemIndex(c.charge);
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), c.sum);
    }
}

TEST_P(StockOutStatisticsTest, TheAuxiliaryMaterialReportListsOnlyTheMarkedProductsRequisitions)
{
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                          "VALUES ('C9', 'K9', '9002', 10, 50, 5)"));
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialMark = CASE WHEN PrdWithinNo = '9001' THEN 1 ELSE 0 END"));
    requisition("9001", 2);
    requisition("9002", 3);
    auto opened = openStatistics<modules::inventory_reports::TTBC028_02ReportForm>(*dm, "TBC028_02Report", BusinessClock::currentDate());
    auto* form = qobject_cast<modules::inventory_reports::TTBC028_02ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(linesOf(form->ResultDataset), linesWhere("TBC028", "TBC029", QStringLiteral("L.PrdWithinNo = '9001'")));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), 2);
    // Asked for the other product by name, still nothing of it.
    form->qPrd->SetValue(QStringLiteral("9002"));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(StockOutStatisticsTest);

} // namespace orvia::testing
