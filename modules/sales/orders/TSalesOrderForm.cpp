/*
 * Builds the shared frame of a sales order window: the clause and instalment pages beside the
 * goods lines, the query panel with its list filters, and the footer totals. The constructor makes
 * the pages and controls, DataSetOpened lays out the columns and links the plan's events, and
 * LoadCurrentBill or InitNewRecord then fills the rows. The first entry of m_totals is the order
 * amount from which a new instalment takes its share, so the totals are worked out before an
 * instalment is filled in. Changes to an instalment run through the whole chain after it, with
 * m_rechaining keeping the code's own writes from starting that again. Before a save, open rows
 * are posted and clause rows without an item are dropped; the standard clauses return when the
 * save fails or the order is next edited.
 */
#include "modules/sales/orders/TSalesOrderForm.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/DepartmentStaff.h"
#include "modules/sales/common/SalesAmounts.h"
#include "modules/sales/common/SalesBillParts.h"
#include "modules/sales/common/SalesGridParts.h"
#include "modules/sales/common/TLineGridActions.h"
#include "modules/sales/orders/InstalmentChain.h"
#include "modules/sales/orders/TTBB001InputRuleEx.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace orvia::modules::sales {

namespace {

// For column, table and control names, which are plain Latin letters. Captions hold Chinese text
// and must go through fromUtf8 instead.
QString field(const char* name) { return QString::fromLatin1(name); }

bool editing(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

// The English locale fixes the separators whatever the system is set to: 1234567.5 becomes
// 1,234,567.50.
QString money(Currency value) { return QLocale(QLocale::English).toString(value.toDouble(), 'f', 2); }

// Nulls become an invalid date, zero credit days and a zero amount, so the chain functions can
// work without null checks. An invalid date stays invalid when days are added to it.
Instalment instalmentOf(const TDataSet& row)
{
    const TField& start = row.FieldByName(QStringLiteral("ReturnFundCalcDt"));
    const TField& days = row.FieldByName(QStringLiteral("AccountDt"));
    const TField& amount = row.FieldByName(QStringLiteral("FutureReturnFundSum"));
    return {start.IsNull() ? QDate() : start.AsDateTime().date(), days.IsNull() ? 0 : days.AsInteger(),
            amount.IsNull() ? Currency() : amount.AsCurrency()};
}

} // namespace

TSalesOrderForm::TSalesOrderForm(const TBillFormDescriptor& descriptor, QWidget* parent) : TvqQueryInputForm(descriptor, parent)
{
    for (TADODataSet* ds : {&DataSetBargain, &TBB026Dt}) {
        // Batch optimistic locking keeps edited rows on the client until a batch update sends
        // them, so rows can be posted while the order is still being entered.
        ds->SetLockType(ltBatchOptimistic);
        RegisterDataSet(ds);
    }
    m_clauseGrid = AddGridPage("TabBargain", "合同条款", DataSetBargain);
    m_planGrid = AddGridPage("TabPlan", "分期收款计划", TBB026Dt);
    m_planActions = AddLineActions(*m_planGrid, "TBB026");
    m_browseClauseGrid = AddBrowsePage("QSheetHtTk", "合同条款", DataSetBargain);
    m_browsePlanGrid = AddBrowsePage("QRFundSheet", "分期收款计划", TBB026Dt);
    // The day an instalment falls due, shown beside its start and credit days.
    TBB026Dt.CreateField(field("ReturnEndDt"), ftDateTime, 0, fkCalculated).SetReadOnly(true);
    TBB026Dt.OnCalcFields.add([](TDataSet& ds) {
        TField* due = ds.FindField(field("ReturnEndDt"));
        const TField* start = ds.FindField(field("ReturnFundCalcDt"));
        const TField* days = ds.FindField(field("AccountDt"));
        // The field kind is tested so that a real column of the same name is not overwritten.
        // Without a start day the due day stays unset; missing credit days count as 0, so the
        // instalment falls due on its start day. A start of 1 March with 30 days gives 31 March.
        if (!due || due->FieldKind() != fkCalculated || !start || start->IsNull()) return;
        const int credit = !days || days->IsNull() ? 0 : int(days->AsInteger());
        due->SetValue(Variant(DateTime::fromQDate(start->AsDateTime().date().addDays(credit))));
    });
    makeQueryPanel();
    makeTotals();
}

// The fields shared by sales orders come first and the caller's own pairs follow. The first entry
// of the list is spelled out as std::pair so that the compiler can deduce the element type for the
// bare braces after it.
std::vector<std::pair<QString, QString>> TSalesOrderForm::OrderLookups(std::initializer_list<std::pair<const char*, const char*>> lines)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [f, code] : {std::pair{"ComNo", "TAF022"}, {"DeptNo", "TAF066_1"}, {"EmpNo", "TAF074"}, {"CAUnitNo", "TAF071_2"},
                                  {"DirectCustNo", "TAF071_2"}, {"RecManNo", "TAF074"}, {"BlProcStateNo", "TAS032"},
                                  {"Batch", "TAF081"}, {"OperationTypeNo", "TAF080"}})
        out.emplace_back(field(f), field(code));
    for (const auto& [f, code] : lines) out.emplace_back(field(f), field(code));
    return out;
}

