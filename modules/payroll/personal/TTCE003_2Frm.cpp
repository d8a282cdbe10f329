/*
 * Shows an employee's income as a cross table: a row per month, a column per income kind, then
 * tax, payable, paid and unpaid amounts. The widgets are built first without data; the first
 * FormShow with a data module fills the combos and the month range and runs the first query. After
 * that the query button or a change of payment kind rebuilds the grid from the stored procedure
 * RCE003. The two detail buttons open TTCE003_1_QueryDetailForm, and the month handed to it is
 * read back from the first cell of the current row.
 */
#include "modules/payroll/personal/TTCE003_2Frm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/personal/TTCE003_1_QueryDetailForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The order of the columns in the SELECT matters: the first becomes the item's data, which is
// later passed to the procedures as the key, and the second the text the user sees. Both are
// trimmed, so padded database values do not reach the comparisons with currentData().
void fill(QComboBox& combo, TADOConnection& connection, const QString& sql)
{
    combo.clear();
    auto rows = bills::openRows(connection, sql);
    for (rows->First(); !rows->Eof(); rows->Next()) combo.addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

// The running sums of one grid row. A kind missing from byKind had no record in that month, which
// Query shows as a blank cell and not as an amount.
struct Month {
    QMap<QString, Currency> byKind;
    Currency income, tax, paid;
};

} // namespace

TTCE003_2Frm::TTCE003_2Frm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCE003_2Frm"));
    setWindowTitle(QStringLiteral("查看个人收入"));
}

// Builds widgets and connections and reads no data, so it works without a data module. The payment
// kind's change signal is left unconnected here on purpose of order: FormShow connects it once the
// combos are filled.
void TTCE003_2Frm::FormCreate()
{
    TvqRootForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    auto* terms = new QHBoxLayout;
    auto* form = new QFormLayout;
    QEmpNo = new QComboBox(this);
    QEmpNo->setObjectName(QStringLiteral("QEmpNo"));
    PaymentKindNo = new QComboBox(this);
    PaymentKindNo->setObjectName(QStringLiteral("PaymentKindNo"));
    OperationDtFrom = new QDateEdit(this);
    OperationDtTo = new QDateEdit(this);
    auto* months = new QHBoxLayout;
    for (QDateEdit* d : {OperationDtFrom, OperationDtTo}) d->setDisplayFormat(QStringLiteral("yyyy-MM"));
    months->addWidget(OperationDtFrom);
    months->addWidget(new QLabel(QStringLiteral("到"), this));
    months->addWidget(OperationDtTo);
    form->addRow(QStringLiteral("员工:"), QEmpNo);
    form->addRow(QStringLiteral("业务年月:"), months);
    form->addRow(QStringLiteral("支付种类:"), PaymentKindNo);
    terms->addLayout(form);
    auto* query = new QPushButton(QStringLiteral("查询"), this);
    connect(query, &QPushButton::clicked, this, &TTCE003_2Frm::Query);
    terms->addWidget(query);
    auto* detail = new QPushButton(QStringLiteral("查看明细"), this);
    connect(detail, &QPushButton::clicked, this, &TTCE003_2Frm::ShowMonthDetail);
    terms->addWidget(detail);
    auto* unpaid = new QPushButton(QStringLiteral("未发查询"), this);
    connect(unpaid, &QPushButton::clicked, this, &TTCE003_2Frm::ShowUnpaid);
    terms->addWidget(unpaid);
    terms->addStretch();
    layout->addLayout(terms);
    Rows = new QTableWidget(this);
    Rows->setObjectName(QStringLiteral("gridIncomeResult"));
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Rows);
    // The signal's row is not passed on: a double click makes its cell current, and
    // ShowMonthDetail reads the current row.
    connect(Rows, &QTableWidget::cellDoubleClicked, this, [this] { ShowMonthDetail(); });
}

void TTCE003_2Frm::ShowMonthDetail()
{
    const int row = Rows->currentRow();
    // currentRow() is -1 while nothing is selected, and item(row, 0) would then be null. A payment
    // kind other than "1" ends here without a message.
    if (row < 0 || PaymentKindNo->currentData().toString() != u"1" || !DataModule()) return;
    TTCE003_1_QueryDetailForm dialog(this);
    // The returned flag is not used, so the window opens even when the month has no detail rows;
    // ShowUnpaid, in contrast, stops on it.
    dialog.ShowMonthDetail(Rows->item(row, 0)->text(), QEmpNo->currentData().toString(), DataModule()->DBConn, QStringLiteral("1"));
    if (OnDetail) OnDetail(dialog);
    else dialog.exec();
}

void TTCE003_2Frm::ShowUnpaid()
{
    if (!DataModule()) return;
    TTCE003_1_QueryDetailForm dialog(this);
    // The dialog is filled before it is shown, so an empty result gives the message and the window
    // never appears.
    if (!dialog.ShowUnpaid(QEmpNo->currentData().toString(), DataModule()->DBConn)) {
        MessageBox(this, QStringLiteral("没有未发放工资！"), QStringLiteral("提示"), MB_OK);
        return;
    }
    if (OnDetail) OnDetail(dialog);
    else dialog.exec();
}

