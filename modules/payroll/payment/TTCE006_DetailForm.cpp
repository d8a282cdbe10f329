/*
 * Finds granted income rows by the chosen terms, shows the payments of the current row, and starts
 * paying or cancelling for the ticked rows. Query fills the upper grid and rebuilds the
 * payment-kind tabs; the tab filter then hides rows, clears the ticks and picks a current row,
 * whose payments load below. Paying and cancelling read the ticked keys from the grid, hand them
 * to a dialog and query again once it is accepted. The widgets exist only after FormCreate, and
 * FormShow gives the date terms their first values.
 */
#include "modules/payroll/payment/TTCE006_DetailForm.h"

#include "platform/core/DateTime.h"

#include "platform/sheet/TXlsxWriter.h"

#include "framework/forms/BillOpening.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "modules/payroll/payment/PaymentTables.h"
#include "modules/payroll/payment/TTCE006Form.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The check column holds the row's KeyID; the last three are hidden and used.
const Column ListColumns[] = {{"KeyID", ""},
                              {"GrantID", "收入编号"},
                              {"BlNo", "单据编号"},
                              {"GrantComNm", "发放公司"},
                              {"IncomeDeptNm", "收入部门"},
                              {"IncomeManNm", "收入人"},
                              {"GH", "工号"},
                              {"PaymentKindName", "支付种类"},
                              {"GrantDt", "发放月份"},
                              {"OperationDt", "归属年月"},
                              {"PayStateName", "支付状态"},
                              {"TotalSum", "应付金额"},
                              {"HavePaymentSum", "已付金额"},
                              {"WPaymentSum", "未付金额"},
                              {"GrantComNo", ""},
                              {"PaymentKindNo", ""},
                              {"PayState", ""}};
// Index of GrantComNo: columns 14 to 16 are hidden on screen, yet Listed and filterKind still read
// them. A visible column added before them must raise this number, or the last visible one
// disappears.
constexpr int FirstHidden = 14;

// There is no key column here, so these rows cannot be ticked; showPayments fills the grid cell by
// cell.
const Column PaymentColumns[] = {{"PayBlKindName", "支付方式"}, {"PayBlNo", "支付编号"}, {"PaymentSum", "支付金额"},
                                 {"PayManNm", "支付人"},        {"PayDt", "支付日期"}};
// The leading key is the payment's ID, not the income row's KeyID, so Post cancels single
// payments: an income row paid in two parts can have just one of them undone.
const Column CancelColumns[] = {{"ID", ""},        {"PayBlNo", "支付编号"}, {"GrantID", "收入编号"}, {"PaymentSum", "支付金额"},
                                {"PayDt", "支付日期"}, {"PayManNm", "支付人"}};

// Gives the grid column of a field, matched exactly with case, or -1. Listed tests for -1; the
// other callers pass names straight on to item(), so a field renamed in the list must be renamed
// there too.
int columnOf(const char* field)
{
    for (int c = 0; c < int(std::size(ListColumns)); ++c)
        if (qstrcmp(ListColumns[c].field, field) == 0) return c;
    return -1;
}

} // namespace

// Creates no widgets; FormCreate has to run before any other method touches the grids or terms.
TTCE006_DetailForm::TTCE006_DetailForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCE006_DetailForm"));
    setWindowTitle(QStringLiteral("收入支付管理"));
}

