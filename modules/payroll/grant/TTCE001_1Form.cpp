/*
 * Shows the income of a set of bills per employee, narrowed by the company picked in a tree and
 * the income kind picked on a tab. SetBillNos keeps the bill numbers, rebuilds tree and tabs with
 * their signals blocked, and then reads the rows and titles the payment columns once. After that a
 * change in the tree reads the rows again, and a change of tab also retitles the columns. With no
 * bills, no SQL is run at all.
 */
#include "modules/payroll/grant/TTCE001_1Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/CheckSql.h"
#include "modules/payroll/payment/PaymentTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// These two stand as data on the "全部" tab and the root node. QueryByCompany compares the chosen
// data with them and leaves the condition out on a match, so they must differ from every real
// number.
const QString AllKinds = QStringLiteral("-1");
const QString AllCompanies = QStringLiteral("0");

// The order is tied to the column constants below. The first four are filled by field name in a
// loop up to SumColumn; the last two are worked out in QueryByCompany and get their titles from
// showPaymentColumns, which is why they have none here.
const Column Columns[] = {{"IncomeDeptNm", "部门"},  {"IncomeManNm", "员工"}, {"GH", "工号"},
                          {"IncomeSum", "收入金额"}, {"PaySum", ""},           {"MutiPayPaySum", ""}};
constexpr int SumColumn = 3, PayColumn = 4, MinusPayColumn = 5;

} // namespace

TTCE001_1Form::TTCE001_1Form(TADOConnection& connection, QWidget* parent) : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("TCE001_1Form"));
    setWindowTitle(QStringLiteral("按公司查看明细"));
    resize(820, 500);
    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(this);
    TreeCom = new QTreeWidget(split);
    TreeCom->setObjectName(QStringLiteral("TreeCom"));
    TreeCom->setHeaderHidden(true);
    auto* right = new QWidget(split);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    TabIncomeKind = new QTabBar(right);
    TabIncomeKind->setObjectName(QStringLiteral("TabIncomeKindNo"));
    column->addWidget(TabIncomeKind);
    Rows = table(right, Columns, int(std::size(Columns)));
    column->addWidget(Rows);
    Footer = new QLabel(right);
    column->addWidget(Footer);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 640});
    layout->addWidget(split, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(TreeCom, &QTreeWidget::currentItemChanged, this, [this] { QueryByCompany(); });
    connect(TabIncomeKind, &QTabBar::currentChanged, this, [this] {
        QueryByCompany();
        showPaymentColumns();
    });
    // Brings the dialog to its empty state: the root node alone, no tabs, no rows and both payment
    // columns hidden.
    SetBillNos({});
}

void TTCE001_1Form::SetBillNos(const QStringList& bills)
{
    // The order matters: the fillers read bills_, and QueryByCompany reads the current node and
    // tab that the fillers leave behind. The company goes back to the root on each call, while the
    // kind is kept if its tab is still there.
    bills_ = bills;
    fillCompanies();
    fillKinds();
    QueryByCompany();
    showPaymentColumns();
}

void TTCE001_1Form::fillCompanies()
{
    // Clearing the tree and setting the current node would each fire currentItemChanged and run
    // the row query with the tabs still those of the earlier bills. The caller therefore has to
    // query by itself afterwards.
    const QSignalBlocker quiet(TreeCom);
    TreeCom->clear();
    auto* root = new QTreeWidgetItem(TreeCom, {QStringLiteral("全部")});
    root->setData(0, Qt::UserRole, AllCompanies);
    if (!bills_.isEmpty()) {
        bills::SqlArgs args;
        const QString in = checks::inList(bills_, QStringLiteral("B"), args);
        // ListSn is selected only for the sorting, since with DISTINCT the ORDER BY columns must
        // be in the select list. The outer join keeps a company that has no row in TAF022.
        auto rows = bills::openRows(connection_, QStringLiteral("SELECT DISTINCT R.GrantComNo, R.GrantComNm, C.ListSn FROM VCE002_3 R "
                                                                "LEFT OUTER JOIN TAF022 C ON C.ComNo = R.GrantComNo WHERE R.BlNo IN %1 "
                                                                "ORDER BY C.ListSn, R.GrantComNo")
                                                     .arg(in),
                                    args);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            auto* company = new QTreeWidgetItem(root, {rows->FieldByName(QStringLiteral("GrantComNm")).AsString().trimmed()});
            company->setData(0, Qt::UserRole, rows->FieldByName(QStringLiteral("GrantComNo")).AsString().trimmed());
        }
    }
    root->setExpanded(true);
    TreeCom->setCurrentItem(root);
}

