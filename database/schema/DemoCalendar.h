#pragma once
// The demo account set's calendar. Its rows are written as for a set made in
// January 2027: their bills fall in the months before it and their credit
// lines, contracts and plans run on after it. A demo made in another month has
// every date of its rows moved by as many whole months, and with them the dates
// that bill numbers ("JD2612050001") and year-months ("202612") carry, so that
// a user meets recent bills and nothing expired, whenever he installs.

#include "platform/core/Variant.h"

#include <QDate>

namespace orvia::schema {

class DemoCalendar {
public:
    static constexpr int WrittenForYear = 2027;
    static constexpr int WrittenForMonth = 1;

    explicit DemoCalendar(int months = 0) : m_months(months) {}
    // The calendar of a demo made on this day.
    static DemoCalendar madeOn(const QDate& day);

    int months() const { return m_months; }
    // The value moved by the calendar's months when it is a date, a text that
    // starts with an ISO date, a bill number with its date or a year-month;
    // any other value as it is.
    Variant moved(const Variant& value) const;
    // A year and month kept as two numbers (a plan's or a period's), moved together.
    void moveYearMonth(Variant& year, Variant& month) const;

private:
    QString movedText(const QString& text) const;
    int m_months = 0;
};

} // namespace orvia::schema
