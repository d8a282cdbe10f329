#pragma once
// The filing dialog ("归档录入窗"): when and by whom a bill was filed, and a
// remark. A time of serial 0 shows empty; neither time nor person may stay so.

#include "framework/forms/TvqDialog.h"
#include "platform/core/DateTime.h"

class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

namespace orvia {

class TADOConnection;

class TPigeOnHoleDlg : public TvqDialog {
    Q_OBJECT
public:
    // The employees offered are those of TAF074.
    TPigeOnHoleDlg(TADOConnection& connection, QWidget* parent = nullptr);

    void SetValues(const DateTime& time, const QString& empNo, const QString& memo);
    DateTime Time() const;
    QString EmpNo() const;
    QString Memo() const;

    QDateTimeEdit* TimeEdit() const { return m_time; }
    QComboBox* ManBox() const { return m_man; }
    QPlainTextEdit* MemoEdit() const { return m_memo; }
    // "确定": refused while the time or the person is empty, else closes with OK.
    void Confirm();

private:
    QDateTimeEdit* m_time;
    QComboBox* m_man;
    QPlainTextEdit* m_memo;
};

} // namespace orvia
