/*
 * Keeps derived amounts in line rows and sets up the grids that show them. TTaxSplitFields waits
 * for the dataset to open, hooks the change events of TxSum and Taxrate, and writes UnTxSum and
 * Tax back into the same row. LayOutColumns needs an open dataset, whose fields decide which
 * columns appear. SumUnder comes after it, because laying out clears the columns and their footers
 * with them.
 */
#include "modules/sales/common/SalesGridParts.h"

#include "framework/forms/input/TControlCellEditor.h"
#include "modules/sales/common/SalesAmounts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QTabWidget>

namespace orvia::modules::sales {

TTaxSplitFields::TTaxSplitFields(TDataSet& dataSet) : m_dataSet(dataSet)
{
    // The fields exist once the dataset is open; each open gives new ones.
    m_opened = dataSet.AfterOpen.connect([this](TDataSet&) { connect(); });
    // A dataset that is already open has raised its AfterOpen before the handler was there, so its
    // fields are hooked here.
    if (dataSet.Active()) connect();
}

void TTaxSplitFields::connect()
{
    // The handlers of the previous opening are dropped first, so that one change does not
    // recalculate several times.
    m_links.clear();
    for (const char* name : {"TxSum", "Taxrate"})
        if (TField* f = m_dataSet.FindField(QString::fromLatin1(name)))
            m_links.push_back(f->OnChange.connect([this](TField&) { Recalculate(); }));
}

void TTaxSplitFields::Recalculate()
{
    // The writes below raise change events themselves; m_writing keeps a handler that touches
    // TxSum or Taxrate from starting a second run inside the first.
    if (m_writing || (Applies && !Applies())) return;
    TField* amount = m_dataSet.FindField(QStringLiteral("TxSum"));
    TField* rate = m_dataSet.FindField(QStringLiteral("Taxrate"));
    TField* unTaxed = m_dataSet.FindField(QStringLiteral("UnTxSum"));
    TField* tax = m_dataSet.FindField(QStringLiteral("Tax"));
    // While amount or rate is empty, UnTxSum and Tax keep what they hold; they are not cleared.
    if (!amount || !rate || !unTaxed || !tax || amount->IsNull() || rate->IsNull()) return;
    const std::optional<TaxSplit> split = SplitTax(amount->AsCurrency(), rate->AsCurrency());
    if (!split) return;
    m_writing = true;
    // Resets the flag on every way out, also when a write throws. A flag left set would stop all
    // later recalculation.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_writing};
    if (m_dataSet.State() != dsEdit && m_dataSet.State() != dsInsert) m_dataSet.Edit();
    for (auto [field, value] : {std::pair{unTaxed, split->unTaxed}, {tax, split->tax}}) {
        // The derived fields may be read-only for the user, so the flag is lifted for the write
        // and its former value put back.
        const bool readOnly = field->ReadOnly();
        field->SetReadOnly(false);
        field->SetAsCurrency(value);
        field->SetReadOnly(readOnly);
    }
}

void LayOutColumns(TDBGrid& grid, std::initializer_list<TGridColumnSpec> columns)
{
    LayOutColumns(grid, std::vector<TGridColumnSpec>(columns));
}

std::vector<TGridColumnSpec> ServiceLineColumns()
{
    return {{"RowNo", "行号", 50, nullptr, true},      {"ServiceChargeNo", "服务项目", 120, "TAF070"},
            {"MainMeasUnitNo", "单位", 60, "TAF184"}, {"Num", "数量", 70},
            {"Price", "单价", 80},                     {"TxSum", "金额", 90},
            {"Taxrate", "税率", 60},                   {"UnTxSum", "未税金额", 90, nullptr, true},
            {"Tax", "税额", 80, nullptr, true},        {"Memo", "备注", 150}};
}

void SumUnder(TDBGrid& grid, std::initializer_list<const char*> fields)
{
    TDBGridColumns& cols = grid.Columns();
    // Names match without regard to case, and a listed field that has no column is passed over.
    for (int i = 0; i < cols.Count(); ++i)
        for (const char* f : fields)
            if (cols[i].FieldName().compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
                cols[i].SetFooter({fvtSum, {}, QStringLiteral("#,##0.00")});
    // A grid that already has footer rows keeps their number.
    if (grid.FooterRowCount() == 0) grid.SetFooterRowCount(1);
}

void LayOutColumns(TDBGrid& grid, const std::vector<TGridColumnSpec>& columns)
{
    TDataSet* ds = grid.DataSet();
    // With no open dataset the grid keeps its present columns, as the fields cannot be looked up.
    if (!ds || !ds->Active()) return;
    TDBGridColumns& cols = grid.Columns();
    cols.BeginUpdate();
    cols.Clear();
    for (const TGridColumnSpec& c : columns) {
        const QString field = QString::fromLatin1(c.field);
        if (!ds->FindField(field)) continue;
        TColumn& column = cols.Add(field);
        column.SetTitle(QString::fromUtf8(c.title));
        column.SetWidth(c.width);
        column.SetReadOnly(c.readOnly);
        if (c.lookup) column.SetEditor(TControlCellEditor::For(column, TCellEditorKind::Lookup, QString::fromLatin1(c.lookup)));
    }
    cols.EndUpdate();
}

void SetFieldValueForced(TDataSet& ds, const char* name, const Variant& value)
{
    TField* f = ds.FindField(QString::fromLatin1(name));
    if (!f) return;
    if (ds.State() != dsEdit && ds.State() != dsInsert) ds.Edit();
    const bool readOnly = f->ReadOnly();
    f->SetReadOnly(false);
    f->SetValue(value);
    f->SetReadOnly(readOnly);
}

void FillEmptyFields(TDataSet& row, std::initializer_list<std::pair<const char*, Variant>> values)
{
    // Only null counts as empty: a field holding 0 or an empty string keeps it. The row goes into
    // edit at the first write, so a row with nothing to fill is not touched.
    for (const auto& [name, value] : values)
        if (const TField* f = row.FindField(QString::fromLatin1(name)); f && f->IsNull()) SetFieldValueForced(row, name, value);
}

void ShowPageOf(QTabWidget* pages, const QWidget* control, bool shown)
{
    if (!pages || !control) return;
    // The control may be the page itself or sit at any depth inside it; the first page that
    // matches ends the search.
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i) == control || pages->widget(i)->isAncestorOf(control)) {
            pages->setTabVisible(i, shown);
            return;
        }
}

} // namespace orvia::modules::sales
