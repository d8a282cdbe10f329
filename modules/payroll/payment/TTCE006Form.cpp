/*
 * Lets the user set how much of each unpaid income to pay now, then pays per employee.
 * OpenIncomeRows fills the amount page and rows_ in step, so row i of the table and rows_[i] are
 * the same income; later steps rely on that. Edits pass through amountTyped into rows_, which is
 * what the second page, the checks and the payments read amounts from. nextStep totals rows_ by
 * employee, and payment then goes either through a bill window or directly, as the wage setting
 * read at construction decides. ComNo and PayKindNo are passed on when paying and must be set by
 * then.
 */
#include "modules/payroll/payment/TTCE006Form.h"

#include "framework/data/bills/BillSql.h"
#include "modules/cash/routines/FundRoutines.h"
#include "modules/payroll/payment/IncomeFundBills.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The amount page's columns; only the last is typed in.
const char* const AmountCaptions[] = {"收入编号", "收入部门", "收入人", "工号", "应付金额", "未付金额", "本次支付"};
// Parallel to AmountCaptions, and used by position too: columns from 4 on are money, column 4 is
// read again by showPayee, and PaidNowColumn points at the last. Moving a field means changing all
// of these.
const char* const AmountFields[] = {"GrantID", "IncomeDeptNm", "IncomeManNm", "GH", "TotalSum", "WPaymentSum", "PaymentSum"};
constexpr int PaidNowColumn = 6;

// Tables start read-only; the amount page switches editing back on for itself.
QTableWidget* table(QWidget* owner, const QStringList& captions, const char* name)
{
    auto* t = new QTableWidget(owner);
    t->setObjectName(QString::fromLatin1(name));
    t->setColumnCount(int(captions.size()));
    t->setHorizontalHeaderLabels(captions);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // The amount table opens an editor on any trigger, so it is this flag that keeps its other
    // columns from being typed in.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// "#,##0.00".
QString grouped(const Currency& c) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(c.toDouble(), 'f', 2); }

} // namespace

