/*
 * Lists income payment bills with the payees of the current one, and creates, changes, confirms or
 * cancels them. Query turns the search fields into one SELECT with bound values and fills Bills;
 * filterKind hides the rows of other payment kinds, totals the rest and calls showPayees, which
 * loads the current bill's payees. The two tables are the working state: the actions read keys and
 * state codes back from their cells, some in hidden columns. Changes go through SavePaymentBill or
 * ChangePaymentBill, which return a refusal text, empty on success, and the list is queried again
 * after a success.
 */
#include "modules/payroll/payment/TTCE007Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/payroll/payment/IncomeFundBills.h"
#include "modules/payroll/payment/PaymentTables.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "modules/payroll/payment/TTCE007ImportDlg.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The first column holds the bill's number; the last four are hidden and used.
const Column BillColumns[] = {{"BlNo", ""},
                              {"BlNo", "单据编号"},
                              {"PaymentComNm", "支付公司"},
                              {"PaymentKindName", "支付种类"},
                              {"SUM", "支付金额"},
                              {"PayManNm", "支付人"},
                              {"PayDt", "支付日期"},
                              {"PayBlKindName", "支付方式"},
                              {"RelevancyBN", "关联单据"},
                              {"AffirmStateNm", "确认状态"},
                              {"AffirmManNm", "确认人"},
                              {"AffirmDt", "确认日期"},
                              {"PaymentKindNo", ""},
                              {"AffirmState", ""},
                              {"PayType", ""},
                              {"PayManNo", ""}};
// Index of PaymentKindNo in BillColumns; FormCreate hides from here to the end. A visible column
// added before it moves this number up by one.
constexpr int FirstHiddenBill = 12;
// The tick column holds the payee's employee number.
const Column PayeeColumns[] = {{"GathManNo", ""},  {"GathManNm", "收款人"}, {"GH", "工号"},          {"DeptNm", "部门"},
                               {"Sum", "金额"},     {"AffirmStateNm", "确认状态"}, {"AffirmDt", "确认日期"}, {"AffirmState", ""}};
// Index of AffirmState in PayeeColumns, which must follow any change in that array's order.
constexpr int PayeeStateColumn = 7;
constexpr int PayeeTickLimit = 200;
// Tab data of "全部", which filterKind takes as no restriction; it must differ from every real
// PaymentKindNo.
const QString AllKinds = QStringLiteral("-999");

// Starts at 1 because column 0 is the key column: "BlNo" gives 1, the visible number, and
// "GathManNo" gives -1. The comparison is case-sensitive, so the bills' total is found as "SUM"
// and the payees' amount as "Sum".
int columnOf(const Column* columns, int count, const char* field)
{
    for (int c = 1; c < count; ++c)
        if (qstrcmp(columns[c].field, field) == 0) return c;
    return -1;
}

// Totals the visible rows by state. With 100 in state "1" and 50.5 in state "0" the text reads
// 已确认：100.00  未确认：50.50. Both columns must exist and hold an item in each visible row, as the
// cells are read without a check.
QString confirmedSums(const QTableWidget& t, int sumColumn, int stateColumn)
{
    Currency on, off;
    for (int r = 0; r < t.rowCount(); ++r) {
        // Rows hidden by the payment kind tab stay out of the totals, so the hiding has to be done
        // before this is called.
        if (t.isRowHidden(r)) continue;
        // Text that does not parse as an amount counts as zero. The sums are kept as Currency and
        // become doubles just for display.
        const Currency sum = Currency::parse(t.item(r, sumColumn)->text()).value_or(Currency());
        (t.item(r, stateColumn)->text() == u"1" ? on : off) += sum;
    }
    const QLocale c(QLocale::C);
    return QStringLiteral("已确认：%1  未确认：%2").arg(c.toString(on.toDouble(), 'f', 2), c.toString(off.toDouble(), 'f', 2));
}

} // namespace

