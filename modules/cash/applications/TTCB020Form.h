#pragma once
// "付款申请单": money asked to be paid to a payee (an outside unit, an
// employee or a company of the group) by a day, one row of TCB020 each,
// listed with what the payments made from it paid and what is left.
// "付款" pays what is left in the cash or bank payment form its medium
// names ("不限": the bank's, or the one the user chooses where function 129
// asks), filled from the application; the server keeps every payment within
// what is left. The managers of an application's pay-plan pool confirm
// its plan ("付款计划确认", the ticked applications or the current one) and
// take the confirmation back while nothing is paid ("取消计划确认"); unless
// the customisation "110" is on, only a confirmed plan is paid.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/forms/TBillFormDescriptor.h"
#include "modules/cash/applications/TTCB020Rule.h"
#include "platform/core/Currency.h"

#include <functional>
#include <memory>

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::cash {

class TTCB002Form;
class TTCB020Affirm;
class TTCB020Detail_1From;
class TTCB020StageImportDialog;

class TTCB020Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB020Form(QWidget* parent = nullptr);
    ~TTCB020Form() override;
    static TBillFormDescriptor Describe();

    // A new application asking for a budget's money: its department, contract
    // and project, charged to the budget, for the amount it has left.
    void AppendFromBudget(const QString& deptNo, const QString& contractNo, const QString& projNo, const QString& budgetNo,
                          const Currency& amount);

    TAction* ActPay = nullptr; // "付款"
    void Pay();
    TAction* ActMakePayPlan = nullptr;   // "付款计划确认"
    TAction* ActCancelPayPlan = nullptr; // "取消计划确认"
    void MakePayPlan();
    void CancelPayPlan();
    std::function<int(TTCB020Affirm&)> runAffirmDialog;
    // "员工明细": the employee rows of the application being entered, whose total it asks for;
    // "按明细新增": a new application asking for the total of the rows entered first.
    TAction* ActPayDatail = nullptr;
    TAction* ActPayDetailAppend = nullptr;
    void EditEmployeeRows();
    void AppendFromEmployeeRows();
    std::function<int(TTCB020Detail_1From&)> runDetailDialog;
    // "项目归集": the project of the ticked applications (or the current one), under the adjustment right.
    TAction* ActProjectEnd = nullptr;
    // "从合同导入": a new application for what is left of one audited contract payment stage, linked to it.
    TAction* ActFromTBC046 = nullptr;
    void AppendFromContractStage();
    std::function<int(TTCB020StageImportDialog&)> runStageDialog;
    // A source row carrying a stage's RowMark links the new application to
    // that stage; a stage of a purchase or expense contract leaves no employee rows.
    void AppendFromDataSets(const std::vector<TDataSet*>& sources, const std::vector<TDataSet*>& targets, const QStringList& maps,
                            const QString& enabledFields) override;
    void GatherProject();
    std::function<int(TvqDialog&)> runAdjustDialog;
    static constexpr int AdjustHandle = 3780;
    // The payment form "付款" made last, while it lives.
    TTCB002Form* PaymentForm() const { return m_paymentForm.get(); }
    // Seams: the cash-or-bank choice, and the payment form made by "付款".
    std::function<int(TvqDialog&)> runKindDialog;
    std::function<void(TTCB002Form&)> preparePaymentForm;

protected:
    bool NeedResultMark() const override { return true; }
    void InitNewRecord() override;
    void SetFormState(uint8_t state) override;
    bool event(QEvent* e) override;

private:
    void build();
    void tell(const QString& text);
    bool runOnServer(const QString& procedure, const std::vector<std::pair<QString, Variant>>& params, const QString& current);
    QString currentNo() const;

    std::unique_ptr<TTCB002Form> m_paymentForm;
    QWidget* m_applySumEdit = nullptr;
    bool m_keepEmployeeRows = false;
    // The rows "员工明细" last handed over for the application being entered.
    std::vector<TApplicationEmployeeRow> m_employeeRows;
};

} // namespace orvia::modules::cash
