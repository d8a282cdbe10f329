#pragma once
// What still refers to a product class (TAF067), brand (TAF064), brand-class
// (TAF075) or product series (TAF065) that the user deletes, and the statements
// that clear those references. The code-table form shows the products concerned
// and runs the statements, in one transaction, when the user confirms.

#include "framework/data/datamodules/SqlStatement.h"

#include <vector>

namespace orvia {

class TADOConnection;
class TDataSet;

// The condition on the code: "ClsNo", "BrdNo", "BrdClsNo" (a comma list of codes)
// or "PrdCatenaNo" = the value, and with series also the same on the series'
// brand-class ("CatenaClsNo", "CatenaBrdNo", "CatenaBrdClsNo"). Raises for any
// other table code.
SqlCondition BuildCodeTableCondition(const QString& tableCode, const QString& value, bool withSeries);

// True when nothing refers to the code. `statements` receives, in order, the
// updates of the products, the deletion of the series and of the brand-classes
// that use it (empty when nothing refers).
bool BuildProductCodeDeleteSQL(const QString& tableCode, const QString& value, std::vector<SqlStatement>& statements,
                               TADOConnection* connection = nullptr);
// Runs the statements in one transaction: all of them or none.
void RunProductCodeDeleteSQL(const std::vector<SqlStatement>& statements, TADOConnection* connection = nullptr);

// The field's values of all rows from the first, joined with ","; the dataset is
// left after its last row.
QString JoinFieldValues(TDataSet& dataSet, const QString& fieldName);

} // namespace orvia
