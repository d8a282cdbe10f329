/*
 * Checks the date periods of TDatePickerBetween and the way its button is tied to the pickers. One
 * test gives PeriodOf a tag and a base date and compares both ends of the range. The other puts
 * range objects on real pickers, triggers a menu action to see the pickers filled, then moves,
 * disables and hides the to picker to see the button follow. The menu of a month picker is
 * compared last.
 */
#include "framework/controls/TDatePickerBetween.h"

#include <QDateEdit>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orvia;

TEST(DatePickerBetween, PeriodsFromTheBaseDate)
{
    // In these rows tags 1 to 5 start at the beginning of a period and end on the base date, even
    // in mid-period: tag 2 from 15 August gives 1 July to 15 August. Tags 6 to 10 give complete
    // periods before it: for tag 7, 27 March 2024 is a Wednesday in the week of the 25th, so the
    // result is the 18th to the 24th.
    const struct {
        int tag;
        QDate base, from, to;
    } cases[] = {
        {1, QDate(2024, 3, 31), QDate(2024, 1, 1), QDate(2024, 3, 31)},
        {2, QDate(2024, 3, 31), QDate(2024, 1, 1), QDate(2024, 3, 31)},
        {2, QDate(2024, 8, 15), QDate(2024, 7, 1), QDate(2024, 8, 15)},
        {3, QDate(2024, 3, 31), QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {4, QDate(2024, 3, 31), QDate(2024, 3, 25), QDate(2024, 3, 31)}, // a Sunday: the week began on Monday
        {4, QDate(2024, 3, 25), QDate(2024, 3, 25), QDate(2024, 3, 25)},
        {5, QDate(2024, 3, 31), QDate(2024, 3, 31), QDate(2024, 3, 31)},
        {6, QDate(2024, 3, 1), QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {7, QDate(2024, 3, 27), QDate(2024, 3, 18), QDate(2024, 3, 24)},
        {8, QDate(2024, 3, 31), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {8, QDate(2023, 3, 31), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {8, QDate(2024, 1, 10), QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {9, QDate(2024, 3, 31), QDate(2023, 10, 1), QDate(2023, 12, 31)},
        {9, QDate(2024, 5, 31), QDate(2024, 1, 1), QDate(2024, 3, 31)},
        {10, QDate(2024, 3, 31), QDate(2023, 1, 1), QDate(2023, 12, 31)},
    };
    for (const auto& c : cases) {
        const auto [from, to] = TDatePickerBetween::PeriodOf(c.tag, c.base);
        EXPECT_EQ(from, QDateTime(c.from, QTime(0, 0))) << c.tag << " " << c.base.toString().toStdString();
        // The range ends on the last millisecond of its last day, so times during that day still
        // fall inside it.
        EXPECT_EQ(to, QDateTime(c.to, QTime(23, 59, 59, 999))) << c.tag << " " << c.base.toString().toStdString();
    }
}

TEST(DatePickerBetween, MenuSetsBothPickersAndTheButtonFollowsTheToPicker)
{
    QWidget form;
    auto* from = new QDateTimeEdit(&form);
    auto* to = new QDateTimeEdit(&form);
    from->setGeometry(10, 10, 120, 22);
    to->setGeometry(150, 10, 120, 22);
    TDatePickerBetween range(&form, from, to, QDateTime(QDate(2024, 3, 31), QTime(10, 30)));
    form.show();
    QToolButton* button = range.RangeButton();
    // The button sits one pixel past the right edge of the to picker, 150 + 120 + 1 = 271, and 5
    // below its top, 10 + 5 = 15.
    EXPECT_EQ(button->geometry().topLeft(), QPoint(271, 15));
    EXPECT_TRUE(button->isVisible());
    // The action is found by the tag in its data, not by its caption. An action without data
    // yields 0 and cannot match.
    for (QAction* a : range.PeriodMenu()->actions())
        if (a->data().toInt() == 9) a->trigger();
    EXPECT_EQ(from->dateTime(), QDateTime(QDate(2023, 10, 1), QTime(0, 0)));
    EXPECT_EQ(to->dateTime(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));

    // No events are processed between the move and the check, so the button has to follow at once:
    // 40 pixels down, from 15 to 55.
    to->move(150, 50);
    EXPECT_EQ(button->geometry().topLeft(), QPoint(271, 55));
    to->setEnabled(false);
    EXPECT_FALSE(button->isVisible());
    to->setEnabled(true);
    EXPECT_TRUE(button->isVisible());
    to->hide();
    EXPECT_FALSE(button->isVisible());

    // A month picker offers no days and weeks.
    auto* monthTo = new QDateEdit(&form);
    monthTo->setDisplayFormat(QStringLiteral("yyyy-MM"));
    TDatePickerBetween months(&form, from, monthTo, QDateTime(QDate(2024, 3, 31), QTime()));
    EXPECT_TRUE(months.MonthMode());
    QStringList shown;
    for (QAction* a : months.PeriodMenu()->actions())
        if (a->isVisible() && !a->isSeparator()) shown << a->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("本月"), QStringLiteral("本季"), QStringLiteral("本年"),
                                  QStringLiteral("上月"), QStringLiteral("上季"), QStringLiteral("上年")}));
}
