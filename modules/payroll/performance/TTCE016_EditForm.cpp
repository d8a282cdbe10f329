/*
 * Edits the unit prices of several employees of one assessment type in a grid. The caller sets
 * AssessTypeNo, PriceMode and the employee lists, then calls Execute, which opens the dialog and,
 * where no employees were given for new prices, asks for them first. Rows come in through addRows,
 * whether loaded or chosen, and the grid alone holds the prices until SaveEditData passes them on
 * in one call. The price text is read by priceAt in both the check and the save, so the two agree
 * on what a cell means.
 */
#include "modules/payroll/performance/TTCE016_EditForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/payroll/performance/IncomeStandards.h"
#include "modules/payroll/performance/MeasuredPayFormula.h"
#include "modules/payroll/performance/SeveralChoice.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The positions of the grid's columns, in the order of its header labels. EmpColumn is hidden and
// holds the employee number by which rows are saved and excluded from the next choice.
enum Column { EmpColumn, DeptColumn, NameColumn, PriceColumn };

QString key(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTCE016_EditForm::TTCE016_EditForm(TADOConnection& connection, int objectNo, QWidget* parent)
    : TVQEditDlgFrm(parent), m_connection(connection), m_objectNo(objectNo)
{
    setObjectName(QStringLiteral("TCE016_EditForm"));
    setWindowTitle(QStringLiteral("设置员工单价"));
    resize(520, 420);
}

// An empty offer returns nothing, just as a cancelled choice does, without opening the picker; the
// query would otherwise end in "IN ()", which is not valid SQL. The numbers go into the text as
// quoted literals, for example IN ('7','12').
std::optional<QStringList> TTCE016_EditForm::PickEmployees(QWidget* parent, TADOConnection& connection, const QStringList& offered)
{
    if (offered.isEmpty()) return std::nullopt;
    QStringList quoted;
    for (const QString& e : offered) quoted << sql::quotedLiteral(e);
    return ChooseSeveral(parent, connection, QStringLiteral("TVQEmpMutiSel"),
                         QStringLiteral("SELECT EmpNo AS ID, EmpCode AS Code, EmpNm AS Name, GH, StopUseState FROM TAF074 WHERE EmpNo IN (%1) "
                                        "ORDER BY EmpCode, EmpNm")
                             .arg(quoted.join(u',')));
}

void TTCE016_EditForm::InitEditDialog()
{
    auto* layout = new QVBoxLayout(pnlEdit());
    ListedHint = new QLabel(QStringLiteral(" 以下员工还没有设置单价，请设置单价："), pnlEdit());
    ListedHint->setObjectName(QStringLiteral("ListedHint"));
    ListedHint->hide();
    layout->addWidget(ListedHint);
    EmpPrice = new QTableWidget(pnlEdit());
    EmpPrice->setObjectName(QStringLiteral("wdbgrdEmpPrice"));
    EmpPrice->setColumnCount(4);
    EmpPrice->setHorizontalHeaderLabels({QString(), QStringLiteral("部门"), QStringLiteral("员工"), QStringLiteral("单价")});
    EmpPrice->setColumnHidden(EmpColumn, true);
    EmpPrice->horizontalHeader()->setStretchLastSection(true);
    // With this policy the grid's context menu is made of the actions added to the grid itself,
    // which here is 下填单价 alone.
    EmpPrice->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(EmpPrice);
    auto* actions = new TActionList(this, QStringLiteral("actPriceList"));
    ActSelectEmp = actions->addAction(key("ActSelectEmp"), QStringLiteral("选择员工"));
    ActSelectEmp->OnExecute = [this](TAction*) { SelectEmployees(); };
    actDownFill = actions->addAction(key("actDownFill"), QStringLiteral("下填单价"));
    actDownFill->OnExecute = [this](TAction*) { DownFill(); };
    EmpPrice->addAction(actDownFill);
    auto* choose = new QPushButton(QStringLiteral("选择员工"), panButton());
    choose->setObjectName(QStringLiteral("btnSelectEmp"));
    connect(choose, &QPushButton::clicked, this, [this] { ActSelectEmp->Execute(); });
    panButton()->layout()->addWidget(choose);
    // A price cleared to blank is 0; 下填单价 works in the price column only.
    connect(EmpPrice, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Setting "0" sends itemChanged once more, but the text is then no longer blank, so the
        // second call does nothing.
        if (item->column() == PriceColumn && item->text().trimmed().isEmpty()) item->setText(QStringLiteral("0"));
    });
    connect(EmpPrice, &QTableWidget::currentCellChanged, this, [this](int, int column) { actDownFill->setEnabled(column == PriceColumn); });
}