TTCE006Form::TTCE006Form(TADOConnection& connection, const QString& payer, const QDate& today, QWidget* parent)
    : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("TCE006Form"));
    setWindowTitle(QStringLiteral("录入支付金额"));
    resize(860, 520);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    QStringList captions;
    for (const char* c : AmountCaptions) captions << QString::fromUtf8(c);
    AmountRows = table(this, captions, "GridSum");
    AmountRows->setEditTriggers(QAbstractItemView::AllEditTriggers);
    pages_->addWidget(AmountRows);
    // The signal also comes when code sets a cell, which is why filling_ guards the filling and
    // the correction of amounts.
    connect(AmountRows, &QTableWidget::cellChanged, this, &TTCE006Form::amountTyped);

    auto* payment = new QWidget(this);
    auto* paymentLayout = new QVBoxLayout(payment);
    auto* split = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* sums = new QHBoxLayout;
    count_ = new QLabel(payment);
    total_ = new QLabel(payment);
    sums->addWidget(new QLabel(QStringLiteral("员工:"), payment));
    sums->addWidget(count_);
    sums->addWidget(new QLabel(QStringLiteral("合计:"), payment));
    sums->addWidget(total_);
    sums->addStretch();
    left->addLayout(sums);
    PayeeRows = table(payment, {QStringLiteral("收款人"), QStringLiteral("金额")}, "GridTCE008");
    left->addWidget(PayeeRows);
    split->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("金额明细表"), payment));
    PayeeDetail = table(payment, {QStringLiteral("收入编号"), QStringLiteral("应付金额"), QStringLiteral("未付金额"), QStringLiteral("本次支付")},
                        "GridDetail");
    right->addWidget(PayeeDetail);
    split->addLayout(right, 2);
    paymentLayout->addLayout(split);
    payerPanel_ = new QWidget(payment);
    auto* payerPanel = new QFormLayout(payerPanel_);
    PayManNo = new QLineEdit(payer, payment);
    PayManNo->setObjectName(QStringLiteral("PayManNo"));
    PayDt = new QDateEdit(today, payment);
    PayDt->setObjectName(QStringLiteral("PayDt"));
    PayDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    payerPanel->addRow(QStringLiteral("支付人:"), PayManNo);
    payerPanel->addRow(QStringLiteral("支付日期:"), PayDt);
    paymentLayout->addWidget(payerPanel_);
    // Read once, so the payer panel and the choice of pay buttons stay the same for the dialog's
    // life.
    direct_ = GetWagePayType(connection) == u"DirectPay";
    payerPanel_->setVisible(direct_);
    pages_->addWidget(payment);
    // The row is -1 when no cell is current; showPayee then just empties the detail.
    connect(PayeeRows, &QTableWidget::currentCellChanged, this, [this](int row) { showPayee(row); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnPreStep = new QPushButton(QStringLiteral("上一步"), this);
    btnNextStep = new QPushButton(QStringLiteral("下一步"), this);
    btnDirectPayAll = new QPushButton(QStringLiteral("全部支付"), this);
    btnCashPay = new QPushButton(QStringLiteral("现金支付"), this);
    btnBankPay = new QPushButton(QStringLiteral("银行支付"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {btnPreStep, btnNextStep, btnDirectPayAll, btnCashPay, btnBankPay, cancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(btnNextStep, &QPushButton::clicked, this, &TTCE006Form::nextStep);
    connect(btnPreStep, &QPushButton::clicked, this, &TTCE006Form::preStep);
    connect(btnDirectPayAll, &QPushButton::clicked, this, &TTCE006Form::payDirectly);
    connect(btnCashPay, &QPushButton::clicked, this, [this] { payThroughBill(false); });
    connect(btnBankPay, &QPushButton::clicked, this, [this] { payThroughBill(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the first page's buttons and title, so it has to come after the pages and buttons
    // exist.
    preStep();
}

// Replaces whatever was listed before and returns false when nothing is left to pay, be it for an
// empty ID list or because the incomes found have no unpaid amount.
bool TTCE006Form::OpenIncomeRows(const QStringList& keyIds)
{
    QStringList quoted;
    for (const QString& id : keyIds) quoted << sql::quotedLiteral(id);
    rows_.clear();
    // Cells are set before their entry is in rows_, so amountTyped must stay out until the loop is
    // done.
    filling_ = true;
    AmountRows->setRowCount(0);
    // An empty list would give IN (), which is not valid SQL.
    if (!quoted.isEmpty()) {
        // Negative unpaid amounts are listed too, as just zero is excluded. IncomeManNo is no
        // column of the table but is read to group rows by employee, and ordering by it keeps one
        // person's incomes together.
        auto read = bills::openRows(connection_, QStringLiteral("SELECT %1, IncomeManNo FROM VCE006_3 WHERE KeyID IN (%2) AND WPaymentSum <> 0 "
                                                                "ORDER BY IncomeManNo, KeyID")
                                                     .arg(QStringList(std::begin(AmountFields), std::end(AmountFields)).join(u','), quoted.join(u',')));
        for (read->First(); !read->Eof(); read->Next()) {
            const int r = AmountRows->rowCount();
            AmountRows->insertRow(r);
            for (int c = 0; c < int(std::size(AmountFields)); ++c) {
                const TField& f = read->FieldByName(QString::fromLatin1(AmountFields[c]));
                const bool isMoney = c >= 4;
                auto* item = cell(f.IsNull() ? QString() : isMoney ? f.AsCurrency().toString() : f.AsString().trimmed());
                // Gives back the edit flag that cell() removed, for this column alone.
                if (c == PaidNowColumn) item->setFlags(item->flags() | Qt::ItemIsEditable);
                AmountRows->setItem(r, c, item);
            }
            const Currency unpaid = read->FieldByName(QStringLiteral("WPaymentSum")).AsCurrency();
            // Both the unpaid amount and the amount to pay start at the unpaid sum, so a row the
            // user does not touch is paid in full.
            rows_.push_back({read->FieldByName(QStringLiteral("GrantID")).AsString().trimmed(),
                             read->FieldByName(QStringLiteral("IncomeManNo")).AsString().trimmed(),
                             read->FieldByName(QStringLiteral("IncomeManNm")).AsString().trimmed(), unpaid, unpaid});
        }
    }
    filling_ = false;
    return !rows_.isEmpty();
}

QStringList TTCE006Form::ListedIds() const
{
    QStringList ids;
    // These are grant IDs, not the key IDs given to OpenIncomeRows.
    for (const Row& r : rows_) ids << r.grantId;
    return ids;
}

void TTCE006Form::SetAmount(const QString& grantId, const QString& amount)
{
    // Goes through the cell, so cellChanged brings the amount to amountTyped and it meets the same
    // limit as a typed one. An ID that is not listed changes nothing.
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].grantId == grantId) AmountRows->item(r, PaidNowColumn)->setText(amount);
}

// What is paid now never goes past what is unpaid; a refused amount becomes the unpaid one.
void TTCE006Form::amountTyped(int row, int column)
{
    if (filling_ || column != PaidNowColumn || row < 0 || row >= rows_.size()) return;
    Row& r = rows_[row];
    const std::optional<Currency> typed = Currency::parse(AmountRows->item(row, column)->text().trimmed());
    const Currency amount = typed.value_or(Currency());
    // The limit follows the sign of the unpaid amount: with 100 unpaid, 120 is refused; with -50
    // unpaid, -60 is refused and -30 taken. Whether a payee ends up with a positive total is left
    // to payeesPaid.
    const bool beyond = r.unpaid > Currency() ? amount > r.unpaid : amount < r.unpaid;
    // Text that is no amount counts as zero in the test above, which is not beyond either limit,
    // so the unpaid amount comes back without a message.
    if (!typed || beyond) {
        // Setting the text raises cellChanged again; the flag makes that nested call return at
        // once.
        filling_ = true;
        AmountRows->item(row, column)->setText(r.unpaid.toString());
        filling_ = false;
        r.amount = r.unpaid;
        if (beyond) messageBox(this, QStringLiteral("本次支付金额不能大于未支付金额！"), captionHint());
        return;
    }
    r.amount = amount;
}

// Sums by employee number, so two people of the same name stay apart, and keeps the order of first
// appearance: A 100, B 50, A 30 gives A 130, B 50.
QList<std::pair<QString, Currency>> TTCE006Form::payees() const
{
    QList<std::pair<QString, Currency>> out;
    for (const Row& r : rows_) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == r.employee; });
        if (it == out.end()) out.push_back({r.employee, r.amount});
        else it->second += r.amount;
    }
    return out;
}

// Changes just what is visible; the amounts typed stay in the table and in rows_.
void TTCE006Form::preStep()
{
    pages_->setCurrentIndex(0);
    btnDirectPayAll->hide();
    btnCashPay->hide();
    btnBankPay->hide();
    btnNextStep->show();
    btnPreStep->hide();
    setWindowTitle(QStringLiteral("录入支付金额"));
}

void TTCE006Form::nextStep()
{
    const auto list = payees();
    // Rebuilt on each visit, so amounts changed after going back are picked up.
    PayeeRows->setRowCount(0);
    Currency total;
    for (const auto& [employee, sum] : list) {
        const int r = PayeeRows->rowCount();
        PayeeRows->insertRow(r);
        // The search succeeds for each payee because payees() took the numbers from rows_. The
        // binding is copied into payee since C++17 lambdas cannot capture a structured binding by
        // name.
        const auto named = std::find_if(rows_.begin(), rows_.end(), [payee = employee](const Row& row) { return row.employee == payee; });
        PayeeRows->setItem(r, 0, cell(named->employeeName));
        // The cell shows the name; the number behind it is what showPayee matches on.
        PayeeRows->item(r, 0)->setData(Qt::UserRole, employee);
        PayeeRows->setItem(r, 1, cell(sum.toString()));
        total += sum;
    }
    count_->setText(QStringLiteral("%1人").arg(list.size()));
    total_->setText(grouped(total));
    pages_->setCurrentIndex(1);
    btnDirectPayAll->setText(QStringLiteral("支付"));
    btnDirectPayAll->setVisible(direct_);
    btnCashPay->setVisible(!direct_);
    // Bank payment bills only while the fund keeps them.
    btnBankPay->setVisible(!direct_ && cash::IsBankBillFunctionOn());
    btnNextStep->hide();
    btnPreStep->show();
    setWindowTitle(QStringLiteral("收入支付"));
    if (PayeeRows->rowCount() > 0) PayeeRows->setCurrentCell(0, 0);
    // Also covers an empty payee list, where no cell becomes current. If the signal has already
    // filled the detail, filling it again does no harm because showPayee clears it first.
    showPayee(PayeeRows->currentRow());
}

void TTCE006Form::showPayee(int payeeRow)
{
    PayeeDetail->setRowCount(0);
    if (payeeRow < 0 || payeeRow >= PayeeRows->rowCount()) return;
    const QString employee = PayeeRows->item(payeeRow, 0)->data(Qt::UserRole).toString();
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].employee != employee) continue;
        const int r = PayeeDetail->rowCount();
        PayeeDetail->insertRow(r);
        PayeeDetail->setItem(r, 0, cell(rows_[i].grantId));
        // The payable amount is not kept in rows_, so it is taken from the amount table, where i
        // is the same row.
        PayeeDetail->setItem(r, 1, cell(AmountRows->item(i, 4)->text()));
        PayeeDetail->setItem(r, 2, cell(rows_[i].unpaid.toString()));
        PayeeDetail->setItem(r, 3, cell(rows_[i].amount.toString()));
    }
}

