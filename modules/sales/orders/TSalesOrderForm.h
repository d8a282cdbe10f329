#pragma once
// What the goods and the service order windows share: the order's head (kind
// "TBB001"), its contract clauses prefilled with the standard clause items,
// its instalment receipt plan chained from instalment to instalment, the
// order totals of its lines in the foot, the query panel, and the checks of
// the window before a save (clause rows without item dropped, a contract
// number another order has asked about). Each heir names its lines.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TRadioGroup;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

class TLineGridActions;

class TSalesOrderForm : public TvqQueryInputForm {
    Q_OBJECT
public:
    TSalesOrderForm(const TBillFormDescriptor& descriptor, QWidget* parent);
    // The lookups of an order's head, with the heir's line lookups after them.
    static std::vector<std::pair<QString, QString>> OrderLookups(std::initializer_list<std::pair<const char*, const char*>> lines);

    // The order's clauses and instalment plan.
    TADODataSet DataSetBargain, TBB026Dt;
    TDBGrid* ClauseGrid() const { return m_clauseGrid; }
    TDBGrid* PlanGrid() const { return m_planGrid; }
    // Their read-only pages under the list ("合同条款", "分期收款计划").
    TDBGrid* BrowseClauseGrid() const { return m_browseClauseGrid; }
    TDBGrid* BrowsePlanGrid() const { return m_browsePlanGrid; }

    // The order's totals of its lines, shown in the foot.
    void CalcOrderTotals();
    Currency TotalTxSum() const { return m_totals[0]; }
    // Every standard clause item the clauses lack, as a row without text.
    void AddStandardClauses();

    // The query panel's rows of every order window; each heir adds its own.
    QLineEdit *QedtBillNo = nullptr, *QContractNo = nullptr, *QMemo = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr; // "业务日期:", "制单日期:"
    TDateEdit *QdtFrom = nullptr, *QdtTo = nullptr, *FQRecDtFrom = nullptr, *FQRecDtTo = nullptr;
    TvqLookUpComboBox2 *QComNo = nullptr, *Qcbbemp = nullptr, *QOperationTypeNo = nullptr, *QRecManNo = nullptr,
                       *Qcbbcust = nullptr, *QDirectCustNo = nullptr, *QServiceChargeNo = nullptr;
    // "全部" first: the order's closing and its approval.
    TRadioGroup *QOrderState = nullptr, *SPRGroup = nullptr;
    // The departments of the query: the orders of every checked department and those below it.
    TSigleNaviTreeView* QDeptTree = nullptr;
    // "审批状态:" above the list ("全部", "已审批", "未审批"): filters the listed
    // orders without a new query; a query sets it to the panel's choice.
    TRadioGroup* ListExamineGroup = nullptr;

protected:
    // The datasets read and written with the order besides its head and
    // detail, each with its table and order.
    struct ExtraRows {
        TADODataSet* dataSet;
        TDataSetDecl decl;
    };
    virtual std::vector<ExtraRows> OrderRows();
    // The lines whose amounts make the order's totals.
    virtual std::vector<TADODataSet*> AmountLines() { return {&datasetDetail}; }
    // A page of the input pages holding a grid over the dataset.
    TDBGrid* AddGridPage(const char* name, const char* caption, TADODataSet& ds);
    // A read-only page of the input pages: what the order refers to, shown while it is entered.
    TDBGrid* AddViewPage(const char* name, const char* caption, TDataSet& ds);
    // A read-only page under the list over the dataset, before the page
    // holding `before` when given, else last.
    TDBGrid* AddBrowsePage(const char* name, const char* caption, TDataSet& ds, const QWidget* before = nullptr);
    // "新增" and "删除" (actAppend<table>, actDelete<table>) on the grid's
    // pop-up menu while the order is entered and the grid open to it; the
    // first entry into the empty grid starts its first row.
    TLineGridActions* AddLineActions(TDBGrid& grid, const char* table, std::function<bool()> locked = {});
    bool entering() const;
    TLineGridActions* PlanActions() const { return m_planActions; }
    // The edits of the head, the settling party captioned as given (a lookup
    // of that code when one is given), the heir's own fields (field, caption)
    // before the maker, state and memo.
    void AddHeadEdits(const char* partyCaption, std::initializer_list<std::pair<const char*, const char*>> own,
                      const char* partyLookup = nullptr);

    // The order window's query: a typed bill number alone, else the
    // contract, the dates and the chosen companies, departments, salesmen,
    // operation types and makers. A day range ending before it starts is
    // refused.
    TSqlCondition GetStartCondition() const override;
    bool BillNumberTyped() const;
    // The terms of the memo, the direct users, the service items, the
    // closing and the approval.
    void AddOrderTerms(TSqlCondition& c) const;
    // Rows of the query panel.
    TvqLookUpComboBox2* AddQueryLookup(const char* name, const char* code, const char* caption);
    TRadioGroup* AddQueryChoice(const char* name, const char* caption, QStringList items);
    QLineEdit* AddQueryEdit(const char* name, const char* caption);
    // A row's caption, named "L" + its control's name.
    QLabel* queryCaption(const char* controlName, const char* caption);
    // A choice above the list ("全部" first) that shows the listed orders
    // whose state number in the column is the item's place less one,
    // without a new query.
    TRadioGroup* AddListFilter(const char* name, const char* caption, QStringList items, const char* column);
    // A query copies the panel's choice into the list's.
    void FollowInList(TRadioGroup* list, const TRadioGroup* panel) const;
    void DoFormCreate() override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBB001'"); }
    void InitNewRecord() override;
    void OpenEmptyDetail() override;
    void LoadCurrentBill() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void ShowOperateError(const std::exception& e) override;
    void BeforeShowEditDialog() override;
    QList<TDBGrid*> InputGrids() const override;
    void RefreshActionStates() override;

private:
    void makeQueryPanel();
    void makeTotals();
    void refilterList();
    // The query's salesmen are the staff of the departments checked in its tree.
    void offerCheckedDepartmentsStaff();
    void planRowInserted();
    void rechainPlan();
    bool contractNumberAccepted();

    TDBGrid *m_clauseGrid = nullptr, *m_planGrid = nullptr, *m_browseClauseGrid = nullptr, *m_browsePlanGrid = nullptr;
    QList<TDBGrid*> m_pageGrids;
    QList<TLineGridActions*> m_lineActions;
    TLineGridActions* m_planActions = nullptr;
    QLineEdit *m_edtTxSum = nullptr, *m_edtUnTxSum = nullptr, *m_edtTax = nullptr;
    Currency m_totals[3];
    Event<TDataSet&>::Connection m_planInsert;
    std::vector<Event<TField&>::Connection> m_planLinks;
    bool m_rechaining = false;
    QFormLayout* m_queryRows = nullptr;
    QHBoxLayout* m_listBar = nullptr;
    std::vector<std::pair<TRadioGroup*, QString>> m_listFilters;
    bool m_listFilterHooked = false;
};

} // namespace orvia::modules::sales
