// The date controls of a form held inside the operator's range of dates:
// pickers put back to their last accepted date or the nearer end, the range
// told once while the picker has the focus, keys that would clear a date
// turned into a cursor move, year/month/day controls checked together, and
// the controls' own change handlers run only for dates that passed.

#include "framework/forms/rights/TTimeControl.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

class TimeControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 200);
        for (QDateEdit* p : {&begin, &end}) {
            p->setParent(&window);
            p->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        }
        begin.setDate(QDate(2024, 6, 1));
        end.setDate(QDate(2024, 6, 20));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    TTimeControl& limitedTo(const QDate& start, const QDate& last)
    {
        control = std::make_unique<TTimeControl>();
        control->ReadRange = [start, last](int objectNo, int handleNo, QDate& s, QDate& e) {
            EXPECT_EQ(objectNo, 2201);
            EXPECT_EQ(handleNo, 301);
            s = start;
            e = last;
        };
        return *control;
    }
    QWidget window;
    QDateEdit begin, end;
    std::unique_ptr<TTimeControl> control;
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope{&boxes};
};

TEST_F(TimeControlTest, APickerOutsideTheRangeReturnsToItsLastAcceptedDateAndTellsTheRangeOnce)
{
    TTimeControl& t = limitedTo({}, QDate(2024, 6, 30));
    QStringList changes;
    t.SetChangeHandler(&end, [&](QWidget*) { changes << end.date().toString(Qt::ISODate); });
    t.AttachDatePickers(&begin, &end, 2201, 301);
    EXPECT_TRUE(boxes.requests.isEmpty()); // bound without the focus: checked quietly
    EXPECT_EQ(changes, QStringList{QStringLiteral("2024-06-20")});

    end.setFocus();
    end.setDate(QDate(2024, 7, 1));
    EXPECT_FALSE(t.IsDateValid());
    EXPECT_EQ(end.date(), QDate(2024, 6, 20));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("您可以操作的时间范围是：小于2024-06-30"));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("提示"));
    // The same date again is put back without a second message.
    end.setDate(QDate(2024, 7, 1));
    EXPECT_EQ(boxes.requests.size(), 1);
    // Inside the range the picker's own handler runs.
    end.setDate(QDate(2024, 6, 30));
    EXPECT_TRUE(t.IsDateValid());
    EXPECT_EQ(changes.last(), QStringLiteral("2024-06-30"));
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(TimeControlTest, ThePickersAreHeldToBothEndsAndComparedAsTheyShowTheirDates)
{
    const struct {
        QDate start, last;
        const char* format;
        QDate typed;
        QDate expected;
        const char* message;
    } cases[] = {
        // Back to the date accepted when it was bound (the nearer end of the range then).
        {QDate(2024, 6, 10), QDate(2024, 6, 30), "yyyy-MM-dd", QDate(2024, 5, 1), QDate(2024, 6, 10),
         "您可以操作的时间范围是：2024-06-10至2024-06-30"},
        {QDate(2024, 6, 10), {}, "yyyy-MM-dd", QDate(2024, 5, 1), QDate(2024, 6, 10), "您可以操作的时间范围是：大于2024-06-10"},
        {{}, QDate(2024, 6, 10), "yyyy-MM-dd", QDate(2024, 6, 11), QDate(2024, 6, 10), "您可以操作的时间范围是：小于2024-06-10"},
        {QDate(2024, 6, 10), QDate(2024, 6, 10), "yyyy-MM-dd", QDate(2024, 6, 11), QDate(2024, 6, 10),
         "您可以操作的时间范围是：2024-06-10"},
        // By month: any day of the last month is inside.
        {QDate(2024, 4, 10), QDate(2024, 6, 10), "yyyy-MM", QDate(2024, 6, 28), QDate(2024, 6, 28), nullptr},
        {QDate(2024, 4, 10), QDate(2024, 6, 10), "yyyy-MM", QDate(2024, 7, 1), QDate(2024, 4, 10),
         "您可以操作的时间范围是：2024-04至2024-06"},
    };
    for (const auto& c : cases) {
        boxes.requests.clear();
        QDateEdit picker(&window);
        picker.setDisplayFormat(QString::fromLatin1(c.format));
        picker.show();
        picker.setFocus();
        picker.setDate(c.start.isValid() ? c.start.addYears(-1) : c.last.addYears(1));
        limitedTo(c.start, c.last).AttachDatePickers(nullptr, &picker, 2201, 301);
        EXPECT_EQ(picker.date(), c.start.isValid() ? c.start : c.last) << "bound, it is put into the range";
        boxes.requests.clear();
        picker.setDate(c.typed);
        EXPECT_EQ(picker.date(), c.expected) << c.format << " " << c.typed.toString(Qt::ISODate).toStdString();
        if (c.message) {
            ASSERT_EQ(boxes.requests.size(), 1) << c.message;
            EXPECT_EQ(boxes.requests[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(boxes.requests.isEmpty());
        }
    }
}

TEST_F(TimeControlTest, KeysThatWouldClearARestrictedDateMoveTheCursorAndTheControlsComeBackUnbound)
{
    auto* t = &limitedTo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    end.setContextMenuPolicy(Qt::DefaultContextMenu);
    t->AttachDatePickers(&begin, &end, 2201, 301);
    EXPECT_EQ(end.contextMenuPolicy(), Qt::NoContextMenu);
    end.setFocus();
    const QDate before = end.date();
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace}) QTest::keyClick(&end, k);
    EXPECT_EQ(end.date(), before);

    int calls = 0;
    t->SetChangeHandler(&end, [&](QWidget*) { ++calls; });
    control.reset();
    EXPECT_EQ(end.contextMenuPolicy(), Qt::DefaultContextMenu);
    end.setDate(QDate(2030, 1, 1)); // unbound: anything goes, and nothing is checked
    EXPECT_EQ(end.date(), QDate(2030, 1, 1));
    EXPECT_EQ(calls, 0);
}

