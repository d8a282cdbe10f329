#pragma once
// "总账结账处理": the companies that have opened their general ledger on the
// left, the closed months of the chosen one on the right (the newest last);
// "结账" closes the next month, "反结账" takes back the last closed one. The
// window cannot be closed while a closing runs.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/ledger/closing/TTCC001AccountRule.h"

#include <memory>

class QLabel;
class QPushButton;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::ledger {

class TTCC001MonthAccountForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC001MonthAccountForm(QWidget* parent = nullptr);
    ~TTCC001MonthAccountForm() override;

    TADOQuery DataSetComNo;
    TADODataSet datasetResult;
    TDBGrid* GridComNo = nullptr;
    TDBGrid* gridResult = nullptr;
    QLabel* LabelCom = nullptr;
    QPushButton* BitBtn7 = nullptr; // 结账
    QPushButton* BitBtn6 = nullptr; // 反结账
    TTCC001AccountRule* Rule() const { return m_rule.get(); }

    void CloseNextMonth();
    void ReopenLastMonth();
    // The closed months of the current company, oldest first.
    void ShowMonths();
    bool ClosingRuns() const { return m_running; }

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    void run(int mode);
    std::unique_ptr<TTCC001AccountRule> m_rule;
    Event<TDataSet&>::Connection m_scrolled;
    bool m_running = false;
};

} // namespace orvia::modules::ledger
