#pragma once
// "领用单": staff take goods out of a depot for their own use, for a
// department, a project or a contract, marked as an expense or not. The
// requisitions in a list with their lines below; a bill is entered in the
// pop-up dialog. A chosen product brings its unit and tax rate (the company's
// when the product has none) and its cost at the depot's cost price; the stock
// on hand of the current line shows beside the totals, and a shortage is
// pointed out. A bill saved waiting for stock is handed over with "提交出货"
// and taken back with "取消提交出货".

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
class TSigleNaviTreeView;
} // namespace orvia

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::sales_deliveries {
class TTBC003_TBC009ImportDlg;
}

namespace orvia::modules::stock_out {

class TListStateFilters;

class TTBC028Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC028Form(QWidget* parent = nullptr);
    ~TTBC028Form() override;
    static TBillFormDescriptor Describe();

    // "借出单转入": a new requisition of the lent goods picked from lend-outs; false when the picker ends without OK.
    bool AppendFromLendOuts();
    // "从合同转入": a new requisition of a picked contract's goods lines still to take; false when cancelled.
    bool AppendFromContract();
    // Runs the lend-out picker (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;
    // The listed bill that waits for its stock handed over (booked), or taken back; false when it stays.
    bool ReferListedBill(bool refer);
    // The stock on hand of the current line's product in the bill's depot, as last shown.
    double CurrentStock() const { return m_stock; }
    // The three totals at the foot: cost, tax and both, as shown.
    QString TotalText(int which) const;
    // The company's tax rate (0 without one).
    double CompanyTaxRate() const { return m_companyTax; }

    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QueryMemo() const { return m_qMemo; }
    QLineEdit* QueryContractNo() const { return m_qContract; }
    QComboBox* QueryOutDepotState() const { return m_qOutState; }
    QComboBox* QueryExamineState() const { return m_qExamine; }
    QComboBox* ListOutDepotState() const { return m_listOutState; }
    QComboBox* ListExamineState() const { return m_listExamine; }
    TSigleNaviTreeView* QueryDepartments() const { return m_qDept; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }
    TSqlCondition GetStartCondition() const override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void RefreshActionStates() override;
    void LoadCurrentBill() override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC028'"); }
    void RegisterQueryConditions() override;
    void DoAtBeforeQueryPost() override;
    void FormShow() override;
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBC029"); }
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }
    void DoDyOperate(TAction* action, const QString& billNos) override;

private:
    bool entering() const;
    void companyChanged();
    void productChanged(TField& product);
    void quantityChanged();
    void costChanged();
    void refreshStock(bool withCost);
    void refreshTotals();
    void warnShortage(double added);
    bool fromLendOuts() const;
    // A stored requisition of lent goods shows a line per lent line again while it is changed.
    void splitLinesByLendOuts();
    uint8_t m_shownState = 0;
    bool m_splitting = false;
    sales_deliveries::TTBC003_TBC009ImportDlg* m_lendOutPicker = nullptr;
    double m_stock = 0, m_companyTax = 0;
    bool m_busy = false;
    QLabel *m_costTotal = nullptr, *m_taxTotal = nullptr, *m_sumTotal = nullptr, *m_stockBox = nullptr;
    QCheckBox *m_charge = nullptr, *m_noCharge = nullptr;
    QLineEdit *m_qBlNo = nullptr, *m_qMemo = nullptr, *m_qContract = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr, *m_qMadeFrom = nullptr, *m_qMadeTo = nullptr;
    QComboBox *m_qOutState = nullptr, *m_qExamine = nullptr, *m_listOutState = nullptr, *m_listExamine = nullptr;
    TListStateFilters* m_listFilters = nullptr;
    TSigleNaviTreeView* m_qDept = nullptr;
    bool m_deptFilled = false;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qEmp = nullptr, *m_qDepot = nullptr, *m_qType = nullptr, *m_qProject = nullptr,
                       *m_qMaker = nullptr, *m_qProduct = nullptr, *m_qUnit = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks;
    Event<TDataSet&>::Connection m_linePosted, m_lineDeleted;
};

} // namespace orvia::modules::stock_out
