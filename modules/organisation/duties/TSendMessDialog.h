#pragma once
// "发送信息": sends a task's text to the holder of its duty, as an internal
// message or, ticked "发送短信", as a short message to his mobile number at a
// day and time (not before the server's today).

#include "framework/forms/TvqDialog.h"

#include <QDate>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace orvia::modules::organisation {

class TSendMessDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TSendMessDialog(QWidget* parent = nullptr);

    // Before each showing: the receiver, his mobile number (empty: no short
    // message) and the server's time, which is also the earliest day.
    void Prepare(const QString& receiver, const QString& mobileNo, const QDateTime& serverNow);
    // "发送消息": a short message dated before the server's today is refused
    // with a box and the dialog stays; otherwise it closes with OK.
    bool Confirm();
    bool ShortMessage() const;

    QLineEdit* DutyManNm = nullptr;
    QLineEdit* MessageReg = nullptr;
    QDateEdit* SendDate = nullptr;
    QTimeEdit* SendTime = nullptr;
    QCheckBox* CheckBoxNote = nullptr;
    QPushButton* BtnOK = nullptr;

private:
    void followNote();
    QDate m_today;
};

} // namespace orvia::modules::organisation
