#pragma once
// "材料明细": the materials a contract consumes, products with a quantity and
// no amount, kept beside the goods lines (numbered with them) and never part
// of the contract's sum. Lines are added, changed and deleted while the
// contract is open, whatever its approval; a line something was requisitioned
// of is neither changed nor deleted. "设置预估成本单价" sets the estimated cost
// unit price of the chosen lines (or the current one).

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::contracts {

class TTBC048DetailForm_SetCost;

class TTBC048_2DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTBC048_2DetailForm(QWidget* parent = nullptr);
    ~TTBC048_2DetailForm() override;

    void SetContractState(const QString& actState);
    TAction* ActSetFutureCost = nullptr;
    void SetFutureCost();
    // Seam: the estimated cost window.
    std::function<int(TTBC048DetailForm_SetCost&)> runCostDialog;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    bool CanEdit() override;
    bool CanDelete() override;
    QString GetNoSumFields() const override { return QStringLiteral("Num,AddupTurnNum,UnShiftNum,FutureCostPrice,AvgPrice,RowMark"); }

private:
    bool currentRequisitioned() const;
    QStringList chosenIds() const;
    QString m_actState;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
};

// "设置预估成本单价": the chosen material lines, only their estimated cost unit price open.
class TTBC048DetailForm_SetCost : public TvqRootForm {
    Q_OBJECT
public:
    TTBC048DetailForm_SetCost(TDataSet& lines, QWidget* parent);
    TAction *ActPost = nullptr, *ActCancel = nullptr;
};

} // namespace orvia::modules::contracts
