#pragma once
// "商品请购单": the goods requisitions of a month in a list with their lines
// below; a requisition is entered in the pop-up dialog, each line naming a
// product or a temporary name, a quantity and the day it is wanted. A
// requisition that went into a plan or an order is neither changed nor
// deleted.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <QDate>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TDatasetX;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA010_KForm;

class TTBA010Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA010Form(QWidget* parent = nullptr);
    ~TTBA010Form() override;
    static TBillFormDescriptor Describe();

    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QueryMemo() const { return m_qMemo; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }
    QComboBox* QueryPlanState() const { return m_qPlanState; }
    QComboBox* QueryExamineState() const { return m_qExamineState; }
    TSqlCondition GetStartCondition() const override;
    // Above the list: "计划状态:" (全部, 未计划, 已计划) and "审批状态:" (全部, 已审批, 未审批)
    // narrow the rows read without a new query.
    QComboBox* PlanStateBox() const { return m_planState; }
    QComboBox* ExamineStateBox() const { return m_examineState; }
    // "期望到货日期:" of the requisition being entered: the day new lines are wanted;
    // left with another day, it may become every line's.
    TDateEdit* ExpectedDateBox() const { return m_expected; }
    void ExpectedDateLeft();
    // "确定商品名称": formal products for the temporary names, then the list
    // read again; the dialog runs through the seam when set.
    void SetFormalNames();
    std::function<int(TTBA010_KForm&)> runNameDialog;

protected:
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    QString GetDefaultQueryCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBA010'"); }
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftOutBlNo"); }
    QString GetShiftToBlKindNoFieldName() const override { return QStringLiteral("ShiftOutBlKindNo"); }

private:
    // Whether the requisition as stored went into a plan or an order; says so when it did.
    bool taken(const QString& refusal);

    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_lineLinks;
    Event<TDataSet&>::Connection m_lineNew;
    Event<TDataSet&, bool&>::Connection m_listFilter;
    QComboBox *m_planState = nullptr, *m_examineState = nullptr, *m_qPlanState = nullptr, *m_qExamineState = nullptr;
    TDateEdit* m_expected = nullptr;
    QDate m_expectedShown;
    QLineEdit *m_qBlNo = nullptr, *m_qMemo = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr;
    TTBA010_KForm* m_nameDialog = nullptr;
};

} // namespace orvia::modules::purchasing
