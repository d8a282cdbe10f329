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
class QSpinBox;
class QTimeEdit;

namespace orvia::modules::documents {

class TTAX062_EditForm : public TvqDialog {
    Q_OBJECT
public:
    // A new reminder of the document for the operator (`id` 0), or the stored one.
    TTAX062_EditForm(TADOConnection& connection, const QString& docId, qint64 id, const QString& operatorNo, QWidget* parent = nullptr);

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

private:
    TADOConnection& m_connection;
    QString m_docId;
    qint64 m_id;
};

} // namespace orvia::modules::documents
