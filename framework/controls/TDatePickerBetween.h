#pragma once
// A small button beside the "to" picker of a pair of date pickers; it opens
// a menu of ten periods ("本日" ... "上年") counted from a base date (as a rule
// the server's date), and the chosen period's first moment goes into the
// "from" picker and its last moment into the "to" picker. A "to" picker that
// shows months only ("yyyy-MM") offers no days or weeks.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <utility>

class QDateTimeEdit;
class QMenu;
class QToolButton;

namespace orvia {

class TDatePickerBetween : public QObject {
    Q_OBJECT
public:
    TDatePickerBetween(QObject* owner, QDateTimeEdit* fromPicker, QDateTimeEdit* toPicker, const QDateTime& baseDate);

    // The period of a menu tag (1 本年 ... 10 上年): its first moment (start
    // of day) and its last (23:59:59.999). Weeks start on Monday.
    static std::pair<QDateTime, QDateTime> PeriodOf(int tag, const QDate& base);
    // Sets the two pickers to the period of the tag.
    void ChoosePeriod(int tag);

    QToolButton* RangeButton() const { return m_button; }
    QMenu* PeriodMenu() const { return m_menu; }
    bool MonthMode() const { return m_monthMode; }
    QDateTime BaseDate;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QPointer<QDateTimeEdit> m_from;
    QPointer<QDateTimeEdit> m_to;
    const QObject* m_toWatched = nullptr; // compared only, never followed
    QToolButton* m_button;
    QMenu* m_menu;
    bool m_monthMode = false;
};

} // namespace orvia
