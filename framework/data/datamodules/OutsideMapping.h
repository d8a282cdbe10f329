#pragma once
// The mapping of records taken over from an outside data origin: base
// records in TAF341 (by kind and internal number), bills in TBC040 (by bill
// kind and internal number). On the data module's connection unless one is
// given; inside a transaction the delete goes with it.

#include <QString>

namespace orvia {

class TADOConnection;

// Removes the mapping of the record: TAF341 rows of the kind and number for
// base data, TBC040 rows of the bill kind and number otherwise.
void DeleteOutsideNoMapping(const QString& kind, const QString& number, bool baseData, TADOConnection* connection = nullptr);
// True when no row maps the record (it was not taken over from outside).
bool IsOutsideNoUnmapped(const QString& kind, const QString& number, bool baseData, TADOConnection* connection = nullptr);

} // namespace orvia
