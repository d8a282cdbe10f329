/*
 * Shows one company's products for one month with two per-unit rates, and lets those rates be
 * typed and saved. A stored procedure fills the in-memory dataset Rates, which feeds the grid, the
 * filter and the footer totals; typed rates reach the database when ActOkExecute runs. Each row
 * keeps the rates as stored beside the rates as shown, and comparing the two decides what is
 * written. A BeforePost handler derives the month's amounts, so loaded and typed rows share one
 * calculation. A successful save and a cancel both go back through ActQueryExecute, which rebuilds
 * the rows and locks the grid.
 */
#include "modules/production/costs/TTEA011_SetForm.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/materials/MaterialForms.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHash>
#include <QScopedValueRollback>
#include <QSet>
#include <QSpinBox>
#include <QTreeWidget>
#include <QStringList>
#include <QVBoxLayout>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const std::pair<const char*, const char*> Columns[] = {
    {"PrdCode", "产品助记码"},        {"PrdNm", "产品名称"},           {"WorkTime", "标准工时"},
    {"ExaQualityEligibleNum", "成品入库数"}, {"ProduceCostApport", "非定额材料分摊成本"}, {"MonthCostApport", "本月分摊生产成本"},
    {"ProduceChargeApport", "制造费用分摊成本"}, {"MonthChargeApport", "本月分摊制造费用"}};

// Null is a value of its own here: a rate cleared to null differs from a stored 0, while two nulls
// are equal. Other values are compared as Currency, so a difference in type or text form alone
// does not count as a change.
bool differs(const TField& now, const TField& stored)
{
    if (now.IsNull() != stored.IsNull()) return true;
    return !now.IsNull() && now.Value().toCurrency() != stored.Value().toCurrency();
}

} // namespace

