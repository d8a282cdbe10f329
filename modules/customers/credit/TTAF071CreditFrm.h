#pragma once
// "客户信誉设置": the credit limit and the account days of classified
// customers, picked through the customer-class tree. Only those two values
// are written (a concurrent rename stays); a customer listed under two
// classes shows the saved values on both rows.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;
class QTreeWidget;

namespace orvia::modules::customers {

class TTAF071CreditFrm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071CreditFrm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QTreeWidget* TreeView = nullptr;
    // The condition: number, name, short name (each "contains"), credit limit and account days (each equal).
    QLineEdit *wwDBEdit10 = nullptr, *wwDBEdit9 = nullptr, *wwDBEdit8 = nullptr, *wwDBEdit7 = nullptr, *wwDBEdit6 = nullptr;
    TSqlCondition GetQueryCondition() const override;
    // The list narrowed to the customers of a class and its sub-classes (empty: all).
    void ChooseClass(const QString& classNo);
    // Cuts a limit typed with more than two decimals to two.
    static void KeepTwoDecimals(QLineEdit& edit);

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("CAUnitNo"); }
    std::unique_ptr<TRule> CreateRule() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void ApplyResultFilter() override;
    void AfterPost() override;

private:
    void fillTree();
    QString m_classPath; // the chosen class's path; empty: no class chosen
    bool m_classChosen = false, m_filterHooked = false;
};

} // namespace orvia::modules::customers