void TTCE006_DetailForm::FormCreate()
{
    TvqRootForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    auto* terms = new QHBoxLayout;
    FOperateYMFrom = new QDateEdit(this);
    FOperateYMTo = new QDateEdit(this);
    // Only year and month are shown, but the editor still holds a day; Query leaves it out by
    // taking just year and month.
    for (QDateEdit* d : {FOperateYMFrom, FOperateYMTo}) d->setDisplayFormat(QStringLiteral("yyyy-MM"));
    QPayState = new QComboBox(this);
    QPayState->setObjectName(QStringLiteral("QPayState"));
    // Query goes by the index of these entries, not their text, so changing the order means
    // changing its switch as well.
    QPayState->addItems({QStringLiteral("全部"), QStringLiteral("已付完"), QStringLiteral("全部未付"), QStringLiteral("部分未付"),
                         QStringLiteral("全部未付及部分未付")});
    auto* form = new QFormLayout;
    auto* months = new QHBoxLayout;
    months->addWidget(FOperateYMFrom);
    months->addWidget(new QLabel(QStringLiteral("至"), this));
    months->addWidget(FOperateYMTo);
    CheckOperateDt = new QCheckBox(QStringLiteral("归属年月:"), this);
    CheckOperateDt->setObjectName(QStringLiteral("CheckOperateDt"));
    // Set before the toggled handlers are connected, so none runs here. The starting state still
    // agrees with them: the month editors are enabled by default and the day editors are disabled
    // by hand below.
    CheckOperateDt->setChecked(true);
    form->addRow(CheckOperateDt, months);
    CheckRecDt = new QCheckBox(QStringLiteral("登记日期:"), this);
    CheckRecDt->setObjectName(QStringLiteral("CheckRecDt"));
    QSignDtFrom = new QDateEdit(this);
    QSignDtTo = new QDateEdit(this);
    auto* days = new QHBoxLayout;
    for (QDateEdit* d : {QSignDtFrom, QSignDtTo}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setEnabled(false);
    }
    days->addWidget(QSignDtFrom);
    days->addWidget(new QLabel(QStringLiteral("至"), this));
    days->addWidget(QSignDtTo);
    form->addRow(CheckRecDt, days);
    // Ticking one box unticks the other, whose own handler then disables its dates; the chain ends
    // there because switching off touches no other box. Both may be off, and then no date term
    // applies. The inner lambda copies the pointers, since it outlives this call.
    const auto exclusive = [this](QCheckBox* own, QCheckBox* other, QDateEdit* from, QDateEdit* to) {
        connect(own, &QCheckBox::toggled, this, [=](bool on) {
            if (on) other->setChecked(false);
            from->setEnabled(on);
            to->setEnabled(on);
        });
    };
    exclusive(CheckOperateDt, CheckRecDt, FOperateYMFrom, FOperateYMTo);
    exclusive(CheckRecDt, CheckOperateDt, QSignDtFrom, QSignDtTo);
    form->addRow(QStringLiteral("支付状态:"), QPayState);
    QIncomState = new QComboBox(this);
    QIncomState->setObjectName(QStringLiteral("QIncomState"));
    // Chosen by index in Query too: 1 is approved, 2 is not approved.
    QIncomState->addItems({QStringLiteral("全部"), QStringLiteral("已审批"), QStringLiteral("未审批")});
    form->addRow(QStringLiteral("审批状态:"), QIncomState);
    terms->addLayout(form);
    // Without a data module both lists are made empty, so the form can still be built with no
    // database.
    QDeptNo = DataModule() ? departmentList(this, DataModule()->DBConn) : new QListWidget(this);
    QDeptNo->setObjectName(QStringLiteral("QDeptNo"));
    QIncomeKindNo = DataModule() ? checkList(this, DataModule()->DBConn, QStringLiteral("SELECT IncomeKindNo, IncomeKindName FROM TAC051 WHERE StopUseState = 1 ORDER BY Sn"))
                                 : new QListWidget(this);
    QIncomeKindNo->setObjectName(QStringLiteral("QIncomeKindNo"));
    QIncomManNo = new QLineEdit(this);
    QIncomManNo->setObjectName(QStringLiteral("QIncomManNo"));
    auto* deptTerm = new QFormLayout;
    deptTerm->addRow(QStringLiteral("部门:"), QDeptNo);
    deptTerm->addRow(QStringLiteral("收入种类:"), QIncomeKindNo);
    deptTerm->addRow(QStringLiteral("收入人:"), QIncomManNo);
    terms->addLayout(deptTerm);
    // The outer lambda may capture by reference because it is used only within FormCreate; connect
    // keeps its own copy of the work.
    const auto button = [&](const char* caption, const std::function<void()>& work) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, work);
        terms->addWidget(b);
    };
    button("查询", [this] { Query(); });
    button("支付", [this] { Pay(); });
    button("取消支付", [this] { CancelPay(); });
    button("导出", [this] { Export(); });
    terms->addStretch();
    layout->addLayout(terms);
    TabPaymentKind = new QTabBar(this);
    TabPaymentKind->setObjectName(QStringLiteral("mstbcPaymentKindNo"));
    // Stays hidden until fillKindTabs finds rows to make tabs for.
    TabPaymentKind->hide();
    layout->addWidget(TabPaymentKind);
    connect(TabPaymentKind, &QTabBar::currentChanged, this, [this] { filterKind(); });
    auto* split = new QSplitter(Qt::Vertical, this);
    Rows = table(split, ListColumns, int(std::size(ListColumns)));
    Rows->setObjectName(QStringLiteral("gridResult"));
    for (int c = FirstHidden; c < int(std::size(ListColumns)); ++c) Rows->setColumnHidden(c, true);
    Payments = table(split, PaymentColumns, int(std::size(PaymentColumns)));
    Payments->setObjectName(QStringLiteral("GridPayments"));
    layout->addWidget(split);
    // Also fires when the current cell moves sideways within a row, which reads the same payments
    // again. The row is -1 when no cell is current, and showPayments then just empties the lower
    // grid.
    connect(Rows, &QTableWidget::currentCellChanged, this, [this](int row) { showPayments(row); });
    connect(Rows, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        // A row with no bill number opens nothing. OpenRegistration, when set, takes the place of
        // opening the bill window.
        const QString blNo = Rows->item(row, columnOf("BlNo"))->text().trimmed();
        if (blNo.isEmpty()) return;
        if (OpenRegistration) OpenRegistration(blNo);
        else OpenBill(QStringLiteral("TCE001"), blNo, QStringLiteral("BlNo"));
    });
}

