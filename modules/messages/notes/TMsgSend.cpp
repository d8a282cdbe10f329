/*
 * Collects the receivers and the text of a message in a modal window; it sends and stores nothing
 * itself, and the result is read through ChosenNos and Text. Reopen loads one row per employee and
 * department into m_employees, refilter narrows and sorts those into m_shown, and AddSelected
 * copies rows from there into m_chosen. Each grid is redrawn from its vector after a change, so a
 * grid's row number is the index into m_shown or m_chosen, and that pairing must hold. Changes to
 * the chosen ones, the text or the mode end in updateOk, which decides whether ActionOK is
 * enabled.
 */
#include "modules/messages/notes/TMsgSend.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia::modules::messages {

namespace {

// Path prefix of the 未分类 node. It filters like a department's path, so that node lists the
// employees whose noPath starts with it.
constexpr char UnassignedPath[] = "/A2/";

// Trimmed because the numbers are compared as text later: a padded UP would not find its parent's
// DeptNo.
QString text(TADODataSet& rows, const char* field) { return rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

QTableWidget* grid(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* t = new QTableWidget(0, titles.size(), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(titles);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The rows to act on, ascending: the given ones if there are any, else the selected ones, else the
// current one, else none. The range is left to the callers to check, and RemoveSelected relies on
// the order.
QList<int> chosenRows(QTableWidget* grid, const QList<int>& given)
{
    QList<int> out = given;
    if (out.isEmpty())
        for (const QModelIndex& i : grid->selectionModel()->selectedRows()) out << i.row();
    if (out.isEmpty() && grid->currentRow() >= 0) out << grid->currentRow();
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TMsgSend::TMsgSend(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("MsgSend"));
    setWindowTitle(QStringLiteral("短信息发送窗"));
    resize(760, 500);
    auto* outer = new QVBoxLayout(ClientArea());
    ReceiverPanel = new QWidget(ClientArea());
    ReceiverPanel->setObjectName(QStringLiteral("ReceiverPanel"));
    auto* layout = new QGridLayout(ReceiverPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("部门列表"), ReceiverPanel), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("员工列表"), ReceiverPanel), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("发送员工"), ReceiverPanel), 0, 3);
    dxDBTreeView1 = new QTreeWidget(ReceiverPanel);
    dxDBTreeView1->setObjectName(QStringLiteral("dxDBTreeView1"));
    dxDBTreeView1->setHeaderHidden(true);
    layout->addWidget(dxDBTreeView1, 1, 0);
    gridResult = grid(ReceiverPanel, "gridResult", {QStringLiteral("员工"), QStringLiteral("部门")});
    layout->addWidget(gridResult, 1, 1);
    auto* moves = new QVBoxLayout;
    auto* add = new QPushButton(QStringLiteral(">"), ReceiverPanel);
    add->setObjectName(QStringLiteral("actSelect"));
    auto* remove = new QPushButton(QStringLiteral("<"), ReceiverPanel);
    remove->setObjectName(QStringLiteral("actUnSelect"));
    moves->addStretch(1);
    moves->addWidget(add);
    moves->addWidget(remove);
    moves->addStretch(1);
    layout->addLayout(moves, 1, 2);
    gridDes = grid(ReceiverPanel, "gridDes", {QStringLiteral("部门"), QStringLiteral("员工")});
    layout->addWidget(gridDes, 1, 3);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(3, 2);
    outer->addWidget(ReceiverPanel, 1);
    outer->addWidget(new QLabel(QStringLiteral("信息内容"), ClientArea()));
    Msgtext = new QPlainTextEdit(ClientArea());
    Msgtext->setObjectName(QStringLiteral("Msgtext"));
    outer->addWidget(Msgtext);

    ActionOK = AddButton(QStringLiteral("ActionOK"), QStringLiteral("确定"));
    ActionOK->setDefault(true);
    connect(ActionOK, &QPushButton::clicked, this, [this] {
        if (ActionOK->isEnabled()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(add, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(gridResult, &QTableWidget::cellDoubleClicked, this, [this](int row) { AddSelected({row}); });
    connect(gridDes, &QTableWidget::cellDoubleClicked, this, [this](int row) { RemoveSelected({row}); });
    // With no current item the path becomes empty, and refilter then shows all employees.
    connect(dxDBTreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        m_path = item ? item->data(0, Qt::UserRole + 1).toString() : QString();
        refilter();
    });
    // A first click on a column sorts ascending, a second on the same one descending, and a click
    // on the other column starts ascending again. The order is worked out before m_sortColumn is
    // overwritten, since it compares with the old column; swapped, each click would look like a
    // repeated one.
    connect(gridResult->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_sortOrder = m_sortColumn == column && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_sortColumn = column;
        gridResult->horizontalHeader()->setSortIndicatorShown(true);
        gridResult->horizontalHeader()->setSortIndicator(column, m_sortOrder);
        refilter();
    });
    connect(Msgtext, &QPlainTextEdit::textChanged, this, [this] { updateOk(); });
    // Comes last because it ends in updateOk, which reads both Msgtext and ActionOK.
    SetTextOnly(false);
}

// Can be called again for another use: the tree and the employees are read afresh, while the text,
// the sorting and the choices that still exist remain.
void TMsgSend::Reopen(TADOConnection& connection, const QString& me)
{
    {
        // Without this, clearing the tree could fire currentItemChanged and refilter over the old
        // employees in the middle of the reload. m_path is reset and refilter called by hand
        // further down instead.
        const QSignalBlocker quiet(dxDBTreeView1);
        dxDBTreeView1->clear();
        QHash<QString, QTreeWidgetItem*> nodes;
        std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
        auto depts = bills::openRows(connection, QStringLiteral("SELECT DeptNo, DeptNm, UP, NoPath FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath"));
        for (depts->First(); !depts->Eof(); depts->Next()) {
            const QString no = text(*depts, "DeptNo");
            // The order by NoPath brings a department before those whose path extends its own, so
            // the parent's node is already in the map. When UP is not found there, for instance
            // because the query left the parent out, the department becomes a top-level node
            // instead of being lost.
            QTreeWidgetItem* parent = nodes.value(text(*depts, "UP"));
            auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(dxDBTreeView1);
            node->setText(0, text(*depts, "DeptNm"));
            node->setData(0, Qt::UserRole, no);
            node->setData(0, Qt::UserRole + 1, text(*depts, "NoPath"));
            nodes.insert(no, node);
        }
        auto* unassigned = new QTreeWidgetItem(dxDBTreeView1, {QStringLiteral("未分类")});
        unassigned->setData(0, Qt::UserRole, QStringLiteral("-2"));
        unassigned->setData(0, Qt::UserRole + 1, QString::fromLatin1(UnassignedPath));
        dxDBTreeView1->expandAll();
    }
    m_employees.clear();
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT E.EmpNo, R.DeptNo, D.NoPath, E.EmpNm, D.DeptNm FROM TAF183 R INNER JOIN TAF074 E ON E.EmpNo = "
                                               "R.EmpNo INNER JOIN TAF066 D ON D.DeptNo = R.DeptNo WHERE R.StopUseState = 1 AND "
                                               "E.StopUseState = 1 AND D.StopUseState = 1 AND E.EmpNo <> :Me ORDER BY R.DeptNo, E.EmpCode"),
                                {{QStringLiteral("Me"), Variant(me.trimmed())}});
    for (rows->First(); !rows->Eof(); rows->Next())
        m_employees.push_back({text(*rows, "EmpNo"), text(*rows, "DeptNo"), text(*rows, "NoPath"), text(*rows, "EmpNm"), text(*rows, "DeptNm")});
    // The chosen ones who are gone are no longer offered.
    std::erase_if(m_chosen, [this](const Employee& c) {
        // Matching on the number alone keeps someone chosen who has moved to another department.
        return std::none_of(m_employees.begin(), m_employees.end(), [&](const Employee& e) { return e.empNo == c.empNo; });
    });
    m_path.clear();
    refilter();
    fillChosen();
}

// Making the node current runs the currentItemChanged handler, which sets m_path and refilters. An
// unknown number leaves tree and list as they were.
void TMsgSend::SelectNode(const QString& deptNo)
{
    for (QTreeWidgetItemIterator it(dxDBTreeView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == deptNo) {
            dxDBTreeView1->setCurrentItem(*it);
            return;
        }
}

void TMsgSend::refilter()
{
    m_shown.clear();
    // The prefix match takes in the departments below: with the path "/A1/" an employee at
    // "/A1/B3/" is shown and one at "/A3/" is not.
    for (const Employee& e : m_employees)
        if (m_path.isEmpty() || e.noPath.startsWith(m_path)) m_shown.push_back(e);
    // Until a header is clicked m_sortColumn is -1 and the query's order stands. Afterwards rows
    // with equal names keep that order, because the sort is stable; both directions compare
    // strictly, which the sort requires.
    if (m_sortColumn >= 0)
        std::stable_sort(m_shown.begin(), m_shown.end(), [this](const Employee& a, const Employee& b) {
            const int c = m_sortColumn == 0 ? QString::compare(a.empNm, b.empNm) : QString::compare(a.deptNm, b.deptNm);
            return m_sortOrder == Qt::AscendingOrder ? c < 0 : c > 0;
        });
    fillGrid(gridResult, m_shown, false);
}

void TMsgSend::fillChosen()
{
    fillGrid(gridDes, m_chosen, true);
    updateOk();
}

void TMsgSend::fillGrid(QTableWidget* grid, const std::vector<Employee>& rows, bool departmentFirst)
{
    grid->setRowCount(0);
    for (const Employee& e : rows) {
        const int i = grid->rowCount();
        grid->insertRow(i);
        grid->setItem(i, departmentFirst ? 1 : 0, new QTableWidgetItem(e.empNm));
        grid->setItem(i, departmentFirst ? 0 : 1, new QTableWidgetItem(e.deptNm));
    }
}

void TMsgSend::AddSelected(const QList<int>& rows)
{
    for (int r : chosenRows(gridResult, rows)) {
        if (r < 0 || r >= int(m_shown.size())) continue;
        const Employee& e = m_shown[size_t(r)];
        // An employee in two departments has two rows in m_shown; the check by number lets him in
        // once, with the department of the row added first.
        if (std::none_of(m_chosen.begin(), m_chosen.end(), [&](const Employee& c) { return c.empNo == e.empNo; })) m_chosen.push_back(e);
    }
    fillChosen();
}

void TMsgSend::RemoveSelected(const QList<int>& rows)
{
    const QList<int> picked = chosenRows(gridDes, rows);
    // Backwards, since erasing shifts the rows behind: for rows 1 and 3, taking 3 first leaves 1
    // in place, while taking 1 first would move the old row 3 to 2.
    for (auto it = picked.rbegin(); it != picked.rend(); ++it)
        if (*it >= 0 && *it < int(m_chosen.size())) m_chosen.erase(m_chosen.begin() + *it);
    fillChosen();
}

QStringList TMsgSend::EmployeeNames() const
{
    QStringList out;
    for (const Employee& e : m_shown) out << e.empNm;
    return out;
}

QStringList TMsgSend::ChosenNos() const
{
    QStringList out;
    for (const Employee& e : m_chosen) out << e.empNo;
    return out;
}

QString TMsgSend::Text() const { return Msgtext->toPlainText(); }

void TMsgSend::SetTextOnly(bool on)
{
    m_textOnly = on;
    ReceiverPanel->setVisible(!on);
    // With the receivers shown the text is capped at 100 pixels, which leaves the height to the
    // lists; alone it may fill the window.
    Msgtext->setMaximumHeight(on ? QWIDGETSIZE_MAX : 100);
    resize(on ? QSize(420, 260) : QSize(760, 500));
    updateOk();
}

void TMsgSend::updateOk()
{
    // Choices still held from an earlier use do not matter in text-only mode. A text of blanks
    // counts as empty.
    ActionOK->setEnabled((m_textOnly || !m_chosen.empty()) && !Msgtext->toPlainText().trimmed().isEmpty());
}

} // namespace orvia::modules::messages
