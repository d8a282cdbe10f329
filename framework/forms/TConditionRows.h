#pragma once
// The condition controls a form lays out in rows: its query panel's own
// conditions, or a query bar above its list. Each control is named, takes its
// caption and is added in order; a form layout gives caption and control a
// row, a box layout puts them side by side.
//
//     TConditionRows rows = QueryPanelRows();
//     QLineEdit* number = rows.Edit("wwDBEdit1", "单据号:");
//     TvqLookUpComboBox2* company = rows.Lookup("QComNo", "TAF022", "公司:");

#include <QString>

#include <initializer_list>
#include <utility>

class QComboBox;
class QLayout;
class QLineEdit;
class QWidget;

namespace orvia {

class TDateEdit;
class TvqLookUpComboBox2;

class TConditionRows {
public:
    // The controls are children of the panel and go into its layout (a form layout or a box layout).
    explicit TConditionRows(QWidget& panel);

    QWidget& Panel() const { return m_panel; }
    QLineEdit* Edit(const char* name, const char* caption);
    TvqLookUpComboBox2* Lookup(const char* name, const char* dispatchCode, const char* caption);
    // A drop-down of fixed items (text, value); the first is chosen.
    QComboBox* Choice(const char* name, const char* caption, std::initializer_list<std::pair<const char*, const char*>> items);
    // Two days, "from 至 to", empty at first.
    std::pair<TDateEdit*, TDateEdit*> DateRange(const char* fromName, const char* toName, const char* caption);
    // Any other control, with its caption (none: the control alone).
    void Add(const QString& caption, QWidget* control);
    void Add(const QString& caption, QLayout* controls);

private:
    QWidget& m_panel;
};

} // namespace orvia
