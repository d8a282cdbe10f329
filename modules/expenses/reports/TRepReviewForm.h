#pragma once
// "预算报销回溯": the expense claims behind what a budget has taken (the
// budget's own and its split budgets' claims, in force or in approval too),
// each with what was paid on it; a double click opens the claim, "显示列"
// shows or hides columns.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/ui/DataSource.h"

#include <functional>

namespace orvia {
class TAction;
class TDBGrid;
class TDialogFilterColumn;
} // namespace orvia

namespace orvia::modules::expenses {

class TRepReviewForm : public TvqStandardForm {
    Q_OBJECT
public:
    explicit TRepReviewForm(QWidget* parent = nullptr);

    TDBGrid* ReViewGrid = nullptr;
    TADODataSet DataSetOrigin;
    // The claims of the budget and its splits; with `unaudited` those in approval too. With a
    // subject, the budget's own claims on that subject or below it, in force or in approval, as
    // what used the budget's line of the subject counts them.
    virtual void LoadClaims(const QString& budgetNo, bool unaudited, const QString& subject = {});
    // Opens the current row's claim (nothing for a row without number or kind).
    void ReViewGridDblClick();
    // Opens a bill (kind, number); tests answer in its place.
    std::function<void(const QString&, const QString&)> OnOpenBill;
    // "显示列": the column chooser over the grid while it has rows to show.
    TAction* actViewCol = nullptr;
    void actViewColExecute();
    // How the chooser is shown (tests answer it); empty: modally.
    std::function<int(TDialogFilterColumn&)> RunColumns;
};

} // namespace orvia::modules::expenses