// Serves both a new bill and the change of an existing one: it holds the entries, and the caller's
// Save writes them.
TTCE007EditDialog::TTCE007EditDialog(const QString& payer, const QDate& day, const QList<Payee>& payees, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCE007EditDialog"));
    setWindowTitle(QStringLiteral("收入支付单"));
    resize(700, 480);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    PayManNo = new QLineEdit(payer, this);
    PayManNo->setObjectName(QStringLiteral("PayManNo"));
    PayDt = new QDateEdit(day, this);
    PayDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    head->addRow(QStringLiteral("支付人:"), PayManNo);
    head->addRow(QStringLiteral("支付日期:"), PayDt);
    layout->addLayout(head);
    Payees = new QTableWidget(int(payees.size()), 3, this);
    Payees->setHorizontalHeaderLabels({QStringLiteral("收款人"), QStringLiteral("工号"), QStringLiteral("金额")});
    // Names and amounts are read-only here; the payee list can change just by losing rows.
    Payees->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Payees->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < payees.size(); ++r) {
        auto* name = new QTableWidgetItem(payees[r].name);
        // The employee number kept with the first cell is the row's key for RemovePayee and for
        // the delete button.
        name->setData(Qt::UserRole, payees[r].employee);
        Payees->setItem(r, 0, name);
        Payees->setItem(r, 1, new QTableWidgetItem(payees[r].employee));
        Payees->setItem(r, 2, new QTableWidgetItem(payees[r].sum.toString()));
    }
    layout->addWidget(Payees);
    auto* buttons = new QHBoxLayout;
    btnDeleteDetail = new QPushButton(QStringLiteral("删除明细"), this);
    btnPost = new QPushButton(QStringLiteral("保存"), this);
    auto* quit = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(btnDeleteDetail);
    buttons->addStretch();
    buttons->addWidget(btnPost);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(btnDeleteDetail, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no row is current, and the click then does nothing.
        if (const int r = Payees->currentRow(); r >= 0) RemovePayee(Payees->item(r, 0)->data(Qt::UserRole).toString());
    });
    connect(btnPost, &QPushButton::clicked, this, &TTCE007EditDialog::post);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes out the first row with this number and returns at once, since the rows below move up. The
// number is noted in removed_ just when a row was found; the caller's Save reads that list to know
// which payees to drop.
void TTCE007EditDialog::RemovePayee(const QString& employee)
{
    for (int r = 0; r < Payees->rowCount(); ++r)
        if (Payees->item(r, 0)->data(Qt::UserRole).toString() == employee) {
            Payees->removeRow(r);
            removed_ << employee;
            return;
        }
}

// Checks the entries, then hands the dialog to Save. A refusal is shown and the dialog stays open
// with everything typed, so the user can correct it and save again. With no Save set, the dialog
// simply closes as accepted.
void TTCE007EditDialog::post()
{
    if (PayManNo->text().trimmed().isEmpty()) {
        messageBox(this, QStringLiteral("“支付人” 没有填写！"), captionHint());
        return;
    }
    // Removing payees may empty the table, but a bill without payees is not passed on to Save.
    if (Payees->rowCount() == 0) {
        messageBox(this, QStringLiteral("收款明细不能为空！"), captionHint());
        return;
    }
    const QString refusal = Save ? Save(*this) : QString();
    if (!refusal.isEmpty()) {
        messageBox(this, refusal, captionHint());
        return;
    }
    accept();
}

TTCE007Form::TTCE007Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCE007Form"));
    setWindowTitle(QStringLiteral("收入支付单"));
}

