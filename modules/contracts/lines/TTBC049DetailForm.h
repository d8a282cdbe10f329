#pragma once
// "服务收入明细": the services a sales contract bills, one line per service
// item (or a temporary service name) with quantity, tax-inclusive price and
// amounts, its business and payment dates, and what service income bills
// already charged of it. The lines are part of the contract's sum (the
// server sets it in the save's batch). They are entered while the contract
// is made, or while it is in force unapproved; an approved contract's
// service lines stay as they are.

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
class TTxSumFieldCalc;
} // namespace orvia

namespace orvia::modules::contracts {

class TTBC049DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTBC049DetailForm(QWidget* parent = nullptr);
    ~TTBC049DetailForm() override;

    void SetContractState(const QString& procState, const QString& actState, bool hasApproval);
    void NewLines();

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    bool CanEdit() override;
    bool CanDelete() override;
    QString GetNoSumFields() const override { return QStringLiteral("Price,Taxrate,Num,AddupTurnNum,UnShiftNum,ShiftState,RowMark"); }

private:
    bool charged() const;
    void bindLineHelpers();
    QString m_procState, m_actState;
    bool m_hasApproval = false;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::unique_ptr<TTxSumFieldCalc> m_calc;
};

} // namespace orvia::modules::contracts