void TSalesOrderForm::AddHeadEdits(const char* partyCaption, std::initializer_list<std::pair<const char*, const char*>> own,
                                   const char* partyLookup)
{
    MasterEdit(field("BlNo"), QStringLiteral("单据号码:"))->setReadOnly(true);
    MasterEdit(field("OperationDt"), QStringLiteral("业务日期:"));
    MasterEdit(field("BlDt"), QStringLiteral("制单日期:"))->setReadOnly(true);
    MasterEdit(field("ComNo"), QStringLiteral("公司:"));
    TvqDBLookUpComboBox2* dept = MasterLookup(field("DeptNo"), field("TAF066_1"), QStringLiteral("部门:"));
    dept->IfDisplayTree = true;
    dept->CanSelectParents = false;
    TvqDBLookUpComboBox2* salesman = MasterLookup(field("EmpNo"), field("TAF074"), QStringLiteral("业务员:"));
    salesman->DepNoCompent = dept;
    // While the order is entered its salesman is one of its department's staff.
    new TDepartmentStaffOffer(*salesman, *this, [this]() -> std::optional<QString> {
        // No value means that no order is being entered; an empty string means that the order has
        // no department yet. The two cases are kept apart for the staff offer.
        if (!entering() || !datasetMaster.Active()) return std::nullopt;
        const TField* dept = datasetMaster.FindField(field("DeptNo"));
        return dept && !dept->IsNull() ? dept->AsString() : QString();
    });
    // With a lookup code the party is chosen from that lookup, otherwise it is a plain head edit
    // on the same field, CAUnitNo.
    if (partyLookup) MasterLookup(field("CAUnitNo"), field(partyLookup), QString::fromUtf8(partyCaption));
    else MasterEdit(field("CAUnitNo"), QString::fromUtf8(partyCaption));
    MasterEdit(field("DirectCustNo"), QStringLiteral("直接用户:"));
    // Only the order's own operation types are offered.
    TvqDBLookUpComboBox2* types = MasterLookup(field("OperationTypeNo"), field("TAF080"), QStringLiteral("业务类型:"));
    types->SetFilter(QStringLiteral("BlKindNo = ") + sql::quotedLiteral(TTBB001InputRuleEx::Kind));
    types->SetFiltered(true);
    MasterEdit(field("ContractNo"), QStringLiteral("合同号:"));
    // The caller's own fields stand between the contract number and the read-only maker and state.
    for (const auto& [f, caption] : own) MasterEdit(field(f), QString::fromUtf8(caption));
    MasterEdit(field("RecManNo"), QStringLiteral("制单人:"))->setReadOnly(true);
    MasterEdit(field("BlProcStateNo"), QStringLiteral("单据状态:"))->setReadOnly(true);
    MasterEdit(field("Memo"), QStringLiteral("备注:"));
}

namespace {

// A page of the tab widget (not yet added) holding a grid over the dataset.
TDBGrid* gridSheet(QTabWidget* pages, const char* name, TDataSet& ds, QObject* owner)
{
    // The data source belongs to the owner, not to the sheet. Callers get only the grid back and
    // reach the page they must add through its parent widget.
    auto* src = new TDataSource(owner);
    src->setDataSet(&ds);
    auto* sheet = new QWidget(pages);
    sheet->setObjectName(QString::fromLatin1(name));
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TDBGrid(sheet);
    grid->setObjectName(QString::fromLatin1(name) + QStringLiteral("Grid"));
    grid->SetDataSource(src);
    box->addWidget(grid);
    return grid;
}

} // namespace

// For pages on which rows are entered: the grid is remembered in m_pageGrids, which InputGrids
// adds to the base form's grids. AddViewPage leaves its read-only grid out of that list.
TDBGrid* TSalesOrderForm::AddGridPage(const char* name, const char* caption, TADODataSet& ds)
{
    QTabWidget* pages = PgCtlDetail();
    TDBGrid* grid = gridSheet(pages, name, ds, this);
    if (pages) {
        pages->addTab(grid->parentWidget(), QString::fromUtf8(caption));
        pages->tabBar()->setVisible(true);
    }
    m_pageGrids << grid;
    return grid;
}

