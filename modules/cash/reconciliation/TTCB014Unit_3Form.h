#pragma once
// "银行对账" (TCB014): the saved reconciliations of a company by account and
// month, with the bank's, the system's figures of the current month and their
// difference below; "银行对账" opens the reconciliation of the current month
// (or of the chosen account and year) and reads the list again after a save.
// The operator sees the companies and months his rights allow.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/db/ClientDataSet.h"

#include <functional>

class QSpinBox;

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB014Form_2;

class TTCB014Unit_3Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB014Unit_3Form(QWidget* parent = nullptr);
    ~TTCB014Unit_3Form() override;

    TvqLookUpComboBox2 *TreeView = nullptr, *FAccount = nullptr;
    QSpinBox* FYear = nullptr;
    TDBGrid *gridResult = nullptr, *SumGrid = nullptr;
    TADODataSet datasetResult;
    // Three rows per listed reconciliation: "银行", "系统" and "差额".
    TClientDataSet DataSetSum;
    TAction* ActBalance = nullptr;
    // Runs the reconciliation form (tests work in it); empty: modally.
    std::function<int(TTCB014Form_2&)> runReconciliation;

    void ReadList();
    void ShowCurrentSums();
    void Balance();

protected:
    void FormShow() override;
    void SetPope() override;

private:
    void build();
    void buildSums();

    TActionList* m_actions = nullptr;
    TDataSource *m_listSource = nullptr, *m_sumSource = nullptr;
    bool m_shown = false;
};

} // namespace orvia::modules::cash
