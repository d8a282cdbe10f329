#pragma once
// Holds a form's date controls inside the range of dates an operator may work
// in for one object and operation: a begin and an end date picker, or a set
// of year, month and day controls. A date outside the range is put back (to
// the last accepted date, else to the nearer end) and, while the control has
// the focus, the user is told the range; the control's own change handler
// runs only for dates inside it. The form owns the object; freeing it lets
// the controls go as they were.

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class QDateEdit;
class QWidget;

namespace orvia {

class TTimeControl : public QObject {
    Q_OBJECT
public:
    explicit TTimeControl(QObject* owner = nullptr);
    ~TTimeControl() override;

    // The range of the operator's rights on (object, handle); a null date is
    // no limit on that side. By default the permission object's time lists.
    std::function<void(int objectNo, int handleNo, QDate& start, QDate& end)> ReadRange;

    // The change handler a control has (called with the control); bound
    // controls call it only for a date that passed the check.
    void SetChangeHandler(QWidget* control, std::function<void(QWidget*)> handler);

    // Binds the pickers (the begin picker may be none) and checks them at once.
    void AttachDatePickers(QDateEdit* beginPicker, QDateEdit* endPicker, int objectNo, int handleNo);
    // Binds the year control (a spin box or combo box) and, when given, the
    // month and day controls, and checks them at once. Without an earliest
    // date the controls stay unbound.
    void AttachYearMonthDayEdits(QWidget* yearEdit, QWidget* monthEdit, QWidget* dayEdit, int objectNo, int handleNo);

    // Whether the last check passed.
    bool IsDateValid() const { return m_dateValid; }
    QDate StartDate() const { return m_start; }
    QDate EndDate() const { return m_end; }
    // "YYYY-MM-DD" for the full set of year, month and day controls.
    QString EditFormat() const { return m_editFormat; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound {
        QPointer<QWidget> control;
        Qt::ContextMenuPolicy menuPolicy;
        QMetaObject::Connection change;
    };
    void readRange(int objectNo, int handleNo);
    void bind(QWidget* control, std::function<void()> check);
    void pickerChanged(QDateEdit* picker, bool isBegin);
    void editsChanged(QWidget* changed);
    QString editsDateText() const;
    void setEditsDate(QWidget* control, const QDate& date);
    void tellRange(const QString& format, bool pickers);
    void runHandler(QWidget* control);
    bool limited() const { return m_start.isValid() || m_end.isValid(); }

    QPointer<QDateEdit> m_beginPicker, m_endPicker;
    QPointer<QWidget> m_yearEdit, m_monthEdit, m_dayEdit;
    QDate m_start, m_end;
    QDate m_beginAccepted, m_endAccepted, m_beginRejected, m_endRejected;
    bool m_dateValid = true;
    QString m_editFormat;
    std::vector<Bound> m_bound;
    std::map<const QWidget*, std::function<void(QWidget*)>> m_handlers;
};

} // namespace orvia