TDBGrid* TSalesOrderForm::AddViewPage(const char* name, const char* caption, TDataSet& ds)
{
    QTabWidget* pages = PgCtlDetail();
    TDBGrid* grid = gridSheet(pages, name, ds, this);
    grid->SetReadOnly(true);
    if (pages) {
        pages->addTab(grid->parentWidget(), QString::fromUtf8(caption));
        pages->tabBar()->setVisible(true);
    }
    return grid;
}

TDBGrid* TSalesOrderForm::AddBrowsePage(const char* name, const char* caption, TDataSet& ds, const QWidget* before)
{
    QTabWidget* pages = PageControl1();
    TDBGrid* grid = gridSheet(pages, name, ds, this);
    grid->SetReadOnly(true);
    grid->SetRowSelect(true);
    if (pages) {
        int at = pages->count();
        // The new page takes the place of the one containing the given widget, which moves one to
        // the right; without a match it goes to the end. The widget must lie inside a page,
        // because a page is not an ancestor of itself.
        for (int i = 0; before && i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(before)) at = i;
        pages->insertTab(at, grid->parentWidget(), QString::fromUtf8(caption));
    }
    return grid;
}

// The table name makes the action names unique, such as actAppendTBB026 and actDeleteTBB026. The
// grid is captured by reference and must outlive the actions. They are kept in m_lineActions so
// that RefreshActionStates can bring them up to date whenever the form's state changes.
TLineGridActions* TSalesOrderForm::AddLineActions(TDBGrid& grid, const char* table, std::function<bool()> locked)
{
    const QString name = QString::fromLatin1(table);
    TAction* append = ActionList()->addAction(QStringLiteral("actAppend") + name, QStringLiteral("新增"));
    TAction* remove = ActionList()->addAction(QStringLiteral("actDelete") + name, QStringLiteral("删除"));
    auto* actions = new TLineGridActions(grid, *append, *remove, [this, &grid] { return entering() && !IsGridLocked(grid); },
                                         std::move(locked));
    m_lineActions << actions;
    return actions;
}

void TSalesOrderForm::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    for (TLineGridActions* a : m_lineActions) a->Refresh();
}

void TSalesOrderForm::makeQueryPanel()
{
    QWidget* host = panQuery();
    // The Add helpers below append their rows to this layout, so it has to exist before the first
    // of them is called, and the order of the calls is the order on the panel.
    m_queryRows = new QFormLayout(host);
    QedtBillNo = AddQueryEdit("QedtBillNo", "单据号码:");
    QContractNo = AddQueryEdit("QContractNo", "合同号:");
    const auto dates = [&](QRadioButton*& radio, const char* radioName, const char* caption, TDateEdit*& from, const char* fromName,
                           TDateEdit*& to, const char* toName) {
        // Both radio buttons get the same parent, so Qt makes them exclude each other without a
        // button group.
        radio = new QRadioButton(QString::fromUtf8(caption), host);
        radio->setObjectName(QString::fromLatin1(radioName));
        auto* range = new QHBoxLayout;
        for (auto [edit, name] : {std::pair{&from, fromName}, {&to, toName}}) {
            *edit = new TDateEdit(host);
            (*edit)->setObjectName(QString::fromLatin1(name));
            range->addWidget(*edit);
        }
        // Both date edits are already in the row, so position 1 puts the caption between them.
        range->insertWidget(1, queryCaption(toName, "至"));
        m_queryRows->addRow(radio, range);
    };
    dates(RadioButton1, "RadioButton1", "业务日期:", QdtFrom, "QdtFrom", QdtTo, "QdtTo");
    dates(RadioButton2, "RadioButton2", "制单日期:", FQRecDtFrom, "FQRecDtFrom", FQRecDtTo, "FQRecDtTo");
    // The chosen kind of date has its range from the first of the month to today; the other none.
    const auto choose = [this](bool business) {
        const QDate today = BusinessClock::currentDate();
        for (auto [from, to, on] : {std::tuple{QdtFrom, QdtTo, business}, {FQRecDtFrom, FQRecDtTo, !business}}) {
            if (on) {
                from->setDate(QDate(today.year(), today.month(), 1));
                to->setDate(today);
            } else {
                from->clearDate();
                to->clearDate();
            }
            // The enabled state is more than looks: GetStartCondition takes a date range into the
            // query only while its from edit is enabled.
            from->setEnabled(on);
            to->setEnabled(on);
        }
    };
    connect(RadioButton1, &QRadioButton::clicked, this, [choose] { choose(true); });
    connect(RadioButton2, &QRadioButton::clicked, this, [choose] { choose(false); });
    // setChecked does not emit clicked, so the first range has to be set by calling choose
    // directly.
    RadioButton1->setChecked(true);
    choose(true);
    QComNo = AddQueryLookup("QComNo", "TAF022", "公司:");
    QDeptTree = AddDepartmentTree(*m_queryRows, host, "QDeptTree", "部门:");
    // The tree's caption is not made by queryCaption, so it gets the same L prefix here.
    if (QWidget* label = m_queryRows->labelForField(QDeptTree)) label->setObjectName(QStringLiteral("LQDeptTree"));
    QDeptTree->OnClickBoxNode = [this](int) { offerCheckedDepartmentsStaff(); };
    Qcbbemp = AddQueryLookup("Qcbbemp", "TAF074", "业务员:");
    QOperationTypeNo = AddQueryLookup("QOperationTypeNo", "TAF080", "业务类型:");
    QRecManNo = AddQueryLookup("QRecManNo", "TAF074", "制单人:");
    QMemo = AddQueryEdit("QMemo", "备注:");
    QDirectCustNo = AddQueryLookup("QDirectCustNo", "TAF071_2", "直接用户:");
    QServiceChargeNo = AddQueryLookup("QServiceChargeNo", "TAF070", "服务费:");
    SPRGroup = AddQueryChoice("SPRGroup", "审批状态:", {QStringLiteral("已审批"), QStringLiteral("未审批")});
    ListExamineGroup = AddListFilter("ListExamineGroup", "审批状态:", {QStringLiteral("已审批"), QStringLiteral("未审批")}, "ExamineStateNo");
}

