#pragma once
// Whether a bill may be printed: freely until its first print, then only with
// a permit (TAF198); the print records (TAF199); print templates that print
// effective bills only (TAF200).

#include "framework/data/ado/TADOConnection.h"

#include <QString>
#include <QStringList>

namespace orvia::checks {

// Whether a print would be admitted now (a look, not a claim: only
// TPrintClaim takes permits). No number, no permit row, a permit other than 0,
// or the print permit check switched off for the kind's object (operation 207
// switched off for the product): true.
bool IsPrintAdmitted(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn = nullptr);
// Splits the numbers into those that may print and those that may not; true
// when none is refused or at least one may print. With the check switched off
// every number may print and the lists are left as they are.
bool SplitPrintAdmitted(const QString& BlKindNo, const QStringList& BlNos, QStringList& Admitted,
                        QStringList& NotAdmitted, TADOConnection* Conn = nullptr);
// A print record that no permit governs (a report's), written by the server
// for the logged-in operator; PrintManNo is his and is not sent.
void AddPrintRecord(const QString& BlKindNo, const QString& BlNo, const QString& PrintManNo, const QString& PrintTime,
                    TADOConnection* Conn = nullptr);
// Grants one more print to the bills whose permit is used up, on the server,
// which refuses an operator without the print operation on the kind; the
// number of permits granted.
int GrantPrintAdmissions(const QString& BlKindNo, const QStringList& BlNos, TADOConnection* Conn = nullptr);

// The permits of one print job, taken on the server before its pages are
// painted: Claimed may print, Refused may not (each in the order given; an
// empty list stands for the one document without a number, which always
// prints). Confirm after the job writes its print records; a claim neither
// confirmed nor released by its end is released, so a failed or cancelled
// job leaves every permit as it was.
class TPrintClaim {
public:
    TPrintClaim(const QString& BlKindNo, const QStringList& BlNos, TADOConnection* Conn = nullptr);
    ~TPrintClaim();
    TPrintClaim(const TPrintClaim&) = delete;
    TPrintClaim& operator=(const TPrintClaim&) = delete;

    const QStringList& Claimed() const { return m_claimed; }
    const QStringList& Refused() const { return m_refused; }
    bool Empty() const { return m_key.isEmpty(); }
    // The records of the claimed bills at the time given ("yyyy-MM-dd hh:mm:ss").
    void Confirm(const QString& PrintTime);
    void Release();

private:
    TADOConnection& m_conn;
    QString m_key;
    QStringList m_claimed, m_refused;
};

// IfInurePrint of the template of the bill style; false without a template row.
bool IsInurePrint(const QString& BlStyle, const QString& TemplateName, TADOConnection* Conn = nullptr);
// True unless the bill's row holds a state other than "REA" or "END".
bool IsBillEffective(const QString& BlKindNo, const QString& BlNo, const QString& KeyField, const QString& StateField,
                     TADOConnection* Conn = nullptr);
// The bills may be printed with the template: every one effective when the template asks so.
bool CanPrintBills(const QString& BlKindNo, const QStringList& BlNos, const QString& TemplateName,
                   const QString& StateField, const QString& KeyField, TADOConnection* Conn = nullptr);

} // namespace orvia::checks
