#pragma once
// The frame of the dialogs in which a subject's openings are typed row by
// row: the subject above, the rows and their totals, buttons to add and take
// off a row, "确定" that saves and closes, and the way out. A dialog gives its
// rows, its save and its totals.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/ClientDataSet.h"

#include <functional>

class QLabel;
class QPushButton;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::ledger {

class TOpeningRowsDialog : public TvqDialog {
    Q_OBJECT
public:
    // "删除": the current row goes, without asking.
    void DeleteRow();
    // "确定": false with the reason shown when refused (the rows stay).
    virtual bool Save() = 0;
    QString TotalsText() const;

    TClientDataSet Rows;
    TDBGrid* Grid = nullptr;
    QLabel* SubjectLabel = nullptr;
    QLabel* TotalsLabel = nullptr;

protected:
    struct Names {
        const char *form, *caption, *add, *remove, *cancelText;
    };
    TOpeningRowsDialog(const Names& names, QWidget* parent);
    virtual void refreshTotals() = 0;
    // Whether the way out may leave what was typed.
    virtual bool mayLeave() { return true; }
    static Currency money(const TField& f);
    // "#,##0.00".
    static QString shown(const Currency& c);
    // Shows a refused save's reason; false when it was refused.
    bool saved(const std::function<void()>& save);
};

} // namespace orvia::modules::ledger
