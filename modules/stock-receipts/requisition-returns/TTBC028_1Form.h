#pragma once
// "领用退回单": goods a department or employee took with a requisition come
// back into a depot. A return is entered by hand, each line costed at the
// depot's cost price, or taken from one requisition ("从领用单导入"), each line
// then costed at what its requisition line cost a unit; an imported return
// keeps its lines (only their quantities change). The list narrows by the
// query panel and by approval and stock-in state.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace orvia {
class TvqDialog;
class TvqLookUpComboBox2;
}

namespace orvia::modules::stock_receipts {

class TTBC028_1ImportForm;

class TTBC028_1Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC028_1Form(QWidget* parent = nullptr);
    ~TTBC028_1Form() override;
    static TBillFormDescriptor Describe();

    // "从领用单导入": a new return filled from the requisition picked; false when none was.
    bool ActFromTBC028Execute();
    // The picker runs through this when set (tests answer it); else modally.
    std::function<int(TvqDialog&)> runPicker;
    TTBC028_1ImportForm* Picker() const { return m_picker; }
    bool IsImportedBill() const { return m_imported; }
    bool IsImportPricing() const { return m_importPricing; }

    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }
    QString GetReferBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }
    QString GetShiftToBlKindNoFieldName() const override { return QStringLiteral("ShiftToBlKindNo"); }
    TSqlCondition GetStartCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC028_1'"); }
    // The lines with the qualified, unqualified and scrapped quantities of the stock-ins made of them.
    QString GetDetailSelectSQL() const override;
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QueryRequisition() const { return m_qShiftToBlNo; }
    QComboBox* ListInDepotState() const { return m_fInDepot; }
    // "成本金额合计", "税额合计", "金额合计" of the bill's lines ("#,##0.00" while entered, "#,##0.##" shown).
    QLineEdit* CostTotalBox() const { return m_costTotal; }
    QLineEdit* TaxTotalBox() const { return m_taxTotal; }
    QLineEdit* SumTotalBox() const { return m_sumTotal; }
    void ShowTotals();
    QComboBox* ListExamineState() const { return m_fExamine; }

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void RefreshActionStates() override;
    void AfterPost() override;
    void FilterRecord(TDataSet& ds, bool& accept) override;
    void SetPope() override;
    void RegisterQueryConditions() override;

private:
    bool entering() const;
    void productChanged();
    void numChanged();
    void costChanged();
    void depotChanged();
    // Tax at the line's rate (the company's when it has none), the amount without tax the cost, both to the cent.
    void recalcRow();
    double lookStock(bool allRows, bool cost);
    // While entered, a line typed by hand opens its product, quantity and amounts; a line of a requisition its quantity.
    void applyLineColumns();
    std::vector<std::pair<QString, bool>> m_declaredColumns;
    Currency companyTaxRate() const;

    TTBC028_1ImportForm* m_picker = nullptr;
    bool m_imported = false, m_importPricing = false, m_busy = false;
    // The unit cost each requisition line came with, by its row mark.
    QHash<int, Currency> m_importPrices;
    QLineEdit *m_qBlNo = nullptr, *m_qShiftToBlNo = nullptr, *m_qContract = nullptr, *m_qMemo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDept = nullptr, *m_qEmp = nullptr, *m_qDepot = nullptr, *m_qType = nullptr, *m_qBatch = nullptr,
                       *m_qRecMan = nullptr, *m_qPrd = nullptr, *m_qUnit = nullptr;
    purchasing::TDayPairChoice m_days;
    QComboBox *m_qExamine = nullptr, *m_qInDepot = nullptr, *m_fExamine = nullptr, *m_fInDepot = nullptr;
    QLineEdit* m_stock = nullptr;
    QLineEdit *m_costTotal = nullptr, *m_taxTotal = nullptr, *m_sumTotal = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks;
};

} // namespace orvia::modules::stock_receipts