// Appends below the rows already there and does not look for duplicates; SelectEmployees keeps out
// those already in the grid before calling. An empty list returns early, since the query needs at
// least one number.
void TTCE016_EditForm::addRows(const std::vector<std::pair<QString, QString>>& employeesAndPrices)
{
    if (employeesAndPrices.empty()) return;
    // The names of all of them in one read.
    QStringList quoted;
    for (const auto& [empNo, price] : employeesAndPrices) quoted << sql::quotedLiteral(empNo);
    auto names = bills::openRows(m_connection, QStringLiteral("SELECT EmpNo, DeptNm, EmpNm FROM VAF074 WHERE EmpNo IN (%1)").arg(quoted.join(u',')));
    // Keeps the itemChanged handler from running for each cell while the rows are being built.
    const QSignalBlocker quiet(EmpPrice);
    const auto fixed = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Only the price cell stays editable; the employee number, department and name are fixed,
        // so a row cannot come to stand for another employee.
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        return item;
    };
    for (const auto& [empNo, price] : employeesAndPrices) {
        // The answer of the query is in no set order and may lack an employee, so each row looks
        // up its own. One not found is still listed, with an empty department and his number in
        // place of the name.
        const bool known = names->Locate(key("EmpNo"), Variant(empNo));
        const int r = EmpPrice->rowCount();
        EmpPrice->insertRow(r);
        EmpPrice->setItem(r, EmpColumn, fixed(empNo));
        EmpPrice->setItem(r, DeptColumn, fixed(known ? names->Fields(1).AsString().trimmed() : QString()));
        EmpPrice->setItem(r, NameColumn, fixed(known ? names->Fields(2).AsString().trimmed() : empNo));
        EmpPrice->setItem(r, PriceColumn, new QTableWidgetItem(price));
    }
}

void TTCE016_EditForm::LoadEditData()
{
    EmpPrice->setRowCount(0);
    // The hint and the choice of employees exclude each other in mode "1": given employees are
    // listed under the hint, otherwise they are chosen. Mode "2" shows neither.
    ListedHint->setVisible(PriceMode == u"1" && !ListedEmployees.isEmpty());
    ActSelectEmp->setVisible(PriceMode == u"1" && ListedEmployees.isEmpty());
    if (QWidget* b = findChild<QPushButton*>(QStringLiteral("btnSelectEmp"))) b->setVisible(ActSelectEmp->isVisible());
    std::vector<std::pair<QString, QString>> rows;
    if (PriceMode == u"2") {
        auto prices = bills::openRows(m_connection, QStringLiteral("SELECT EmpNo, ExpressionsNo, ExpressionsText FROM TCE018 WHERE AssessTypeNo = :T ORDER BY EmpNo"),
                                      {{key("T"), Variant(AssessTypeNo)}});
        for (prices->First(); !prices->Eof(); prices->Next()) {
            const QString e = prices->Fields(0).AsString().trimmed();
            // The query reads every price of the type and the rows are narrowed here. An employee
            // of EmployeeList without a stored row therefore gets no row in the grid.
            if (!EmployeeList.contains(e)) continue;
            const MeasuredPayFormula f = MeasuredPayFormula::parse(prices->Fields(1).AsString().trimmed(), prices->Fields(2).AsString().trimmed());
            // Only a formula of kind "1" has a single rate to show as a price. Other kinds appear
            // as 0, which CheckEditData refuses until a price is typed over it.
            rows.emplace_back(e, (f.kind == u"1" ? f.rate : Currency()).toString());
        }
    } else {
        for (const QString& e : ListedEmployees) rows.emplace_back(e, QStringLiteral("0"));
    }
    addRows(rows);
    // Puts the cursor in the first price, ready for typing and for 下填单价, which is enabled by the
    // move to that column.
    if (EmpPrice->rowCount() > 0) EmpPrice->setCurrentCell(0, PriceColumn);
}