QLabel* TSalesOrderForm::queryCaption(const char* controlName, const char* caption)
{
    // Named after its control, so that saved queries find a condition's caption.
    auto* label = new QLabel(QString::fromUtf8(caption), panQuery());
    label->setObjectName(QStringLiteral("L") + QString::fromLatin1(controlName));
    return label;
}

TvqLookUpComboBox2* TSalesOrderForm::AddQueryLookup(const char* name, const char* code, const char* caption)
{
    auto* combo = new TvqLookUpComboBox2(panQuery());
    combo->setObjectName(QString::fromLatin1(name));
    combo->setDispatchCode(QString::fromLatin1(code));
    m_queryRows->addRow(queryCaption(name, caption), combo);
    return combo;
}

TRadioGroup* TSalesOrderForm::AddQueryChoice(const char* name, const char* caption, QStringList items)
{
    auto* group = new TRadioGroup(QString(), panQuery());
    group->setObjectName(QString::fromLatin1(name));
    // The added first item means no restriction, so an item's index is one above the value it
    // stands for: index 1 is compared as 0 and index 2 as 1. AddOrderTerms relies on this shift.
    items.prepend(QStringLiteral("全部"));
    group->setItems(items);
    group->setItemIndex(0);
    m_queryRows->addRow(queryCaption(name, caption), group);
    return group;
}

QLineEdit* TSalesOrderForm::AddQueryEdit(const char* name, const char* caption)
{
    auto* e = new QLineEdit(panQuery());
    e->setObjectName(QString::fromLatin1(name));
    m_queryRows->addRow(queryCaption(name, caption), e);
    return e;
}

TRadioGroup* TSalesOrderForm::AddListFilter(const char* name, const char* caption, QStringList items, const char* column)
{
    // Without a result grid in a box layout the group is not placed anywhere by this method, but
    // it is still registered as a filter below.
    QWidget* host = ResultGrid() ? ResultGrid()->parentWidget() : nullptr;
    auto* box = host ? qobject_cast<QBoxLayout*>(host->layout()) : nullptr;
    auto* group = new TRadioGroup(QString(), host ? host : this);
    group->setObjectName(QString::fromLatin1(name));
    items.prepend(QStringLiteral("全部"));
    group->setItems(items);
    group->setItemIndex(0);
    if (box) {
        if (!m_listBar) {
            m_listBar = new QHBoxLayout;
            m_listBar->addStretch();
            box->insertLayout(0, m_listBar);
        }
        // The last item of the bar is the stretch. Inserting at count - 1 keeps it last, so
        // captions and groups line up from the left in the order they were added.
        m_listBar->insertWidget(m_listBar->count() - 1, new QLabel(QString::fromUtf8(caption), host));
        m_listBar->insertWidget(m_listBar->count() - 1, group);
    }
    m_listFilters.emplace_back(group, QString::fromLatin1(column));
    connect(group, &TRadioGroup::itemIndexChanged, this, [this](int) { refilterList(); });
    return group;
}

