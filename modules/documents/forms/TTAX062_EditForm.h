#pragma once
// "文档提醒 编辑窗": one reminder of a document — whom to remind, the day and
// time, the text, a repeat cycle (by day, week, month or year, with its end)
// or a short message besides the reminder list.

#include "framework/forms/TvqDialog.h"
#include "modules/documents/core/DocReminders.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace orvia::modules::documents {

class TTAX062_EditForm : public TvqDialog {
    Q_OBJECT
public:
    // A new reminder of the document for the operator (`id` 0), or the stored one.
    TTAX062_EditForm(TADOConnection& connection, const QString& docId, qint64 id, const QString& operatorNo, QWidget* parent = nullptr);

    // 1 editing (the start); any other: looked at only, without "确定".
    void SetEditMode(int mode);
    bool Editing() const { return m_editing; }

    // Checks and saves; false (the reason shown) when refused.
    bool Save();
    qint64 ReminderID() const { return m_id; }
    // The cycle text of the choice ("" without repeat).
    QString CycleText() const;

    QComboBox* RemindManBox = nullptr;
    QDateEdit* StartDtEdit = nullptr;
    QTimeEdit* RemindTimeEdit = nullptr;
    QLineEdit* RemindTextEdit = nullptr;
    QCheckBox *RepeatBox = nullptr, *SmsBox = nullptr, *EndBox = nullptr;
    QComboBox* CycleKindBox = nullptr;
    QSpinBox *CycleEvery = nullptr, *CycleOn = nullptr;
    QDateEdit* EndDtEdit = nullptr;
    QPushButton* BtnOK = nullptr;

private:
    void followRepeat();
    TADOConnection& m_connection;
    QString m_docId;
    qint64 m_id;
    bool m_editing = true;
};

} // namespace orvia::modules::documents