TTEA011_SetForm::TTEA011_SetForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TEA011_SetForm"));
    setWindowTitle(QStringLiteral("产成品分摊设置"));
    // The definitions must be complete before CreateDataSet; the labels, visibility and formats
    // below are then set on the fields it made.
    for (const char* text : {"PrdWithinNo", "PrdCode", "PrdNm", "NoPath"}) Rates.FieldDefs().Add(field(text), ftWideString, 500);
    for (const char* number : {"WorkTime", "ExaQualityEligibleNum", "ProduceCostApport", "ProduceChargeApport", "MonthCostApport", "MonthChargeApport",
                               "StoredCost", "StoredCharge"})
        Rates.FieldDefs().Add(field(number), ftBCD);
    for (const char* mark : {"HasRow", "FinishedProductMark", "PartsMark"}) Rates.FieldDefs().Add(field(mark), ftInteger);
    Rates.CreateDataSet();
    for (const auto& [name, label] : Columns) Rates.FieldByName(field(name)).SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"PrdWithinNo", "NoPath", "StoredCost", "StoredCharge", "HasRow", "FinishedProductMark", "PartsMark"})
        Rates.FieldByName(field(hidden)).SetVisible(false);
    for (const char* shown : {"MonthCostApport", "MonthChargeApport"}) Rates.FieldByName(field(shown)).SetDisplayFormat(QStringLiteral("#,##0.##"));
    // The month's amounts follow the rates as they are typed.
    m_calc = Rates.BeforePost.connect([](TDataSet& rows) {
        const TField& received = rows.FieldByName(field("ExaQualityEligibleNum"));
        for (const auto& [rateName, amountName] : {std::pair{"ProduceCostApport", "MonthCostApport"}, {"ProduceChargeApport", "MonthChargeApport"}}) {
            const TField& rate = rows.FieldByName(field(rateName));
            TField& amount = rows.FieldByName(field(amountName));
            // ActUpdateExecute locks the amount columns against typing, so the lock is lifted for
            // this write and then put back as it was found.
            const bool fixed = amount.ReadOnly();
            amount.SetReadOnly(false);
            // A rate of 2.5 with 40 received gives 100. When either side is null the amount is
            // null too, which shows as unknown rather than as zero and is left out of the footer.
            amount.SetValue(rate.IsNull() || received.IsNull() ? Variant::null() : Variant(rate.Value().toCurrency() * received.Value().toCurrency()));
            amount.SetReadOnly(fixed);
        }
    });
    m_source.setDataSet(&Rates);

    auto* box = new QVBoxLayout(ClientArea());
    auto* conditions = new QFormLayout;
    ComNo = new QComboBox(ClientArea());
    ComNo->setObjectName(QStringLiteral("ComNo"));
    Year = new QSpinBox(ClientArea());
    Year->setObjectName(QStringLiteral("Year"));
    Year->setRange(1899, 9999);
    Month = new QSpinBox(ClientArea());
    Month->setObjectName(QStringLiteral("Month"));
    Month->setRange(1, 12);
    PrdNm = new QLineEdit(ClientArea());
    PrdNm->setObjectName(QStringLiteral("PrdNm"));
    conditions->addRow(QStringLiteral("公司:"), ComNo);
    conditions->addRow(QStringLiteral("年"), Year);
    conditions->addRow(QStringLiteral("月"), Month);
    conditions->addRow(QStringLiteral("产成品名称:"), PrdNm);
    PrdType = new QComboBox(ClientArea());
    PrdType->setObjectName(QStringLiteral("PrdType"));
    // ApplyFilter goes by position: index 0 sets no condition, 1 asks for FinishedProductMark and
    // 2 for PartsMark. Reordering these items changes what they select.
    PrdType->addItems({QStringLiteral("全部"), QStringLiteral("成品"), QStringLiteral("部件")});
    conditions->addRow(QStringLiteral("产品分类:"), PrdType);
    ClsGroup = new QCheckBox(ClientArea());
    ClsGroup->setObjectName(QStringLiteral("ClsGroup"));
    conditions->addRow(QStringLiteral("入库数不为零:"), ClsGroup);
    box->addLayout(conditions);
    auto* buttons = new QHBoxLayout;
    // The first string is both the button's object name and the key the click handler compares, so
    // the two must stay in step. A name without a branch of its own would fall through to
    // ActCancelExecute and reload the month.
    for (const auto& [name, caption] : {std::pair{"ActQuery", "查询"}, {"ActUpdate", "修改"}, {"ActOk", "确定"}, {"ActCancel", "取消"}}) {
        auto* button = new QPushButton(QString::fromUtf8(caption), ClientArea());
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        const QString action = QString::fromLatin1(name);
        connect(button, &QPushButton::clicked, this, [this, action] {
            if (action == u"ActQuery") ActQueryExecute();
            else if (action == u"ActUpdate") ActUpdateExecute();
            else if (action == u"ActOk") ActOkExecute();
            else ActCancelExecute();
        });
    }
    buttons->addStretch();
    box->addLayout(buttons);
    auto* sides = new QHBoxLayout;
    TreeView = new QTreeWidget(ClientArea());
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderLabel(QStringLiteral("类别"));
    TreeView->setMaximumWidth(220);
    sides->addWidget(TreeView);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->SetDataSource(&m_source);
    m_grid->SetReadOnly(true);
    sides->addWidget(m_grid, 1);
    box->addLayout(sides, 1);
    Footer = new QLabel(ClientArea());
    Footer->setObjectName(QStringLiteral("Footer"));
    box->addWidget(Footer);
    // These conditions work on the rows already loaded, so they apply at once. Company, year and
    // month have no handler here: a change in them takes effect with the next query.
    connect(PrdNm, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    connect(PrdType, &QComboBox::currentIndexChanged, this, [this] { ApplyFilter(); });
    connect(ClsGroup, &QCheckBox::toggled, this, [this] { ApplyFilter(); });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_fillingTree) ApplyFilter();
    });
}

