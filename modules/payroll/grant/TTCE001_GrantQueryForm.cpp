/*
 * Lists the income rows still to be granted and grants the ticked ones. Load fills the
 * departments, companies and kinds once, with their signals blocked, and then calls Query; after
 * that a change of a filter, kind or department runs Query again. Query builds its condition from
 * the controls, reads the rows and refills the table, whose hidden last column carries the income
 * ID that Tick, ListedIds and Grant work by. Grant collects the ticked IDs, adds their counter
 * rows, gets a month if one is missing, hands them to GrantIncome and reads the list again.
 */
#include "modules/payroll/grant/TTCE001_GrantQueryForm.h"

#include "modules/payroll/payment/PaymentTables.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Edits.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QGuiApplication>
#include <QHash>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// With the kind's name for the kind navigator and the income department's path for the department tree.
const QString Offered = QStringLiteral(
    "SELECT VCE002_3.*, K.IncomeKindName, D.NoPath FROM VCE002_3 "
    "LEFT JOIN TCE001 ON VCE002_3.BlNo = TCE001.BlNo AND VCE002_3.BlKindNo = TCE001.BlKindNo "
    "LEFT JOIN TAC051 K ON K.IncomeKindNo = VCE002_3.IncomeKindNo LEFT JOIN TAF066 D ON D.DeptNo = VCE002_3.IncomeDeptNo "
    "WHERE ISNULL(VCE002_3.GrantState, 0) = 0 AND TCE001.BlProcStateNo = 'REA' AND VCE002_3.IncomeSum > 0 "
    "AND ISNULL(VCE002_3.SplitMark, '') <> 'T'%1 ORDER BY VCE002_3.BlNo, VCE002_3.RowNo");
// Markers kept in the UserRole data of the two "全部" entries. Query compares against them and adds
// no condition when they are chosen, so a real kind or department must not use these numbers.
const QString AllKinds = QStringLiteral("-1");
const QString RootDept = QStringLiteral("0");

// The check column first, then what the user reads of each row; IncomeID last and hidden.
const Column Columns[] = {{"", ""},
                          {"BlNo", "单据编号"},
                          {"IncomeManNm", "员工"},
                          {"IncomeDeptNm", "部门"},
                          {"GrantComNm", "发放公司"},
                          {"IncomeSum", "收入金额"},
                          {"GrantDt", "发放月份"},
                          {"IncomeID", "收入编号"}};
// Positions in Columns, counted from 0: IncomeSum is 5 and IncomeID is 7. They must be changed
// together with the order of that array, since the total and the granted IDs are read back from
// these cells.
constexpr int IdColumn = 7, SumColumn = 5;
constexpr int TickLimit = 500;

// Makes the inside of an IN (...) list: two IDs give two literals with a comma between them. An
// empty list gives empty text, and IN () is not valid SQL, so a caller must pass at least one ID;
// Grant returns early when nothing is ticked.
QString quoted(const QStringList& ids)
{
    QStringList out;
    for (const QString& id : ids) out << sql::quotedLiteral(id);
    return out.join(u',');
}

} // namespace

