#pragma once
// What the sales forms do alike with their line datasets: the untaxed amount
// and the tax of a row kept from its amount and tax rate (exact, halves to the
// even cent), and the columns of a grid laid out from a short list, each with
// the editor of its lookup.

#include "platform/core/Variant.h"
#include "platform/db/Event.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QTabWidget;
class QWidget;

namespace orvia {
class TDBGrid;
class TDataSet;
class TField;
} // namespace orvia

namespace orvia::modules::sales {

// Keeps UnTxSum and Tax of the current row from TxSum and Taxrate (both
// present), as either changes.
class TTaxSplitFields {
public:
    explicit TTaxSplitFields(TDataSet& dataSet);
    // Recomputes the current row now.
    void Recalculate();
    // The rows it keeps (none: every row); a kit's total row is its components' sum.
    std::function<bool()> Applies;

private:
    void connect();
    TDataSet& m_dataSet;
    std::vector<Event<TField&>::Connection> m_links;
    Event<TDataSet&>::Connection m_opened;
    bool m_writing = false;
};

struct TGridColumnSpec {
    const char* field;
    const char* title;
    int width = 80;
    const char* lookup = nullptr; // the dispatch code of the column's lookup
    bool readOnly = false;
};

// Replaces the grid's columns by the listed ones (fields the dataset lacks are skipped).
void LayOutColumns(TDBGrid& grid, std::initializer_list<TGridColumnSpec> columns);
void LayOutColumns(TDBGrid& grid, const std::vector<TGridColumnSpec>& columns);

// The listed columns summed under the grid as "#,##0.00".
void SumUnder(TDBGrid& grid, std::initializer_list<const char*> fields);

// Shows or hides the page of the tab widget that holds the control (none: nothing happens).
void ShowPageOf(QTabWidget* pages, const QWidget* control, bool shown);

// Writes a field of the row whatever its read-only flag (the row put into edit first).
void SetFieldValueForced(TDataSet& ds, const char* name, const Variant& value);
// Each listed field of the row that is empty gets its value, whatever its read-only flag.
void FillEmptyFields(TDataSet& row, std::initializer_list<std::pair<const char*, Variant>> values);

// The columns of an order's service lines, alike in both order windows.
std::vector<TGridColumnSpec> ServiceLineColumns();

} // namespace orvia::modules::sales
