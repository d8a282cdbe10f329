#pragma once
// "文档提醒 查询窗": the conditions the reminder management window lists the
// documents' reminders by — the documents, whom they remind, a part of their
// text, who registered them and when.

#include "framework/forms/TvqDialog.h"
#include "modules/documents/core/DocReminders.h"

class QDateEdit;
class QLineEdit;

namespace orvia {
class TTickComboBox;
}

namespace orvia::modules::documents {

class TTAX062_DocQueryForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAX062_DocQueryForm(TADOConnection& connection, QWidget* parent = nullptr);

    // The documents the window has chosen, ticked here.
    void SetDocuments(const QStringList& docIds);
    // The conditions as they stand (the documents ticked included).
    DocReminderQuery Query() const;
    // Confirms the conditions, as "确定" does.
    void Confirm() { setModalResult(mrOk); }

    TTickComboBox *RelevancyDoc = nullptr, *RemindManNo = nullptr, *RegManNo = nullptr;
    QLineEdit* RemindText = nullptr;
    // At their lowest date (shown blank) they set no bound.
    QDateEdit *RegTimeFrom = nullptr, *RegTimeTo = nullptr;

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::documents
