/*
 * Lets the user find an income bill template and choose it, with its rows shown below the list.
 * Query asks for conditions and Search loads the templates that meet them; fillKindTabs then
 * builds a tab for each income kind found, and applyKindTab hides the rows of other kinds without
 * going back to the database for the list. Each change of the current template reloads the lower
 * table. After the dialog is accepted, Chosen gives the template's number. Signals are blocked
 * while a list or the tabs are rebuilt, so these steps run once on the finished result and not on
 * every row.
 */
#include "modules/payroll/registration/TTCE001SelectFrom.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "modules/payroll/payment/PaymentTables.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// Kept as the data of the tab 全部 and also used when there are no tabs; applyKindTab then hides
// nothing.
const QString AllKinds = QStringLiteral("-1");

// The template's number first and hidden, its kind last and hidden: the tabs filter by it.
const Column TemplateColumns[] = {{"IncomeBillKindNo", "模板编号"}, {"IncomeBillKindName", "模板名称"}, {"IncomeKindName", "收入种类"},
                                  {"OperationDeptNm", "业务部门"},  {"OperationEmpNm", "业务员"},      {"RecDt", "制单日期"},
                                  {"IncomeTotal", "收入合计"},      {"IncomeKindNo", "收入种类编号"}};
// The index of IncomeKindNo in TemplateColumns, counted from 0. It has to move with that entry,
// because the hidden column, the tabs and the filter all read the kind through it.
constexpr int KindColumn = 7;
// The field names serve both the SELECT list and the reading of the result, so each must be a
// column of the view that showTemplateDetail queries.
const Column RowColumns[] = {{"DeptNm", "部门"}, {"EmpNm", "员工"}, {"GH", "工号"}, {"IncomeSum", "收入金额"}, {"GrantComNm", "发放公司"}};

// Every cell of a row gets an item, even when its text is empty. The filter and Chosen rely on
// this, as they use item() without testing for null.
void fillTable(QTableWidget& t, TDataSet& rows, const Column* columns, int count)
{
    t.setRowCount(0);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int r = t.rowCount();
        t.insertRow(r);
        for (int c = 0; c < count; ++c) {
            const TField& f = rows.FieldByName(QString::fromLatin1(columns[c].field));
            // RecDt is cut to its day here; the other fields are shown in the form that shown
            // gives them.
            const QString text = QLatin1String(columns[c].field) == u"RecDt" && !f.IsNull() ? f.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd"))
                                                                                            : shown(f, columns[c].field);
            t.setItem(r, c, new QTableWidgetItem(text));
        }
    }
}

// The query must give the value first and the name second. The entry for all stands at index 0, so
// Search takes any index above 0 as a condition and 0 as no limit.
QComboBox* choiceOf(QWidget* owner, TADOConnection& connection, const QString& sql)
{
    auto* box = new QComboBox(owner);
    box->addItem(QStringLiteral("<全  部>"));
    auto rows = bills::openRows(connection, sql);
    for (rows->First(); !rows->Eof(); rows->Next())
        box->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    return box;
}

} // namespace

