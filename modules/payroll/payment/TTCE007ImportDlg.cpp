/*
 * Keeps the whole choice of unpaid income in one table widget, including ticks and typed amounts.
 * The constructor fills the company list and the payment kind tabs, connects the filters and calls
 * Query; later a change of a filter calls Query again, which reads the rows afresh and refills the
 * table. Changes of a cell pass through amountTyped, where filling_ tells the program's own writes
 * from the user's. Pay checks the totals per payee and accepts the dialog without writing to the
 * database; Picked, ComNo, PaymentKindNo and PaysByBank then give the choice.
 */
#include "modules/payroll/payment/TTCE007ImportDlg.h"

#include "framework/data/bills/BillSql.h"
#include "modules/cash/routines/FundRoutines.h"
#include "modules/payroll/payment/PaymentTables.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

namespace orvia::modules::payroll {

namespace {

// The check column holds the row's IncomeID; the last one is hidden and used.
const Column PickColumns[] = {{"IncomeID", ""},           {"GrantID", "收入编号"},     {"IncomeKindName", "收入种类"}, {"IncomeDeptNm", "收入部门"},
                              {"IncomeManNm", "收入人"},   {"GH", "工号"},              {"TotalSum", "应付金额"},       {"WPaymentSum", "未付金额"},
                              {"PaymentSum", "本次支付"}, {"GrantDt", "发放月份"},     {"IncomeManNo", ""}};
// Positions in PickColumns, to be changed together with it. sumFooter adds up TotalColumn and the
// two columns after it, so 6, 7 and 8 must stay adjacent and in this order; Pay reads the person's
// name straight from column 4.
constexpr int TotalColumn = 6, UnpaidColumn = 7, PaidNowColumn = 8, EmployeeColumn = 10;
constexpr int TickLimit = 500;

} // namespace

TTCE007ImportDlg::TTCE007ImportDlg(TADOConnection& connection, QWidget* parent) : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("TCE007ImportDlg"));
    setWindowTitle(QStringLiteral("选择未支付收入"));
    resize(900, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("公司导航"), this));
    ComTreeView = new QComboBox(this);
    ComTreeView->setObjectName(QStringLiteral("ComTreeView"));
    top->addWidget(ComTreeView, 1);
    top->addWidget(new QLabel(QStringLiteral("发放月份"), this));
    PayDt = new TDateEdit(this);
    PayDtTo = new TDateEdit(this);
    for (TDateEdit* month : {PayDt, PayDtTo}) {
        month->setDisplayFormat(QStringLiteral("yyyy-MM"));
        // An empty month means no bound on that side: Query tests isEmpty() before it adds the
        // condition.
        month->clearDate();
    }
    top->addWidget(PayDt);
    top->addWidget(new QLabel(QStringLiteral("到"), this));
    top->addWidget(PayDtTo);
    layout->addLayout(top);
    auto* navigation = new QHBoxLayout;
    DeptTreeView = departmentList(this, connection_);
    DeptTreeView->setObjectName(QStringLiteral("DeptTreeView"));
    IncomeTreeView = checkList(this, connection_,
                               QStringLiteral("SELECT DISTINCT IncomeKindNo, IncomeKindName FROM VCE006_3 WHERE PayState <> 1 ORDER BY IncomeKindNo"));
    IncomeTreeView->setObjectName(QStringLiteral("IncomeTreeView"));
    navigation->addWidget(new QLabel(QStringLiteral("部门导航"), this));
    navigation->addWidget(DeptTreeView, 1);
    navigation->addWidget(new QLabel(QStringLiteral("收入种类导航"), this));
    navigation->addWidget(IncomeTreeView, 1);
    layout->addLayout(navigation);
    TabPayment = new QTabBar(this);
    TabPayment->setObjectName(QStringLiteral("TabPayment"));
    layout->addWidget(TabPayment);
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), this);
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    layout->addWidget(IfCheckAll);
    Rows = table(this, PickColumns, int(std::size(PickColumns)));
    Rows->setObjectName(QStringLiteral("GridResult"));
    Rows->setColumnHidden(EmployeeColumn, true);
    Rows->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    layout->addWidget(Rows);
    Footer = new QLabel(this);
    Footer->setObjectName(QStringLiteral("Footer"));
    layout->addWidget(Footer);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("收入人"), this));
    EmpNo = new QLineEdit(this);
    EmpNo->setObjectName(QStringLiteral("EmpNo"));
    EmpNo->setPlaceholderText(QStringLiteral("员工编号，以逗号分隔"));
    bottom->addWidget(EmpNo);
    RecordCount = new QLabel(this);
    bottom->addWidget(RecordCount);
    bottom->addStretch();
    PayMode = new QComboBox(this);
    PayMode->setObjectName(QStringLiteral("PayMode"));
    PayMode->addItem(QStringLiteral("现金付款"));
    // Bank payment bills only while the fund keeps them.
    if (cash::IsBankBillFunctionOn()) PayMode->addItem(QStringLiteral("银行付款"));
    // Any pay type other than DirectPay counts as paid from the fund; with DirectPay the mode
    // stays hidden and PaysByBank answers false.
    fund_ = GetWagePayType(connection) != u"DirectPay";
    auto* payModeLabel = new QLabel(QStringLiteral("付款方式:"), this);
    payModeLabel->setVisible(fund_);
    PayMode->setVisible(fund_);
    bottom->addWidget(payModeLabel);
    bottom->addWidget(PayMode);
    ActionOK = new QPushButton(QStringLiteral("支付"), this);
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    bottom->addWidget(ActionOK);
    bottom->addWidget(quit);
    layout->addLayout(bottom);

    // Grouping by number gives each company one entry, and MAX picks a single name if its rows
    // carry different ones. The number goes into the item data, which ComNo reads back.
    auto companies = bills::openRows(connection_, QStringLiteral("SELECT GrantComNo, MAX(GrantComNm) AS GrantComNm, SUM(WPaymentSum) AS Unpaid FROM VCE006_3 "
                                                                "WHERE PayState <> 1 GROUP BY GrantComNo ORDER BY GrantComNo"));
    for (companies->First(); !companies->Eof(); companies->Next())
        ComTreeView->addItem(QStringLiteral("%1(%2)").arg(companies->Fields(1).AsString().trimmed(), companies->Fields(2).AsCurrency().toString()),
                             companies->Fields(0).AsString().trimmed());
    auto kinds = bills::openRows(connection_, QStringLiteral("SELECT PaymentKindNo, PaymentKindName FROM TAC050 WHERE StopUseState = 1 ORDER BY Sn"));
    for (kinds->First(); !kinds->Eof(); kinds->Next()) TabPayment->setTabData(TabPayment->addTab(kinds->Fields(1).AsString().trimmed()),
                                                                              kinds->Fields(0).AsString().trimmed());

    // Connected only after the lists are filled: adding the first company and the first tab makes
    // each current and would already run Query. The single call at the end of the constructor does
    // the first reading.
    connect(ComTreeView, &QComboBox::currentIndexChanged, this, [this] { Query(); });
    connect(TabPayment, &QTabBar::currentChanged, this, [this] { Query(); });
    for (TDateEdit* month : {PayDt, PayDtTo}) connect(month, &QDateEdit::dateChanged, this, [this] { Query(); });
    for (QListWidget* navigation : {DeptTreeView, IncomeTreeView}) connect(navigation, &QListWidget::itemChanged, this, [this] { Query(); });
    connect(EmpNo, &QLineEdit::editingFinished, this, [this] { Query(); });
    connect(Rows, &QTableWidget::cellChanged, this, &TTCE007ImportDlg::amountTyped);
    connect(IfCheckAll, &QCheckBox::toggled, this, &TTCE007ImportDlg::checkAll);
    connect(ActionOK, &QPushButton::clicked, this, &TTCE007ImportDlg::Pay);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    Query();
}