// Builds the tree in two passes: first the set of class numbers that matter, then the nodes in an
// order that lets each find its parent. The root carries "-1", which ApplyFilter reads as no class
// condition.
void TTEA011_SetForm::LoadClassTree()
{
    // Clearing the tree and choosing the root both change the current item. The flag keeps those
    // changes from running ApplyFilter, and the rollback resets it on an exception as well.
    const QScopedValueRollback<bool> filling(m_fillingTree, true);
    TreeView->clear();
    auto* all = new QTreeWidgetItem(TreeView, {QStringLiteral("全部")});
    all->setData(0, Qt::UserRole, QStringLiteral("-1"));
    TADOConnection& conn = DataModule()->DBConn;
    // The classes that hold a home-made finished product or part in use, with the classes above them.
    QSet<QString> used;
    for (auto paths = bills::openRows(conn, QStringLiteral("SELECT DISTINCT K.NoPath FROM TAF068 P JOIN TAF075 B ON B.BrdClsNo = P.BrdClsNo JOIN TAF067 K "
                                                           "ON K.ClsNo = B.ClsNo WHERE P.HomemadeMark = 1 AND P.StopUseState = 1 AND "
                                                           "(P.FinishedProductMark = 1 OR P.PartsMark = 1) AND K.StopUseState = 1"));
         !paths->Eof(); paths->Next())
        for (const QString& no : paths->Fields(0).AsString().split(u'/', Qt::SkipEmptyParts)) used.insert(no.trimmed());
    // Nodes made so far, by class number. A child finds its parent here only if the parent was
    // read earlier, which is why the query sorts by NoPath: a path that extends another one sorts
    // after it.
    QHash<QString, QTreeWidgetItem*> nodes;
    for (auto classes = bills::openRows(conn, QStringLiteral("SELECT ClsNo, ClsName, ParentClsNo FROM TAF067 WHERE StopUseState = 1 ORDER BY NoPath, ListSn"));
         !classes->Eof(); classes->Next()) {
        const QString no = classes->Fields(0).AsString().trimmed();
        // A path such as "/1/5/12/" put 1, 5 and 12 into the set, so the ancestors of a used class
        // pass this test along with the class itself.
        if (!used.contains(no)) continue;
        // A class whose parent has no node, because it is a top class or its parent is out of use,
        // hangs directly under the root instead of being lost.
        QTreeWidgetItem* parent = nodes.value(classes->Fields(2).AsString().trimmed(), all);
        auto* item = new QTreeWidgetItem(parent, {classes->Fields(1).AsString().trimmed()});
        item->setData(0, Qt::UserRole, no);
        nodes.insert(no, item);
    }
    TreeView->expandItem(all);
    TreeView->setCurrentItem(all);
}

TTEA011_SetForm::~TTEA011_SetForm() { m_calc = {}; }

void TTEA011_SetForm::FormShow()
{
    TvqStandardForm::FormShow();
    // The company list marks the form as filled: showing it again keeps the month and any edits.
    // While the list is still empty, each showing tries again.
    if (!DataModule() || ComNo->count() > 0) return;
    auto companies = bills::openRows(DataModule()->DBConn,
                                     QStringLiteral("SELECT ComNo, ComCode, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode, ComNm"));
    LoadClassTree();
    const QSignalBlocker quiet(ComNo);
    for (companies->First(); !companies->Eof(); companies->Next())
        ComNo->addItem(companies->Fields(1).AsString().trimmed() + u' ' + companies->Fields(2).AsString().trimmed(), companies->Fields(0).AsString().trimmed());
    // The starting month comes from the server's date, so a workstation with a wrong clock still
    // opens on the right one.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).toQDateTime().date();
    Year->setValue(today.year());
    Month->setValue(today.month());
    ActQueryExecute();
}

// The first day stands for the whole month: year 2024 and month 5 give 2024-05-01. Query and save
// both pass this value, so they address the same month.
DateTime TTEA011_SetForm::month() const { return DateTime::fromDate(Year->value(), Month->value(), 1); }

