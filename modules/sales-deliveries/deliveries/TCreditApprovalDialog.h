#pragma once
// "失信审批": the credit approval of a waiting delivery as its approver gives
// it. The approver and the day are shown only (the server records the
// session's operator and its own time); the remark is typed. An approved
// delivery shows its approval as stored.

#include "framework/forms/TvqDialog.h"
#include "platform/core/DateTime.h"

class QLineEdit;

namespace orvia::modules::sales_deliveries {

class TCreditApprovalDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TCreditApprovalDialog(QWidget* parent = nullptr);

    // The approval shown: by whom, when, with what remark; `approved` shows it stored, read-only.
    void ShowApproval(const QString& approver, const DateTime& day, const QString& memo, bool approved);
    QString Memo() const;
    QLineEdit* ApproverEdit() const { return m_approver; }
    QLineEdit* DayEdit() const { return m_day; }
    QLineEdit* MemoEdit() const { return m_memo; }

private:
    QLineEdit *m_approver, *m_day, *m_memo;
};

} // namespace orvia::modules::sales_deliveries