// Builds the window in an order that matters: tabs and tables first, then the signals, then the
// first Query. The tab bar changes its current index while it is being filled, and filterKind
// would then use Bills before it exists.
void TTCE007Form::FormCreate()
{
    TvqRootForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    auto* terms = new QHBoxLayout;
    auto* form = new QFormLayout;
    QBlNo = new QLineEdit(this);
    QBlNo->setObjectName(QStringLiteral("QBlNo"));
    QAffirmState = new QComboBox(this);
    QAffirmState->setObjectName(QStringLiteral("QAffirmState"));
    // Query tests these by position: 0 adds no condition, 1 asks for confirmed and 2 for
    // unconfirmed bills. Keep the order in step with it.
    QAffirmState->addItems({QStringLiteral("全部"), QStringLiteral("已确认"), QStringLiteral("未确认")});
    form->addRow(QStringLiteral("单据编号:"), QBlNo);
    form->addRow(QStringLiteral("确认状态:"), QAffirmState);
    terms->addLayout(form);
    auto* more = new QFormLayout;
    QPayDtFrom = new TDateEdit(this);
    QPayDtTo = new TDateEdit(this);
    auto* days = new QHBoxLayout;
    for (TDateEdit* day : {QPayDtFrom, QPayDtTo}) {
        day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        day->clearDate();
    }
    days->addWidget(QPayDtFrom);
    days->addWidget(new QLabel(QStringLiteral("到"), this));
    days->addWidget(QPayDtTo);
    more->addRow(QStringLiteral("支付日期:"), days);
    QIncomeManNo = new QLineEdit(this);
    QIncomeManNo->setObjectName(QStringLiteral("QIncomeManNo"));
    more->addRow(QStringLiteral("收款人:"), QIncomeManNo);
    terms->addLayout(more);
    auto* third = new QFormLayout;
    QComNo = new QLineEdit(this);
    QComNo->setObjectName(QStringLiteral("QComNo"));
    third->addRow(QStringLiteral("支付公司:"), QComNo);
    QPayEmpNo = new QLineEdit(this);
    QPayEmpNo->setObjectName(QStringLiteral("QPayEmpNo"));
    third->addRow(QStringLiteral("付款人:"), QPayEmpNo);
    auto* sums = new QHBoxLayout;
    QSumFrom = new QLineEdit(this);
    QSumFrom->setObjectName(QStringLiteral("QSumFrom"));
    QSumTo = new QLineEdit(this);
    QSumTo->setObjectName(QStringLiteral("QSumTo"));
    sums->addWidget(QSumFrom);
    sums->addWidget(new QLabel(QStringLiteral("到"), this));
    sums->addWidget(QSumTo);
    third->addRow(QStringLiteral("金额:"), sums);
    terms->addLayout(third);
    const auto button = [&](const char* name, const char* caption, void (TTCE007Form::*work)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, work);
        terms->addWidget(b);
    };
    button("actQuery", "已付查询", &TTCE007Form::Query);
    button("ActImportAppend", "未付查询", &TTCE007Form::ImportAppend);
    button("actEdit", "修改", &TTCE007Form::Edit);
    button("actDelete", "取消支付", &TTCE007Form::Delete);
    button("ActCheck", "付款确认", &TTCE007Form::Affirm);
    button("ActCancelAffirm", "取消确认", &TTCE007Form::CancelAffirm);
    button("ActDetailCheck", "明细确认", &TTCE007Form::DetailCheck);
    button("ActCancelDetailCheck", "取消明细确认", &TTCE007Form::CancelDetailCheck);
    terms->addStretch();
    layout->addLayout(terms);
    TabPayment = new QTabBar(this);
    TabPayment->setObjectName(QStringLiteral("TabPayment"));
    // Without a data module the bar stays empty; its current index is then -1, the tab data reads
    // as an empty string, and filterKind hides nothing.
    if (TvqDM* dm = DataModule()) {
        auto kinds = bills::openRows(dm->DBConn, QStringLiteral("SELECT PaymentKindNo, PaymentKindName FROM TAC050 ORDER BY Sn"));
        // The caption is for the user; the kind's number goes into the tab data, where filterKind
        // compares it with the hidden PaymentKindNo column.
        for (kinds->First(); !kinds->Eof(); kinds->Next())
            TabPayment->setTabData(TabPayment->addTab(kinds->Fields(1).AsString().trimmed()), kinds->Fields(0).AsString().trimmed());
        if (TabPayment->count() > 0) TabPayment->setTabData(TabPayment->addTab(QStringLiteral("全部")), AllKinds);
        // Selects the tab added last, so the window opens on "全部": with four kinds that is index
        // 4.
        TabPayment->setCurrentIndex(TabPayment->count() - 1);
    }
    layout->addWidget(TabPayment);
    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    Bills = table(left, BillColumns, int(std::size(BillColumns)));
    Bills->setObjectName(QStringLiteral("gridResult"));
    Bills->setColumnHidden(0, true);
    for (int c = FirstHiddenBill; c < int(std::size(BillColumns)); ++c) Bills->setColumnHidden(c, true);
    BillSums = new QLabel(left);
    leftLayout->addWidget(Bills);
    leftLayout->addWidget(BillSums);
    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    Payees = table(right, PayeeColumns, int(std::size(PayeeColumns)));
    Payees->setObjectName(QStringLiteral("GridDetail"));
    Payees->setColumnHidden(PayeeStateColumn, true);
    PayeeSums = new QLabel(right);
    PayeeCheckAll = new QCheckBox(QStringLiteral("全选"), right);
    PayeeCheckAll->setObjectName(QStringLiteral("DetailCheck"));
    connect(PayeeCheckAll, &QCheckBox::toggled, this, [this](bool on) {
        // When ticking yields 0, the box goes back to unticked. The blocker keeps that from
        // sending toggled again and running this handler a second time.
        if (tickAll(this, *Payees, PayeeTickLimit, on) == 0 && on) {
            const QSignalBlocker quiet(PayeeCheckAll);
            PayeeCheckAll->setChecked(false);
        }
    });
    rightLayout->addWidget(PayeeCheckAll);
    rightLayout->addWidget(Payees);
    rightLayout->addWidget(PayeeSums);
    layout->addWidget(split);
    // Follows the user's moves in the list. filterKind also calls showPayees itself, because a
    // reload or a change of tab need not move the current cell.
    connect(Bills, &QTableWidget::currentCellChanged, this, [this] { showPayees(); });
    connect(TabPayment, &QTabBar::currentChanged, this, [this] { filterKind(); });
    // Comes last because it writes to both tables, both sum labels and PayeeCheckAll.
    Query();
}

