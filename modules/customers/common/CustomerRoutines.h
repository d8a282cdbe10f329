#pragma once
// What the rules and forms of external units share: the kinds their
// operations run under, typed texts read from a dataset, keys bound as
// parameters of an IN list, and the server's checks of a record (asked
// before a save, queued inside it).

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TSqlCondition.h"

#include <QString>
#include <functional>
#include <QStringList>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::customers {

// The kinds of the two unit rules: the maintenance form's and the other forms'.
inline const QString UnitFormKind = QStringLiteral("TAF071_6");
inline const QString UnitKind = QStringLiteral("TAF071");

// The trimmed text of a field (empty for Null or a missing field).
QString fieldText(TDataSet& dataSet, const QString& field);
// Writes into `target` of every row of an open list the text `of` gives for the row's `source` value (asked
// once per value); the list's first row is current afterwards.
void FillFromColumn(TDataSet& list, const QString& target, const QString& source, const std::function<QString(const QString&)>& of);
// A blank text becomes Null.
Variant nullIfEmpty(const QString& text);
// A comma list of keys, each trimmed, blanks left out.
QStringList keyList(const QString& text);
// A LIKE pattern of the text as a prefix ("text%"), its %, _ and \ escaped with \ (ESCAPE '\').
QString likePrefix(const QString& text);
// " and <field> like '%text%'" with the text's %, _ and \ matched literally; nothing for a blank text.
void appendContains(TSqlCondition& condition, const QString& field, const QString& text);
// ":P0,:P1,..." for the keys, their values added to the arguments.
// The local filter of a unit list by the typed parts of its name and of its code (empty: none).
QString UnitNameCodeFilter(const QString& name, const QString& code);
QString inList(const QStringList& keys, bills::SqlArgs& args, const QString& prefix = QStringLiteral("K"));

// Starts or stops the record under the kind's modify operation, its stop
// date set with a stop when the table has one; with a check kind the
// server checks the record as written in the same transaction (in the
// check's mode).
void writeUseState(TADOConnection& connection, const QString& blKindNo, const QString& table, const QString& keyField,
                   const QString& key, bool inUse, const QString& checkKind = {}, const QString& checkMode = QStringLiteral("SAVE"));

// The server's refusal of the record now ("AskCustomerRecord;1"); empty when it passes.
QString askCustomerRecord(TADOConnection& connection, const QString& kind, const QString& key, const QString& mode);
// Queues the same check inside the open transaction ("CheckCustomerRecord;1"):
// the server runs it over the rows as written and a refusal rolls it back.
void queueCustomerCheck(TADOConnection& connection, const QString& kind, const QString& key, const QString& mode);

// The target kind of the units (mode 1 adds it, replacing another kind;
// mode 2 takes it off), on the server in one transaction under the units'
// modify operation; refused unless the operator manages the kind.
void applyTargetKind(TADOConnection& connection, const QStringList& units, const QString& kind, int mode);

} // namespace orvia::modules::customers
