/*
 * Lists the products of one company and month that still have no cost and, for the current
 * product, the bill lines behind it. OpenLists turns the caller's company, year and month into
 * date bounds, reads whether rows are split per depot and opens the product query; moving in that
 * list makes openLines query the lines again. Both queries share the uncosted condition and the
 * bounds from setPeriod, so the two lists cover the same rows. The caller sets CostComNo, CostYear
 * and CostMonth before OpenLists; the quick filter also needs the data module.
 */
#include "modules/inventory-reports/costing/TTBC051_PrdStockDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "modules/inventory-reports/costing/CostingMonth.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDate>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::inventory_reports {

namespace {

// The area must already carry a QVBoxLayout, because the cast below is unchecked. The data source
// and the grid are both children of the area and go with it.
TDBGrid* addGrid(QWidget* area, TDataSet& rows, const QString& name)
{
    auto* source = new TDataSource(area);
    source->setDataSet(&rows);
    auto* grid = new TDBGrid(area);
    grid->setObjectName(name);
    grid->SetDataSource(source);
    grid->SetReadOnly(true);
    static_cast<QVBoxLayout*>(area->layout())->addWidget(grid);
    return grid;
}

} // namespace

TTBC051_PrdStockDialog::TTBC051_PrdStockDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBC051_PrdStockDialog"));
    setWindowTitle(QStringLiteral("查看未计算成本商品列表"));
    resize(760, 520);
    new QVBoxLayout(ClientArea());
    // The quick filter over the products, hidden while it has no field.
    m_filterPanel = new QWidget(ClientArea());
    m_filterPanel->setObjectName(QStringLiteral("panFilter"));
    m_filterPanel->setVisible(false);
    static_cast<QVBoxLayout*>(ClientArea()->layout())->addWidget(m_filterPanel);
    m_productGrid = addGrid(ClientArea(), Products, QStringLiteral("gridPrd"));
    m_lineGrid = addGrid(ClientArea(), Lines, QStringLiteral("gridLines"));
    m_export = AddButton(QStringLiteral("btnExport"), QStringLiteral("导出"));
    m_export->setToolTip(QStringLiteral("导出未计算成本商品列表"));
    connect(m_export, &QPushButton::clicked, this, [this] { ExportLines(); });
    m_filterButton = AddButton(QStringLiteral("btnFilter"), QStringLiteral("过滤"));
    connect(m_filterButton, &QPushButton::clicked, this, [this] {
        if (TFilterBuilder* filter = FilterBuilder(); filter && filter->ShowFilterSetDialog()) m_filterPanel->setVisible(!filter->FieldList().isEmpty());
    });
    // Connected before anything is opened, so openLines may also run while Products is closed or
    // empty; it tests for both.
    m_scrollLink = Products.AfterScroll.connect([this](TDataSet&) { openLines(); });
}