// Callers compare the result with QDialog::Accepted, so a RunDialog has to return the dialog's
// result code in the same sense.
int TTCE007Form::run(QDialog& dialog) { return RunDialog ? RunDialog(dialog) : dialog.exec(); }

// Returns true when there was a refusal to show. Delete uses this to skip the reload; Affirm and
// CancelAffirm reload either way.
bool TTCE007Form::reportRefusal(const QString& refusal)
{
    if (refusal.isEmpty()) return false;
    ShowMessage(refusal);
    return true;
}

// Input that cannot be used ends the method with a message before anything is read, so the
// previous list stays. The payment kind tab is not part of the SQL: it is applied afterwards by
// filterKind, even to a search by bill number.
void TTCE007Form::Query()
{
    if (!DataModule()) return;
    // A condition that is always true, so that each later term can begin with AND whichever fields
    // are filled.
    QString where = QStringLiteral("1=1");
    bills::SqlArgs args;
    // A bill number typed stands alone.
    if (const QString no = QBlNo->text().trimmed(); !no.isEmpty()) {
        where = QStringLiteral("BlNo LIKE :No ESCAPE '\\'");
        args.push_back({QStringLiteral("No"), Variant(LikeContainsPattern(no))});
    } else {
        // Compared just when both days are given; equal days are allowed and cover that one day.
        if (!QPayDtFrom->isEmpty() && !QPayDtTo->isEmpty() && QPayDtFrom->date() > QPayDtTo->date()) {
            ShowMessage(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
            return;
        }
        // Days as the program stores them, whatever their time: from the day's start, before the next day's.
        if (!QPayDtFrom->isEmpty()) {
            where += QStringLiteral(" AND PayDt >= :From");
            args.push_back({QStringLiteral("From"), Variant(DateTime::fromQDate(QPayDtFrom->date()))});
        }
        if (!QPayDtTo->isEmpty()) {
            where += QStringLiteral(" AND PayDt < :To");
            // To 2024-03-31 becomes PayDt < 2024-04-01 00:00, so a payment stored at 17:30 on the
            // 31st is still included.
            args.push_back({QStringLiteral("To"), Variant(DateTime::fromQDate(QPayDtTo->date().addDays(1)))});
        }
        // Companies and payers as comma lists of their numbers, each bound.
        for (const auto& [edit, column] : {std::pair{QComNo, "PaymentComNo"}, {QPayEmpNo, "PayManNo"}}) {
            // Empty parts are dropped, so "01,,02" gives two codes, and a field holding just
            // commas gives none.
            const QStringList codes = edit->text().split(u',', Qt::SkipEmptyParts);
            QStringList marks;
            for (const QString& code : codes) {
                // Numbering by args.size() keeps the names unique across both fields, as each
                // value is pushed before the next name is made. With no dates set, companies
                // "01,02" become PaymentComNo IN (:L0,:L1), and a payer after them is :L2.
                const QString name = QStringLiteral("L%1").arg(args.size());
                marks << u':' + name;
                args.push_back({name, Variant(code.trimmed())});
            }
            // Adds nothing for an empty list, since IN () is not valid SQL. The column name comes
            // from the fixed pair above; the typed codes reach the statement as bound values.
            if (!marks.isEmpty()) where += QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(column), marks.join(u','));
        }
        // The amounts bound the bill's total, to four decimals.
        for (const auto& [edit, test] : {std::pair{QSumFrom, ">="}, {QSumTo, "<="}}) {
            const QString typed = edit->text().trimmed();
            // An empty bound is skipped, so either end of the range can stay open.
            if (typed.isEmpty()) continue;
            const std::optional<Currency> sum = Currency::parse(typed);
            if (!sum) {
                ShowMessage(QStringLiteral("金额“%1”不是数字！").arg(typed));
                return;
            }
            // Continues the same count: after two company codes the lower bound is :S2 and the
            // upper one :S3.
            const QString name = QStringLiteral("S%1").arg(args.size());
            where += QStringLiteral(" AND SUM %1 :%2").arg(QLatin1String(test), name);
            args.push_back({name, Variant(*sum)});
        }
        // Searches the payee rows but lists whole bills, so a match still shows the bill's full
        // total and all its payees.
        if (const QString payee = QIncomeManNo->text().trimmed(); !payee.isEmpty()) {
            where += QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TCE008 WHERE BlKindNo = 'TCE006_1' AND GathManNo = :Payee)");
            args.push_back({QStringLiteral("Payee"), Variant(payee)});
        }
        if (QAffirmState->currentIndex() == 1) where += QStringLiteral(" AND AffirmState = 1");
        else if (QAffirmState->currentIndex() == 2) where += QStringLiteral(" AND AffirmState <> 1");
    }
    // Must be read before fill replaces the rows it comes from.
    const QString current = CurrentBill();
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT %1 FROM VCE007 WHERE %2 ORDER BY ID").arg(fieldList(BillColumns, int(std::size(BillColumns))), where), args);
    fill(*Bills, *rows, BillColumns, int(std::size(BillColumns)), false);
    filterKind();
    // Comes after filterKind because SetCurrentBill passes over hidden rows. If the bill is no
    // longer listed, the row filterKind left current stays.
    if (!current.isEmpty()) SetCurrentBill(current);
}

