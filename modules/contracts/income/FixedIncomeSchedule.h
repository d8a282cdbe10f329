#pragma once
// The dated lines of a fixed charge over a contract's term (a rent): from the
// contract's start, one line per day or month charged, a month cut short at
// either end prorated by its days (two decimals, a half to the even
// neighbour), each payable a number of days after (or before) the start of
// the month, quarter or year it falls in; and the receipt plan that sums the
// lines of each pay period.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace orvia::modules::contracts {

// Time units and pay cycles: 1 day, 2 month, 3 quarter, 4 year.
QDate NextPeriodStart(int kind, const QDate& date);

struct TFixedIncome {
    int timeUnit = 2;   // 1 day, 2 month
    Currency price;     // per time unit
    int payCycle = 2;   // 2 month, 3 quarter, 4 year
    int payDayNum = 0;  // days after the pay period's start, before it when negative
};

struct TFixedIncomeLine {
    QDate operationDt, payDt;
    Currency amount;
};

// What a row charges and when it is paid, in words: "1、计价方式：每月3000元人民币。2、付款方式：按季支付，提前5天支付。";
// empty without a time unit.
QString FixedIncomeDescription(const TFixedIncome& income);
// The lines from `start` to `end`, both included; none when a date is missing or start is after end.
std::vector<TFixedIncomeLine> FixedIncomeLines(const TFixedIncome& income, const QDate& start, const QDate& end);
// One plan row per pay period: the period's lines summed, due on the period's pay day.
std::vector<TFixedIncomeLine> FixedIncomePlan(const TFixedIncome& income, const QDate& start, const QDate& end);

} // namespace orvia::modules::contracts
