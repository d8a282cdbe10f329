#pragma once
// The payment picker: the approved, active purchase and expense contracts of
// one company and one external unit with something left to pay, with what
// was applied for, paid and invoiced of each (the bill being edited left
// out), and below the current one its payment-plan rows ("分期记录"). The plan
// rows are kept in place: added, changed and deleted while not confirmed,
// confirmed ("审定") and taken back while nothing was paid on them, each
// saved at once. OK hands back the contract and the plan row with what is
// left of it, or the contract itself where it has no plan.

#include "modules/contracts/pickers/TTBC046QueryDialog.h"
#include "modules/contracts/rules/TTBC046Rule.h"
#include "platform/core/Currency.h"

#include <QDate>

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
} // namespace orvia

namespace orvia::modules::contracts {

class TTBC046QueryDialogEx : public TTBC046QueryDialog {
    Q_OBJECT
public:
    explicit TTBC046QueryDialogEx(QWidget* parent = nullptr);
    ~TTBC046QueryDialogEx() override;

    enum PayKind { PayApplication = 1, DirectPayment = 2 };
    struct Choice {
        QString comNo, unitNo, contractNo, blNo;
        Currency open;
        int rowMark = -1;
    };
    // Shows the contracts of the choice's company and unit, its contract and row current; true with the
    // choice after OK. `plansOptional`: a contract without plan rows may be taken where its class needs no plan.
    bool Execute(int payKind, const QString& excludedBill, bool plansOptional, Choice& choice,
                 const std::function<int(TTBC046QueryDialogEx&)>& run = {});

    // The plan rows of the contract (by its number) with what was applied for and paid of each.
    void OpenStages(const QString& contractNo);
    // Why the current choice cannot be taken; empty when it can.
    QString CheckChoice() const;
    // "确定": the choice taken when it passes, else its refusal shown.
    void Confirm();
    void RefreshPlanActions();
    // The object whose plan page ("SFKJH") gives the plan actions.
    static constexpr int PlanPageObject = 3355;
    void ApplyStageRights();

    TADODataSet DataSetDetail, DSTBF001;
    TDBGrid* GridDetail = nullptr;
    // The fixed company ("公司:") and unit ("往来单位:"), read-only.
    TvqLookUpComboBox2 *FixedComNo = nullptr, *FixedUnitNo = nullptr;
    TAction *ActNewPay = nullptr, *ActEditPay = nullptr, *ActDelPay = nullptr, *ActAudit = nullptr, *ActCancelAudit = nullptr;
    // The edit window of a plan row ("付款计划编辑窗": type, amount, day); true on its OK. None: shown modally.
    std::function<bool(TTBC046QueryDialogEx&, TADODataSet& row)> runEditWindow;
    // The confirm window ("审定窗": amount and payment day); true on its OK. None: shown modally.
    std::function<bool(TTBC046QueryDialogEx&, Currency& sum, QDate& day)> runConfirmWindow;

protected:
    TSqlCondition SourceSql() const override;
    void AddFixedTerms(TSqlCondition& c) override;

private:
    void editRow(bool append);
    void deleteRow();
    void confirmRow(bool confirm);
    bool editWindow(TADODataSet& row);
    bool confirmWindow(Currency& sum, QDate& day);
    void reopenStages();
    QString currentContract() const;

    int m_kind = PayApplication;
    QString m_excluded, m_fixedCom, m_fixedUnit;
    bool m_plansOptional = false;
    std::unique_ptr<TTBC046Rule> m_rule;
    TDataSource* m_detailSource = nullptr;
    TActionList* m_planActions = nullptr;
    Event<TDataSet&>::Connection m_scrollLink, m_detailScrollLink;
};

} // namespace orvia::modules::contracts