// The tab's payment kind only, or every kind under "全部".
void TTCE007Form::filterKind()
{
    const QString kind = TabPayment->tabData(TabPayment->currentIndex()).toString();
    const int kindColumn = columnOf(BillColumns, int(std::size(BillColumns)), "PaymentKindNo");
    int first = -1;
    for (int r = 0; r < Bills->rowCount(); ++r) {
        const bool hide = !kind.isEmpty() && kind != AllKinds && Bills->item(r, kindColumn)->text() != kind;
        Bills->setRowHidden(r, hide);
        if (!hide && first < 0) first = r;
    }
    // Moves the current row just when there is none or it is now hidden, so a visible choice
    // survives a tab change. Column 1 is used because column 0 is hidden.
    if (first >= 0 && (Bills->currentRow() < 0 || Bills->isRowHidden(Bills->currentRow()))) Bills->setCurrentCell(first, 1);
    // Runs after the loop, since confirmedSums leaves out the rows hidden there.
    BillSums->setText(confirmedSums(*Bills, columnOf(BillColumns, int(std::size(BillColumns)), "SUM"),
                                    columnOf(BillColumns, int(std::size(BillColumns)), "AffirmState")));
    shadeConfirmed(*Bills, columnOf(BillColumns, int(std::size(BillColumns)), "AffirmState"));
    // Needed even when the current cell has not moved. If the tab hides every bill, CurrentBill is
    // empty and this clears the payees of the bill shown before.
    showPayees();
}

QStringList TTCE007Form::ListedBills() const
{
    QStringList out;
    for (int r = 0; r < Bills->rowCount(); ++r)
        if (!Bills->isRowHidden(r)) out << Bills->item(r, 0)->data(Qt::UserRole).toString();
    return out;
}

// Reads hidden columns and also rows hidden by the tab. An unknown bill or field gives an empty
// string, so callers that test for a code such as "1" see it as not equal.
QString TTCE007Form::Listed(const QString& blNo, const char* field) const
{
    const int c = columnOf(BillColumns, int(std::size(BillColumns)), field);
    for (int r = 0; r < Bills->rowCount() && c >= 0; ++r)
        if (Bills->item(r, 0)->data(Qt::UserRole).toString() == blNo) return Bills->item(r, c)->text();
    return {};
}

// Finds visible rows only. When it returns false, the current row is left as it was.
bool TTCE007Form::SetCurrentBill(const QString& blNo)
{
    for (int r = 0; r < Bills->rowCount(); ++r)
        if (!Bills->isRowHidden(r) && Bills->item(r, 0)->data(Qt::UserRole).toString() == blNo) {
            Bills->setCurrentCell(r, 1);
            return true;
        }
    return false;
}

// A current row hidden by the tab counts as no bill, so the actions do not touch one the user
// cannot see. The null test covers a call before FormCreate.
QString TTCE007Form::CurrentBill() const
{
    const int r = Bills ? Bills->currentRow() : -1;
    return r < 0 || Bills->isRowHidden(r) ? QString() : Bills->item(r, 0)->data(Qt::UserRole).toString();
}