void TTCE006_DetailForm::Export()
{
    // ChooseExportFile, when set, replaces the file dialog. Both ways of cancelling end as an
    // empty optional: the hook returns one, and an empty name from the dialog is never stored.
    std::optional<QString> file;
    if (ChooseExportFile) file = ChooseExportFile();
    else if (const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("导出"), QStringLiteral("收入支付管理.xlsx"), QStringLiteral("Excel (*.xlsx)"));
             !chosen.isEmpty())
        file = chosen;
    if (!file) return;
    try {
        TXlsxWriter book(*file);
        book.AddSheet(QStringLiteral("收入支付管理"));
        // Starts at 1 to leave out the check column. The positions collected are grid columns,
        // while the sheet numbers them anew from 0.
        QList<int> columns;
        for (int c = 1; c < Rows->columnCount(); ++c)
            if (!Rows->isColumnHidden(c)) columns << c;
        for (int i = 0; i < columns.size(); ++i) book.WriteText(0, i, Rows->horizontalHeaderItem(columns[i])->text());
        int line = 0;
        for (int r = 0; r < Rows->rowCount(); ++r) {
            if (Rows->isRowHidden(r)) continue;
            ++line;
            for (int i = 0; i < columns.size(); ++i) {
                const QString text = Rows->item(r, columns[i])->text();
                // Amounts go out as numbers so that the sheet can add them up; a money cell whose
                // text does not parse is written as text instead of being lost.
                const bool money = columns[i] == columnOf("TotalSum") || columns[i] == columnOf("HavePaymentSum") || columns[i] == columnOf("WPaymentSum");
                if (const std::optional<Currency> amount = money ? Currency::parse(text) : std::nullopt)
                    book.WriteNumber(line, i, amount->toDouble());
                else
                    book.WriteText(line, i, text);
            }
        }
        // Closed inside the try, so an exception while finishing the book is reported like one
        // while writing it.
        book.Close();
    } catch (const std::exception& e) {
        messageBox(this, QStringLiteral("导出失败：\n") + QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
    }
}

