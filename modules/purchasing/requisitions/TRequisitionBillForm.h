#pragma once
// What the goods requisitions and the finished-goods requests list and guard
// alike (both kinds live in TBA010): the query panel with its company,
// number, request or making days, department tree, requester, business type,
// plan and approval states, memo, maker and product; the plan and approval
// states above the list, which narrow it without a new query; and the
// refusal to change or delete a bill a plan or an order took or another bill
// was made from.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/TBillQueryPanel.h"
#include "platform/db/Event.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TRequisitionBillForm : public TvqQueryInputForm {
    Q_OBJECT
public:
    // The refusals of a change and a delete of a bill that went into a plan or an order.
    struct TakenTexts {
        QString edit, remove;
    };
    TRequisitionBillForm(const TBillFormDescriptor& descriptor, TakenTexts taken, QWidget* parent);
    ~TRequisitionBillForm() override;

    QLineEdit* QueryBlNo() const { return m_panel->Number(); }
    QLineEdit* QueryMemo() const { return m_panel->Memo(); }
    // "请购日期:" and "制单日期:": the chosen pair is open, the other empty and closed.
    QRadioButton* ByRequestDay() const { return m_panel->ByBillDay(); }
    QRadioButton* ByMakingDay() const { return m_panel->ByMakingDay(); }
    TDateEdit* QueryDateFrom() const { return m_panel->DateFrom(); }
    TDateEdit* QueryDateTo() const { return m_panel->DateTo(); }
    TDateEdit* QueryMadeFrom() const { return m_panel->MadeFrom(); }
    TDateEdit* QueryMadeTo() const { return m_panel->MadeTo(); }
    TvqLookUpComboBox2* QueryCompany() const { return m_panel->Company(); }
    TSigleNaviTreeView* QueryDepartments() const { return m_panel->Departments(); }
    TvqLookUpComboBox2* QueryRequester() const { return m_panel->Staff(); }
    TvqLookUpComboBox2* QueryOperationType() const { return m_panel->OperationType(); }
    TvqLookUpComboBox2* QueryMaker() const { return m_panel->Maker(); }
    TvqLookUpComboBox2* QueryProduct() const { return m_panel->Product(); }
    QComboBox* QueryPlanState() const { return m_panel->State(); }
    QComboBox* QueryExamineState() const { return m_panel->ExamineState(); }
    // Above the list: "计划状态:" (全部, 未计划, 已计划) and "审批状态:" (全部, 已审批, 未审批).
    QComboBox* PlanStateBox() const { return m_panel->ListState(); }
    QComboBox* ExamineStateBox() const { return m_panel->ListExamineState(); }
    // The panel's states become the list's (without narrowing it twice).
    TSqlCondition GetStartCondition() const override;

protected:
    const QString& RequisitionKind() const { return m_kind; }
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    QString GetDefaultQueryCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='%1'").arg(m_kind); }
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftOutBlNo"); }
    QString GetShiftToBlKindNoFieldName() const override { return QStringLiteral("ShiftOutBlKindNo"); }

private:
    // Whether the bill as stored went into a plan or an order, or a bill was made from it; says so when it did.
    bool refused(const QString& takenText, const QString& usedText);

    QString m_kind;
    TakenTexts m_taken;
    TBillQueryPanel* m_panel = nullptr;
    Event<TField&>::Connection m_deptChange;
};

} // namespace orvia::modules::purchasing
