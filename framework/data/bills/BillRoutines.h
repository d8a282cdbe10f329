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
// The field a bill of the kind names its source bill in: "OriginBlNo" for the cash and bank payments,
// "ShiftToBN" for every other kind.
QString GetSourceBillNoField(const QString& blKindNo);
// "(ObjectNo = a) OR (ObjectNo = b) " of the items of the comma list that are items of the text's comma
// list too (whole items: "127" holds neither 12 nor 7); empty when none is.
QString BuildObjectNoFilter(const QString& text, const QString& commaList);

} // namespace orvia::bills