TTCE001SelectFrom::TTCE001SelectFrom(TADOConnection& connection, QWidget* parent) : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("TCE001SelectFrom"));
    setWindowTitle(QStringLiteral("收入模版选择窗"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    TabIncomeKind = new QTabBar(this);
    TabIncomeKind->setObjectName(QStringLiteral("TabIncomeKindNo"));
    layout->addWidget(TabIncomeKind);
    auto* split = new QSplitter(Qt::Vertical, this);
    Templates = table(split, TemplateColumns, int(std::size(TemplateColumns)));
    Templates->setObjectName(QStringLiteral("Templates"));
    // Hidden but still filled: Chosen reads the template's number from column 0, and the tabs read
    // the kind from the other one.
    Templates->setColumnHidden(0, true);
    Templates->setColumnHidden(KindColumn, true);
    Rows = table(split, RowColumns, int(std::size(RowColumns)));
    Rows->setObjectName(QStringLiteral("TemplateRows"));
    split->setSizes({290, 230});
    layout->addWidget(split, 1);
    auto* buttons = new QHBoxLayout;
    btnQuery = new QPushButton(QStringLiteral("查询"), this);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(btnQuery);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(btnQuery, &QPushButton::clicked, this, &TTCE001SelectFrom::Query);
    connect(btnOK, &QPushButton::clicked, this, &TTCE001SelectFrom::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Templates, &QTableWidget::cellDoubleClicked, this, [this] { Confirm(); });
    // Moving by keyboard or mouse both change the current cell, so the rows below follow either
    // way. A move along the same row reloads them as well.
    connect(Templates, &QTableWidget::currentCellChanged, this, [this] { showTemplateDetail(); });
    connect(TabIncomeKind, &QTabBar::currentChanged, this, [this] { applyKindTab(); });

    // Made once and kept with the dialog, so the conditions of the last query are still there when
    // it is opened again.
    Conditions = new QDialog(this);
    Conditions->setWindowTitle(QStringLiteral("录入查询条件"));
    auto* form = new QFormLayout(Conditions);
    // The path and not the department's number is kept as the value, because Search looks for the
    // departments below by the start of their path.
    QDept = choiceOf(Conditions, connection_, QStringLiteral("SELECT NoPath, DeptNm FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath"));
    QDept->setObjectName(QStringLiteral("QDept"));
    OperationEmpNo = choiceOf(Conditions, connection_, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 ORDER BY EmpCode, EmpNm"));
    OperationEmpNo->setObjectName(QStringLiteral("OperationEmpNo"));
    QRecDtFrom = new TDateEdit(Conditions);
    QRecDtTo = new TDateEdit(Conditions);
    for (TDateEdit* day : {QRecDtFrom, QRecDtTo}) {
        day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // An empty date means no limit on that side; without this the fields could start with a
        // day that narrows the first query unasked.
        day->clearDate();
    }
    form->addRow(QStringLiteral("业务部门:"), QDept);
    form->addRow(QStringLiteral("业务员:"), OperationEmpNo);
    form->addRow(QStringLiteral("制单日期:"), QRecDtFrom);
    form->addRow(QStringLiteral("到:"), QRecDtTo);
    auto* answer = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Conditions);
    form->addRow(answer);
    connect(answer, &QDialogButtonBox::accepted, Conditions, &QDialog::accept);
    connect(answer, &QDialogButtonBox::rejected, Conditions, &QDialog::reject);
}

// Tells whether templates are listed afterwards. With the dates the wrong way round nothing is
// queried and the former list stays, so the answer is about that list.
bool TTCE001SelectFrom::Search()
{
    if (!QRecDtFrom->isEmpty() && !QRecDtTo->isEmpty() && QRecDtTo->date() < QRecDtFrom->date()) {
        messageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), captionHint());
        return Templates->rowCount() > 0;
    }
    QString where;
    bills::SqlArgs args;
    // A department takes in the departments below it.
    if (QDept->currentIndex() > 0) {
        where += QStringLiteral(" AND OperationDeptNo IN (SELECT DeptNo FROM TAF066 WHERE NoPath LIKE :Path ESCAPE '\\')");
        args.push_back({QStringLiteral("Path"), Variant(LikeStartsWithPattern(QDept->currentData().toString()))});
    }
    if (OperationEmpNo->currentIndex() > 0) {
        where += QStringLiteral(" AND OperationEmpNo = :Emp");
        args.push_back({QStringLiteral("Emp"), Variant(OperationEmpNo->currentData().toString())});
    }
    if (!QRecDtFrom->isEmpty()) {
        where += QStringLiteral(" AND RecDt >= :From");
        args.push_back({QStringLiteral("From"), Variant(DateTime::fromQDate(QRecDtFrom->date()))});
    }
    // The limit is the start of the next day and is itself left out: up to 2027-03-31 becomes
    // RecDt < 2027-04-01, so a template made at 15:00 on the 31st is still found.
    if (!QRecDtTo->isEmpty()) {
        where += QStringLiteral(" AND RecDt < :To");
        args.push_back({QStringLiteral("To"), Variant(DateTime::fromQDate(QRecDtTo->date().addDays(1)))});
    }
    // The text put into the statement is made up of the fixed field list and fixed conditions;
    // what the user chose travels in args. Both places are filled by one arg call, so the first
    // text is not searched for the second's marker.
    auto rows = bills::openRows(connection_,
                                QStringLiteral("SELECT %1 FROM VAC052 WHERE StopUseState = 1%2 ORDER BY IncomeBillKindNo")
                                    .arg(fieldList(TemplateColumns, int(std::size(TemplateColumns))), where),
                                args);
    {
        // Clearing the list would otherwise report a change of the current cell and query the rows
        // of a template that is just being removed. fillKindTabs brings the lower table up to date
        // afterwards.
        const QSignalBlocker quiet(Templates);
        fillTable(*Templates, *rows, TemplateColumns, int(std::size(TemplateColumns)));
    }
    fillKindTabs();
    return Templates->rowCount() > 0;
}

