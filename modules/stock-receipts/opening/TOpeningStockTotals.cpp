/*
 * Shows the sums of the opening stock on two pages, one per company and depot and one that adds
 * the product. Each page has its own data set, which open() fills once; from then on the lookups
 * only change a filter on the loaded rows, without a new query. ApplyTotalsFilter works on the
 * page in front, and turning the page runs it again, so the other page catches up when it is
 * shown. Preset opens the sets and is the way to start with a company and depot already chosen.
 */
#include "modules/stock-receipts/opening/TOpeningStockTotals.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/sheet/GridExport.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/ui/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::stock_receipts {

namespace {

// Every bill counts, audited or not.
const char* const DepotSums =
    "SELECT M.ComNo, C.ComNm, M.DepotNo, P.DepotName, SUM(L.SepDepotStNum) AS SepDepotStNum, SUM(L.SepDepotStCost) AS SepDepotStCost "
    "FROM TBC024 L JOIN TBC023 M ON M.BlNo = L.BlNo LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo "
    "LEFT OUTER JOIN TAF062 P ON P.DepotNo = M.DepotNo GROUP BY M.ComNo, C.ComNm, M.DepotNo, P.DepotName ORDER BY M.ComNo, M.DepotNo";
// The codes are selected along with the names because the filter is put on ComNo, DepotNo and
// PrdWithinNo. The outer joins keep quantities whose company, depot or product has no record, with
// an empty name.
const char* const ProductSums =
    "SELECT M.ComNo, C.ComNm, M.DepotNo, P.DepotName, L.PrdWithinNo, R.PrdNm, R.PrdCode, SUM(L.SepDepotStNum) AS SepDepotStNum, "
    "SUM(L.SepDepotStCost) AS SepDepotStCost FROM TBC024 L JOIN TBC023 M ON M.BlNo = L.BlNo "
    "LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo LEFT OUTER JOIN TAF062 P ON P.DepotNo = M.DepotNo "
    "LEFT OUTER JOIN TAF068 R ON R.PrdWithinNo = L.PrdWithinNo "
    "GROUP BY M.ComNo, C.ComNm, M.DepotNo, P.DepotName, L.PrdWithinNo, R.PrdNm, R.PrdCode ORDER BY R.PrdCode";

// Serves both result sets, so each field is looked up and skipped if absent; the depot sums, for
// instance, have no product columns. The code fields are hidden but stay in the set for the
// filter.
void label(TDataSet& rows)
{
    for (const auto& [name, caption] : {std::pair{"ComNm", "公司"}, {"DepotName", "仓库"}, {"PrdNm", "商品"}, {"PrdCode", "商品助记码"},
                                        {"SepDepotStNum", "期初数量"}, {"SepDepotStCost", "期初成本"}})
        if (TField* f = rows.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    for (const char* hidden : {"ComNo", "DepotNo", "PrdWithinNo"})
        if (TField* f = rows.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    for (const char* sum : {"SepDepotStNum", "SepDepotStCost"})
        if (TField* f = rows.FindField(QString::fromLatin1(sum))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

// "合计:" under the first column, the sums of the filtered rows under the quantities and costs.
void footers(TDBGrid& grid)
{
    grid.SetFooterRowCount(1);
    auto& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& column = columns[i];
        if (i == 0) {
            column.SetFooterValueType(fvtStaticText);
            column.SetFooterText(QStringLiteral("合计:"));
        } else if (column.FieldName() == u"SepDepotStNum" || column.FieldName() == u"SepDepotStCost") {
            column.SetFooterValueType(fvtSum);
            column.SetDisplayFormat(QStringLiteral("#,##0.00"));
        }
    }
}

} // namespace

// Builds the controls and connects them, but leaves both data sets closed; they get their
// connection and text at the end and are opened by open(). Until then a change in a lookup finds
// no active set to filter.
TOpeningStockTotals::TOpeningStockTotals(TADOConnection& connection, QWidget* parent) : TvqStandardForm(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("OpeningStockTotals"));
    setWindowTitle(QStringLiteral("期初存货汇总查询"));
    resize(700, 450);
    auto* box = new QVBoxLayout(ClientArea());
    auto* filters = new QWidget(ClientArea());
    auto* rows = new QFormLayout(filters);
    FComNo = purchasing::AddLookupRow(*rows, QStringLiteral("公司:"), QStringLiteral("FComNo"), QStringLiteral("TAF022"));
    FDepotNo = purchasing::AddLookupRow(*rows, QStringLiteral("仓库:"), QStringLiteral("FDepotNo"), QStringLiteral("TAF062"));
    FPrdWithinNo = purchasing::AddLookupRow(*rows, QStringLiteral("商品:"), QStringLiteral("FPrdWithinNo"), QStringLiteral("TAF068"));
    ProductLabel = qobject_cast<QLabel*>(rows->labelForField(FPrdWithinNo));
    box->addWidget(filters);
    PageControlQCCH = new QTabWidget(ClientArea());
    PageControlQCCH->setObjectName(QStringLiteral("PageControlQCCH"));
    m_source1 = new TDataSource(this);
    m_source1->setDataSet(&TotalDataSet1);
    m_source = new TDataSource(this);
    m_source->setDataSet(&TotalDataSet);
    MTotalGrid = purchasing::AddGridPage(PageControlQCCH, m_source1, QStringLiteral("TabSheetSum"), QStringLiteral("MTotalGrid"),
                                         QStringLiteral("期初存货汇总页"), true);
    TotalGrid = purchasing::AddGridPage(PageControlQCCH, m_source, QStringLiteral("TabSheetDetail"), QStringLiteral("TotalGrid"),
                                        QStringLiteral("期初存货明细页"), true);
    box->addWidget(PageControlQCCH, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* exportButton = new QPushButton(QStringLiteral("导出"), ClientArea());
    exportButton->setObjectName(QStringLiteral("ActOutExcel"));
    buttons->addWidget(exportButton);
    box->addLayout(buttons);
    // Kept as a replaceable function, so the export can be exchanged without touching the button;
    // ExportActivePage returns false if it is empty.
    exportGrid = [](TDBGrid& grid) { return ExportGridWithSaveDlg(grid, QStringLiteral("期初存货"), QStringLiteral(".xls|.xls")); };
    connect(exportButton, &QPushButton::clicked, this, [this] { ExportActivePage(); });
    connect(PageControlQCCH, &QTabWidget::currentChanged, this, [this](int) { ApplyTotalsFilter(); });
    // Another company: its depots only, the depot chosen again.
    connect(FComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        FDepotNo->SetValues(QString());
        ApplyTotalsFilter();
    });
    // The depot list is narrowed at the moment it drops down, so it follows the company chosen by
    // then. Without a company the filter is switched off and all depots are offered.
    FDepotNo->OnDropDown = [this] {
        // Only the first value counts: "01,02" gives "01".
        const QString company = TQueryConditionBuilder::ControlValue(*FComNo).section(u',', 0, 0);
        FDepotNo->setFilter(company.isEmpty() ? QString() : QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company));
        FDepotNo->setFiltered(!company.isEmpty());
    };
    connect(FDepotNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { ApplyTotalsFilter(); });
    connect(FPrdWithinNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { ApplyTotalsFilter(); });
    TotalDataSet1.SetConnection(&connection);
    TotalDataSet.SetConnection(&connection);
    TotalDataSet1.SetCommandText(QString::fromLatin1(DepotSums));
    TotalDataSet.SetCommandText(QString::fromLatin1(ProductSums));
}

// May be called again: a set that is already active is skipped and keeps the rows it read first,
// and the footers are simply set to the same values. Labelling follows Open because it works on
// the fields of the result.
void TOpeningStockTotals::open()
{
    for (TADODataSet* rows : {&TotalDataSet1, &TotalDataSet}) {
        if (rows->Active()) continue;
        rows->Open();
        label(*rows);
    }
    footers(*MTotalGrid);
    footers(*TotalGrid);
}

void TOpeningStockTotals::Preset(const QString& company, const QString& depot)
{
    open();
    // Company before depot, since a change of company clears the depot and would wipe out a preset
    // made earlier.
    if (!company.isEmpty()) FComNo->SetValues(company);
    if (!depot.isEmpty()) FDepotNo->SetValues(depot);
    // Called in any case, so that the product lookup is hidden or shown to suit the page even when
    // both presets are empty.
    ApplyTotalsFilter();
}

// Index 1 is the detail page, because the constructor adds it second.
bool TOpeningStockTotals::productPage() const { return PageControlQCCH->currentIndex() == 1; }

// Repeats the prefix in each term, so that the result is a plain OR of complete conditions. With
// the prefix "ComNo = '01' and " and the values "'P1','P2'" it gives "(ComNo = '01' and
// PrdWithinNo='P1') OR (ComNo = '01' and PrdWithinNo='P2')". The values must arrive quoted; no
// values give an empty text.
QString TOpeningStockTotals::BuildOrCondition(const QString& prefix, const QString& field, const QString& values)
{
    QStringList terms;
    for (const QString& value : values.split(u',', Qt::SkipEmptyParts)) terms << u'(' + prefix + field + u'=' + value.trimmed() + u')';
    return terms.join(QStringLiteral(" OR "));
}

void TOpeningStockTotals::ApplyTotalsFilter()
{
    QString text;
    const QString company = TQueryConditionBuilder::ControlValue(*FComNo).section(u',', 0, 0);
    const QString depot = TQueryConditionBuilder::ControlValue(*FDepotNo).section(u',', 0, 0);
    if (!company.isEmpty()) text += QStringLiteral("ComNo = ") + sql::quotedLiteral(company) + QStringLiteral(" and ");
    if (!depot.isEmpty()) text += QStringLiteral("DepotNo = ") + sql::quotedLiteral(depot) + QStringLiteral(" and ");
    FPrdWithinNo->setVisible(productPage());
    if (ProductLabel) ProductLabel->setVisible(productPage());
    QStringList products;
    for (const QString& p : TQueryConditionBuilder::ControlValue(*FPrdWithinNo).split(u',', Qt::SkipEmptyParts)) products << sql::quotedLiteral(p);
    // Here the trailing " and " is wanted, as it joins the prefix to each product term. Without
    // products its five characters are cut off: "ComNo = '01' and " becomes "ComNo = '01'".
    if (productPage() && !products.isEmpty()) text = BuildOrCondition(text, QStringLiteral("PrdWithinNo"), products.join(u','));
    else if (text.endsWith(QStringLiteral(" and "))) text.chop(5);
    TADODataSet& rows = productPage() ? TotalDataSet : TotalDataSet1;
    // Before open() there is nothing to filter, but the product lookup has already been shown or
    // hidden above.
    if (!rows.Active()) return;
    // The filter is switched off while its text changes and comes back on only if there is a
    // condition, so clearing the lookups shows all rows again.
    rows.SetFiltered(false);
    rows.SetFilter(text);
    rows.SetFiltered(!text.isEmpty());
}

// Exports the grid of the page in front and passes on the result of the export function.
bool TOpeningStockTotals::ExportActivePage() { return exportGrid && exportGrid(productPage() ? *TotalGrid : *MTotalGrid); }

} // namespace orvia::modules::stock_receipts