// Neither this nor CheckIncomeKind calls Query: a changed item reports itself through itemChanged,
// which the constructor connects to it.
void TTCE007ImportDlg::CheckDepartment(const QString& deptNo, bool on) { checkItem(*DeptTreeView, deptNo, on); }
void TTCE007ImportDlg::CheckIncomeKind(const QString& kindNo, bool on) { checkItem(*IncomeTreeView, kindNo, on); }

// Asks the company list read by the constructor, not the table, so the answer stays the same when
// the filters leave nothing to show.
bool TTCE007ImportDlg::HasRows() const { return ComTreeView->count() > 0; }
QString TTCE007ImportDlg::ComNo() const { return ComTreeView->currentData().toString(); }
QString TTCE007ImportDlg::PaymentKindNo() const { return TabPayment->tabData(TabPayment->currentIndex()).toString(); }

void TTCE007ImportDlg::Query()
{
    QString where = QStringLiteral("PayState <> 1 AND GrantComNo = :Com AND PaymentKindNo = :Kind");
    bills::SqlArgs args{{QStringLiteral("Com"), Variant(ComNo())}, {QStringLiteral("Kind"), Variant(PaymentKindNo())}};
    // Months as YEAR * 12 + MONTH, whatever the stored time of day.
    if (!PayDt->isEmpty()) {
        where += QStringLiteral(" AND YEAR(GrantDt) * 12 + MONTH(GrantDt) >= :From");
        // Counting months makes neighbours differ by 1 across a year's end: 2023-12 gives 2023 *
        // 12 + 12 = 24288 and 2024-01 gives 24289. The day held by the editor plays no part, and
        // both bounds are inclusive.
        args.push_back({QStringLiteral("From"), Variant(PayDt->date().year() * 12 + PayDt->date().month())});
    }
    if (!PayDtTo->isEmpty()) {
        where += QStringLiteral(" AND YEAR(GrantDt) * 12 + MONTH(GrantDt) <= :To");
        args.push_back({QStringLiteral("To"), Variant(PayDtTo->date().year() * 12 + PayDtTo->date().month())});
    }
    where += departmentCondition(*DeptTreeView, "NoPath", args);
    where += checkedCondition(*IncomeTreeView, "IncomeKindNo", args);
    // The income persons chosen, a comma list of employee numbers, each bound.
    QStringList persons;
    for (const QString& person : EmpNo->text().split(u',', Qt::SkipEmptyParts)) {
        // The number is taken before the mark is appended, so the marks run without gaps:
        // "1001,,1002" skips the empty part and gives :P0 and :P1.
        const QString name = QStringLiteral("P%1").arg(persons.size());
        persons << u':' + name;
        args.push_back({name, Variant(person.trimmed())});
    }
    if (!persons.isEmpty()) where += QStringLiteral(" AND IncomeManNo IN (%1)").arg(persons.join(u','));
    auto rows = bills::openRows(connection_,
                                QStringLiteral("SELECT %1 FROM VCE006_3 WHERE %2 ORDER BY IncomeDeptNo, IncomeManNo, IncomeID")
                                    .arg(fieldList(PickColumns, int(std::size(PickColumns))), where),
                                args);
    // Filling cells and changing their flags both emit cellChanged. The flag makes amountTyped
    // ignore these, or it would judge and sum rows that are only half filled.
    filling_ = true;
    fill(*Rows, *rows, PickColumns, int(std::size(PickColumns)), false);
    // Leaves only the amount paid now open to typing. Column 0 is passed over, so its flags stay
    // as fill set them.
    for (int r = 0; r < Rows->rowCount(); ++r)
        for (int c = 1; c < Rows->columnCount(); ++c)
            if (c != PaidNowColumn) Rows->item(r, c)->setFlags(Rows->item(r, c)->flags() & ~Qt::ItemIsEditable);
    filling_ = false;
    RecordCount->setText(QStringLiteral("单据记录数：%1").arg(Rows->rowCount()));
    sumFooter();
}