void TTCE007Form::showPayees()
{
    {
        // Another bill's payees start unticked.
        const QSignalBlocker quiet(PayeeCheckAll);
        // Changed with signals blocked, or the handler would run tickAll on the payees of the
        // previous bill, still in the table at this point.
        PayeeCheckAll->setChecked(false);
    }
    // Cleared before the test for a bill, so without a current bill the table is empty and both
    // sums read 0.00.
    Payees->setRowCount(0);
    if (const QString blNo = CurrentBill(); !blNo.isEmpty() && DataModule()) {
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT %1 FROM VCE008 WHERE BlKindNo = 'TCE006_1' AND BlNo = :No ORDER BY RowNo")
                                        .arg(fieldList(PayeeColumns, int(std::size(PayeeColumns)))),
                                    {{QStringLiteral("No"), Variant(blNo)}});
        fill(*Payees, *rows, PayeeColumns, int(std::size(PayeeColumns)), false);
    }
    PayeeSums->setText(confirmedSums(*Payees, columnOf(PayeeColumns, int(std::size(PayeeColumns)), "Sum"), PayeeStateColumn));
    shadeConfirmed(*Payees, PayeeStateColumn);
}

QStringList TTCE007Form::ListedPayees() const
{
    QStringList out;
    for (int r = 0; r < Payees->rowCount(); ++r) out << Payees->item(r, 0)->data(Qt::UserRole).toString();
    return out;
}

// Sets the tick directly, without tickAll and its limit. A number that is not listed changes
// nothing.
void TTCE007Form::TickPayee(const QString& employee, bool on)
{
    for (int r = 0; r < Payees->rowCount(); ++r)
        if (Payees->item(r, 0)->data(Qt::UserRole).toString() == employee) Payees->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Reads the payees from the database and not from the Payees table, so the edit dialog gets the
// amounts as Currency values and not as cell text. Needs a data module.
QList<TTCE007EditDialog::Payee> TTCE007Form::payeesOf(const QString& blNo) const
{
    QList<TTCE007EditDialog::Payee> out;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT GathManNo, GathManNm, Sum FROM VCE008 WHERE BlKindNo = 'TCE006_1' AND BlNo = :No ORDER BY RowNo"),
                                {{QStringLiteral("No"), Variant(blNo)}});
    for (rows->First(); !rows->Eof(); rows->Next())
        out.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsCurrency()});
    return out;
}

// Picks unpaid income, then the payer and day of the new bill, which is saved in one call.
void TTCE007Form::ImportAppend()
{
    TvqDM* dm = DataModule();
    TTCE007ImportDlg picker(dm->DBConn, this);
    if (!picker.HasRows()) {
        ShowMessage(GetPhrase(7622));
        return;
    }
    if (run(picker) != QDialog::Accepted) return;
    // Taken after the picker is accepted; each entry is one grant with its amount, so one employee
    // can appear several times.
    const QList<IncomePayment> picked = picker.Picked();
    // From the fund: the picked rows go to a new cash or bank payment bill, whose save pays them.
    if (picker.PaysFromFund()) {
        // Nothing is saved yet at this point, hence no Query here: the list is reloaded in event()
        // when the opened bill reports its save.
        PaymentBill = OpenPaymentBillForIncome(picker.PaysByBank() ? IncomeFundMedium::Bank : IncomeFundMedium::Cash, picked, picker.ComNo(),
                                               picker.PaymentKindNo(), QStringLiteral("TCE007"), this);
        return;
    }
    // The payees in the order of their first row, each with the total of his rows.
    QList<TTCE007EditDialog::Payee> payees;
    // Maps a grant's id to its employee number, taken from the picker's last column. It is used
    // twice: to group the grants by payee, and at saving to find the grants of removed payees.
    QHash<QString, QString> employeeOf;
    for (int r = 0; r < picker.Rows->rowCount(); ++r)
        employeeOf[picker.Rows->item(r, 0)->data(Qt::UserRole).toString()] = picker.Rows->item(r, picker.Rows->columnCount() - 1)->text();
    for (const IncomePayment& p : picked) {
        const QString employee = employeeOf.value(p.grantId);
        // A linear search keeps the payees in the order they were picked. Grants of 100 and 50 for
        // one employee and 30 for another give two payees, with 150 and 30.
        auto it = std::find_if(payees.begin(), payees.end(), [&](const auto& payee) { return payee.employee == employee; });
        if (it == payees.end()) {
            // The position in ListedIds is used as a row number of picker.Rows, so both must keep
            // the same order. Column 4 supplies the payee's name.
            const int r = int(picker.ListedIds().indexOf(p.grantId));
            payees.push_back({employee, picker.Rows->item(r, 4)->text(), p.amount});
        } else {
            it->sum += p.amount;
        }
    }
    // Proposes the logged-in user as payer and the server's day, not the workstation's; both can
    // be changed in the dialog.
    TTCE007EditDialog dialog(dm->LoginInfo.HandlerNo, GetServerDateTime(&dm->DBConn).date(), payees, this);
    QString saved;
    const QString company = picker.ComNo(), kind = picker.PaymentKindNo();
    // Captures locals by reference, which holds because Save is called while run(dialog) is still
    // on the stack.
    dialog.Save = [&](TTCE007EditDialog& d) {
        QList<IncomePayment> rows;
        // Saves the single grants and not the totals per payee: removing the payee with 150 above
        // leaves out both his 100 and his 50.
        for (const IncomePayment& p : picked)
            if (!d.Removed().contains(employeeOf.value(p.grantId))) rows.push_back(p);
        return SavePaymentBill(dm->DBConn, rows, company, kind, d.PayManNo->text().trimmed(), d.PayDt->date(), &saved);
    };
    if (run(dialog) != QDialog::Accepted) return;
    Query();
    // Works on the reloaded list. If the search fields or the tab exclude the new bill, the
    // current row stays where Query left it.
    SetCurrentBill(saved);
}

