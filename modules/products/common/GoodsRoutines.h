#pragma once
// What the rules and forms of products, depots and services share: the
// server's checks of a record (asked before a save, queued inside it), the
// upkeep of the last-level marks of product classes, and small readers of a
// dataset's values.

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"

#include <QString>
#include <QStringList>
#include <exception>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::products {

// The refusal the server gives for the record now ("AskGoodsRecord;1"):
// empty when it passes. Asked outside a save; see GoodsChecks.h for the kinds and modes.
QString askGoodsRecord(TADOConnection& connection, const QString& kind, const QString& key, const QString& mode);
// Queues the same check inside the open save ("CheckGoodsRecord;1"): the
// server runs it over the rows as written and a refusal rolls the save back.
void queueGoodsCheck(TADOConnection& connection, const QString& kind, const QString& key, const QString& mode);

// One statement, queued in the open transaction: each listed class is
// last-level exactly when it has no child, as the database counts them at
// that point of the batch; a class that has children loses its service-equipment
// and business-opportunity marks with its last-level mark.
void queueLastClassMarks(TADOConnection& connection, const QStringList& classes);

// Queued in the open save: the categories in use of the class named and
// coded after their brand and the class's new name and code.
void RenameClassCategories(TADOConnection& connection, const QString& clsNo, const QString& name, const QString& code);

// The operation of a write outside a rule's save on a base-data kind of the
// area (a batch setting, a move, a link): the kind's object and the handle.
TOperation goodsOperation(TADOConnection& connection, const QString& kind, int handle);
constexpr int ModifyHandle = 203;
constexpr int AppendHandle = 201;

// ":K0,:K1,..." for an IN list of the keys, their values added to the arguments.
QString keyMarks(const QStringList& keys, bills::SqlArgs& args);

// The trimmed text of a field (empty for Null or a missing field).
QString fieldText(TDataSet& dataSet, const QString& field);
// Whether the error is the database refusing a duplicate of a unique index.
bool isUniqueViolation(const std::exception& error);

} // namespace orvia::modules::products