// " 合计:" with the totals of what is payable, unpaid and paid now over the listed rows.
void TTCE007ImportDlg::sumFooter()
{
    Currency sums[3];
    // Ticks play no part in these sums, and a cell whose text is no amount counts as 0.
    for (int r = 0; r < Rows->rowCount(); ++r)
        for (int i = 0; i < 3; ++i) sums[i] += Currency::parse(Rows->item(r, TotalColumn + i)->text()).value_or(Currency());
    Footer->setText(QStringLiteral(" 合计:  应付金额 %1  未付金额 %2  本次支付 %3").arg(sums[0].toString(), sums[1].toString(), sums[2].toString()));
}

QStringList TTCE007ImportDlg::ListedIds() const
{
    QStringList ids;
    // One entry per table row in row order, which lets Tick and SetAmount use the position of an
    // ID as its row number.
    for (int r = 0; r < Rows->rowCount(); ++r) ids << Rows->item(r, 0)->data(Qt::UserRole).toString();
    return ids;
}

void TTCE007ImportDlg::Tick(const QString& incomeId, bool on)
{
    // indexOf gives -1 for an ID the current filters do not list, and the call then does nothing.
    // A new check state also emits cellChanged, but for column 0, which amountTyped ignores.
    const int r = int(ListedIds().indexOf(incomeId));
    if (r >= 0) Rows->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TTCE007ImportDlg::SetAmount(const QString& incomeId, const QString& amount)
{
    // setText emits cellChanged, so the amount meets the same limit in amountTyped as one typed by
    // hand.
    const int r = int(ListedIds().indexOf(incomeId));
    if (r >= 0) Rows->item(r, PaidNowColumn)->setText(amount);
}

// More than what is unpaid is refused and the unpaid amount stands; less, 0 or below is taken here.
void TTCE007ImportDlg::amountTyped(int row, int column)
{
    if (filling_ || column != PaidNowColumn) return;
    const Currency unpaid = Currency::parse(Rows->item(row, UnpaidColumn)->text()).value_or(Currency());
    const std::optional<Currency> typed = Currency::parse(Rows->item(row, column)->text().trimmed());
    // Runs when the method returns, on either path below, so the footer sums the corrected amount
    // and not the refused one. Being set up after the first return, it spares the sum for other
    // columns and for the program's own writes.
    const auto summed = qScopeGuard([this] { sumFooter(); });
    if (typed && *typed <= unpaid) return;
    // With 100 unpaid, 80 is kept by the return above, 120 becomes 100 with the message, and text
    // that is no amount becomes 100 without one. The flag stops this write from being handled as a
    // typed amount.
    filling_ = true;
    Rows->item(row, column)->setText(unpaid.toString());
    filling_ = false;
    if (typed) messageBox(this, QStringLiteral("本次支付金额不能大于未支付金额！"), captionHint());
}

// All rows ticked, or beyond 500 the first 500 when the user agrees, none otherwise.
void TTCE007ImportDlg::checkAll(bool on)
{
    // A result of 0 takes the box back to unchecked. Its signals are blocked meanwhile, as
    // toggled(false) would enter checkAll again.
    if (on && tickAll(this, *Rows, TickLimit, on) == 0) {
        const QSignalBlocker quiet(IfCheckAll);
        IfCheckAll->setChecked(false);
    } else if (!on) {
        tickAll(this, *Rows, TickLimit, false);
    }
}

QList<IncomePayment> TTCE007ImportDlg::Picked() const
{
    QList<IncomePayment> out;
    for (int r = 0; r < Rows->rowCount(); ++r)
        if (Rows->item(r, 0)->checkState() == Qt::Checked)
            out.push_back({Rows->item(r, 0)->data(Qt::UserRole).toString(), Currency::parse(Rows->item(r, PaidNowColumn)->text()).value_or(Currency()),
                           Rows->item(r, EmployeeColumn)->text()});
    return out;
}

// Index 1 is the bank mode only because the constructor adds cash first; with bank bills switched
// off there is no index 1 and this is false.
bool TTCE007ImportDlg::PaysByBank() const { return fund_ && PayMode->currentIndex() == 1; }

void TTCE007ImportDlg::Pay()
{
    // The map adds up per employee number but sorts by it; order and names keep the payees as
    // first met in the table, at matching positions, so the message names the first failing one
    // listed.
    std::map<QString, Currency> payees;
    QStringList order, names;
    for (int r = 0; r < Rows->rowCount(); ++r) {
        if (Rows->item(r, 0)->checkState() != Qt::Checked) continue;
        const QString employee = Rows->item(r, EmployeeColumn)->text();
        if (!payees.contains(employee)) {
            order << employee;
            names << Rows->item(r, 4)->text();
        }
        payees[employee] += Currency::parse(Rows->item(r, PaidNowColumn)->text()).value_or(Currency());
    }
    if (order.isEmpty()) {
        messageBox(this, QStringLiteral("没有勾选记录，无法执行导入操作！"), QStringLiteral("提示"));
        return;
    }
    // The rule holds for the payee's total, not the single row: 500 and -100 make 400 and pass,
    // 100 and -100 make 0 and are refused. The dialog then stays open for a correction.
    for (int i = 0; i < order.size(); ++i)
        if (payees[order[i]] <= Currency()) {
            messageBox(this, QStringLiteral("“%1”本次支付金额必须大于0!").arg(names[i]), QStringLiteral("提示"));
            return;
        }
    accept();
}

} // namespace orvia::modules::payroll
