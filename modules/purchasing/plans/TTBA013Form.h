#pragma once
// "采购计划": the purchase plans of a month in a list with their lines below;
// a plan is entered in the pop-up dialog, each line with a product, its
// quantity, price and amount and the supplier it is to be bought from, whose
// offered price it starts with. Orders are made from the approved plans.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/TSupplierPrices.h"
#include "modules/purchasing/plans/TSupplierChoices.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDateEdit;
class TvqDialog;
class TDatasetX;
class TTxSumFieldCalc;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TBillQueryPanel;
class TLineDeleteGuard;
class TPlanQuickFilter;
class TTBA013_KForm;
class TTBA013ImportDialog;
class TTBA013_DepotImportForm;
class TTBA013_SplQueryForm;

class TTBA013Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA013Form(QWidget* parent = nullptr);
    ~TTBA013Form() override;
    static TBillFormDescriptor Describe();

    // The requisition lines a new plan is made from (TBA019 rows numbered "1" until the plan has its number).
    TADODataSet TBA019DataSet;

    // The query panel: company, number, plan or making days, department tree, planner, business
    // type, purchase and approval states, memo, maker and product; the two states also above the list.
    TBillQueryPanel& QueryPanel() const { return *m_panel; }
    // "供应商：" above the listed plans' lines: only their suppliers offered, "<全  部>" after each read; a
    // supplier shows only his lines.
    TvqLookUpComboBox2* LineSupplier() const { return m_lineSupplier; }
    // The quick filter above the list, hidden in the standard layout.
    TPlanQuickFilter* QuickFilter() const { return m_quickFilter; }
    TSqlCondition GetStartCondition() const override;
    // "确认价格": the ticked plans (else the current one) in the price dialog; a
    // checked or approved plan is refused (phrase 8188). The dialog runs through the seam when set.
    void ConfirmPrices();
    std::function<int(TTBA013_KForm&)> runPriceDialog;

    // The new plans of the "新增" menu, each from the lines picked in its
    // dialog (made on first use and kept): "从请购单转入" from requisition
    // lines (the plan's lines then fixed: quantities, prices and memos only),
    // "按库存量新增" from stock short of its minimum, "按供应商新增" from a
    // supplier's catalogue. A dialog closed without OK leaves no new plan and
    // the plan shown before back. The dialogs run through the seam when set.
    void AppendFromRequisitions();
    void AppendFromStock();
    void AppendFromSupplier();
    std::function<int(TvqDialog&)> runPickDialog;
    // Whether the plan being entered was made from requisition lines.
    bool FromRequisitions() const { return m_fromRequisitions; }
    // Whether lines may not be added or deleted: a plan made from requisitions, or one later bills took from.
    bool LinesLocked() const { return m_linesLocked; }
    // "刷新供应商": every line with a product and no supplier takes the product's only supplier
    // and his price as its reference price (the line's price stays).
    void RefreshSuppliers();
    // The suppliers the line's supplier cell offers, rebuilt for its product as the list opens.
    TSupplierChoices& SupplierChoices() { return m_supplierChoices; }
    // The purchase-class combos (hidden): of the entry panel and of the query panel.
    TvqLookUpComboBox2* EntryPurchaseClass() const { return m_entryClass; }
    TvqLookUpComboBox2* QueryPurchaseClass() const { return m_queryClass; }
    // The classes those combos list for an operator other than the super user (closed for him).
    TDataSet& OperatorPurchaseClasses() { return m_ownClasses; }

protected:
    bool FormEditBefore() override;
    void SetFormState(uint8_t state) override;
    void AppendDetailUpdate(TAction* action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    QString GetDefaultQueryCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBA013'"); }
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }

private:
    void productChanged();
    void supplierChanged();
    // The reference price of the line's supplier and product, null when he does not offer it.
    void setReferencePrice();
    void makePurchaseClassCombos();
    // Who is logged in decides, once the form has its data module.
    void offerPurchaseClasses();
    void quantityChanged(TField& num);
    // In a plan being changed, the price and supplier of a line orders took of are kept.
    void lockOrderedLine();
    void offerLineSuppliers();
    void showSupplierLines();
    // The common frame of the three: a new plan, the dialog, its lines taken or the plan dropped.
    void appendPicked(TvqDialog& dialog, const std::function<void()>& prepare, const std::function<void()>& take);

    std::unique_ptr<TTxSumFieldCalc> m_calc;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_lineLinks;
    Event<TField&>::Connection m_deptChange;
    Event<TDataSet&>::Connection m_lineScroll;
    TSupplierPrices m_supplierPrices;
    TSupplierChoices m_supplierChoices;
    std::unique_ptr<TLineDeleteGuard> m_lineDelete;
    TvqLookUpComboBox2* m_entryClass = nullptr;
    TvqLookUpComboBox2* m_queryClass = nullptr;
    TADODataSet m_ownClasses;
    TTBA013_KForm* m_priceDialog = nullptr;
    TTBA013ImportDialog* m_requisitionPicker = nullptr;
    TTBA013_DepotImportForm* m_stockPicker = nullptr;
    TTBA013_SplQueryForm* m_supplierPicker = nullptr;
    bool m_fromRequisitions = false, m_linesLocked = false, m_quantityRestored = false, m_lineWrites = false;
    TBillQueryPanel* m_panel = nullptr;
    TvqLookUpComboBox2* m_lineSupplier = nullptr;
    TPlanQuickFilter* m_quickFilter = nullptr;
};

} // namespace orvia::modules::purchasing
