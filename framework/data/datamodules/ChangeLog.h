#pragma once
// The change log of names and numbers (TAS061): the value a record was known by
// before a change, so that it can still be found by it; one operation-log entry;
// a new GUID.

#include "platform/core/Variant.h"

#include <QString>

namespace orvia {

class TADOConnection;

// Change-log kinds written through WriteChangeLog.
inline const QString ChangeLogBankOrUnit = QStringLiteral("5");
inline const QString ChangeLogAccountNumber = QStringLiteral("7");
inline const QString ChangeLogExternalUnit = QStringLiteral("2");

// One change-log row on DBConn: the kind, the record's key, the value before the
// change, the operator's employee number and the server's date ("yyyy-mm-dd").
// Database errors reach the caller, whose save then fails. Written on the
// given connection (a rule's, inside its save) or else on DBConn.
void WriteChangeLog(const QString& no, const QString& primaryName, const QString& noType, TADOConnection* connection = nullptr);

// One operation-log entry on DBConn; raises "无法记录操作日志，请通知系统管理员。"
// when it cannot be written.
void AddOperationLog(const Variant& blKindNo, const Variant& blNo, const Variant& operation, const Variant& note);

// The text form of a new GUID, with braces (38 characters).
Variant NewGuidValue();

} // namespace orvia
