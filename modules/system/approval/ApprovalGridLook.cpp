/*
 * Sets the widths and colours of the approval path grids from the names of their columns.
 * ApprovalColumnClassOf sorts a field name into a class, and the width, cell colour and title
 * colour functions all decide by that class. Fitting the widths also reads the rows, since a
 * condition column that holds a value gets a share of the free room and an empty one stays narrow.
 */
#include "modules/system/approval/ApprovalGridLook.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridTitleLook.h"

#include <algorithm>
#include <vector>

namespace orvia::modules::system {

// Case is ignored: "FN_3" is a node and "n_Dept" a condition. The prefix tests cannot overlap, as
// "FN_" does not begin with "N_"; "FV_3" matches none and is plain.
ApprovalColumnClass ApprovalColumnClassOf(const QString& fieldName)
{
    if (fieldName.compare(u"CN_Grouping", Qt::CaseInsensitive) == 0) return ApprovalColumnClass::Flow;
    if (fieldName.startsWith(u"FN_", Qt::CaseInsensitive)) return ApprovalColumnClass::Node;
    if (fieldName.startsWith(u"N_", Qt::CaseInsensitive)) return ApprovalColumnClass::Condition;
    return ApprovalColumnClass::Plain;
}

namespace {

// Whether some row holds a value in the field; the cursor stays where it was.
bool hasValue(TDataSet& rows, const QString& field)
{
    // A column without a field in the dataset counts as empty.
    if (!rows.FindField(field)) return false;
    // Keeps the scan from firing the scroll handler on every row; the handler is held off until
    // the function returns, so restoring the row is silent too.
    auto quiet = rows.AfterScroll.suspend();
    const int at = rows.RecNo();
    bool found = false;
    for (rows.First(); !rows.Eof() && !found; rows.Next()) found = !rows.FieldByName(field).AsString().trimmed().isEmpty();
    rows.SetRecNo(at);
    return found;
}

} // namespace

// Fixed widths are given first and summed, then the filled condition columns divide what remains.
void FitApprovalGridColumns(TDBGrid& grid, int gridWidth)
{
    TDataSet* rows = grid.DataSet();
    const bool looked = rows && rows->Active() && !rows->IsEmpty();
    std::vector<TColumn*> filled;
    int others = 0;
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        TColumn& c = grid.Columns()[i];
        switch (ApprovalColumnClassOf(c.FieldName())) {
        case ApprovalColumnClass::Flow: c.SetWidth(100); break;
        case ApprovalColumnClass::Node:
        case ApprovalColumnClass::Plain: c.SetWidth(80); break;
        case ApprovalColumnClass::Condition:
            if (looked && hasValue(*rows, c.FieldName())) {
                filled.push_back(&c);
                // Continues the column loop, not the switch, so a filled column is left out of
                // `others`.
                continue;
            }
            c.SetWidth(50);
            break;
        }
        if (c.Visible()) others += c.Width();
    }
    if (filled.empty()) return;
    // For a grid of 800 with 260 taken, two filled columns get (800 - 260 - 25) / 2 = 257 each;
    // six would get 85 and are raised to the minimum of 100, which may exceed the grid's width.
    const int share = std::max(FilledConditionMinWidth, (gridWidth - others - 25) / int(filled.size()));
    for (TColumn* c : filled) c->SetWidth(share);
}

QColor ApprovalCellColor(const QString& fieldName, bool highlighted, bool selected)
{
    // Selection is tested first, so a cell that is both selected and highlighted gets the
    // selection colour.
    if (selected) return QColor(10, 36, 106);
    if (highlighted) return {};
    switch (ApprovalColumnClassOf(fieldName)) {
    case ApprovalColumnClass::Condition: return QColor(240, 247, 240);
    case ApprovalColumnClass::Flow: return QColor(233, 237, 245);
    default: return QColor(255, 251, 240);
    }
}

QColor ApprovalTitleColor(const QString& fieldName)
{
    switch (ApprovalColumnClassOf(fieldName)) {
    case ApprovalColumnClass::Condition: return QColor(211, 231, 211);
    case ApprovalColumnClass::Flow: return QColor(180, 197, 224);
    default: return QColor(255, 239, 196);
    }
}

void UseApprovalCellColors(TDBGrid& grid, std::function<bool(const TCellParams&)> chosen)
{
    grid.OnGetCellParams = [chosen = std::move(chosen)](TCellParams& p) {
        if (!p.column) return;
        // An empty `chosen`, the default, is tested before the call, because calling an empty
        // std::function throws.
        const bool selected = chosen && chosen(p);
        p.background = ApprovalCellColor(p.column->FieldName(), false, selected);
        if (selected) p.textColor = Qt::white;
    };
}

void ApplyApprovalTitleColors(TDBGrid& grid)
{
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const QString field = grid.Columns()[i].FieldName();
        SetTitleColor(grid, field, ApprovalTitleColor(field));
    }
}

} // namespace orvia::modules::system
