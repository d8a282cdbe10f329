#pragma once
// "审批修改窗": the new values an approver gives to the fields the bill kind
// lets him change while he approves, one row per field with its current
// value. It only collects them; the engine checks and applies them with the
// approval.

#include "domain/approval/ExamineChangeRow.h"
#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSource.h"

namespace orvia {

class TADOConnection;
class TDBGrid;

class TExamineChangeForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TExamineChangeForm(QWidget* parent = nullptr);
    ~TExamineChangeForm() override;

    // Asks the kind whether the bill may be changed with the type and, when it
    // may, shows the rows modally. True when ended with "确定"; false when the
    // kind refuses (its text in message) or the approver cancelled (message empty).
    bool Open(TADOConnection& connection, const QString& kind, const QString& billNo, const QString& changeTypeNo,
              QString& message);
    // Fills the rows without asking (Open's second step).
    void SetRows(const approval::ExamineChangeList& rows);
    // The rows as entered.
    approval::ExamineChangeList Rows();
    // Why the entries cannot go with the approval: empty when they may.
    QString EntryRefusal();
    // "确定": closes with OK unless the entries are refused.
    void Confirm();

    TClientDataSet ChangeRows;
    TDBGrid* SPEditGrid = nullptr;

private:
    TDataSource m_source;
};

} // namespace orvia