// Takes just the saved-bill event and leaves the others to the base class; the type test is also
// what makes the static_cast below valid.
bool TTCE007Form::event(QEvent* e)
{
    if (e->type() != TBillSavedEvent::EventType) return TvqRootForm::event(e);
    // A sender of another type gives null, and then the list is reloaded without choosing a bill.
    const auto* bill = dynamic_cast<const TvqBaseInputForm*>(static_cast<TBillSavedEvent*>(e)->Sender());
    const QString payBn = bill ? bill->datasetMaster.FieldByName(QStringLiteral("PayBN")).AsString().trimmed() : QString();
    // Has to come before SetCurrentBill, which can only find the new bill once it is listed. The
    // new bill is the one whose RelevancyBN equals the saved bill's PayBN.
    Query();
    if (!payBn.isEmpty())
        if (auto made = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BlNo FROM TCE007 WHERE BlKindNo = 'TCE006_1' AND RelevancyBN = :P"),
                                        {{QStringLiteral("P"), Variant(payBn)}});
            !made->IsEmpty())
            SetCurrentBill(made->Fields(0).AsString().trimmed());
    return true;
}

// Decides by the state shown in the list, which may be older than the database; a refusal from
// ChangePaymentBill is shown in the dialog and keeps it open.
void TTCE007Form::Edit()
{
    const QString blNo = CurrentBill();
    if (blNo.isEmpty()) return;
    if (Listed(blNo, "AffirmState") == u"1") {
        ShowMessage(QStringLiteral("已确认的记录不能修改！"));
        return;
    }
    if (Listed(blNo, "PayType") != u"3") {
        ShowMessage(QStringLiteral("非手工支付的记录不能修改！"));
        return;
    }
    TvqDM* dm = DataModule();
    // Relies on the list showing PayDt exactly as yyyy-MM-dd; other text would give an invalid
    // date.
    TTCE007EditDialog dialog(Listed(blNo, "PayManNo"), QDate::fromString(Listed(blNo, "PayDt"), QStringLiteral("yyyy-MM-dd")), payeesOf(blNo), this);
    dialog.Save = [&](TTCE007EditDialog& d) {
        // The values go by position: action, payer, pay day, confirmation day, employee numbers.
        // EDIT leaves the confirmation day empty and passes the removed payees last.
        return ChangePaymentBill(dm->DBConn, blNo, {QStringLiteral("EDIT"), d.PayManNo->text().trimmed(), d.PayDt->date(), {}, d.Removed()});
    };
    if (run(dialog) == QDialog::Accepted) Query();
}