void TTCE006_DetailForm::FormShow()
{
    TvqRootForm::FormShow();
    // The defaults are set once, so dates the user has changed survive hiding and showing the
    // form. Without a data module shown_ stays false, and the next showing tries again.
    if (shown_ || !DataModule()) return;
    shown_ = true;
    // The server's day, not the workstation's. On 2024-05-17 the months run from 2024-01 to
    // 2024-05 and the entry days from 2024-05-01 to 2024-05-17.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    FOperateYMFrom->setDate(QDate(today.year(), 1, 1));
    FOperateYMTo->setDate(today);
    QSignDtFrom->setDate(QDate(today.year(), today.month(), 1));
    QSignDtTo->setDate(today);
}

void TTCE006_DetailForm::Query()
{
    // This condition always holds, which also lets every later term simply begin with AND. Typed
    // and picked values travel as named arguments.
    QString where = QStringLiteral("GrantState = 1");
    bills::SqlArgs args;
    if (CheckOperateDt->isChecked()) {
        // Months as YEAR * 12 + MONTH, whatever the stored time of day.
        where += QStringLiteral(" AND YEAR(OperationDt) * 12 + MONTH(OperationDt) BETWEEN :From AND :To");
        // Neighbouring months get neighbouring numbers even over a year's end: 2023-12 gives 24288
        // and 2024-01 gives 24289. Both ends are included.
        const QDate from = FOperateYMFrom->date(), to = FOperateYMTo->date();
        args.push_back({QStringLiteral("From"), Variant(from.year() * 12 + from.month())});
        args.push_back({QStringLiteral("To"), Variant(to.year() * 12 + to.month())});
    } else if (CheckRecDt->isChecked()) {
        // The entry days whole: from the first day's start, before the day after the last.
        where += QStringLiteral(" AND RecDt >= :RecFrom AND RecDt < :RecTo");
        args.push_back({QStringLiteral("RecFrom"), Variant(DateTime::fromQDate(QSignDtFrom->date()))});
        // The upper bound is the following day and is excluded: with 2024-05-31 as the last day,
        // RecTo is 2024-06-01, so an entry made at 18:00 on the 31st is still found.
        args.push_back({QStringLiteral("RecTo"), Variant(DateTime::fromQDate(QSignDtTo->date().addDays(1)))});
    }
    // PayState is 1 when fully paid, 0 when nothing is paid and 2 when partly paid; Pay relies on
    // the same 1. Index 0 adds no condition.
    switch (QPayState->currentIndex()) {
    case 1: where += QStringLiteral(" AND PayState = 1"); break;
    case 2: where += QStringLiteral(" AND PayState = 0"); break;
    case 3: where += QStringLiteral(" AND PayState = 2"); break;
    case 4: where += QStringLiteral(" AND (PayState = 2 OR PayState = 0)"); break;
    default: break;
    }
    // Rows in a state other than these three appear only under "全部".
    if (QIncomState->currentIndex() == 1) where += QStringLiteral(" AND BlProcStateNo = 'REA'");
    else if (QIncomState->currentIndex() == 2) where += QStringLiteral(" AND (BlProcStateNo = 'STA' OR BlProcStateNo = 'INS')");
    where += departmentCondition(*QDeptNo, "NoPath", args) + checkedCondition(*QIncomeKindNo, "IncomeKindNo", args);
    // Compared whole with the employee number, so neither a name nor part of a number finds
    // anything.
    if (const QString employee = QIncomManNo->text().trimmed(); !employee.isEmpty()) {
        where += QStringLiteral(" AND IncomeManNo = :Employee");
        args.push_back({QStringLiteral("Employee"), Variant(employee)});
    }
    // Both placeholders are filled by one arg call, so a percent sign inside the condition is not
    // taken for a placeholder. KeyID comes last in the order to settle ties between otherwise
    // equal rows.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT %1 FROM VCE006_3 WHERE %2 ORDER BY BlNo, GrantComNm, IncomeManNm, KeyID").arg(fieldList(ListColumns, int(std::size(ListColumns))), where),
                                args);
    fill(*Rows, *rows, ListColumns, int(std::size(ListColumns)), false);
    // Has to follow fill, because the tabs are derived from the rows now in the grid.
    fillKindTabs();
}