// A tab per income kind of the bills in the kinds' order, "全部" only with two or more; the tab chosen
// before stays chosen while it is there.
void TTCE001_1Form::fillKinds()
{
    // Taken before the tabs are removed. The match further down is by caption, not by kind number,
    // so "全部" is found again in the same way as a kind.
    const QString before = TabIncomeKind->count() > 0 ? TabIncomeKind->tabText(TabIncomeKind->currentIndex()) : QString();
    const QSignalBlocker quiet(TabIncomeKind);
    while (TabIncomeKind->count() > 0) TabIncomeKind->removeTab(0);
    if (!bills_.isEmpty()) {
        bills::SqlArgs args;
        const QString in = checks::inList(bills_, QStringLiteral("B"), args);
        auto kinds = bills::openRows(connection_, QStringLiteral("SELECT DISTINCT B.IncomeKindNo, K.IncomeKindName, K.Sn FROM TCE001 B "
                                                                 "LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = B.IncomeKindNo WHERE B.BlNo IN %1 "
                                                                 "ORDER BY K.Sn, B.IncomeKindNo")
                                                      .arg(in),
                                     args);
        for (kinds->First(); !kinds->Eof(); kinds->Next())
            TabIncomeKind->setTabData(TabIncomeKind->addTab(kinds->FieldByName(QStringLiteral("IncomeKindName")).AsString().trimmed()),
                                      kinds->FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed());
        if (TabIncomeKind->count() > 1) TabIncomeKind->setTabData(TabIncomeKind->addTab(QStringLiteral("全部")), AllKinds);
    }
    // "全部" is added last, so without an earlier choice the dialog opens on the first kind and not
    // on the sum of all kinds.
    int at = 0;
    for (int i = 0; i < TabIncomeKind->count(); ++i)
        if (TabIncomeKind->tabText(i) == before) at = i;
    if (TabIncomeKind->count() > 0) TabIncomeKind->setCurrentIndex(at);
    TabIncomeKind->setVisible(TabIncomeKind->count() > 0);
}

