#pragma once
// The batch adjustments of saved receipts and payments: a fund type, a
// project or a department and employee written onto the chosen bills at once,
// without opening them, in one transaction the server checks.

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace orvia {
class TADOConnection;
class TADODataSet;
class TGridSelect;
class TvqDialog;
} // namespace orvia

namespace orvia::modules::cash {

// The numbers of the bills an adjustment of the list works on: the ticked rows (by the list's `keyField`), else the
// current row; none while the list is empty.
QStringList ChosenBillNumbers(TADODataSet& list, TGridSelect* select, const QString& keyField, const QString& numberField);

// One code the adjustment asks for: the box's name, its list, its caption and what is said when it is left empty.
struct AdjustedCode {
    QString name;
    QString dispatchCode;
    QString caption;
    QString missing;
};

// Asks the codes in the dialog `title`, preset with `current`; every code must be given (the dialog stays and
// says which is missing). Empty when the dialog was left. `run` runs the dialog (tests answer it).
QStringList AskAdjustedCodes(QWidget* parent, const QString& title, const std::vector<AdjustedCode>& codes, const QStringList& current,
                             const QString& hintCaption, const std::function<int(TvqDialog&)>& run);

// The bills an adjustment writes: of `kind` in `table`, numbered in `numberField`, under the kind's `handle`;
// the server's check of each in `checkMode` runs in the same transaction.
struct FundBillAdjustment {
    QString table;
    QString numberField;
    QString kind;
    int handle = 0;
    int checkMode = 0;
};

// Sets `assignments` (":V0", ":V1" … for `values`) on each bill. With `owner` the values are a department and
// an employee: the bills' shares become one row each, and with `moveEntries` the bills' current-account entries
// take them too. All or nothing; throws what the server refused. The table and field names are the caller's own.
void AdjustFundBills(TADOConnection& connection, const FundBillAdjustment& of, const QStringList& bills, const QString& assignments,
                     const std::vector<Variant>& values, bool owner, bool moveEntries = false);

} // namespace orvia::modules::cash