void TSalesOrderForm::refilterList()
{
    if (!datasetResult.Active()) return;
    // Asked after the filter bar's rule, which decides a row by itself.
    if (!m_listFilterHooked) {
        m_listFilterHooked = true;
        datasetResult.OnFilterRecord.add([this](TDataSet& ds, bool& accept) {
            for (const auto& [group, column] : m_listFilters) {
                const int chosen = group->ItemIndex();
                // A row once refused stays refused. Without the accept test, a later group that
                // matches would bring back a row which an earlier handler or group had ruled out.
                if (!accept || chosen <= 0) continue;
                const TField* state = ds.FindField(column);
                // Index 2 keeps the rows whose column holds 1. A null state, or a column missing
                // from the result, hides the row while a choice is made.
                accept = state && !state->IsNull() && state->AsInteger() == chosen - 1;
            }
        });
    }
    const bool chosen = std::any_of(m_listFilters.begin(), m_listFilters.end(), [](const auto& f) { return f.first->ItemIndex() > 0; });
    // Read again through the filter hooks, the list's own and these.
    const bool others = datasetResult.Filtered();
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    if (!others && !chosen) datasetResult.SetFiltered(false);
    FilterChanged();
}

// The signals are blocked so that copying the panel's choice does not start refilterList while the
// query's condition is still being put together.
void TSalesOrderForm::FollowInList(TRadioGroup* list, const TRadioGroup* panel) const
{
    if (!list || !panel) return;
    const QSignalBlocker quiet(list);
    list->setItemIndex(panel->ItemIndex());
}

// Runs on each click on a box of the department tree. Only a tree in multiple choice mode with
// something checked limits the salesmen; otherwise the lookup is given no filter. The null checks
// cover a click that arrives before the salesman lookup or the data module is there.
void TSalesOrderForm::offerCheckedDepartmentsStaff()
{
    if (!DataModule() || !Qcbbemp || !QDeptTree) return;
    const bool limited = QDeptTree->MutilCheck() && !QDeptTree->GetValues().isEmpty();
    LimitStaffLookup(*Qcbbemp, limited ? std::optional(DepartmentStaffFilter(DataModule()->DBConn,
                                                                             QDeptTree->GetCondition(field("DeptNo"), field("DeptNo"),
                                                                                                     field("NoPath"), field("TAF066"))))
                                       : std::nullopt);
}

void TSalesOrderForm::DoFormCreate()
{
    TvqQueryInputForm::DoFormCreate();
    // The tree is filled only while it has no nodes, so one that was filled during the base step
    // does not get its departments twice.
    if (QDeptTree && QDeptTree->Nodes().Count() == 0) FillDepartmentTree(*QDeptTree, *this);
}

void TSalesOrderForm::makeTotals()
{
    QFrame* foot = panSingleTable2();
    if (!foot) return;
    // A footer that already has a layout leaves row null: the edits are then still created for
    // CalcOrderTotals to write to, but get no caption and no place in that layout.
    auto* row = foot->layout() ? nullptr : new QHBoxLayout(foot);
    const auto edit = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(foot);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        if (row) {
            row->addWidget(new QLabel(QString::fromUtf8(caption), foot));
            row->addWidget(e);
        }
        return e;
    };
    m_edtTxSum = edit("edtTxSum", "金额合计:");
    m_edtUnTxSum = edit("edtUnTxSum", "未税金额合计:");
    m_edtTax = edit("edtTax", "税额合计:");
}

bool TSalesOrderForm::entering() const { return FormState == FormStates::Append || FormState == FormStates::Edit; }

bool TSalesOrderForm::BillNumberTyped() const { return !QedtBillNo->text().trimmed().isEmpty(); }

// The bill kind opens the condition unconditionally, so further terms can follow with AND. With a
// bill number typed, the dates, parties and the other fields read here are passed over.
TSqlCondition TSalesOrderForm::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("BlKindNo = ")).value(Variant(TTBB001InputRuleEx::Kind));
    // A typed bill number stands for the order whatever its dates and parties.
    if (BillNumberTyped()) {
        AddContains(c, "BlNo", QedtBillNo->text());
        return c;
    }
    AddContains(c, "ContractNo", QContractNo->text());
    for (auto [from, to, column] : {std::tuple{QdtFrom, QdtTo, "OperationDt"}, {FQRecDtFrom, FQRecDtTo, "BlDt"}})
        if (from->isEnabled()) AddDayRange(c, column, from, to);
    AddChosen(c, "ComNo", QComNo);
    AddDepartmentTerm(c, "DeptNo", *QDeptTree);
    AddChosen(c, "EmpNo", Qcbbemp);
    AddChosen(c, "OperationTypeNo", QOperationTypeNo);
    AddChosen(c, "RecManNo", QRecManNo);
    return c;
}

