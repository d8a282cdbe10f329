#pragma once
// What the goods requisitions and the finished-goods requests list and guard
// alike (both kinds live in TBA010): the query panel with its company,
// number, request or making days, department tree, requester, business type,
// plan and approval states, memo, maker and product; the plan and approval
// states above the list, which narrow it without a new query; and the
// refusal to change or delete a bill a plan or an order took or another bill
// was made from.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

class QComboBox;
class QLabel;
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

    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QueryMemo() const { return m_qMemo; }
    // "请购日期:" and "制单日期:": the chosen pair is open, the other empty and closed.
    QRadioButton* ByRequestDay() const { return m_byRequest; }
    QRadioButton* ByMakingDay() const { return m_byMaking; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }
    TDateEdit* QueryMadeFrom() const { return m_qMadeFrom; }
    TDateEdit* QueryMadeTo() const { return m_qMadeTo; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TSigleNaviTreeView* QueryDepartments() const { return m_qDept; }
    TvqLookUpComboBox2* QueryRequester() const { return m_qEmp; }
    TvqLookUpComboBox2* QueryOperationType() const { return m_qType; }
    TvqLookUpComboBox2* QueryMaker() const { return m_qMaker; }
    TvqLookUpComboBox2* QueryProduct() const { return m_qProduct; }
    QComboBox* QueryPlanState() const { return m_qPlanState; }
    QComboBox* QueryExamineState() const { return m_qExamineState; }
    // Above the list: "计划状态:" (全部, 未计划, 已计划) and "审批状态:" (全部, 已审批, 未审批).
    QComboBox* PlanStateBox() const { return m_planState; }
    QComboBox* ExamineStateBox() const { return m_examineState; }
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
    // The lines naming the bill's products, which the product condition reads.
    virtual QString ProductLinesTable() const { return QStringLiteral("TBA011"); }

private:
    void chooseDayPair(bool byRequest);
    // Whether the bill as stored went into a plan or an order, or a bill was made from it; says so when it did.
    bool refused(const QString& takenText, const QString& usedText);

    QString m_kind;
    TakenTexts m_taken;
    Event<TDataSet&, bool&>::Connection m_listFilter;
    Event<TField&>::Connection m_deptChange;
    QComboBox *m_planState = nullptr, *m_examineState = nullptr, *m_qPlanState = nullptr, *m_qExamineState = nullptr;
    QLabel *m_examineLabel = nullptr, *m_qExamineLabel = nullptr;
    QLineEdit *m_qBlNo = nullptr, *m_qMemo = nullptr;
    QRadioButton *m_byRequest = nullptr, *m_byMaking = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr, *m_qMadeFrom = nullptr, *m_qMadeTo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qEmp = nullptr, *m_qType = nullptr, *m_qMaker = nullptr, *m_qProduct = nullptr;
    TSigleNaviTreeView* m_qDept = nullptr;
};

} // namespace orvia::modules::purchasing
