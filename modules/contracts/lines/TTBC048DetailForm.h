#pragma once
// "销货明细" / "进货明细": the goods a contract sells or buys, one line per
// product with quantity, tax-inclusive price and amounts, and what later
// bills took of each. The contract's sum is the total of its lines (the
// server sets it in the save's batch). While the contract is being made
// ("MAK", "STA") lines are added, changed and deleted freely; once it is in
// force ("REA") they change only through a goods change, which keeps the
// lines as they were as a numbered edition and must be audited before the
// next change. The edition strip above the lines shows each earlier state.
// On a sales contract "销货" makes a delivery of what is not delivered yet and
// "生成收款计划" plans receipts of chosen lines.

#include "framework/forms/queryinput/TVQDetailForm.h"
#include "platform/db/ClientDataSet.h"

#include <functional>
#include <memory>
#include <vector>

class QTabBar;

namespace orvia {
class TvqBaseInputForm;
class TDatasetX;
class TTxSumFieldCalc;
} // namespace orvia

namespace orvia::modules::contracts {

class TContractTabRule;
class TTBC046_BGDialog;

class TTBC048DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTBC048DetailForm(QWidget* parent = nullptr);
    ~TTBC048DetailForm() override;

    // Told by the contract form whenever its current contract changes.
    void SetContractState(const QString& procState, const QString& actState, bool hasApproval);
    bool IsSales() const;

    TAction *ActChange = nullptr, *ActCancelChange = nullptr, *ActAudit = nullptr, *ActCancelAudit = nullptr, *ActViewHistoryState = nullptr,
            *ActAppendTBC003 = nullptr, *ActAppendTBF001 = nullptr;
    QTabBar* EditionTabs() const { return m_editions; }
    bool LatestChangeAudited() const { return m_latestAudited; }
    // The edition strip's tab chosen (the last one: the current lines).
    void ChooseEdition(int index);

    void NewLines();
    void ChangeLines();
    void CancelChange();
    void AuditChange(bool audit);
    void AppendDelivery();
    void AppendReceiptPlan();
    QString ChangeInfo(int editionSn);

    // Seams: the change dialog, the delivery form made from the lines.
    std::function<int(TTBC046_BGDialog&)> runChangeDialog;
    std::function<void(TvqBaseInputForm&)> prepareDeliveryForm;
    TvqBaseInputForm* DeliveryForm() const { return m_delivery.get(); }
    // The receipt plan tab reloaded after plan rows are made from the lines.
    TVQDetailForm* ReceiptPlan = nullptr;

    // The fields an edition keeps of each line.
    static const QStringList& EditionFields();

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    QString GetNoSumFields() const override { return QStringLiteral("Price,Taxrate,Num,AddupTurnNum,UnShiftNum,ShiftState,RowMark"); }

private:
    TContractTabRule* contractRule() const;
    void refreshEditionTabs();
    void bindLineHelpers();
    bool inForce() const;
    bool sameState(const QString& state, const char* code) const;
    void reload();
    void say(const QString& text, const QString& caption = QStringLiteral("提示"));

    QString m_procState, m_actState;
    bool m_hasApproval = false;
    bool m_latestAudited = false;
    int m_editionIndex = 0;
    QTabBar* m_editions = nullptr;
    TClientDataSet m_history;
    TDataSource *m_historySource = nullptr, *m_resultSource = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::unique_ptr<TTxSumFieldCalc> m_calc;
    std::unique_ptr<TvqBaseInputForm> m_delivery;
};

} // namespace orvia::modules::contracts