QString TTCE006Form::PayeeCount() const { return count_->text(); }
QString TTCE006Form::PayeeTotal() const { return total_->text(); }

// Every payee is paid something: otherwise the first who is not is named.
bool TTCE006Form::payeesPaid()
{
    // Tests the total per employee, not each income: 100 and -30 for one person make 70 and pass,
    // while -30 alone, or a total of 0, is refused.
    for (const auto& [employee, sum] : payees())
        if (sum <= Currency()) {
            const auto named = std::find_if(rows_.begin(), rows_.end(), [payee = employee](const Row& row) { return row.employee == payee; });
            messageBox(this, QStringLiteral("“%1”支付金额必须大于0!").arg(named->employeeName), captionHint());
            return false;
        }
    return true;
}

void TTCE006Form::payThroughBill(bool bank)
{
    if (!payeesPaid()) return;
    QList<IncomePayment> paid;
    for (const Row& r : rows_) paid.push_back({r.grantId, r.amount, r.employee});
    PaymentBill = OpenPaymentBillForIncome(bank ? IncomeFundMedium::Bank : IncomeFundMedium::Cash, paid, ComNo, PayKindNo, QStringLiteral("TCE004"), nullptr);
    // Accepting here means the bill window has opened, not that the income is paid. If none
    // opened, the dialog stays with its amounts for another try.
    if (PaymentBill) accept();
}

void TTCE006Form::payDirectly()
{
    // The payer is needed just on this path, so it is checked here and not in payeesPaid.
    if (PayManNo->text().trimmed().isEmpty()) {
        messageBox(this, QStringLiteral("付款人为空，不能支付！"), captionHint());
        return;
    }
    if (!payeesPaid()) return;
    QList<IncomePayment> paid;
    for (const Row& r : rows_) paid.push_back({r.grantId, r.amount});
    const QString refusal = PayIncomeDirectly(connection_, paid, ComNo, PayKindNo, PayManNo->text().trimmed(), PayDt->date(), &PayBlNo);
    // An empty text means success. A refusal is shown and the dialog stays open, so the payer, the
    // date or the amounts can be changed and the payment tried again.
    if (!refusal.isEmpty()) {
        messageBox(this, refusal, captionHint());
        return;
    }
    messageBox(this, QStringLiteral("支付成功!"), captionHint());
    accept();
}

} // namespace orvia::modules::payroll