void TTCE001SelectFrom::Query()
{
    // RunConditions, when set, answers in place of the modal dialog. Anything but Accepted leaves
    // the list as it was.
    const int answer = RunConditions ? RunConditions(*Conditions) : Conditions->exec();
    if (answer == QDialog::Accepted) Search();
}

// A tab per kind of the templates listed, in the kinds' order, then "全部"; none without templates.
// The tab chosen before stays chosen while it is there, else the first.
void TTCE001SelectFrom::fillKindTabs()
{
    // Remembered by its text, since the index of a tab can change with the kinds found. It must be
    // read before the tabs are removed.
    const QString before = TabIncomeKind->count() > 0 ? TabIncomeKind->tabText(TabIncomeKind->currentIndex()) : QString();
    {
        // Removing and adding tabs changes the current one several times; blocked, the filter runs
        // just once, by the direct call at the end.
        const QSignalBlocker quiet(TabIncomeKind);
        while (TabIncomeKind->count() > 0) TabIncomeKind->removeTab(0);
        QStringList listed;
        for (int r = 0; r < Templates->rowCount(); ++r) listed << Templates->item(r, KindColumn)->text();
        if (!listed.isEmpty()) {
            // All kinds are read in their own order and those without a listed template skipped,
            // so the tabs follow Sn and not the order of the templates. A template whose kind is
            // not in the table has no tab of its own and is found under 全部.
            auto kinds = bills::openRows(connection_, QStringLiteral("SELECT IncomeKindNo, IncomeKindName FROM TAC051 ORDER BY Sn, IncomeKindNo"));
            for (kinds->First(); !kinds->Eof(); kinds->Next())
                if (const QString kind = kinds->Fields(0).AsString().trimmed(); listed.contains(kind))
                    TabIncomeKind->setTabData(TabIncomeKind->addTab(kinds->Fields(1).AsString().trimmed()), kind);
            TabIncomeKind->setTabData(TabIncomeKind->addTab(QStringLiteral("全部")), AllKinds);
        }
        // Stays 0 when the former tab is gone or there was none, which chooses the first kind.
        int at = 0;
        for (int i = 0; i < TabIncomeKind->count(); ++i)
            if (TabIncomeKind->tabText(i) == before) at = i;
        if (TabIncomeKind->count() > 0) TabIncomeKind->setCurrentIndex(at);
    }
    TabIncomeKind->setVisible(TabIncomeKind->count() > 0);
    applyKindTab();
}

void TTCE001SelectFrom::applyKindTab()
{
    const QString kind = TabIncomeKind->count() > 0 ? TabIncomeKind->tabData(TabIncomeKind->currentIndex()).toString() : AllKinds;
    int first = -1;
    for (int r = 0; r < Templates->rowCount(); ++r) {
        const bool hidden = kind != AllKinds && Templates->item(r, KindColumn)->text() != kind;
        Templates->setRowHidden(r, hidden);
        if (!hidden && first < 0) first = r;
    }
    // The current row is kept while it is visible; otherwise the first visible one is taken. With
    // none visible first is -1, which leaves no current cell. Column 1 is used because column 0 is
    // hidden.
    if (Templates->currentRow() < 0 || Templates->isRowHidden(Templates->currentRow())) Templates->setCurrentCell(first, 1);
    // Called directly as well, because no signal comes when the current cell does not change.
    // After a search that finds nothing there is no current row before or after, yet the rows of
    // the former template must go.
    showTemplateDetail();
}

// A current row that the tab has hidden does not count, so a template the user cannot see is never
// given as the choice.
QString TTCE001SelectFrom::Chosen() const
{
    const int r = Templates->currentRow();
    return r >= 0 && !Templates->isRowHidden(r) ? Templates->item(r, 0)->text() : QString();
}

void TTCE001SelectFrom::showTemplateDetail()
{
    // ID settles the order of rows that share a RowNo, so the table looks the same at each reload.
    auto rows = bills::openRows(connection_,
                                QStringLiteral("SELECT %1 FROM VAC053 WHERE IncomeBillKindNo = :No ORDER BY RowNo, ID")
                                    .arg(fieldList(RowColumns, int(std::size(RowColumns)))),
                                {{QStringLiteral("No"), Variant(Chosen())}});
    fillTable(*Rows, *rows, RowColumns, int(std::size(RowColumns)));
}

// Reached by the button and by a double click. Without a choice the dialog stays open, so a caller
// that sees Accepted can count on a number from Chosen.
void TTCE001SelectFrom::Confirm()
{
    if (Chosen().isEmpty()) {
        messageBox(this, QStringLiteral("请选择收入模板！"), captionHint());
        return;
    }
    accept();
}

} // namespace orvia::modules::payroll