// Per employee: the income of the bills (split pieces left out, a split row counted whole) and its
// signed total, reducing bills negative.
void TTCE001_1Form::QueryByCompany()
{
    Rows->setRowCount(0);
    Currency total;
    if (!bills_.isEmpty()) {
        bills::SqlArgs args;
        QString where = QStringLiteral("R.BlNo IN %1").arg(checks::inList(bills_, QStringLiteral("B"), args));
        // Without tabs there is no kind to ask for and the condition is left out. With a kind
        // chosen, the condition on B also drops rows whose bill the outer join did not find; under
        // "全部" those stay.
        if (TabIncomeKind->count() > 0) {
            if (const QString kind = TabIncomeKind->tabData(TabIncomeKind->currentIndex()).toString(); kind != AllKinds) {
                where += QStringLiteral(" AND B.IncomeKindNo = :Kind");
                args.push_back({QStringLiteral("Kind"), Variant(kind)});
            }
        }
        // A tree without a current node counts as all companies.
        if (const QTreeWidgetItem* company = TreeCom->currentItem(); company && company->data(0, Qt::UserRole).toString() != AllCompanies) {
            where += QStringLiteral(" AND R.GrantComNo = :Company");
            args.push_back({QStringLiteral("Company"), Variant(company->data(0, Qt::UserRole).toString())});
        }
        // ISNULL is needed because a null SplitMark compared with 'F' is neither true nor false,
        // and the row would be lost. Name, number and department are all part of the grouping, so
        // an employee with income in two departments gets two rows.
        auto rows = bills::openRows(connection_,
                                    QStringLiteral("SELECT R.IncomeManNo, R.IncomeManNm, R.GH, R.IncomeDeptNm, SUM(R.IncomeSum) AS IncomeSum, "
                                                   "SUM(R.IncomeSumEx) AS IncomeSumEX FROM VCE002_3 R LEFT OUTER JOIN TCE001 B ON B.BlNo = R.BlNo "
                                                   "WHERE ISNULL(R.SplitMark, '') <> 'F' AND %1 "
                                                   "GROUP BY R.IncomeManNo, R.IncomeManNm, R.GH, R.IncomeDeptNm ORDER BY R.IncomeDeptNm, R.IncomeManNo")
                                        .arg(where),
                                    args);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const int r = Rows->rowCount();
            Rows->insertRow(r);
            for (int c = 0; c <= SumColumn; ++c)
                Rows->setItem(r, c, new QTableWidgetItem(shown(rows->FieldByName(QString::fromLatin1(Columns[c].field)), Columns[c].field)));
            const TField& signedSum = rows->FieldByName(QStringLiteral("IncomeSumEX"));
            const Currency pay = signedSum.IsNull() ? Currency() : signedSum.AsCurrency();
            // Both payment columns are filled whatever the tab, and showPaymentColumns alone
            // decides which are seen. A signed sum of -300 gives -300 here and 300 in the next
            // column; that one stays blank when the employee has no IncomeSum.
            Rows->setItem(r, PayColumn, new QTableWidgetItem(pay.toString()));
            Rows->setItem(r, MinusPayColumn, new QTableWidgetItem(rows->FieldByName(QStringLiteral("IncomeSum")).IsNull() ? QString() : (-pay).toString()));
            // The footer adds up IncomeSum as the amount column shows it, not the signed sum, so
            // reducing bills are not taken off by this line.
            if (!rows->FieldByName(QStringLiteral("IncomeSum")).IsNull()) total += rows->FieldByName(QStringLiteral("IncomeSum")).AsCurrency();
        }
    }
    Footer->setText(QStringLiteral(" 合计: %1").arg(total.toString()));
}

// The payment columns are titled with the tab kind's payment kinds, and hidden where it has none or under "全部".
void TTCE001_1Form::showPaymentColumns()
{
    // The titles stay empty when there are no tabs, under "全部", and when VAC051 has no row for the
    // kind or a blank name. The loop below treats these cases alike and hides the column.
    QString pay, minusPay;
    if (TabIncomeKind->count() > 0) {
        if (const QString kind = TabIncomeKind->tabData(TabIncomeKind->currentIndex()).toString(); kind != AllKinds) {
            auto names = bills::openRows(connection_, QStringLiteral("SELECT PaymentKindName, MinusPaymentKindName FROM VAC051 WHERE IncomeKindNo = :Kind"),
                                         {{QStringLiteral("Kind"), Variant(kind)}});
            if (!names->IsEmpty()) {
                pay = names->FieldByName(QStringLiteral("PaymentKindName")).AsString().trimmed();
                minusPay = names->FieldByName(QStringLiteral("MinusPaymentKindName")).AsString().trimmed();
            }
        }
    }
    for (const auto& [column, title] : {std::pair{PayColumn, pay}, {MinusPayColumn, minusPay}}) {
        // The titles are set on each call, also when empty, so the name of the kind shown before
        // does not linger.
        Rows->setHorizontalHeaderItem(column, new QTableWidgetItem(title));
        Rows->setColumnHidden(column, title.isEmpty());
    }
}

} // namespace orvia::modules::payroll
