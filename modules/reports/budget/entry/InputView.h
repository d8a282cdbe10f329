#pragma once
// What the figures window shows: the mode and its companies and months.

#include <QDate>
#include <QStringList>

namespace orvia::modules::budget {

struct InputView {
    // 0 one company, one month; 1 companies of a month; 2 a company's months; 3 pages.
    int mode = 0;
    QStringList companies;
    QDate from, to;
    // Mode 3: a page per company (else per month).
    bool pageByCompany = false;
};

} // namespace orvia::modules::budget