void TTCE007Form::Delete()
{
    const QString blNo = CurrentBill();
    if (blNo.isEmpty()) return;
    if (messageBox(this, GetPhrase(7623), captionHint(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // Reloads just after a success; on a refusal the list and the current bill stay as they were.
    if (!reportRefusal(ChangePaymentBill(DataModule()->DBConn, blNo, {QStringLiteral("DELETE")}))) Query();
}

// Used for whole bills and for single payees, with the caption telling them apart. Cancelling
// gives nullopt, which callers take as a reason to change nothing.
std::optional<QDate> TTCE007Form::askAffirmDay(const QString& caption)
{
    QDialog popup(this);
    popup.setObjectName(QStringLiteral("AffirmDialog"));
    popup.setWindowTitle(caption);
    popup.resize(360, 240);
    auto* layout = new QFormLayout(&popup);
    auto* day = new QDateEdit(GetServerDateTime(&DataModule()->DBConn).date(), &popup);
    day->setObjectName(QStringLiteral("AffirmDateTime"));
    day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    layout->addRow(QStringLiteral("确认日期:"), day);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), &popup);
    auto* quit = new QPushButton(QStringLiteral("取消"), &popup);
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    layout->addRow(buttons);
    connect(ok, &QPushButton::clicked, &popup, &QDialog::accept);
    connect(quit, &QPushButton::clicked, &popup, &QDialog::reject);
    ok->setFocus();
    if (run(popup) != QDialog::Accepted) return std::nullopt;
    return day->date();
}

void TTCE007Form::Affirm()
{
    const QString blNo = CurrentBill();
    // An already confirmed bill is left alone before the day is asked for, so no dialog appears.
    if (blNo.isEmpty() || Listed(blNo, "AffirmState") == u"1") return;
    const std::optional<QDate> day = askAffirmDay(QStringLiteral("付款确认"));
    if (!day) return;
    reportRefusal(ChangePaymentBill(DataModule()->DBConn, blNo, {QStringLiteral("AFFIRM"), {}, {}, *day, {}}));
    // Reloads after a refusal too, so the list shows the state the database now holds.
    Query();
}

void TTCE007Form::CancelAffirm()
{
    const QString blNo = CurrentBill();
    if (blNo.isEmpty() || Listed(blNo, "AffirmState") != u"1") return;
    reportRefusal(ChangePaymentBill(DataModule()->DBConn, blNo, {QStringLiteral("UNAFFIRM")}));
    Query();
}

void TTCE007Form::DetailCheck() { payeeConfirmation(true); }
void TTCE007Form::CancelDetailCheck() { payeeConfirmation(false); }

// The ticked payees, or the current one: those already in the state asked are named and left alone.
void TTCE007Form::payeeConfirmation(bool on)
{
    const QString blNo = CurrentBill();
    if (blNo.isEmpty() || Payees->rowCount() == 0) return;
    QList<int> chosen;
    for (int r = 0; r < Payees->rowCount(); ++r)
        if (Payees->item(r, 0)->checkState() == Qt::Checked) chosen << r;
    // The current row counts just when nothing is ticked; with ticks present it is not added to
    // them.
    if (chosen.isEmpty() && Payees->currentRow() >= 0) chosen << Payees->currentRow();
    if (chosen.isEmpty()) return;
    std::optional<QDate> day;
    // The day is asked for once and applies to all chosen payees. Withdrawing a confirmation needs
    // none, and day then stays empty.
    if (on && !(day = askAffirmDay(QStringLiteral("明细确认")))) return;
    QStringList change, left;
    for (int r : chosen) {
        // Confirming one payee in state "1" and one in state "0" puts the first one's name in
        // left, for the message, and the second one's employee number in change, for the save.
        // When withdrawing, the two swap places.
        const bool confirmed = Payees->item(r, PayeeStateColumn)->text() == u"1";
        (confirmed == on ? left : change) << (confirmed == on ? Payees->item(r, 1)->text() : Payees->item(r, 0)->data(Qt::UserRole).toString());
    }
    // Nothing is sent when all chosen payees are already in the wanted state; the closing message
    // alone tells the user.
    if (!change.isEmpty()) {
        const QString refusal = ChangePaymentBill(DataModule()->DBConn, blNo,
                                                  {on ? QStringLiteral("PAYEE_AFFIRM") : QStringLiteral("PAYEE_UNAFFIRM"), {}, {}, day.value_or(QDate()), change});
        if (!refusal.isEmpty()) ShowMessage(QStringLiteral("数据保存出错！") + refusal);
    }
    // Refills the payee table, which drops the ticks and makes the row numbers in chosen stale.
    // The names in left were copied before, so the message can follow the reload.
    Query();
    if (!left.isEmpty())
        ShowMessage((on ? QStringLiteral("以下收款明细已经确认，不能再次确认：\r\n") : QStringLiteral("以下收款明细尚未确认，不能取消确认：\r\n")) + left.join(u','));
}

} // namespace orvia::modules::payroll