void TTBC051_PrdStockDialog::OpenLists()
{
    // Text that is no number gives 0, which makes the date invalid, and then no list is opened.
    const QDate first(CostYear.toInt(), CostMonth.toInt(), 1);
    if (!first.isValid()) return;
    m_first = DateTime::fromQDate(first);
    m_next = DateTime::fromQDate(first.addMonths(1));
    auto settings = bills::openRows(m_connection, QStringLiteral("SELECT CostCalcMeans, DepotCalcMark FROM TBC047 WHERE ComNo = :Com"),
                                    {{QStringLiteral("Com"), CostComNo}});
    // Rows are split per depot only when the method is YDJQ and the depot mark is set. A company
    // without a settings row counts as not split.
    ByDepot = !settings->IsEmpty() && settings->FieldByName(QStringLiteral("CostCalcMeans")).AsString().trimmed().toUpper() == u"YDJQ" &&
              settings->FieldByName(QStringLiteral("DepotCalcMark")).AsBoolean();
    // The depot columns go into both the SELECT and the GROUP BY. A product uncosted in two depots
    // then gives two rows, otherwise one row with the summed quantity.
    const QString depot = ByDepot ? QStringLiteral(", DepotNo, DepotName") : QString();
    Products.Close();
    Products.SetConnection(&m_connection);
    // The month's uncosted lines and the shortages the month before carried into it.
    Products.SetCommandText(QStringLiteral("SELECT ComNm, PrdNo, PrdNm%1, SUM(Num) AS SumNum FROM VBC051 WHERE ComNo = :Com AND %2 GROUP BY ComNo, "
                                           "ComNm, PrdNo, PrdNm%1 ORDER BY PrdNo")
                                .arg(depot, UncostedOfMonthCondition()));
    Products.Parameters().ParamByName(QStringLiteral("Com")).SetValue(CostComNo);
    setPeriod(Products);
    Products.Open();
    SetDisplayLabels(Products, QStringLiteral("VBC051"));
    Products.FieldByName(QStringLiteral("SumNum")).SetDisplayLabel(QStringLiteral("未计算成本数量"));
    // Hidden but still selected, since openLines reads both from the current row. FindField is
    // used because DepotNo is absent when the list is not split per depot.
    for (const char* hidden : {"PrdNo", "DepotNo"})
        if (TField* f = Products.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    openLines();
}

// Fills the three date parameters of UncostedOfMonthCondition for either list. For December 2024,
// First is 2024-12-01, Next is 2025-01-01 and Carried is 2024-11-30.
void TTBC051_PrdStockDialog::setPeriod(TADODataSet& rows) const
{
    rows.Parameters().ParamByName(QStringLiteral("First")).SetValue(Variant(m_first));
    rows.Parameters().ParamByName(QStringLiteral("Next")).SetValue(Variant(m_next));
    rows.Parameters().ParamByName(QStringLiteral("Carried")).SetValue(Variant(DateTime::fromQDate(m_first.date().addDays(-1))));
}

void TTBC051_PrdStockDialog::FormShow()
{
    TvqDialog::FormShow();
    FilterBuilder();
}

// Creates the filter once, and only after the data module is set, because its login ID is needed.
// Until then it returns null, so callers must test the result.
TFilterBuilder* TTBC051_PrdStockDialog::FilterBuilder()
{
    if (!m_filter && DataModule()) {
        // The filter is keyed by the login and by the class name without its namespaces, here
        // TTBC051_PrdStockDialog. Renaming the class changes that key.
        m_filter = new TFilterBuilder(QString::number(DataModule()->LoginInfo.LoginID), &m_connection, m_productGrid,
                                      QString::fromLatin1(metaObject()->className()).section(u':', -1), this);
        m_filter->BuildOnPanel(m_filterPanel, 0);
        m_filterPanel->setVisible(!m_filter->FieldList().isEmpty());
    }
    return m_filter;
}

void TTBC051_PrdStockDialog::ExportLines()
{
    if (!Lines.Active()) return;
    ExportCostingList(*m_lineGrid, windowTitle());
}

void TTBC051_PrdStockDialog::openLines()
{
    // Closed before the test, so an empty product list leaves no lines of an earlier product on
    // screen.
    Lines.Close();
    if (!Products.Active() || Products.IsEmpty()) return;
    Lines.SetConnection(&m_connection);
    // The opening it could not cost from stands first, its quantity as it is; a line's quantity counts unsigned.
    Lines.SetCommandText(QStringLiteral("SELECT BlKindNo, CASE WHEN BlKindNo = 'TBC031' THEN '期初数据' ELSE BlKindName END AS BlKindName, BlNo, "
                                        "ComNo, DepotNo, DepotName, PrdNo, PrdCode, PrdNm, FactNo, OperationDt, Num, CostSum, ComNm, CASE WHEN "
                                        "BlKindNo = 'TBC031' THEN Num ELSE ABS(Num) END AS absNum, CASE WHEN CostSum = -1 THEN 0 ELSE CostSum END "
                                        "AS CostSum1 FROM VBC051 WHERE ComNo = :Com AND PrdNo = :Prd AND %2%1 ORDER BY DepotName, PrdNm, OperationDt")
                             .arg(ByDepot ? QStringLiteral(" AND DepotNo = :Depot") : QString(), UncostedOfMonthCondition()));
    Lines.Parameters().ParamByName(QStringLiteral("Com")).SetValue(CostComNo);
    Lines.Parameters().ParamByName(QStringLiteral("Prd")).SetValue(Products.FieldByName(QStringLiteral("PrdNo")).AsString());
    setPeriod(Lines);
    // The :Depot parameter exists only when the condition was added to the text above, so both
    // must depend on ByDepot.
    if (ByDepot) Lines.Parameters().ParamByName(QStringLiteral("Depot")).SetValue(Products.FieldByName(QStringLiteral("DepotNo")).AsString());
    Lines.Open();
    SetDisplayLabels(Lines, QStringLiteral("VBC051"));
    // CostSum1 shows a CostSum of -1 as 0 and passes other values on; absNum shows a bill line of
    // -5 as 5, but a TBC031 row of -5 stays -5.
    Lines.FieldByName(QStringLiteral("CostSum1")).SetDisplayLabel(QStringLiteral("成本"));
    Lines.FieldByName(QStringLiteral("absNum")).SetDisplayLabel(QStringLiteral("数量"));
    Lines.FieldByName(QStringLiteral("Num")).SetVisible(false);
}

} // namespace orvia::modules::inventory_reports
