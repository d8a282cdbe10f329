#pragma once
// "关联合同": the purchase and expense contracts that serve a sales contract.
// A related contract names the sales contract on its own row; one serves at
// most one sales contract. "关联采购合同" relates the contracts chosen in the
// picker (those of the sales contract's company not related yet), each with
// the right to change its kind's contracts; "取消关联采购合同" lets them go.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/contracts/lines/TContractBillsTab.h"

#include <functional>

namespace orvia {
class TDataSource;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::contracts {

// "合同关联选择窗": the contracts that may be related to the sales contract; the rows chosen in the grid.
class TTBC046_RelateSelectForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBC046_RelateSelectForm(QWidget* parent = nullptr);
    ~TTBC046_RelateSelectForm() override;
    void Setup(const QString& salesNo);
    TADODataSet Candidates;
    TDBGrid* Grid() const { return m_grid; }
    // The (kind, number) of each row chosen, in the list's order.
    std::vector<std::pair<QString, QString>> Chosen() const;
    TAction *ActionOK = nullptr, *ActionCancel = nullptr;

private:
    TDataSource* m_source = nullptr;
    TDBGrid* m_grid = nullptr;
};

class TTBC046_RelateForm : public TContractBillsTab {
    Q_OBJECT
public:
    explicit TTBC046_RelateForm(QWidget* parent = nullptr);
    ~TTBC046_RelateForm() override;

    void SetContractState(const QString& actState);
    TAction *ActRelate = nullptr, *ActCancelRelate = nullptr;
    void Relate();
    void CancelRelate();
    // Seam: the picker.
    std::function<int(TTBC046_RelateSelectForm&)> runPicker;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;

private:
    // Sets or clears the relation of the contracts in one transaction, each with its kind's modify right.
    void write(const std::vector<std::pair<QString, QString>>& contracts, bool relate);
    QString m_actState = QStringLiteral("Active");
};

} // namespace orvia::modules::contracts