// Builds the controls without reading any data, so Load has to follow before there is something to
// see. The connection is held by reference and must outlive the window. The lists are still empty
// when their signals are connected, so Query is not reached before the table exists.
TTCE001_GrantQueryForm::TTCE001_GrantQueryForm(TADOConnection& connection, const QString& caption, bool canGrant, QWidget* parent)
    : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("TCE001_GrantQueryForm"));
    setWindowTitle(caption);
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    // The filter bar: grant month, granting companies (a comma list of numbers), business days; empty: no bound.
    auto* filters = new QHBoxLayout;
    dtGrant = new TDateEdit(this);
    dtGrant->setObjectName(QStringLiteral("dtGrant"));
    dtGrant->setDisplayFormat(QStringLiteral("yyyy-MM"));
    // The companies that grant some income offered, ticked to narrow the list; none ticked: all.
    GrantComNo = new QListWidget(this);
    GrantComNo->setObjectName(QStringLiteral("GrantComNo"));
    GrantComNo->setMaximumHeight(60);
    OperationDtFrom = new TDateEdit(this);
    OperationDtTo = new TDateEdit(this);
    for (TDateEdit* day : {OperationDtFrom, OperationDtTo}) day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Cleared before dateChanged is connected further down, so emptying the boxes does not start a
    // query for each of them.
    for (TDateEdit* d : {dtGrant, OperationDtFrom, OperationDtTo}) d->clearDate();
    filters->addWidget(new QLabel(QStringLiteral("发放月份"), this));
    filters->addWidget(dtGrant);
    filters->addWidget(new QLabel(QStringLiteral("发放公司"), this));
    filters->addWidget(GrantComNo);
    filters->addWidget(new QLabel(QStringLiteral("业务日期"), this));
    filters->addWidget(OperationDtFrom);
    filters->addWidget(new QLabel(QStringLiteral("到"), this));
    filters->addWidget(OperationDtTo);
    auto* hideSide = new QToolButton(this);
    hideSide->setText(QStringLiteral("隐藏类别"));
    auto* showSide = new QToolButton(this);
    showSide->setText(QStringLiteral("显示类别"));
    filters->addWidget(hideSide);
    filters->addWidget(showSide);
    filters->addStretch();
    layout->addLayout(filters);
    // The left side: the kinds of the income offered with their totals, and the departments.
    auto* split = new QSplitter(this);
    // Both navigators sit in this one widget, so a single hide or show covers them with their
    // labels. Hiding it does not reset the choice: the current kind and department still narrow
    // the list.
    Side = new QWidget(split);
    auto* side = new QVBoxLayout(Side);
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(new QLabel(QStringLiteral("收入种类导航"), Side));
    KindNavigator = new QListWidget(Side);
    KindNavigator->setObjectName(QStringLiteral("收入种类导航"));
    side->addWidget(KindNavigator);
    side->addWidget(new QLabel(QStringLiteral("部门导航"), Side));
    DeptTree = new QTreeWidget(Side);
    DeptTree->setObjectName(QStringLiteral("部门导航"));
    DeptTree->setHeaderHidden(true);
    side->addWidget(DeptTree);
    connect(hideSide, &QToolButton::clicked, Side, &QWidget::hide);
    connect(showSide, &QToolButton::clicked, Side, &QWidget::show);
    connect(KindNavigator, &QListWidget::currentRowChanged, this, [this] { Query(); });
    connect(DeptTree, &QTreeWidget::currentItemChanged, this, [this] { Query(); });
    layout->addWidget(split, 1);
    Rows = new QTableWidget(split);
    Rows->setObjectName(QStringLiteral("收入明细"));
    Rows->setColumnCount(int(std::size(Columns)));
    QStringList headers;
    for (const Column& c : Columns) headers << QString::fromUtf8(c.caption);
    Rows->setHorizontalHeaderLabels(headers);
    Rows->setColumnHidden(IdColumn, true);
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rows->horizontalHeader()->setStretchLastSection(true);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 700});
    auto* buttons = new QHBoxLayout;
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), this);
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    RecordCount = new QLabel(this);
    Footer = new QLabel(this);
    buttons->addWidget(IfCheckAll);
    buttons->addWidget(RecordCount);
    buttons->addWidget(Footer);
    buttons->addStretch();
    connect(IfCheckAll, &QCheckBox::toggled, this, [this](bool on) {
        // When tickAll reports 0 rows on switching on, the box goes back to unticked so that it
        // does not claim a tick nobody sees. The blocker keeps this from firing toggled again,
        // which would call tickAll a second time with false.
        if (tickAll(this, *Rows, TickLimit, on) == 0 && on) {
            const QSignalBlocker quiet(IfCheckAll);
            IfCheckAll->setChecked(false);
        }
    });
    btnSave = new QPushButton(QStringLiteral("发放"), this);
    btnSave->setDefault(true);
    // Without the right to grant, the income can still be listed and filtered here; only the
    // button is hidden.
    btnSave->setVisible(canGrant);
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    buttons->addWidget(btnSave);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &TTCE001_GrantQueryForm::Grant);
    for (TDateEdit* d : {dtGrant, OperationDtFrom, OperationDtTo}) connect(d, &QDateEdit::dateChanged, this, [this] { Query(); });
    connect(GrantComNo, &QListWidget::itemChanged, this, [this] { Query(); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TTCE001_GrantQueryForm::Load()
{
    // The three lists are filled before the first Query because it reads the current kind and
    // department from them. fillKinds leaves the last handled kind current, so the first list is
    // narrowed to that kind whenever there is income to offer. A second Load keeps the lists and
    // the kind totals of the first and only reads the rows again.
    if (!loaded_) {
        fillDepartments();
        fillCompanies();
        fillKinds();
        loaded_ = true;
    }
    return Query();
}

// Every department under a root node, each below the department it belongs to.
void TTCE001_GrantQueryForm::fillDepartments()
{
    // Clearing the tree and setting its current item would otherwise fire currentItemChanged and
    // run Query while the lists are half filled.
    const QSignalBlocker quiet(DeptTree);
    DeptTree->clear();
    auto* root = new QTreeWidgetItem(DeptTree, {QStringLiteral("全部")});
    root->setData(0, Qt::UserRole, RootDept);
    // Two passes: all items are made first and hung in the tree afterwards, because a department
    // may be read before the one it belongs to. Until then they have no parent; addChild hands
    // their ownership to the tree.
    QHash<QString, QTreeWidgetItem*> items;
    QList<std::pair<QString, QTreeWidgetItem*>> placed;
    auto rows = bills::openRows(connection_, QStringLiteral("SELECT DeptNo, DeptNm, Up, NoPath FROM TAF066 ORDER BY NoPath, ListSn"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QTreeWidgetItem({rows->FieldByName(QStringLiteral("DeptNm")).AsString().trimmed()});
        const QString no = rows->FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
        item->setData(0, Qt::UserRole, no);
        // The path is kept beside the number because Query filters by path, which also reaches the
        // departments below.
        item->setData(0, Qt::UserRole + 1, rows->FieldByName(QStringLiteral("NoPath")).AsString().trimmed());
        items.insert(no, item);
        placed.push_back({rows->FieldByName(QStringLiteral("Up")).AsString().trimmed(), item});
    }
    // A department whose Up is empty or names no department read goes under the root, so it stays
    // visible. Siblings keep the order in which they were read, by NoPath and then ListSn.
    for (const auto& [up, item] : placed) (items.contains(up) ? items.value(up) : root)->addChild(item);
    root->setExpanded(true);
    DeptTree->setCurrentItem(root);
}

void TTCE001_GrantQueryForm::fillCompanies()
{
    // setData, setFlags and setCheckState on a listed item each fire itemChanged, which is
    // connected to Query; unblocked, every company would cause several reads.
    const QSignalBlocker quiet(GrantComNo);
    GrantComNo->clear();
    // The offer becomes a derived table here, and SQL Server does not accept a plain ORDER BY
    // inside one, so it is cut off. The text to remove must match the end of Offered exactly:
    // whoever changes the order there has to change it here too.
    auto rows = bills::openRows(connection_, QStringLiteral("SELECT DISTINCT O.GrantComNo, O.GrantComNm FROM (%1) O ORDER BY O.GrantComNo")
                                                 .arg(QString(Offered).arg(QString()).remove(QStringLiteral(" ORDER BY VCE002_3.BlNo, VCE002_3.RowNo"))));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QListWidgetItem(rows->Fields(1).AsString().trimmed(), GrantComNo);
        item->setData(Qt::UserRole, rows->Fields(0).AsString().trimmed());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// "全部", then a row per income kind and payment kind of the rows offered, named with its total.
// The row made or added to last is the current one, as the rows were read.
void TTCE001_GrantQueryForm::fillKinds()
{
    const QSignalBlocker quiet(KindNavigator);
    KindNavigator->clear();
    auto* all = new QListWidgetItem(QStringLiteral("全部"), KindNavigator);
    all->setData(Qt::UserRole, AllKinds);
    QHash<QString, std::pair<QListWidgetItem*, Currency>> kinds;
    QListWidgetItem* last = all;
    auto rows = bills::openRows(connection_, Offered.arg(QString()));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString kind = rows->FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed();
        const QString key = kind + u'\n' + rows->FieldByName(QStringLiteral("PaymentKindNo")).AsString().trimmed();
        // References into the hash, so the changes below stay in it. A key met for the first time
        // has a null item and a zero total, which is how a new row is recognised.
        auto& [item, total] = kinds[key];
        if (!item) {
            item = new QListWidgetItem(KindNavigator);
            item->setData(Qt::UserRole, kind);
        }
        total += rows->FieldByName(QStringLiteral("IncomeSum")).AsCurrency();
        // The text is written anew for each income row, as the total grows: rows of 100 and 50
        // under one key leave a single entry that ends up showing 150.
        item->setText(QStringLiteral("%1(%2)").arg(rows->FieldByName(QStringLiteral("IncomeKindName")).AsString().trimmed(), total.toString()));
        last = item;
    }
    KindNavigator->setCurrentItem(last);
}

bool TTCE001_GrantQueryForm::Query()
{
    // Each piece added starts with " AND" because Offered puts the text behind conditions of its
    // own. The values travel as named parameters, so every name used in the text needs its entry
    // in args.
    QString where;
    bills::SqlArgs args;
    where += checkedCondition(*GrantComNo, "VCE002_3.GrantComNo", args);
    if (!dtGrant->isEmpty()) {
        // Months as YEAR * 12 + MONTH, whatever the stored time of day.
        where += QStringLiteral(" AND YEAR(VCE002_3.GrantDt) * 12 + MONTH(VCE002_3.GrantDt) = :Month");
        // March 2024 becomes 2024 * 12 + 3 = 24291, December 2023 is 24288 and January 2024 is
        // 24289, so no two months share a number. Rows without a GrantDt drop out as soon as a
        // month is set.
        args.push_back({QStringLiteral("Month"), Variant(dtGrant->date().year() * 12 + dtGrant->date().month())});
    }
    if (!OperationDtFrom->isEmpty()) {
        where += QStringLiteral(" AND TCE001.OperationDt >= :From");
        args.push_back({QStringLiteral("From"), Variant(DateTime::fromQDate(OperationDtFrom->date()))});
    }
    if (!OperationDtTo->isEmpty()) {
        where += QStringLiteral(" AND TCE001.OperationDt < :To");
        // The upper bound is the start of the following day and is excluded: "到" 2024-05-31 asks
        // for dates before 2024-06-01, which keeps bills entered at any hour of the 31st.
        args.push_back({QStringLiteral("To"), Variant(DateTime::fromQDate(OperationDtTo->date().addDays(1)))});
    }
    // With only "全部" in the navigator there is no kind to choose.
    if (KindNavigator->count() > 1 && KindNavigator->currentItem()) {
        if (const QString kind = KindNavigator->currentItem()->data(Qt::UserRole).toString(); kind != AllKinds) {
            where += QStringLiteral(" AND VCE002_3.IncomeKindNo = :Kind");
            args.push_back({QStringLiteral("Kind"), Variant(kind)});
        }
    }
    // A department takes in the departments below it: their paths begin with its own.
    if (const QTreeWidgetItem* dept = DeptTree->currentItem(); dept && dept->data(0, Qt::UserRole).toString() != RootDept) {
        where += QStringLiteral(" AND D.NoPath LIKE :DeptPath ESCAPE '\\'");
        // NoPath comes through a LEFT JOIN, so income whose department is not in TAF066 has none
        // and is listed only while the root is chosen.
        args.push_back({QStringLiteral("DeptPath"), Variant(LikeStartsWithPattern(dept->data(0, Qt::UserRole + 1).toString()))});
    }
    auto rows = bills::openRows(connection_, Offered.arg(where), args);
    // The rows are made anew on each read, unticked, so ticks set before a filter change are lost.
    Rows->setRowCount(0);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int r = Rows->rowCount();
        Rows->insertRow(r);
        auto* mark = new QTableWidgetItem;
        // Checkable but neither selectable nor editable. The tick works on a click even though the
        // table's edit triggers are off.
        mark->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        mark->setCheckState(Qt::Unchecked);
        Rows->setItem(r, 0, mark);
        // Starts at 1 because column 0 is the check column and has no field.
        for (int c = 1; c < int(std::size(Columns)); ++c) {
            const TField& f = rows->FieldByName(QString::fromLatin1(Columns[c].field));
            QString text = f.IsNull() ? QString() : f.AsString().trimmed();
            if (QLatin1String(Columns[c].field) == u"GrantDt" && !f.IsNull()) text = f.AsDateTime().date().toString(QStringLiteral("yyyy-MM"));
            // Written through Currency so that the total below can parse the cell text back.
            if (QLatin1String(Columns[c].field) == u"IncomeSum") text = f.AsCurrency().toString();
            Rows->setItem(r, c, new QTableWidgetItem(text));
        }
    }
    // The count and " 合计:" of the income offered; no total without rows.
    Currency total;
    // Summed from the cells, so the total matches what is shown; a text that does not parse counts
    // as zero.
    for (int r = 0; r < Rows->rowCount(); ++r) total += Currency::parse(Rows->item(r, SumColumn)->text()).value_or(Currency());
    RecordCount->setText(QStringLiteral("记录数：%1").arg(Rows->rowCount()));
    Footer->setText(Rows->rowCount() > 0 ? QStringLiteral(" 合计: %1").arg(total.toString()) : QString());
    return Rows->rowCount() > 0;
}

QStringList TTCE001_GrantQueryForm::ListedIds() const
{
    QStringList ids;
    for (int r = 0; r < Rows->rowCount(); ++r) ids << Rows->item(r, IdColumn)->text();
    return ids;
}

// An ID that is not in the current list changes nothing.
void TTCE001_GrantQueryForm::Tick(const QString& incomeId, bool ticked)
{
    for (int r = 0; r < Rows->rowCount(); ++r)
        if (Rows->item(r, IdColumn)->text() == incomeId) Rows->item(r, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// A counter row (same bill, employee and company, the opposite amount and
// DecreaseMark) is granted with the row it offsets, so the pair never splits.
QStringList TTCE001_GrantQueryForm::withCounterRows(const QStringList& ids) const
{
    QStringList out = ids;
    // R is a ticked row and C its possible counter row: a ticked 500 looks for -500 on the same
    // bill. Since the window offers positive amounts only, the user cannot tick such a row
    // himself. Counter rows already granted or marked as split are left out.
    auto rows = bills::openRows(connection_, QStringLiteral(
        "SELECT C.IncomeID, C.GrantDt, R.GrantDt AS OwnDt, R.IncomeID AS OwnID FROM TCE002 R INNER JOIN TCE002 C ON C.BlNo = R.BlNo "
        "AND C.IncomeManNo = R.IncomeManNo AND C.GrantComNo = R.GrantComNo AND C.IncomeSum = -R.IncomeSum "
        "AND ISNULL(C.DecreaseMark, 0) <> ISNULL(R.DecreaseMark, 0) "
        "WHERE R.IncomeID IN (%1) AND ISNULL(C.GrantState, 0) = 0 AND ISNULL(C.SplitMark, '') <> 'T' ORDER BY R.IncomeID").arg(quoted(ids)));
    QMap<QString, QList<std::pair<QString, bool>>> matches; // own ID → (counter ID, same grant month)
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // "Same" means that both GrantDt values give equal text; a ticked row without a GrantDt
        // has no such match.
        const bool sameMonth = !rows->FieldByName(QStringLiteral("OwnDt")).IsNull() &&
                               rows->FieldByName(QStringLiteral("GrantDt")).AsString() == rows->FieldByName(QStringLiteral("OwnDt")).AsString();
        matches[rows->FieldByName(QStringLiteral("OwnID")).AsString().trimmed()] << std::pair{rows->FieldByName(QStringLiteral("IncomeID")).AsString().trimmed(), sameMonth};
    }
    for (const auto& list : std::as_const(matches)) {
        QStringList chosen;
        // A single candidate is taken whatever its GrantDt. Among several, those with the same
        // GrantDt are picked: of two candidates with one match, that one is chosen.
        if (list.size() == 1) chosen << list.front().first;
        else
            for (const auto& [id, same] : list)
                if (same) chosen << id;
        // Added only when exactly one candidate is left; two equal matches, or none among several,
        // add nothing. The contains test keeps an ID from entering twice when two ticked rows lead
        // to the same counter row.
        if (chosen.size() == 1 && !out.contains(chosen.front())) out << chosen.front();
    }
    return out;
}

void TTCE001_GrantQueryForm::Grant()
{
    QStringList ids;
    for (int r = 0; r < Rows->rowCount(); ++r)
        if (Rows->item(r, 0)->checkState() == Qt::Checked) ids << Rows->item(r, IdColumn)->text();
    if (ids.isEmpty()) {
        messageBox(this, QStringLiteral("请勾选发放记录"), captionHint());
        return;
    }
    // Done before the month is checked, because an added counter row may itself lack a GrantDt.
    ids = withCounterRows(ids);
    std::optional<QDate> month;
    if (!bills::openRows(connection_, QStringLiteral("SELECT BlNo FROM TCE002 WHERE IncomeID IN (%1) AND GrantDt IS NULL").arg(quoted(ids)))->IsEmpty()) {
        // Asked only when at least one row has no GrantDt. If AskGrantMonth is not set, that
        // counts as a cancel and nothing is granted.
        month = AskGrantMonth ? AskGrantMonth() : std::nullopt;
        if (!month) return;
    }
    QString refusal;
    {
        // Restores the cursor when the block ends, also on an exception. The block closes before
        // the message boxes, which therefore appear with the normal cursor.
        struct WaitCursor {
            WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
            ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
        } wait;
        // An empty answer means success; otherwise it is the reason shown to the user, and the
        // list keeps its ticks for another try.
        refusal = GrantIncome(connection_, quoted(ids), month);
    }
    if (!refusal.isEmpty()) {
        messageBox(this, refusal + QStringLiteral("\r\n发放失败！"), captionHint());
        return;
    }
    messageBox(this, QStringLiteral("发放成功！"), captionHint());
    // Read again so that rows no longer meeting the conditions of Offered leave the list.
    Query();
}

} // namespace orvia::modules::payroll
