#pragma once
// The ledgers read from posted vouchers and the stored balances: the detail
// ledger of a subject ("SubjectList": its opening, every entry, the month's
// totals and the year's cumulative rows) and the general ledger of a subject
// by month ("TCC001_1;1"). Both take a subject's whole subtree (by its path),
// a list of companies the operator may see, and read unposted vouchers never.
// The voucher summary ("GetVoucherRollup;1") sums a company's vouchers of a
// month by first-level subject, whatever their state.

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QDate>
#include <map>
#include <vector>

namespace orvia::procedures {

// The companies asked for (@ComNo), each one the operator may see in the
// report kind's object; none asked: all he may see.
QStringList companiesOfCall(const ProcedureCall& call, ProcSql& sql, const char* reportKind);
// The same under the restriction of an object (none: every company).
QStringList companiesOfObject(const ProcedureCall& call, ProcSql& sql, int objectNo);

// A subject with everything under it: the rows of the chart whose path starts with its own.
struct Subtree {
    QString head, name, code;
    QStringList subjects;
    std::map<QString, int> side; // the balance side (1 debit, -1 credit) of each
    std::map<QString, QString> names;
};
Subtree subtreeOf(ProcSql& sql, const QString& subjectNo);

// The balance of the subtree in the companies before `day`, debit side
// positive: the last balance stored before the day's month and what posted
// vouchers moved after it up to the day. With `yearStartFromOpenings`, a
// subject with nothing stored before 1 January of a year in which its ledger
// opens later takes the year's first stored balance less what that year moved
// up to it (the openings' year-to-date figures): the statements of the
// December before a ledger opened after January.
Currency openingBefore(ProcSql& sql, const QStringList& companies, const Subtree& tree, const QDate& day, bool yearStartFromOpenings = false);

struct MonthSums {
    Currency debit, credit;
};
// The posted debit and credit of the subtree per month (year × 100 + month) between the two instants.
std::map<int, MonthSums> monthSums(ProcSql& sql, const QStringList& companies, const Subtree& tree, const DateTime& from, const DateTime& before);

std::vector<ProcedureDefinition> ledgerBookProcedures();

} // namespace orvia::procedures
