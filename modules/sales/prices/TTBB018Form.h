#pragma once
// "计划价": taxed and untaxed planned unit prices of products in one depot of
// one company, valid from a price-change date and, optionally, up to an end
// date. Each row also keeps what the depot holds of the product and its cost
// price before the change date, so the profit or loss of the new price on the
// stock held shows, and names who books it (损益部门, 损益人员). One product's
// validity in one depot never overlaps across bills: the data server decides
// inside the save.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDateEdit;
class TDatasetX;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

class TTBB018Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB018Form(QWidget* parent = nullptr);
    ~TTBB018Form() override;
    static TBillFormDescriptor Describe();

    // The query panel.
    QLineEdit *qBlNo = nullptr, *qMemo = nullptr;
    TvqLookUpComboBox2 *qComNo = nullptr, *qPALEmpNo = nullptr, *qOperationTypeNo = nullptr, *qPrdWithinNo = nullptr,
                       *qDepotNo = nullptr, *qRecManNo = nullptr;
    TSigleNaviTreeView* qPALDeptNo = nullptr;
    TDateEdit *ChangePriceDtFrom = nullptr, *ChangePriceDtTo = nullptr;
    // A typed number alone; else every filled condition.
    TSqlCondition GetStartCondition() const override;

    // The taxed planned price the product had in the company's depot in the bill
    // with the latest change date before `before` (the bill being entered left out); 0 without one.
    double PreviousTxPlanPrice(const QString& company, const QString& depot, const QString& product, const Variant& before) const;
    // Every row's stock, cost price before the change date and previous price, read again.
    void RefreshStock();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBB019"); }
    QString GetDetailNoSumFieldNames() const override { return QStringLiteral("Price,Taxrate,TxPlanPrice,UnTxPlanPrice,CostPrice,OldTxPlanPrice"); }
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBB018'"); }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;

private:
    bool entering() const;
    bool rowEditing() const;
    // The closing of the account set, and the rule's data-range check, for the bill's change date.
    bool openToChange(const TDataSet& bill);
    void offerCompanyDepots();
    void productChanged();
    void pricesChanged(bool fromTaxed);
    void fillRow(const QString& company, const QString& depot, const Variant& date);

    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks;
    bool m_converting = false, m_refreshing = false;
};

} // namespace orvia::modules::sales
