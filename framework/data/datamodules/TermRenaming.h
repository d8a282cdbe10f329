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
// Shows the field's display text with the terms replaced (after the field's
// earlier text handlers). Once per owner, dataset and field name: a later
// call hooks the same renaming onto the field again. Nothing happens when
// the dataset has no such field.
void AttachIndividuationNames(const QString& ownerName, TDataSet& dataSet, const QString& fieldName);

} // namespace orvia