// The condition passed in must already hold a term, because the pieces added here begin with AND.
// An order matches the chosen service charges when at least one of its TBB025 rows carries one of
// them.
void TSalesOrderForm::AddOrderTerms(TSqlCondition& c) const
{
    AddContains(c, "Memo", QMemo->text());
    AddChosen(c, "DirectCustNo", QDirectCustNo);
    if (const QStringList items = ChosenKeys(QServiceChargeNo); !items.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBB025 WHERE BlKindNo = 'TBB001' AND ServiceChargeNo IN "))
            .valueList(items)
            .sql(QStringLiteral(")"));
    // QOrderState may be null, hence the test. Index 0 adds nothing; index 2 adds a comparison of
    // the column with 1.
    for (auto [group, column] : {std::pair{QOrderState, "OrderStateNo"}, {SPRGroup, "ExamineStateNo"}})
        if (const int chosen = group ? group->ItemIndex() : 0; chosen > 0)
            c.sql(QStringLiteral(" AND %1 = ").arg(QLatin1String(column))).value(Variant(chosen - 1));
    // The list's own approval choice follows the panel's; the query's rows need no filter of it.
    FollowInList(ListExamineGroup, SPRGroup);
}

// The one list of the order's additional row sets. OpenEmptyDetail, LoadCurrentBill and
// CheckBeforePost all go through it, so a dataset entered here is opened, loaded and posted along
// with the others.
std::vector<TSalesOrderForm::ExtraRows> TSalesOrderForm::OrderRows()
{
    return {{&DataSetBargain, {field("TBB024"), {}, {}, field("RowNo")}}, {&TBB026Dt, {field("TBB026"), {}, {}, field("Sn")}}};
}

void TSalesOrderForm::OpenEmptyDetail()
{
    TvqQueryInputForm::OpenEmptyDetail();
    // No key column and a null number: the same call that LoadCurrentBill makes when there is no
    // order to show.
    for (const ExtraRows& e : OrderRows()) readBill(*e.dataSet, e.decl, QString(), Variant());
}

void TSalesOrderForm::LoadCurrentBill()
{
    // The base form goes first, as the bill number for the extra rows is read from the current
    // master row. The totals come last, when the rows have been read.
    TvqQueryInputForm::LoadCurrentBill();
    const bool shown = datasetMaster.Active() && !datasetMaster.IsEmpty();
    const Variant number = shown ? Variant(datasetMaster.FieldByName(field("BlNo")).AsString()) : Variant();
    for (const ExtraRows& e : OrderRows()) readBill(*e.dataSet, e.decl, shown ? field("BlNo") : QString(), number);
    CalcOrderTotals();
}

void TSalesOrderForm::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // Field values can only be set in an edit or insert state, so a master row already posted by
    // the base step is opened again.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // Fills only what is still null, so values set by the base form win over these defaults. A
    // column that the dataset lacks is skipped.
    const auto set = [this](const char* name, const Variant& value) {
        TField* f = datasetMaster.FindField(field(name));
        if (f && f->IsNull()) f->SetValue(value);
    };
    set("BlKindNo", Variant(TTBB001InputRuleEx::Kind));
    set("BlProcStateNo", Variant(QStringLiteral("STA")));
    set("BlActStateNo", Variant(QStringLiteral("Active")));
    set("SquareManTypeNo", Variant(QStringLiteral("WLDW")));
    set("StrideComOrderMark", Variant(0));
    set("OperationDt", Variant(BusinessClock::today()));
    AddStandardClauses();
    CalcOrderTotals();
}

void TSalesOrderForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &DataSetBargain) {
        for (TDBGrid* grid : {m_clauseGrid, m_browseClauseGrid})
            LayOutColumns(*grid, {{"ContractItemNo", "条款项目", 120, "TAF083"}, {"ItemText", "条款内容", 400}});
    } else if (&dataSet == &TBB026Dt) {
        for (TDBGrid* grid : {m_planGrid, m_browsePlanGrid})
            LayOutColumns(*grid, {{"Sn", "序号", 50},
                                  {"ReturnFundTypeNo", "回款类型", 100, "TAF093"},
                                  {"ReturnFundCalcDt", "回款计算日期", 100},
                                  {"AccountDt", "账期(天)", 70},
                                  {"ReturnEndDt", "回款截止日期", 100, nullptr, true},
                                  {"FutureReturnFundSum", "回款金额", 100}});
        SumUnder(*m_browsePlanGrid, {"FutureReturnFundSum"});
        m_planInsert = TBB026Dt.AfterInsert.connect([this](TDataSet&) { planRowInserted(); });
        // The links are made anew on each opening; clearing the list first lets go of those of the
        // previous one. Only the start day and the credit days are watched, as the amount does not
        // move any date.
        m_planLinks.clear();
        for (const char* name : {"ReturnFundCalcDt", "AccountDt"})
            if (TField* f = TBB026Dt.FindField(field(name)))
                m_planLinks.push_back(f->OnChange.connect([this](TField&) { rechainPlan(); }));
    }
}