TEST_F(TimeControlTest, YearMonthAndDayControlsAreCheckedTogetherAndStayUnboundWithoutAnEarliestDate)
{
    QSpinBox year(&window), month(&window);
    QComboBox day(&window);
    year.setRange(1900, 9999);
    month.setRange(1, 12);
    day.setEditable(true);
    year.setValue(2024);
    month.setValue(3);
    day.setEditText(QStringLiteral("15"));
    for (QWidget* w : std::initializer_list<QWidget*>{&year, &month, &day}) w->show();

    TTimeControl& unbound = limitedTo({}, QDate(2024, 6, 30));
    unbound.AttachYearMonthDayEdits(&year, &month, &day, 2201, 301);
    EXPECT_TRUE(unbound.EditFormat().isEmpty());
    year.setValue(2030);
    EXPECT_EQ(year.value(), 2030);

    year.setValue(2024);
    TTimeControl& t = limitedTo(QDate(2024, 2, 1), QDate(2024, 6, 30));
    int accepted = 0;
    t.SetChangeHandler(&month, [&](QWidget*) { ++accepted; });
    t.AttachYearMonthDayEdits(&year, &month, &day, 2201, 301);
    EXPECT_EQ(t.EditFormat(), QStringLiteral("YYYY-MM-DD"));
    EXPECT_TRUE(t.IsDateValid());
    month.setValue(5);
    EXPECT_EQ(accepted, 1);
    month.setFocus();
    month.setValue(8); // 2024-08-15: the month goes back to the accepted date's
    EXPECT_FALSE(t.IsDateValid());
    EXPECT_EQ(month.value(), 5);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("您可以操作的时间范围是：2024-02-01至2024-06-30"));
    // A day still being typed is left alone.
    day.setEditText(QStringLiteral("3"));
    EXPECT_TRUE(t.IsDateValid());
    EXPECT_EQ(day.currentText(), QStringLiteral("3"));
}

} // namespace
