#pragma once
// What the supplier bills stored in the receipt tables (TBC001 / TBC002) share
// on screen: their captions and columns, the master edits and lookups, the
// lock kinds and what stays open under each, the defaults of a new bill, the
// lines' amounts (net and tax to the cent), the totals at the foot, the
// company and department choices that clear the depot and the employee, the
// query panel, and the question before a bill with serial numbers is deleted.
// A kind's form adds only what its bill does differently.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TOutsideBillActions;
class TTxSumFieldCalc;
class TvqDialog;
class TvqLookUpComboBox2;
class TSigleNaviTreeView;
} // namespace orvia

namespace orvia::modules::purchasing {
class TPurchaseTotalsBar;
struct TPurchaseTotals;
} // namespace orvia::modules::purchasing

namespace orvia::modules::stock_receipts {

class TReceiptBillForm : public TvqQueryInputForm {
    Q_OBJECT
public:
    // The receipt tables' descriptor for a kind, its lines read by `lineSelect`.
    static TBillFormDescriptor DescribeReceiptBill(const QString& kind, const QString& lineSelect);

    // The three totals of the bill's lines.
    QLabel* TotalLabel(int which) const;
    void RefreshTotals();
    // Phrase 8147 for a bill with serial numbers, else the usual question.
    QString GetDeleteConfirmText() const override;
    // The query panel's condition; its typed values are parameters.
    TSqlCondition GetStartCondition() const override;
    // What the depot holds of the current line's product, where the kind shows it.
    double CurrentStock() const { return m_currentStock; }
    QLineEdit* DepotStNum() const { return m_depotStNum; }
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QueryContractNo() const { return m_qContract; }
    QLineEdit* QuerySourceNo() const { return m_qSourceNo; }
    // The listed bill that waits for its refer handed over (its goods booked), or taken back.
    // `alongWith` runs inside the hand-over's operation (a paired bill following it).
    bool ReferListedBill(bool refer, const std::function<void()>& alongWith = {});
    // "序列号" / "查看序列号" of the listed bill; false when no window is installed or nothing is listed.
    bool OpenSerialNumbers(bool viewOnly);
    // Runs the dialog of the refer day (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runReferDateDialog;
    TvqLookUpComboBox2* QuerySupplier() const { return m_qSupplier; }
    TvqLookUpComboBox2* QueryProduct() const { return m_qProduct; }
    // The query's department: a lookup with the subtree of the one chosen, or, where the kind asks for it,
    // a tree with ticks (UseDepartmentTree); the other one is null.
    TvqLookUpComboBox2* QueryDepartment() const { return m_qDept; }
    TSigleNaviTreeView* QueryDepartmentTree() const { return m_qDeptTree; }
    TDateEdit* QueryMadeFrom() const { return m_qMadeFrom; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }
    // "导入新增" and "同步" of bills taken over from outside software; none where the kind has them not.
    TOutsideBillActions* OutsideBills() const { return m_outside.get(); }
    void RefreshActionStates() override;

protected:
    // The query panel's settling party is captioned and looked up as given (a supplier by default).
    TReceiptBillForm(const TBillFormDescriptor& descriptor, const QString& title, QWidget* parent,
                     const QString& partyCaption = QStringLiteral("供应商:"), const QString& partyLookup = QStringLiteral("TAF071_3"));
    ~TReceiptBillForm() override;

    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetDefaultQueryCondition() const override;
    QString GetQueryTemplateKind() const override;