// Adds up the lines of the datasets from AmountLines, passing over closed ones. The entries are
// TxSum, UnTxSum and Tax in that order, and planRowInserted depends on the first being the order
// amount.
void TSalesOrderForm::CalcOrderTotals()
{
    for (Currency& t : m_totals) t = Currency();
    for (TADODataSet* ds : AmountLines()) {
        if (!ds->Active()) continue;
        m_totals[0] += SumOf(*ds, field("TxSum"));
        m_totals[1] += SumOf(*ds, field("UnTxSum"));
        m_totals[2] += SumOf(*ds, field("Tax"));
    }
    for (auto [edit, value] : {std::pair{m_edtTxSum, m_totals[0]}, {m_edtUnTxSum, m_totals[1]}, {m_edtTax, m_totals[2]}})
        if (edit) edit->setText(money(value));
}

// Adds only the clause items the order does not have yet, so it can be called repeatedly: for a
// new order, before editing and after a failed save. Items are compared trimmed and in upper case,
// so differences in spacing or case do not produce a second row.
void TSalesOrderForm::AddStandardClauses()
{
    if (!DataSetBargain.Active() || !DataModule()) return;
    TADODataSet items;
    items.SetConnection(&DataModule()->DBConn);
    items.SetCommandText(QStringLiteral("SELECT ContractItemNo FROM TAF083 WHERE StopUseState = 1 ORDER BY ListSn"));
    items.Open();
    QStringList present;
    {
        TDataSet view;
        // Walking a clone leaves the clause grid's current row where it is.
        view.Clone(DataSetBargain);
        for (view.First(); !view.Eof(); view.Next()) present << view.FieldByName(field("ContractItemNo")).AsString().trimmed().toUpper();
    }
    // Numbering goes on from the count of rows present: with 3 clauses there, the first one added
    // gets 4 as both RowNo and RowMark.
    int row = int(present.size());
    for (items.First(); !items.Eof(); items.Next()) {
        const QString item = items.FieldByName(field("ContractItemNo")).AsString().trimmed();
        if (present.contains(item.toUpper())) continue;
        DataSetBargain.Append();
        DataSetBargain.FieldByName(field("ContractItemNo")).SetValue(Variant(item));
        DataSetBargain.FieldByName(field("RowNo")).SetValue(Variant(++row));
        DataSetBargain.FieldByName(field("RowMark")).SetValue(Variant(row));
        DataSetBargain.Post();
    }
    if (!DataSetBargain.IsEmpty()) DataSetBargain.First();
}

// Fills in a fresh instalment from the plan so far. Say the order comes to 1000 and two
// instalments plan 600, the second starting 1 March with 30 days. It falls due on 31 March, so the
// new row gets Sn 3, start 1 April, 1 credit day and 400. In an empty plan the row starts today
// and takes the whole order amount.
void TSalesOrderForm::planRowInserted()
{
    if (m_rechaining) return;
    // The amount below comes from m_totals, so it must reflect the goods lines as they are now.
    CalcOrderTotals();
    std::optional<Instalment> last;
    int rows = 0;
    {
        TDataSet view;
        view.Clone(TBB026Dt);
        for (view.First(); !view.Eof(); view.Next(), ++rows) last = instalmentOf(view);
    }
    const Currency planned = SumOf(TBB026Dt, field("FutureReturnFundSum"));
    const Instalment next = last ? NextInstalment(*last, m_totals[0], planned)
                                 : Instalment{BusinessClock::currentDate(), 1, m_totals[0]};
    // Setting the start and the credit days fires the change links; the flag makes rechainPlan
    // ignore them.
    const bool guard = std::exchange(m_rechaining, true);
    TBB026Dt.FieldByName(field("Sn")).SetValue(Variant(rows + 1));
    // Only the first instalment gets a default type, the one listed first in TAF093. When that
    // table is empty the type stays unset.
    if (!last && DataModule()) {
        TADODataSet kinds;
        kinds.SetConnection(&DataModule()->DBConn);
        kinds.SetCommandText(QStringLiteral("SELECT ReturnFundTypeNo FROM TAF093 ORDER BY ListSn, ReturnFundTypeNo"));
        kinds.Open();
        if (!kinds.IsEmpty()) TBB026Dt.FieldByName(field("ReturnFundTypeNo")).SetValue(kinds.FieldByName(field("ReturnFundTypeNo")).Value());
    }
    TBB026Dt.FieldByName(field("ReturnFundCalcDt")).SetValue(Variant(DateTime::fromQDate(next.start)));
    TBB026Dt.FieldByName(field("AccountDt")).SetValue(Variant(next.creditDays));
    TBB026Dt.FieldByName(field("FutureReturnFundSum")).SetValue(Variant(next.amount));
    m_rechaining = guard;
}

