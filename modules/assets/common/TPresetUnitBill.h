#pragma once
// A new bill of asset units started for the user with its company and units
// already in place, as the asset ledger starts its operations: the user
// types what changes and saves. Every unit bill (the value, depreciation and
// parameter changes, the disposal) has a company and one row per unit.

#include <QStringList>

namespace orvia {
class TvqQueryInputForm;
}

namespace orvia::modules::assets {

// Appends the bill, sets the company (when one is given) and adds a row per unit, the unit in the row's
// field; false when the form refused to append.
bool PresetUnitBill(TvqQueryInputForm& form, const QString& comNo, const QStringList& sysNos,
                    const QString& rowField = QStringLiteral("BankrollSysNo"));
// Whether the form's bill is saved (shown as a bill that has its number).
bool UnitBillSaved(TvqQueryInputForm& form);

} // namespace orvia::modules::assets