    // What a line is of: the field naming it, the view its unit and tax rate come from and the fields
    // brought from there (a goods line's product by default; a subclass sets another before the lines open).
    struct TLineItem {
        QString field = QStringLiteral("PrdWithinNo");
        QString view = QStringLiteral("VAF068_3");
        QString fromFields = QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate");
        QString toFields = QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate");
    };
    TLineItem LineItem;
    // A line's product (its item) was chosen (while the line is entered).
    virtual void productChanged(TField& product) = 0;
    // A line's net amount and tax from its amount and rate (while the line is entered).
    virtual void settleNetAndTax();
    // Quantity of a line changed (while the line is entered).
    virtual void quantityChanged() { RefreshTotals(); }
    // What the foot's totals take off the lines' sums (a bill's rebates).
    virtual void deductions(purchasing::TPurchaseTotals& totals) { (void)totals; }
    // The bills whose source number holds the typed text.
    virtual void addSourceNoTerm(TSqlCondition& condition, const QString& typed) const;
    // Before a post: the line being entered posted, the master open to edits, an empty operation type
    // stored as none; with closingDate, the business date checked against the closed months.
    void settleEntry(bool closingDate);
    // What an import gave stays as it gave it: only what the kind's "IMPORT" code leaves open can be changed.
    void lockImported();
    // A new bill dated in or before its company's last closed month, or a bill moved into it, is refused.
    void CheckClosingDate();
    // A state of the list chosen in the query panel: "全部", then the view's states from 0 in order. The
    // same choice above the list ("Q" + name) narrows the listed bills without a new query.
    QComboBox* AddQueryStateBox(const QString& caption, const QString& name, const QString& field, const QStringList& states);
    // A state whose choices in the panel and above the list differ: the panel's choices stand for
    // `values` (in order; empty: from 0), the strip offers its own caption and states, each taking the
    // row states of `listValues` (in order; empty: from 0), or nothing when it has none. A query run
    // from the panel sets the strip to the first of its choices that takes the panel's state, unless
    // the strip keeps its own (`listFollowsQuery` false).
    struct TStateChoices {
        QString caption, name, field;
        QStringList states;
        QList<int> values;
        QString listCaption;
        QStringList listStates;
        QList<QList<int>> listValues;
        bool listFollowsQuery = true;
    };
    QComboBox* AddQueryStateBox(const TStateChoices& choices);
    // Shows or hides a state of the panel and its choice above the list, with their captions.
    void ShowQueryStateBox(const QString& name, bool shown);
    void FormShow() override;
    void DoAtBeforeQueryPost() override;
    // The query's department lookup becomes a tree of the departments, parents tickable, in its place.
    TSigleNaviTreeView* UseDepartmentTree();
    // The two actions of the refer and its cancel, on the listed bill.
    void AddReferActions(const QString& referName, const QString& referCaption, const QString& cancelName, const QString& cancelCaption);
    // The query panel's source-number row named for the kind's source ("来源单号:" by default).
    void SetSourceNoCaption(const QString& caption);
    // Bills of the kind come from outside software too: "导入新增", "同步", and a delete with the mapping.
    void AddOutsideBillActions();
    bool FormDeleteBefore() override;
    // "序列号" and "查看序列号" of the listed bill, shown where a serial-number window is installed.
    void AddSerialNumberActions();
    // Shows the depot's stock of the current line's product beside the totals, read again as the lines
    // scroll (the line's cost written while a bill is appended).
    void AddStockFigure(const QString& caption);
    // Another depot has another stock and cost price: every line is costed again when the bill's
    // depot changes while it is entered.
    void RecostLinesOnDepotChange() { m_recostOnDepot = true; }
    // A new bill of a kind never entered empty (its plain append hidden), filled in a picker: the
    // append starts it and hides again; false, and the bill shown before, when the picker ends without OK.
    bool AppendThroughPicker(TvqDialog& dialog, const std::function<void()>& prepare, const std::function<int(TvqDialog&)>& run);
    // The current line's stock, and its cost (the kind's cost field) at the depot's cost price when asked.
    void refreshStock(bool withCost);
    void AfterSaveRan() override;
    // The depot's cost price of the product, as the stock holds it now.
    Currency depotCostPrice(const QString& product);
    bool entering() const;
    const QString& kind() const { return m_kind; }

private:
    void amountsChanged();

    QString m_kind;
    std::unique_ptr<TOutsideBillActions> m_outside;
    std::unique_ptr<TTxSumFieldCalc> m_calc;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_lineLinks, m_masterLinks;
    std::unique_ptr<purchasing::TPurchaseTotalsBar> m_totals;
    QLineEdit *m_qBlNo = nullptr, *m_qSourceNo = nullptr, *m_qMemo = nullptr, *m_qContract = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr, *m_qMadeFrom = nullptr, *m_qMadeTo = nullptr;
    TSigleNaviTreeView* m_qDeptTree = nullptr;
    bool m_deptTreeFilled = false;
    TvqLookUpComboBox2 *m_qDept = nullptr, *m_qOperationType = nullptr, *m_qProject = nullptr, *m_qMaker = nullptr;
    std::vector<std::tuple<QComboBox*, QString, QList<int>>> m_qStateBoxes;
    struct TListState {
        QComboBox* box = nullptr;
        QString field;
        QList<QList<int>> values;
        QComboBox* queryBox = nullptr;
        QList<int> queryValues;
        bool followsQuery = true;
        // The row states the strip's choice `index` takes (none for "全部").
        QList<int> taken(int index) const;
    };
    std::vector<TListState> m_listStates;
    QFrame* m_listStrip = nullptr;
    Event<TDataSet&, bool&>::Connection m_listFilter;
    bool m_listFilterHooked = false;
    double m_currentStock = 0;
    bool m_recostOnDepot = false;
    QLineEdit* m_depotStNum = nullptr;
    std::vector<Event<TDataSet&>::Connection> m_scrollLinks;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qEmp = nullptr, *m_qSupplier = nullptr, *m_qDepot = nullptr, *m_qProduct = nullptr;
};

Currency MoneyOf(const TField& field);

} // namespace orvia::modules::stock_receipts
