#pragma once
// How the split window and its tools name a month: the first day of the month
// stands for it; its long caption is "2024年3月", its column caption "24年3月".

#include <QDate>
#include <QString>

namespace orvia::modules::budgets {

inline QDate FirstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }
inline QString MonthLongCaption(const QDate& month) { return QStringLiteral("%1年%2月").arg(month.year()).arg(month.month()); }
inline QString MonthShortCaption(const QDate& month)
{
    return QStringLiteral("%1年%2月").arg(month.year() % 100, 2, 10, QLatin1Char('0')).arg(month.month());
}
// "2024年3月" back to 2024-03-01; invalid for any other text.
inline QDate MonthOfLongCaption(const QString& caption)
{
    QString text = caption.trimmed();
    text.replace(QStringLiteral("年"), QStringLiteral("-")).replace(QStringLiteral("月"), QStringLiteral("-01"));
    return QDate::fromString(text, QStringLiteral("yyyy-M-dd"));
}

} // namespace orvia::modules::budgets
