#pragma once
// The stock costing over a seeded account set on each backend, on the
// program's path: company C9 (business start 2024-01-01) with depots K1 and
// K2 and products 9001 and 9002; its receipts (TBC001) and requisitions
// (TBC028), dated as a user dated them, are booked by the server as their
// save books them.

#include "tests/modules/ModuleFormsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "modules/inventory-reports/costing/TTCC004_PrdStockCheckDialog.h"
#include "modules/inventory-reports/costing/TdlgOperationCostingOnMonth.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include <QPushButton>
#include <QSpinBox>

namespace orvia::testing {

class CostingTest : public ProgramPath<ModuleFormsTest> {
protected:
    using CostingDialog = modules::inventory_reports::TdlgOperationCostingOnMonth;

    void SetUp() override
    {
        ProgramPath<ModuleFormsTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::inventory_reports::registerInventoryReportsModule();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, StartAccountDt) VALUES "
                              "('C9', 'C9', '华东九公司', 1, '2024-01-01 00:00:00'), ('C8', 'C8', '华东八公司', 1, NULL)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K1', 'K1', '一号库', 'C9', 1, 1), ('K2', 'K2', '二号库', 'C9', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState) VALUES ('9001', 'BX-1', '双门冰箱', 1), "
                              "('9002', 'KT-1', '挂式空调', 1)"));
    }
    void settings(const char* means, bool byDepot, const char* company = "C9", bool adjusting = false)
    {
        direct(QStringLiteral("DELETE FROM TBC047 WHERE ComNo = '%1'").arg(QLatin1String(company)));
        direct(QStringLiteral("INSERT INTO TBC047 (ID, ComNo, CostCalcMeans, DepotCalcMark, AdjCostCalcMark) VALUES (%1, '%2', '%3', %4, %5)")
                   .arg(QLatin1String(company) == u"C9" ? 1 : 2)
                   .arg(QLatin1String(company), QLatin1String(means))
                   .arg(byDepot ? 1 : 0)
                   .arg(adjusting ? 1 : 0));
    }
    // A receipt (cost given) or a requisition (num only) of one line, booked by the server.
    void bill(const char* no, const char* day, const char* depot, const char* product, double num, const char* cost = nullptr)
    {
        const bool receipt = cost != nullptr;
        const QString kind = receipt ? QStringLiteral("TBC001") : QStringLiteral("TBC028");
        const QString lines = receipt ? QStringLiteral("TBC002") : QStringLiteral("TBC029");
        direct(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, OperationDt, ComNo, DepotNo, BlProcStateNo, PutInMark) VALUES "
                              "('%1', '%2', '%3', 'C9', '%4', 'STA', 0)")
                   .arg(kind, QLatin1String(no), QLatin1String(day), QLatin1String(depot)));
        direct(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num%2) VALUES ('%3', '%4', 1, 1, '%5', %6%7)")
                   .arg(lines, receipt ? QStringLiteral(", UnTxSum") : QString(), kind, QLatin1String(no), QLatin1String(product))
                   .arg(num)
                   .arg(receipt ? QStringLiteral(", ") + QLatin1String(cost) : QString()));
        TOperationScope scope(dm->DBConn, TOperation::OfBill(kind, 201, {QLatin1String(no)}));
        bills::callProcedure(dm->DBConn, QStringLiteral("Time_calculate;1"),
                             {{QStringLiteral("@BlKindNo"), Variant(kind)}, {QStringLiteral("@BlNo"), Variant(QString::fromLatin1(no))},
                              {QStringLiteral("@OperType"), Variant(1)}, {QStringLiteral("@CheckMinStockMark"), Variant(0)}});
        scope.commit();
    }
    // Receipts of 10 at 1,000.00 into K1 and 5 at 530.01 into K2; issues of 3 and 8 from K1 and 4 from K2.
    void januaryMoves()
    {
        bill("R1", "2024-01-05 09:00:00", "K1", "9001", 10, "1000.00");
        bill("R2", "2024-01-10 09:00:00", "K2", "9001", 5, "530.01");
        bill("I1", "2024-01-12 09:00:00", "K1", "9001", 3);
        bill("R3", "2024-01-15 09:00:00", "K1", "9001", 2, "230.00");
        bill("I2", "2024-01-20 09:00:00", "K2", "9001", 4);
        bill("I3", "2024-01-25 09:00:00", "K1", "9001", 4);
    }
    void closeMonth(int year, int month, const char* company = "C9")
    {
        direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('%1', %2, %3, 1)")
                   .arg(QLatin1String(company))
                   .arg(year)
                   .arg(month));
    }
    // The costing dialog with the company chosen as the user chooses it.
    std::unique_ptr<CostingDialog> costingFor(const char* company)
    {
        auto dialog = make<CostingDialog>(420, 220);
        dialog->ComBox()->SetValue(QLatin1String(company));
        dialog->CompanyChanged();
        return dialog;
    }
    // Runs the costing from the dialog, answering the negative-stock prompt with `answers`; whether it succeeded.
    bool costFromDialog(const char* company = "C9", QList<int> answers = {IDYES, IDOK})
    {
        auto dialog = costingFor(company);
        boxes.requests.clear();
        boxes.answers = answers;
        dialog->RunButton()->click();
        return dialog->Succeeded;
    }
    QString cost(const char* no)
    {
        return text(QStringLiteral("SELECT CostSum FROM TBC030 WHERE BlNo = '%1' AND LegNo IS NOT NULL").arg(QLatin1String(no)));
    }
    double money(const QString& sqlText) { return scalar(sqlText).toDoubleOr(0); }
    QString amount(const QString& sqlText) { return QString::number(money(sqlText), 'f', 2); }
    static QString amount(const QString& value, int) { return QString::number(value.toDouble(), 'f', 2); }
};

} // namespace orvia::testing
