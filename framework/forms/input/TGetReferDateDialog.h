#pragma once
// "设置提交日期": the day a bill is handed over on, which must lie after the
// last month its company closed for settlement. The caller proposes a day and
// the company; on OK the chosen day is the refer date.

#include "framework/forms/TvqDialog.h"
#include "platform/core/DateTime.h"

namespace orvia {

class TADOConnection;
class TDateEdit;

class TGetReferDateDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TGetReferDateDialog(QWidget* parent = nullptr);

    TDateEdit* OperationDt() const { return m_date; }
    QString ComNo;
    TADOConnection* Connection = nullptr;
    DateTime GetReferDate() const;
    // "确定": closes with OK when a day is given and it lies after the company's last closed month.
    void Confirm();

private:
    TDateEdit* m_date;
};

} // namespace orvia
