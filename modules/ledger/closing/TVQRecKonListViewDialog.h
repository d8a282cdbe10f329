#pragma once
// "未生效单据列表": the bills that keep a month from closing. Ticking
// "批量修改业务日期" offers a day (the first of the month after the first
// bill's) to which "确定" moves them all through the server, all or none.

#include "framework/forms/TVQBlNoListViewDialog.h"

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace orvia::modules::ledger {

class TVQRecKonListViewDialog : public TVQBlNoListViewDialog {
    Q_OBJECT
public:
    explicit TVQRecKonListViewDialog(QWidget* parent = nullptr);

    QCheckBox* DtBox = nullptr;
    QDateEdit* BatchDt = nullptr;
    QPushButton* actBatchDt = nullptr;

    // Asks, then moves every listed bill to BatchDt's day.
    void BatchDtExecute();
    // Moves them without asking; true when the server did.
    bool ApplyBatchDate(TDataSet& bills);

protected:
    void SetVisibleFields(TDataSet& dataSet) override;

private:
    TDataSet* m_bills = nullptr;
};

} // namespace orvia::modules::ledger
