#pragma once
// Whether a bill may be printed: freely until its first print, then only with
// a permit (TAF198); the print records (TAF199); print templates that print
// effective bills only (TAF200).

#include "framework/data/ado/TADOConnection.h"

#include <QString>
#include <QStringList>

namespace orvia::checks {

// No number, no permit row, or a permit other than 0: true.
bool IsPrintAdmitted(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn = nullptr);
// Splits the numbers into those that may print and those that may not; true
// when none is refused or at least one may print.
bool SplitPrintAdmitted(const QString& BlKindNo, const QStringList& BlNos, QStringList& Admitted,
                        QStringList& NotAdmitted, TADOConnection* Conn = nullptr);
void AddPrintRecord(const QString& BlKindNo, const QString& BlNo, const QString& PrintManNo, const QString& PrintTime,
                    TADOConnection* Conn = nullptr);
// Grants the pending permits (AdmissMark 0) of the bills in one statement;
// the number of permits granted.
int GrantPrintAdmissions(const QString& BlKindNo, const QStringList& BlNos, TADOConnection* Conn = nullptr);
// After a print: the bill needs a permit for the next one (AdmissMark 0).
void ResetPrintAdmission(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn = nullptr);

// IfInurePrint of the template of the bill style; false without a template row.
bool IsInurePrint(const QString& BlStyle, const QString& TemplateName, TADOConnection* Conn = nullptr);
// True unless the bill's row holds a state other than "REA" or "END".
bool IsBillEffective(const QString& BlKindNo, const QString& BlNo, const QString& KeyField, const QString& StateField,
                     TADOConnection* Conn = nullptr);
// The bills may be printed with the template: every one effective when the template asks so.
bool CanPrintBills(const QString& BlKindNo, const QStringList& BlNos, const QString& TemplateName,
                   const QString& StateField, const QString& KeyField, TADOConnection* Conn = nullptr);

} // namespace orvia::checks