// Empties Rates, reads the month again and applies the current filter. Edits not yet saved are
// lost, which is what ActCancelExecute relies on.
void TTEA011_SetForm::ActQueryExecute()
{
    if (!DataModule()) return;
    m_editing = false;
    m_grid->SetReadOnly(true);
    // An earlier ActUpdateExecute may have left columns read-only, and the load below has to write
    // all of them.
    for (const auto& [name, label] : Columns) Rates.FieldByName(field(name)).SetReadOnly(false);
    // With the filter on, the loop would see just the matching rows, and hidden rows of the
    // previous month would survive into the new one.
    Rates.SetFiltered(false);
    while (!Rates.IsEmpty()) {
        Rates.First();
        Rates.Delete();
    }
    if (ComNo->currentIndex() < 0) return;
    TADOStoredProc rows;
    rows.SetProcedureName(QStringLiteral("TEC013Rates;1"));
    rows.SetConnection(&DataModule()->DBConn);
    rows.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(ComNo->currentData().toString());
    rows.Parameters().ParamByName(QStringLiteral("@YearMonth")).SetValue(Variant(month()));
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        Rates.Append();
        for (const char* f : {"PrdWithinNo", "PrdCode", "PrdNm", "NoPath", "WorkTime", "ExaQualityEligibleNum", "ProduceCostApport", "ProduceChargeApport", "HasRow",
                              "FinishedProductMark", "PartsMark"})
            Rates.FieldByName(field(f)).SetValue(rows.FieldByName(field(f)).Value());
        // What the month holds as stored: a carried rate is not stored yet.
        const bool stored = rows.FieldByName(field("HasRow")).AsInteger() == 1;
        // The baseline ActOkExecute compares with. A rate of 3.2 carried over from an earlier
        // month comes with HasRow 0, so it is shown as 3.2 but its baseline is null.
        Rates.FieldByName(field("StoredCost")).SetValue(stored ? rows.FieldByName(field("ProduceCostApport")).Value() : Variant::null());
        Rates.FieldByName(field("StoredCharge")).SetValue(stored ? rows.FieldByName(field("ProduceChargeApport")).Value() : Variant::null());
        // Posting fires the BeforePost handler, which fills the two amounts; they are not copied
        // from the procedure's rows.
        Rates.Post();
    }
    ApplyFilter();
}

// Turns the controls into one filter text. Class 5, the third product kind and the name "ab" give
// NoPath LIKE '%/5/%' and PartsMark = 1 and PrdNm LIKE '%ab%'. The slashes around the number keep
// class 5 from matching class 15.
void TTEA011_SetForm::ApplyFilter()
{
    const QString name = PrdNm->text().trimmed();
    // A row still being typed is posted first, so its amounts are worked out before the filter and
    // the totals look at it.
    if (Rates.State() != dsBrowse) Rates.Post();
    QStringList terms;
    // A class stands for every class below it: its number anywhere in the product's class path.
    if (const QTreeWidgetItem* node = TreeView->currentItem(); node && node->data(0, Qt::UserRole).toString() != u"-1")
        terms << QStringLiteral("NoPath LIKE ") + sql::quotedLiteral(QStringLiteral("%/") + node->data(0, Qt::UserRole).toString() + QStringLiteral("/%"));
    if (PrdType->currentIndex() == 1) terms << QStringLiteral("FinishedProductMark = 1");
    if (PrdType->currentIndex() == 2) terms << QStringLiteral("PartsMark = 1");
    if (!name.isEmpty()) terms << QStringLiteral("PrdNm LIKE ") + sql::quotedLiteral(u'%' + name + u'%');
    if (ClsGroup->isChecked()) terms << QStringLiteral("ExaQualityEligibleNum > 0");
    Rates.SetFilter(terms.join(QStringLiteral(" and ")));
    Rates.SetFiltered(!terms.isEmpty());
    Rates.First();
    RefreshFooter();
}

