#pragma once
// Closed months (table TCC004: one row per company, year and month with a 0/1
// flag per kind of closing) and the checks that refuse work on bills dated in
// them. Months are compared as year * 12 + month on dates, never as texts.

#include "framework/data/ado/TADOConnection.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <optional>

namespace orvia::checks {

// A month as year * 12 + (month - 1): December 2023 and January 2024 are neighbours.
int MonthIndex(int year, int month);
int MonthIndexOf(const DateTime& date);
// "2023年12月".
QString MonthText(int monthIndex);

// The state column of a kind of closing ("SETTLEACCOUNT", "PRODUCTACCOUNT",
// "CHARGEACCOUNT", "BANKROLLACCOUNT", "MONEYACCOUNT"; any case); empty for any other.
QString GetCheckoutStateField(const QString& Kind);
// The last month closed for the company by the flag column; none when there is none.
// An empty company means the rows that close the whole account set (ComNo null).
std::optional<int> LastClosedMonth(const QString& ComNo, const QString& FlagColumn, TADOConnection* Conn = nullptr);

// -1, 0 or 1 by year and month only.
int CompareMonths(const DateTime& A, const DateTime& B);
// The first day of the last closed month of the kind, or the zero date when none.
DateTime GetLastCheckoutMonth(const QString& Kind, const QString& ComNo, TADOConnection* Conn = nullptr);
// The date's month is later than the last closed month (always, when none is closed).
bool IsAfterCheckoutMonth(const QString& Kind, const QString& ComNo, const DateTime& Date,
                          TADOConnection* Conn = nullptr);
// 4 both months after the last closed one; 3 only the first; 2 the first not, and
// the months differ; 1 the first not, and the months are the same.
int GetCheckoutCompareState(const QString& Kind, const QString& ComNo, const DateTime& Date1, const DateTime& Date2,
                            TADOConnection* Conn = nullptr);

// The bill-state checks of closed months: true with Message "已业务结账（该公司最后
// 结账月份：2023年12月）" (and its twins) when the bill is dated in or before the
// last month its company closed. The bill is found by kind and number: tables
// are shared by kinds, and numbers are unique only within a kind.
bool CheckBillSettled(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn = nullptr);
bool CheckBillProduceSettled(const QString& BlKindNo, const QString& BlNo, QString& Message,
                             TADOConnection* Conn = nullptr);
bool CheckBillChargeSettled(const QString& BlKindNo, const QString& BlNo, QString& Message,
                            TADOConnection* Conn = nullptr);
bool CheckBillMoneySettled(const QString& BlKindNo, const QString& BlNo, QString& Message, const QString& ComField,
                           const QString& DateField, TADOConnection* Conn = nullptr);
bool CheckBillAssetSettled(const QString& BlKindNo, const QString& BlNo, QString& Message,
                           TADOConnection* Conn = nullptr);

// The set-wide business closing: true when the date is after it; otherwise
// phrase 7743 is shown and the answer is false.
bool CheckDateAfterCheckout(const DateTime& Date, TADOConnection* Conn = nullptr);
// True for no date, no fund closing of the company, or a date after the end of its last closed month.
bool IsAfterMoneyCheckout(const std::optional<DateTime>& Date, const QString& ComNo, TADOConnection* Conn = nullptr);
// "InStDt" for TEC005 and TEC005_1, "OperationDt" otherwise.
QString GetBillDateFieldName(const QString& BlKindNo);

} // namespace orvia::checks
