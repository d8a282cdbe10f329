#pragma once
// The stock actions of a bill input form over the bill of its current result
// row: stock in, stock out, both at once, and taking each back. The stock
// bills are made and deleted by the account set's procedures, each call one
// database transaction; without affirmation in use the new bills are
// affirmed right after it, and that affirmation is taken back right before
// their deletion. A stock bill whose lines carry serial numbers blocks every
// taking back of its source.

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "platform/core/Variant.h"

namespace orvia {

class TOutInDepotForm;
class TvqInputForm;

class TStockActions {
public:
    explicit TStockActions(TvqInputForm& form) : m_form(form) {}

    // Enables the six actions for the current result row.
    void Enable();
    void StockMove(int direction);
    void StockCancel(int direction);
    void OutIn();
    void CancelOutIn();

    // The stock bills made from the sources (kind, number; stock in from the
    // first, stock out from the second) whose lines carry serial numbers.
    QStringList SerialBoundBills(const QString& inKind, const QString& inNo, const QString& outKind, const QString& outNo);
    // The chooser of related stock bills, made on first use.
    TOutInDepotForm& Chooser();
    // Runs the chooser; ShowModal unless a test puts another runner here.
    std::function<int(TOutInDepotForm&)> RunChooser;

private:
    struct Outcome {
        int result = -1; // the procedure's return value; not 0 for a failed call
        QStringList outputs; // the procedure's output parameters, in order
    };
    // Runs the procedure (inputs by position), with what goes right before it
    // and, when it answered 0, what follows it.
    Outcome call(const QString& procedure, std::initializer_list<Variant> inputs, const std::function<void()>& then,
                 const std::function<void()>& before = {});
    bool refusedForSerials(const QStringList& bills);
    // Refreshes the source bill's row (and loads the bill when another is shown) and its states.
    void after(const QString& billNo);
    TvqInputForm& m_form;
    TvqInputForm* m_depotForms[2] = {nullptr, nullptr};
    TOutInDepotForm* m_chooser = nullptr;
};

} // namespace orvia