void TTCE003_2Frm::FormShow()
{
    TvqRootForm::FormShow();
    TvqDM* dm = DataModule();
    // The set-up runs once, so showing the form again keeps the user's choices. Without a data
    // module it leaves before shown_ is set, and a later show can still do the work.
    if (shown_ || !dm) return;
    shown_ = true;
    fill(*PaymentKindNo, dm->DBConn, QStringLiteral("SELECT PaymentKindNo, PaymentKindName FROM TAC050 WHERE StopUseState = 1 ORDER BY Sn"));
    // An operator's own employee, and no other; the super user chooses.
    const bool superUser = dm->LoginInfo.LoginID == 1;
    if (superUser) fill(*QEmpNo, dm->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE StopUseState = 1 ORDER BY EmpCode"));
    else {
        // Unlike the super user's list, this read has no StopUseState condition, so an operator
        // whose employee record is out of use still finds himself. If no record matches, the combo
        // stays empty and Query passes an empty employee number.
        auto own = bills::openRows(dm->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE EmpNo = :No"),
                                   {{QStringLiteral("No"), Variant(dm->LoginInfo.HandlerNo.trimmed())}});
        if (!own->IsEmpty()) QEmpNo->addItem(own->Fields(1).AsString().trimmed(), own->Fields(0).AsString().trimmed());
    }
    QEmpNo->setEnabled(superUser);
    // The month comes from the server's clock, not the workstation's. Both ends start at the
    // current month; the day is set to 1 because just the year and month go into the query.
    const QDate today = GetServerDateTime(&dm->DBConn).date();
    OperationDtFrom->setDate(QDate(today.year(), today.month(), 1));
    OperationDtTo->setDate(QDate(today.year(), today.month(), 1));
    // Connected after the combos and dates are set: filling PaymentKindNo changes its index, which
    // would otherwise run Query before an employee and a month range are there. The first query is
    // therefore called by hand.
    connect(PaymentKindNo, &QComboBox::currentIndexChanged, this, [this] { Query(); });
    Query();
}

// Works in two passes: the procedure's rows are first summed by month and kind while the set of
// kinds is collected, then the grid is built. The columns cannot be laid out earlier, since a kind
// may first turn up in a later month.
void TTCE003_2Frm::Query()
{
    TvqDM* dm = DataModule();
    TADOStoredProc proc;
    proc.SetConnection(&dm->DBConn);
    proc.SetProcedureName(QStringLiteral("RCE003"));
    proc.Parameters().ParamByName(QStringLiteral("@EmpNo")).SetValue(QEmpNo->currentData().toString());
    proc.Parameters().ParamByName(QStringLiteral("@PaymentKindNo")).SetValue(PaymentKindNo->currentData().toString());
    proc.Parameters().ParamByName(QStringLiteral("@FromMonth")).SetValue(OperationDtFrom->date().toString(QStringLiteral("yyyyMM")));
    proc.Parameters().ParamByName(QStringLiteral("@ToMonth")).SetValue(OperationDtTo->date().toString(QStringLiteral("yyyyMM")));
    proc.Open();
    // The kinds in their order make the columns; each month a row.
    QList<std::pair<QString, QString>> kinds; // number, title
    QMap<QString, Month> months;
    for (proc.First(); proc.Active() && !proc.Eof(); proc.Next()) {
        const QString kind = proc.FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed();
        // A kind joins the list the first time it is met, so the columns follow the order of the
        // procedure's rows. The search goes by number, and the title is taken from the first row
        // of the kind.
        if (std::none_of(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == kind; }))
            kinds.push_back({kind, (proc.FieldByName(QStringLiteral("Deduction")).AsInteger() ? QStringLiteral("扣除|") : QStringLiteral("收入|")) +
                                       proc.FieldByName(QStringLiteral("IncomeKindName")).AsString().trimmed()});
        // QMap keeps its keys sorted, so the "yyyyMM" texts come out in time order below: "202312"
        // stands before "202401" whatever order the rows arrive in.
        Month& m = months[proc.FieldByName(QStringLiteral("YearMonth")).AsString().trimmed()];
        const Currency income = proc.FieldByName(QStringLiteral("IncomeSum")).AsCurrency();
        m.byKind[kind] += income;
        m.income += income;
        m.tax += proc.FieldByName(QStringLiteral("IncomeTaxSum")).AsCurrency();
        m.paid += proc.FieldByName(QStringLiteral("PaySum")).AsCurrency();
    }
    QStringList titles{QStringLiteral("年月")};
    for (const auto& [no, title] : kinds) titles << title;
    titles << QStringLiteral("个税") << QStringLiteral("应付收入") << QStringLiteral("已付金额") << QStringLiteral("未付金额");
    Rows->clear();
    Rows->setColumnCount(int(titles.size()));
    Rows->setHorizontalHeaderLabels(titles);
    Rows->setRowCount(0);
    for (auto it = months.cbegin(); it != months.cend(); ++it) {
        const int r = Rows->rowCount();
        Rows->insertRow(r);
        int c = 0;
        Rows->setItem(r, c++, new QTableWidgetItem(it.key()));
        for (const auto& [no, title] : kinds)
            Rows->setItem(r, c++, new QTableWidgetItem(it->byKind.contains(no) ? it->byKind.value(no).toString() : QString()));
        // The tax is added, so it lowers the payable sum when the procedure delivers it as a
        // negative amount: 5000 and -200 give 4800, and with 3000 paid 1800 stays unpaid.
        const Currency payable = it->income + it->tax;
        // The order of these four values has to match the four titles appended after the kinds.
        for (const Currency& v : {it->tax, payable, it->paid, payable - it->paid}) Rows->setItem(r, c++, new QTableWidgetItem(v.toString()));
    }
}

// Column 0 becomes the row's label, so the loop over the values starts at 1. Blank cells, the
// kinds without a record in that month, are left out.
QStringList TTCE003_2Frm::Shown() const
{
    QStringList out;
    for (int r = 0; r < Rows->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < Rows->columnCount(); ++c)
            if (!Rows->item(r, c)->text().isEmpty()) cells << Rows->horizontalHeaderItem(c)->text() + u'=' + Rows->item(r, c)->text();
        out << Rows->item(r, 0)->text() + u':' + cells.join(u',');
    }
    return out;
}

} // namespace orvia::modules::payroll
