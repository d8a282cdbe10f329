/*
 * Spreads a fixed charge over a term as dated amounts. Both listings run through the private walk,
 * which steps from charge date to charge date, prorates a cut month, tracks the current pay period
 * and hands each date to a callback. One caller keeps every date as a line, the other sums until
 * the period ends. NextPeriodStart supplies both the charge steps and the pay period boundaries.
 */
#include "modules/contracts/income/FixedIncomeSchedule.h"

#include <cstdlib>

#include <cmath>

namespace orvia::modules::contracts {

namespace {

// Rounds in whole cents, nearbyint taking a half to the even neighbour in the default rounding
// mode: 3000 for 10 days of 31 is 96774.19 cents, so 967.74.
Currency prorated(const Currency& price, qint64 days, int daysInMonth)
{
    const double cents = std::nearbyint(price.toDouble() * double(days) / double(daysInMonth) * 100.0);
    return Currency::fromDouble(cents / 100.0);
}

// Walks the dates of the term: the amount of each date and the start of the pay period it falls in.
template <class Visit>
void walk(const TFixedIncome& income, const QDate& start, const QDate& end, Visit visit)
{
    if (!start.isValid() || !end.isValid() || start > end) return;
    // A unit other than 1 is charged by the month.
    const int unit = income.timeUnit == 1 ? 1 : 2;
    // The first pay period starts on the term's own first day, not on the calendar quarter or
    // year, so its pay day is counted from there.
    QDate date = start, periodStart = start, boundary = NextPeriodStart(income.payCycle, start);
    while (date <= end) {
        Currency amount = income.price;
        if (unit == 2) {
            const QDate lastDay = NextPeriodStart(2, date).addDays(-1);
            // Testing the end first also covers a term within one month. At 3100 a month, 15
            // January to 10 March gives 17/31 = 1700, then 3100, then 10/31 = 1000.
            if (lastDay > end) amount = prorated(income.price, date.daysTo(end) + 1, end.daysInMonth());
            else if (date.day() != 1) amount = prorated(income.price, date.daysTo(lastDay) + 1, lastDay.daysInMonth());
        }
        if (date >= boundary) {
            periodStart = boundary;
            boundary = NextPeriodStart(income.payCycle, date);
        }
        const QDate next = NextPeriodStart(unit, date);
        visit(date, periodStart, boundary, amount, next);
        date = next;
    }
}

} // namespace

// The result lies after the date given, which is what ends the loop in walk. For a quarter, 30
// November plus three months is a day in February, whose quarter starts on 1 January.
QDate NextPeriodStart(int kind, const QDate& date)
{
    switch (kind) {
    case 1: return date.addDays(1);
    case 3: {
        const QDate later = date.addMonths(3);
        return QDate(later.year(), (later.month() - 1) / 3 * 3 + 1, 1);
    }
    case 4: return QDate(date.year() + 1, 1, 1);
    default: return QDate(date.year(), date.month(), 1).addMonths(1);
    }
}

std::vector<TFixedIncomeLine> FixedIncomeLines(const TFixedIncome& income, const QDate& start, const QDate& end)
{
    std::vector<TFixedIncomeLine> out;
    walk(income, start, end, [&](const QDate& date, const QDate& periodStart, const QDate&, const Currency& amount, const QDate&) {
        out.push_back({date, periodStart.addDays(income.payDayNum), amount});
    });
    return out;
}

std::vector<TFixedIncomeLine> FixedIncomePlan(const TFixedIncome& income, const QDate& start, const QDate& end)
{
    std::vector<TFixedIncomeLine> out;
    Currency sum;
    walk(income, start, end, [&](const QDate& date, const QDate& periodStart, const QDate& boundary, const Currency& amount, const QDate& next) {
        sum += amount;
        // The sum is closed when the next charge date leaves the pay period or the term, so a last
        // period cut short still gets its row. The row carries the period's last charge date.
        if (next >= boundary || next > end) {
            out.push_back({date, periodStart.addDays(income.payDayNum), sum});
            sum = Currency();
        }
    });
    return out;
}

QString FixedIncomeDescription(const TFixedIncome& income)
{
    const auto name = [](int kind) {
        switch (kind) {
        case 1: return QStringLiteral("天");
        case 2: return QStringLiteral("月");
        case 3: return QStringLiteral("季");
        case 4: return QStringLiteral("年");
        default: return QString();
        }
    };
    if (income.timeUnit != 1 && income.timeUnit != 2) return {};
    QString text = QStringLiteral("1、计价方式：每%1%2元人民币。2、付款方式：按%3支付").arg(name(income.timeUnit), income.price.toString(), name(income.payCycle));
    if (income.payDayNum != 0)
        text += QStringLiteral("，%1%2天支付").arg(income.payDayNum < 0 ? QStringLiteral("提前") : QStringLiteral("延后")).arg(std::abs(income.payDayNum));
    return text + u'。';
}

} // namespace orvia::modules::contracts
