#pragma once
// "合同进度": a contract split into dated progress stages, each with its name,
// its share of the contract's sum (percent and amount, each following the
// other), its days and who registered and confirmed it. Stages do not overlap
// in time and their shares stay within the whole; a confirmed stage is kept
// as it is. The server checks both again in the save's batch. "选择收付款条件"
// in the edit window makes stages of the contract's progress-payment
// conditions ("-3") not tied to a stage yet; a stage tied to a condition takes
// its share and amount from it.

#include "framework/forms/queryinput/TVQDetailForm.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <functional>

namespace orvia {
class TVQDetailImportDialog;
}

namespace orvia::modules::contracts {

class TTAF315DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTAF315DetailForm(QWidget* parent = nullptr);
    ~TTAF315DetailForm() override;

    // Told by the contract form whenever its current contract changes.
    void SetContractInfo(const QString& actState, const Currency& contractSum);

    TAction *ActAffirm = nullptr, *ActCancelAffirm = nullptr, *ActSelTBF002 = nullptr;
    void NewStages();
    // "选择收付款条件": stages of the chosen progress-payment conditions, in the edit window.
    void SelectConditions();
    std::function<int(TVQDetailImportDialog&)> runConditionDialog;
    void Affirm(bool affirm);

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    bool CanEdit() override;
    bool CanDelete() override;
    QString GetNoSumFields() const override { return QStringLiteral("RowNo,RowMark,Scale,CompleteRate,PayCondRowMark"); }

private:
    bool currentAffirmed() const;
    void bindShares();
    void say(const QString& text);
    QString m_actState = QStringLiteral("Active");
    Currency m_contractSum;
    bool m_sharing = false;
    Event<TField&>::Connection m_scaleLink, m_sumLink;
};

} // namespace orvia::modules::contracts