void TTCE006_DetailForm::CheckDepartment(const QString& deptNo, bool on) { checkItem(*QDeptNo, deptNo, on); }
void TTCE006_DetailForm::CheckIncomeKind(const QString& kindNo, bool on) { checkItem(*QIncomeKindNo, kindNo, on); }

// A tab per payment kind of the rows listed, then "全部"; the tab shown before stays when it is still there.
void TTCE006_DetailForm::fillKindTabs()
{
    // Remembered by caption, since the index of a kind can change with each result.
    const QString before = TabPaymentKind->count() > 0 ? TabPaymentKind->tabText(TabPaymentKind->currentIndex()) : QString();
    // Removing and adding tabs changes the current one; without the blocker filterKind would run,
    // and read payments, on half-built tabs.
    const QSignalBlocker quiet(TabPaymentKind);
    while (TabPaymentKind->count() > 0) TabPaymentKind->removeTab(0);
    QStringList kinds;
    const int kindColumn = columnOf("PaymentKindNo"), nameColumn = columnOf("PaymentKindName");
    for (int r = 0; r < Rows->rowCount(); ++r)
        if (const QString kind = Rows->item(r, kindColumn)->text(); !kinds.contains(kind)) {
            kinds << kind;
            // The caption is for the user; the kind number kept as tab data is what filterKind
            // compares.
            TabPaymentKind->setTabData(TabPaymentKind->addTab(Rows->item(r, nameColumn)->text()), kind);
        }
    // "-999" marks the tab that shows every row. An empty result gets no tabs at all.
    if (!kinds.isEmpty()) TabPaymentKind->setTabData(TabPaymentKind->addTab(QStringLiteral("全部")), QStringLiteral("-999"));
    TabPaymentKind->setVisible(!kinds.isEmpty());
    // Falls back to the last tab, "全部". With two kinds listed there are three tabs and this is 2;
    // with no tabs it is -1, which selects nothing.
    int at = TabPaymentKind->count() - 1;
    for (int i = 0; i < TabPaymentKind->count(); ++i)
        if (TabPaymentKind->tabText(i) == before) at = i;
    TabPaymentKind->setCurrentIndex(at);
    // Called directly because the blocker is still holding back the tab bar's signal.
    filterKind();
}

// The tab's payment kind only, or every row under "全部"; the ticks are cleared.
void TTCE006_DetailForm::filterKind()
{
    // Empty when there are no tabs, and then no row is hidden.
    const QString kind = TabPaymentKind->tabData(TabPaymentKind->currentIndex()).toString();
    const int kindColumn = columnOf("PaymentKindNo");
    int first = -1;
    for (int r = 0; r < Rows->rowCount(); ++r) {
        const bool hide = !kind.isEmpty() && kind != u"-999" && Rows->item(r, kindColumn)->text() != kind;
        Rows->setRowHidden(r, hide);
        // Hidden rows are unticked as well, so a payment never includes rows ticked under another
        // tab and now out of sight.
        Rows->item(r, 0)->setCheckState(Qt::Unchecked);
        if (!hide && first < 0) first = r;
    }
    if (first >= 0) Rows->setCurrentCell(first, 1);
    // Called even though a changed cell has already loaded its payments through the signal: that
    // signal stays silent when the current cell is the same as before, and with no visible row the
    // old payments must go.
    showPayments(first);
}