// Carries a changed start or credit days through the later instalments. If row 1 now starts 1
// March with 30 days, row 2 starts 1 April; with 10 days of its own it falls due on 11 April, so
// row 3 starts 12 April. A row still being inserted is left alone, because only the edit state
// passes.
void TSalesOrderForm::rechainPlan()
{
    if (m_rechaining || TBB026Dt.State() != dsEdit || !entering()) return;
    const bool guard = std::exchange(m_rechaining, true);
    // Posted first so that the clone read below sees the new value.
    TBB026Dt.Post();
    const int current = TBB026Dt.FieldByName(field("Sn")).AsInteger();
    std::vector<Instalment> plan;
    TDataSet view;
    view.Clone(TBB026Dt);
    // Sorting by Sn gives the three walks below the same order, so an index in the plan means the
    // same row in the view. Writing the start day does not touch the sort column and moves no row.
    view.SetSort(field("Sn"));
    for (view.First(); !view.Eof(); view.Next()) plan.push_back(instalmentOf(view));
    size_t from = 0;
    // Finds the position of the changed row. If its number is not found, from ends at the row
    // count and nothing is rewritten.
    for (view.First(); !view.Eof() && view.FieldByName(field("Sn")).AsInteger() != current; view.Next()) ++from;
    RechainInstalments(plan, from);
    size_t i = 0;
    for (view.First(); !view.Eof(); view.Next(), ++i)
        if (i > from) {
            // Written through the view, so the plan grid stays on the row the user is editing.
            view.Edit();
            view.FieldByName(field("ReturnFundCalcDt")).SetValue(Variant(DateTime::fromQDate(plan[i].start)));
            view.Post();
        }
    m_rechaining = guard;
}

// An empty number passes without a query. Otherwise the number is compared trimmed and without
// regard to case against the other orders, leaving out this one by its BlNo. A match is not
// refused outright: the user is asked, No is the default button, and only Yes lets the save go on.
bool TSalesOrderForm::contractNumberAccepted()
{
    const QString contract = datasetMaster.FieldByName(field("ContractNo")).AsString().trimmed();
    if (contract.isEmpty()) return true;
    TADODataSet other;
    other.SetConnection(&DataModule()->DBConn);
    other.SetCommandText(QStringLiteral("SELECT COUNT(*) AS N FROM TBB001 WHERE UPPER(LTRIM(RTRIM(ContractNo))) = UPPER(:Contract) "
                                        "AND BlNo <> :BlNo"));
    other.Parameters().ParamByName(QStringLiteral("Contract")).SetValue(Variant(contract));
    other.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(datasetMaster.FieldByName(field("BlNo")).AsString()));
    other.Open();
    if (other.FieldByName(QStringLiteral("N")).AsInteger() == 0) return true;
    return MessageBox(GetMessageParent(), GetPhrase(8060), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// The base form's checks may stop the save before anything is changed here. Rows still in edit are
// then posted so that their last input is part of the save. The contract question comes last, so
// the user is not bothered with it when an earlier check has failed.
bool TSalesOrderForm::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    for (const ExtraRows& e : OrderRows())
        if (e.dataSet->Active() && editing(*e.dataSet)) e.dataSet->Post();
    if (datasetDetail.Active() && editing(datasetDetail)) datasetDetail.Post();
    // Clause rows without a clause item are the window's leftovers.
    if (DataSetBargain.Active()) {
        DataSetBargain.First();
        while (!DataSetBargain.Eof()) {
            const TField& item = DataSetBargain.FieldByName(field("ContractItemNo"));
            // Delete moves the cursor on to the following row, so Next is called only for a row
            // that stays; calling it after both would skip a row.
            if (item.IsNull() || item.AsString().trimmed().isEmpty()) DataSetBargain.Delete();
            else DataSetBargain.Next();
        }
    }
    return contractNumberAccepted();
}

// Only an order still in entry gets its clauses back. Items already there are not added again, so
// repeated failures do not pile up rows.
void TSalesOrderForm::ShowOperateError(const std::exception& e)
{
    TvqQueryInputForm::ShowOperateError(e);
    // The save dropped the clauses without text before it failed.
    if (entering()) AddStandardClauses();
}

void TSalesOrderForm::BeforeShowEditDialog()
{
    TvqQueryInputForm::BeforeShowEditDialog();
    // A standard clause item deleted from the order comes back on its next change.
    AddStandardClauses();
}

// Covers the grids made by AddGridPage; those of the view and browse pages are read-only and stay
// out.
QList<TDBGrid*> TSalesOrderForm::InputGrids() const { return TvqQueryInputForm::InputGrids() + m_pageGrids; }

} // namespace orvia::modules::sales
