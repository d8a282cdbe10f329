#pragma once
// Small routines of the bill library: reopen a dataset with new SQL, draw one
// number as text, and look a phrase name up.

#include "framework/data/ado/TCustomADODataSet.h"

namespace orvia::bills {

// An ADO dataset is bound to the connection and reopened on the text; other
// datasets are left as they are.
void OpenDataSetWithSQL(TADOConnection& connection, const QString& sql, TDataSet& dataSet);
// One number of the key and numbering kind, as text.
QString NewNumberText(TADOConnection& connection, const QString& key, uint8_t kind);
// The name of the phrase, or the number itself as text when there is none ("-1" for an empty number).
QString GetPhraseName(const QString& phraseNo, TADOConnection& connection);

} // namespace orvia::bills
