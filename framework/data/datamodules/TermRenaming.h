#pragma once
// The installation's own words for the standard terms (TAS186): pairs of a
// standard term and the term shown instead, read after each login, and the
// hook that shows a field's text with the terms replaced.

#include <QString>

namespace orvia {

class TADOConnection;
class TDataSet;

// Reads the pairs anew; database errors reach the caller.
void LoadIndividuationNames(TADOConnection& connection);
// Every occurrence of each standard term replaced by its term, pair after
// pair in the order read; unchanged before the first load.
QString ReplaceIndividuationNames(const QString& text);
// Writes the terms into the stored texts of the listed fields (a comma list)
// of every record: a record whose texts change is edited and posted, one whose
// texts stay is not touched; the listed fields become writable, and the
// dataset ends after its last record. Fields it lacks are passed over.
void ApplyIndividuationNamesToDataSet(TDataSet& dataSet, const QString& fieldList);
// Shows the field's display text with the terms replaced (after the field's
// earlier text handlers). Once per owner, dataset and field name: a later
// call hooks the same renaming onto the field again. Nothing happens when
// the dataset has no such field.
void AttachIndividuationNames(const QString& ownerName, TDataSet& dataSet, const QString& fieldName);

} // namespace orvia