// Keys of the visible rows in grid order, read from the check column's user data because its cell
// is not the place where the key is shown.
QStringList TTCE006_DetailForm::ListedKeys() const
{
    QStringList keys;
    for (int r = 0; r < Rows->rowCount(); ++r)
        if (!Rows->isRowHidden(r)) keys << Rows->item(r, 0)->data(Qt::UserRole).toString();
    return keys;
}

// Gives the text as displayed in the grid, not the database value. Hidden rows are searched too,
// and an unknown key or field gives an empty string.
QString TTCE006_DetailForm::Listed(const QString& key, const char* field) const
{
    const int c = columnOf(field);
    for (int r = 0; r < Rows->rowCount() && c >= 0; ++r)
        if (Rows->item(r, 0)->data(Qt::UserRole).toString() == key) return Rows->item(r, c)->text();
    return {};
}

void TTCE006_DetailForm::Tick(const QString& key, bool on)
{
    for (int r = 0; r < Rows->rowCount(); ++r)
        if (Rows->item(r, 0)->data(Qt::UserRole).toString() == key) Rows->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList TTCE006_DetailForm::TickedKeys() const { return ticked(*Rows); }

void TTCE006_DetailForm::showPayments(int row)
{
    // Emptied before the checks, so payments of the previous row never remain under a row that has
    // none.
    Payments->setRowCount(0);
    if (row < 0 || row >= Rows->rowCount() || !DataModule()) return;
    // Looked up by GrantID, whereas cancelling finds payments through the KeyID of the ticked
    // rows.
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT %1 FROM VCE006_4 WHERE GrantID = :Id ORDER BY ID").arg(fieldList(PaymentColumns, int(std::size(PaymentColumns)))),
                                {{QStringLiteral("Id"), Variant(Rows->item(row, columnOf("GrantID"))->text())}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int r = Payments->rowCount();
        Payments->insertRow(r);
        for (int c = 0; c < int(std::size(PaymentColumns)); ++c)
            Payments->setItem(r, c, new QTableWidgetItem(shown(rows->FieldByName(QString::fromLatin1(PaymentColumns[c].field)), PaymentColumns[c].field)));
    }
}

// One granting company and one payment kind per payment; rows fully paid are not paid again.
void TTCE006_DetailForm::Pay()
{
    const QStringList keys = TickedKeys();
    if (keys.isEmpty()) {
        ShowMessage(GetPhrase(6074));
        return;
    }
    QString company, kind;
    bool leftToPay = false;
    for (const QString& key : keys) {
        // One row not yet fully paid is enough to go on; paid rows ticked along with it are left
        // out by OpenIncomeRows.
        leftToPay = leftToPay || Listed(key, "PayState") != u"1";
        const QString c = Listed(key, "GrantComNo"), k = Listed(key, "PaymentKindNo");
        // The first key sets the company and kind that the later ones are compared with.
        if (company.isNull()) {
            company = c;
            kind = k;
            continue;
        }
        if (c != company || k != kind) {
            ShowMessage(!leftToPay ? QStringLiteral("选择记录已全部支付，不能重复支付！")
                        : c != company ? QStringLiteral("发放公司不唯一，不能支付！")
                                       : QStringLiteral("支付种类不唯一，不能支付！"));
            return;
        }
    }
    if (!leftToPay) {
        ShowMessage(QStringLiteral("选择记录已全部支付，不能重复支付！"));
        return;
    }
    TvqDM* dm = DataModule();
    TTCE006Form dialog(dm->DBConn, dm->LoginInfo.HandlerNo, GetServerDateTime(&dm->DBConn).date(), this);
    // Every ticked row shares these two by now, so one value each stands for the whole payment.
    dialog.ComNo = company;
    dialog.PayKindNo = kind;
    // The PayState tested above dates from the last query, and the rows may have been paid since
    // then; the dialog therefore has its own say on whether anything is unpaid.
    if (!dialog.OpenIncomeRows(keys)) {
        ShowMessage(QStringLiteral("选择记录已全部支付，不能重复支付！"));
        return;
    }
    // OnPayDialog, when set, runs in place of the modal dialog. It must leave the dialog accepted
    // for the list to be refreshed, as an untouched dialog counts as rejected.
    if (OnPayDialog) OnPayDialog(dialog);
    else dialog.exec();
    if (dialog.result() == QDialog::Accepted) Query();
}

void TTCE006_DetailForm::CancelPay()
{
    const QStringList keys = TickedKeys();
    if (keys.isEmpty()) {
        ShowMessage(QStringLiteral("请选择需要取消支付的记录！"));
        return;
    }
    // Asks first for payments of any kind, so that "nothing paid" and "paid, but only through the
    // fund system" get different messages; the second case is found by OpenPayments below.
    if (bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT GrantID FROM VCE006_4 WHERE KeyID IN (%1)").arg(quotedList(keys)))->IsEmpty()) {
        ShowMessage(QStringLiteral("选择记录未支付，不能取消支付！"));
        return;
    }
    TTCE006_CancelPayForm dialog(DataModule()->DBConn, this);
    if (!dialog.OpenPayments(keys)) {
        ShowMessage(QStringLiteral("选择记录全部是通过资金系统支付，只能在资金系统取消支付！"));
        return;
    }
    if (OnCancelDialog) OnCancelDialog(dialog);
    else dialog.exec();
    if (dialog.result() == QDialog::Accepted) Query();
}

TTCE006_CancelPayForm::TTCE006_CancelPayForm(TADOConnection& connection, QWidget* parent) : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("TCE006_CancelPayForm"));
    setWindowTitle(QStringLiteral("取消支付"));
    resize(720, 420);
    auto* layout = new QVBoxLayout(this);
    Rows = table(this, CancelColumns, int(std::size(CancelColumns)));
    Rows->setObjectName(QStringLiteral("GridResult"));
    layout->addWidget(Rows);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnPost = new QPushButton(QStringLiteral("确定"), this);
    auto* quit = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(btnPost);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(btnPost, &QPushButton::clicked, this, &TTCE006_CancelPayForm::Post);
    // Closing this way leaves the result rejected, so CancelPay does not query again.
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// Lists only direct payments, those of kind TCE006_Pay. If the ticked rows have both direct and
// fund payments, the latter are simply not offered; false means that no direct one was found.
bool TTCE006_CancelPayForm::OpenPayments(const QStringList& keys)
{
    auto rows = bills::openRows(connection_, QStringLiteral("SELECT %1 FROM VCE006_4 WHERE KeyID IN (%2) AND PayBlKindNo = 'TCE006_Pay' ORDER BY ID")
                                                 .arg(fieldList(CancelColumns, int(std::size(CancelColumns))), quotedList(keys)));
    fill(*Rows, *rows, CancelColumns, int(std::size(CancelColumns)), true);
    return Rows->rowCount() > 0;
}

void TTCE006_CancelPayForm::Post()
{
    const QStringList ids = ticked(*Rows);
    if (ids.isEmpty()) {
        messageBox(this, QStringLiteral("请选择需要取消支付的记录！"), captionHint());
        return;
    }
    // The answer is the reason for refusing, and empty text means success. After a refusal the
    // dialog stays open, so the user can change the ticks and try again.
    const QString refusal = CancelDirectPayments(connection_, ids);
    if (!refusal.isEmpty()) {
        messageBox(this, refusal + QStringLiteral("\r\n取消支付失败！"), captionHint());
        return;
    }
    messageBox(this, QStringLiteral("取消支付成功！"), captionHint());
    // The accepted result is what makes CancelPay read the list again with the new paid and unpaid
    // amounts.
    accept();
}

} // namespace orvia::modules::payroll
