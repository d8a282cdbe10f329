#pragma once
// "采购返款承诺单": what a supplier has promised to pay back, a line per
// rebate kind ascribed to a department and an employee. Promises are the
// promised side of the rebate verification; one in a verification keeps only
// its remarks open and is not deleted.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"

class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA022Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA022Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TvqLookUpComboBox2* QuerySupplier() const { return m_qSupplier; }
    TvqLookUpComboBox2* QueryOperationType() const { return m_qType; }
    TvqLookUpComboBox2* QueryMaker() const { return m_qMaker; }
    TSigleNaviTreeView* QueryRebateKinds() const { return m_qKinds; }
    QLineEdit* QueryMemo() const { return m_qMemo; }
    QRadioButton* ByBillDay() const { return m_days.first; }
    QRadioButton* ByMakingDay() const { return m_days.second; }
    TDateEdit* DateFrom() const { return m_days.firstDays.from; }
    TDateEdit* DateTo() const { return m_days.firstDays.to; }
    TDateEdit* MadeFrom() const { return m_days.secondDays.from; }
    TDateEdit* MadeTo() const { return m_days.secondDays.to; }
    // A typed number alone; else every filled condition, a promise of a chosen rebate kind (or one below it) by one of its lines.
    TSqlCondition GetStartCondition() const override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBA022'"); }
    // The lines below the list with their kinds', departments' and employees' names.
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBA023"); }

private:
    QLineEdit *m_qBlNo = nullptr, *m_qMemo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qSupplier = nullptr, *m_qType = nullptr, *m_qMaker = nullptr;
    TSigleNaviTreeView* m_qKinds = nullptr;
    TDayPairChoice m_days;
    Event<TField&>::Connection m_deptChange;
};

} // namespace orvia::modules::purchasing
