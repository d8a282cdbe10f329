#pragma once
// The fixed-asset procedures of the account set:
// - "RCD009": units of a registration row, numbered from the asset code's
//   prefix and current serial (taken by an increment under the code's row lock);
// - "RCD009_Trim": removes units of a registration (the newest of a row beyond
//   a count, or those of rows no longer on the bill), refused while a unit has
//   depreciation, change, disposal or photo rows;
// - "RCD009_01": completion of a registration's save;
// - "RCD006;1": the depreciation of a company's units for its next open month;
// - "CheckAssetBill;1" (@Kind, @BlNo, @Mode, @Date): the server's check of a
//   fixed-asset bill in its save's batch. A registration: 0 after an append is
//   written, 1 before a change is written (@Date the day it will have), 2
//   before a delete. A change bill: 0 and 1 after its rows are written (its
//   day and its figures' limits), 2 before a delete and 3 before a change
//   (not of a closed month);
// - "RCD014_Claim": a disposal takes its units (or gives them back);
// - "RCD009_02;1": the figures of units before a time.

#include "database/procedures/ProcedureRegistry.h"

#include <QDate>

namespace orvia::procedures {

class ProcSql;

std::vector<ProcedureDefinition> assetProcedures();

namespace assets {
// The month after the company's last closed fixed-asset month, else its opening month; invalid without either.
QDate nextDepreciationMonth(ProcSql& sql, const QString& comNo);
// Why month `month` (its first day) may not be depreciated for the company; empty when it may.
QString depreciationMonthRefusal(ProcSql& sql, const QString& comNo, const QDate& month);
// Computes and stores the company's depreciation of the month (refusing any month but the next open one).
void runDepreciation(ProcSql& sql, const QString& comNo, const QDate& month);
} // namespace assets

} // namespace orvia::procedures
