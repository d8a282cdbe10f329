#pragma once
// The footer of a result grid: a label column and sums of chosen columns.
// Normally the grid sums every row of the dataset's view itself (footer type
// fvtSum); while rows are ticked (TGridSelect) the owner asks for the sums of
// the ticked rows, which are computed here and shown as static texts, money
// columns as "#,##0.00". The rows are read by position, so the grid's cursor,
// its scroll events and a row being edited are left alone.
//
//     TVQGridEhFooter footer(&grid);
//     footer.AddFields("BlNo", fvtStaticText);
//     footer.AddFields("Num,TxSum", fvtSum);
//     // on every refresh of the result:
//     footer.ShowFooter();
//     footer.SetFooterText("BlNo", "合计:");
//     if (ticks.SelectedCount() > 0) footer.CalcFooters(ticks.GetSelectedText(), "BlNo");
//     else footer.ApplyFooterTypes();

#include "platform/ui/grid/GridColumns.h"

#include <QString>
#include <utility>
#include <vector>

namespace orvia {

class TDBGrid;
class TField;

// Whether a footer can sum the field: integers, floats, money and BCD.
bool IsSummableField(const TField& field);

class TVQGridEhFooter {
public:
    explicit TVQGridEhFooter(TDBGrid* grid);
    ~TVQGridEhFooter();
    TVQGridEhFooter(const TVQGridEhFooter&) = delete;
    TVQGridEhFooter& operator=(const TVQGridEhFooter&) = delete;

    // Lists each non-empty piece of the comma list with the type (fvtSum for
    // summed columns, fvtStaticText for the label); duplicates are kept.
    void AddFields(const QString& fields, TFooterValueType type);
    // The listed fields, in the order added (fields that went missing or
    // hidden are dropped at the next refresh).
    std::vector<QString> Fields() const;

    void HideFooter();
    void ShowFooter();
    // Gives every listed shown column its footer type: the grid's own sums.
    void ApplyFooterTypes();
    // A static text in the footer of a listed column.
    void SetFooterText(const QString& fieldName, const QString& text);
    // Sums of the rows whose key (comma text, as TGridSelect hands it out) is
    // listed, or of every row for an empty list, shown as static texts.
    void CalcFooters(const QString& keys, const QString& keyField);

private:
    // Drops entries whose field is missing or hidden; the shown summed ones.
    std::vector<QString> shownSumFields();

    TDBGrid* m_grid;
    std::vector<std::pair<QString, TFooterValueType>> m_fields;
};

} // namespace orvia
