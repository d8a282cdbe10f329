#pragma once
// Figures calculated once and stored: a statement template's per company and
// month (TAC070/TAC071), a user report's per company or department and month
// as manual report data (TAF231/TAF232, state "REA"), read by later runs
// like figures entered by hand.
//
// A store is one transaction begun after the calculation: it replaces every
// month and unit or, failing anywhere, nothing. Months whose figures were
// entered by hand are named and replaced only when the caller confirms;
// otherwise they keep their figures and the other months are stored.
// An error cell is stored as 0; the run's errors are handed back.

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/formula/ReportEngine.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orvia::formula {

struct StoreOptions {
    QString operatorNo; // employee number of the operator
    // Asked with the months and units of hand-entered bills ("2008-02 总公司");
    // false (or none given) keeps those months and units as entered and stores the others.
    std::function<bool(const QStringList& entered)> confirmReplace;
    // Told before each month is written; raising stops the store, which then writes nothing.
    std::function<void(const QDate& month)> beforeMonth;
};

struct StoreResult {
    bool stored = false;
    int months = 0;
    int bills = 0;
    QStringList kept; // the hand-entered months and units left as they were
    std::vector<CellError> errors; // the cells stored as 0 for want of a value
};

// The template for the company month by month into TAC070/TAC071.
StoreResult CalculateStatement(TADOConnection& connection, const QString& templateNo, const QString& company, const QDate& begin,
                               const QDate& end, bool includeEntered, const StoreOptions& options);
StoreResult StoreStatementFigures(TADOConnection& connection, const ReportValueSet& values, const QString& templateNo,
                                  const QDate& begin, const QDate& end, const QString& company, const StoreOptions& options);
// The template of the statement object in force at the date (the latest start
// in or before the date's month); empty when none.
QString FindStatementTemplate(TADOConnection& connection, int objectNo, const QDate& date);

// The report per company (mode Companies) or department (Departments) and month.
StoreResult CalculateAndStoreReportData(TADOConnection& connection, const QString& report, const QStringList& codes, const QDate& begin,
                                        const QDate& end, RunMode mode, const StoreOptions& options);
StoreResult StoreReportData(TADOConnection& connection, const QString& report, const QStringList& codes, const QDate& begin,
                            const QDate& end, const ReportValueSet& values, RunMode mode, const StoreOptions& options);

} // namespace orvia::formula