void TTEA011_SetForm::RefreshFooter()
{
    Currency cost, charge;
    TDataSet shown;
    // The sum walks a clone under the same filter, so the grid's own cursor does not run through
    // the rows.
    shown.Clone(Rates);
    shown.SetFilter(Rates.Filter());
    shown.SetFiltered(Rates.Filtered());
    for (shown.First(); !shown.Eof(); shown.Next()) {
        for (const auto& [name, sum] : {std::pair{"MonthCostApport", &cost}, {"MonthChargeApport", &charge}})
            if (const TField& f = shown.FieldByName(field(name)); !f.IsNull()) *sum = *sum + f.Value().toCurrency();
    }
    Footer->setText(QStringLiteral("合计  本月分摊生产成本: %1  本月分摊制造费用: %2")
                        .arg(formatFloat(QStringLiteral("#,##0.##"), cost.toDouble()), formatFloat(QStringLiteral("#,##0.##"), charge.toDouble())));
}

// Unlocks the grid as a whole, then locks every listed column except the two rates. The amounts
// stay closed to typing because the BeforePost handler computes them.
void TTEA011_SetForm::ActUpdateExecute()
{
    m_editing = true;
    m_grid->SetReadOnly(false);
    for (const auto& [name, label] : Columns) {
        const QString f = field(name);
        Rates.FieldByName(f).SetReadOnly(f != u"ProduceCostApport" && f != u"ProduceChargeApport");
    }
}

// Sends the differing rows in one transaction and reloads on success. On failure nothing is kept
// in the database, and the typed rates stay in Rates so the user can try again.
bool TTEA011_SetForm::ActOkExecute()
{
    if (!DataModule()) return false;
    // The row under the cursor may still be in edit; without this post its last typed rate would
    // not be part of the save.
    if (Rates.State() != dsBrowse) Rates.Post();
    TADOConnection& conn = DataModule()->DBConn;
    const QString filter = Rates.Filter();
    const bool filtered = Rates.Filtered();
    // Every changed row, shown by the filter or not.
    Rates.SetFiltered(false);
    try {
        conn.BeginTrans();
        for (Rates.First(); !Rates.Eof(); Rates.Next()) {
            const TField& cost = Rates.FieldByName(field("ProduceCostApport"));
            const TField& charge = Rates.FieldByName(field("ProduceChargeApport"));
            const bool stored = Rates.FieldByName(field("HasRow")).AsInteger() == 1;
            // Neither stored nor given a rate: there is nothing to write for this product.
            if (!stored && cost.IsNull() && charge.IsNull()) continue;
            // This skips stored rows whose two rates are unchanged. A row not yet stored that
            // shows a carried rate is not skipped, so confirming writes the rate for this month
            // even if nobody touched it.
            if (stored && !differs(cost, Rates.FieldByName(field("StoredCost"))) && !differs(charge, Rates.FieldByName(field("StoredCharge")))) continue;
            // Both rates are sent even when one changed, and a cleared rate goes out as null.
            bills::callProcedure(conn, QStringLiteral("TEC013Save;1"),
                                 {{QStringLiteral("@ComNo"), ComNo->currentData().toString()},
                                  {QStringLiteral("@YearMonth"), Variant(month())},
                                  {QStringLiteral("@PrdWithinNo"), Rates.FieldByName(field("PrdWithinNo")).AsString()},
                                  {QStringLiteral("@Cost"), cost.Value()},
                                  {QStringLiteral("@Charge"), charge.Value()}});
        }
        conn.CommitTrans();
    } catch (const std::exception& e) {
        // The exception may come from BeginTrans itself, when there is no transaction to roll
        // back.
        if (conn.InTransaction()) conn.RollbackTrans();
        Rates.SetFilter(filter);
        Rates.SetFiltered(filtered);
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Reading again after the commit refreshes HasRow and the stored baselines, so a second
    // confirmation does not send the same rows again.
    ActQueryExecute();
    return true;
}

void TTEA011_SetForm::ActCancelExecute() { ActQueryExecute(); }

} // namespace orvia::modules::production