bool TTCE016_EditForm::HasRows() const { return EmpPrice && EmpPrice->rowCount() > 0; }

void TTCE016_EditForm::SelectEmployees()
{
    // Employees priced already, or in the grid, are not offered again.
    QStringList offered = IncomeStandards(m_connection, m_objectNo, AssessTypeNo).OfferedEmployees();
    for (int r = 0; r < EmpPrice->rowCount(); ++r) offered.removeAll(EmpPrice->item(r, EmpColumn)->text());
    const std::optional<QStringList> chosen = ChooseEmployees ? ChooseEmployees(offered) : PickEmployees(this, m_connection, offered);
    if (!chosen) return;
    std::vector<std::pair<QString, QString>> rows;
    // Only employees that were really offered are taken, whatever the chooser returns. They start
    // at 0, so each must be given a price before the check lets the dialog save.
    for (const QString& e : *chosen)
        if (offered.contains(e.trimmed())) rows.emplace_back(e.trimmed(), QStringLiteral("0"));
    addRows(rows);
}

void TTCE016_EditForm::DownFill()
{
    // Rows above the current one keep their prices: with 5, 7, 9 and the second row current, the
    // result is 5, 7, 7. Without a current row, or when only viewing, nothing is copied.
    const int from = EmpPrice->currentRow();
    if (from < 0 || EditMode == View) return;
    const QString price = EmpPrice->item(from, PriceColumn)->text();
    for (int r = from + 1; r < EmpPrice->rowCount(); ++r) EmpPrice->item(r, PriceColumn)->setText(price);
}

// Text that is not a number gives 0, the same as a missing price, so the check needs a single
// comparison to catch both.
Currency TTCE016_EditForm::priceAt(int row) const
{
    return Currency::parse(EmpPrice->item(row, PriceColumn)->text().trimmed()).value_or(Currency());
}

bool TTCE016_EditForm::CheckEditData()
{
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (AssessTypeNo.trimmed().isEmpty()) return refuse(QStringLiteral("请输入考核类型！"));
    // Stops at the first row whose price is 0 or unreadable and moves the cursor there, so the
    // user lands on the cell the message is about.
    for (int r = 0; r < EmpPrice->rowCount(); ++r)
        if (priceAt(r) == Currency()) {
            EmpPrice->setCurrentCell(r, PriceColumn);
            return refuse(QStringLiteral("请输入单价！"));
        }
    return true;
}

void TTCE016_EditForm::SaveEditData()
{
    std::vector<std::pair<QString, Currency>> prices;
    for (int r = 0; r < EmpPrice->rowCount(); ++r) prices.emplace_back(EmpPrice->item(r, EmpColumn)->text(), priceAt(r));
    IncomeStandards(m_connection, m_objectNo, AssessTypeNo).SetUnitPrices(prices);
}

bool TTCE016_EditForm::Execute(const std::function<int(TTCE016_EditForm&)>& show)
{
    // The dialog opens for append in both modes; PriceMode, not EditMode, tells new prices from
    // changed ones. Opening comes first because SelectEmployees reads and fills the grid.
    OpenForAppend();
    if (PriceMode == u"1" && ListedEmployees.isEmpty()) {
        SelectEmployees();
        // Covers a cancelled choice, an empty one and the case where nobody was left to offer: the
        // dialog is not shown at all.
        if (!HasRows()) return false;
    }
    return (show ? show(*this) : ShowModal()) == mrOk;
}

} // namespace orvia::modules::payroll
