/*
 * Edits how a payment application is divided among employees, one grid row for each share. Rows
 * come from unsaved pending rows, the database, an employee picker or an Excel sheet, and the grid
 * is the working copy that the total, the export and the final check read back. Loading fills the
 * grid first; confirming then condenses it into the result rows and their total, and the dialog
 * itself writes nothing to the database. While code fills cells, a shared flag silences the change
 * handler, so each such path refreshes the total itself afterwards.
 */
#include "modules/cash/applications/TTCB020Detail_1From.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// The order here fixes the grid columns as well as the sheet columns of export and import. The
// headings and the value list in appendRow follow the same order, so a new column has to be added
// in all of them.
enum Column { EmpNoColumn, GhColumn, EmpNmColumn, DeptNmColumn, SumColumn, MemoColumn, ColumnCount };
const QStringList Headings{QStringLiteral("员工编码"), QStringLiteral("工号"), QStringLiteral("员工"), QStringLiteral("部门"), QStringLiteral("金额"),
                           QStringLiteral("备注")};
const QString Note = QStringLiteral("说明：金额和备注字段允许修改！");
const QString SheetName = QStringLiteral("申请付款明细");

// Gives two decimals without group separators, so 1234.5 becomes "1234.50".
QString plain(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

// A sheet row may hold fewer cells than there are columns; a cell beyond its end reads as empty
// text.
QString cellText(const std::vector<SheetCell>& cells, int column)
{
    return size_t(column) < cells.size() ? cells[size_t(column)].toString() : QString();
}

} // namespace

TTCB020Detail_1From::TTCB020Detail_1From(TADOConnection& connection, int callerAction, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_caller(callerAction)
{
    setObjectName(QStringLiteral("TTCB020Detail_1From"));
    setWindowTitle(SheetName);
    LabelCaption()->setText(SheetName);
    auto* column = new QVBoxLayout(ClientArea());
    m_grid = new QTableWidget(0, ColumnCount, ClientArea());
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setHorizontalHeaderLabels(Headings);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(m_grid);
    auto* total = new QLabel(ClientArea());
    total->setObjectName(QStringLiteral("labTotal"));
    column->addWidget(total);
    // Only a change of an amount alters the total. Without the flag, filling the grid would
    // recount while a new row is still incomplete.
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int, int c) {
        if (!m_filling && c == SumColumn) showTotal();
    });
    connect(AddButton(QStringLiteral("btnAddEmpNo"), QStringLiteral("选择员工")), &QPushButton::clicked, this, [this] {
        QStringList shown;
        for (const TApplicationEmployeeRow& r : GridRows()) shown << r.empNo;
        // A chooser set from outside takes the place of the dialog below. It gets the employee
        // numbers already shown and returns the full new selection, not just the additions.
        if (chooseEmployees) {
            ChooseEmployees(chooseEmployees(shown));
            return;
        }
        // The employees of the account set, those shown ticked.
        TvqDialog pick(this);
        pick.setWindowTitle(QStringLiteral("选择员工"));
        auto* list = new QListWidget(pick.ClientArea());
        (new QVBoxLayout(pick.ClientArea()))->addWidget(list);
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE StopUseState = 1 ORDER BY EmpNm"), {});
        for (rows->First(); !rows->Eof(); rows->Next()) {
            auto* item = new QListWidgetItem(rows->Fields(1).AsString().trimmed(), list);
            // The item shows the name, but the number is what identifies the employee, so it
            // travels as item data and is read back after the dialog closes.
            item->setData(Qt::UserRole, rows->Fields(0).AsString().trimmed());
            item->setCheckState(shown.contains(rows->Fields(0).AsString().trimmed()) ? Qt::Checked : Qt::Unchecked);
        }
        connect(pick.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, &pick, [&pick] { pick.setModalResult(mrOk); });
        if (pick.ShowModal() != mrOk) return;
        QStringList chosen;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) chosen << list->item(i)->data(Qt::UserRole).toString();
        ChooseEmployees(chosen);
    });
    connect(AddButton(QStringLiteral("btnDelete"), QStringLiteral("删除")), &QPushButton::clicked, this, [this] { DeleteRow(m_grid->currentRow()); });
    connect(AddButton(QStringLiteral("btnFillDown"), QStringLiteral("下填")), &QPushButton::clicked, this, [this] { FillDown(m_grid->currentRow()); });
    // Both file buttons share this helper. An empty name means that no file was chosen, and the
    // callers then do nothing.
    const auto file = [this](bool save) {
        if (chooseFile) return chooseFile(save);
        return save ? QFileDialog::getSaveFileName(this, QStringLiteral("导出"), SheetName + BusinessClock::currentDate().toString(QStringLiteral("yyyyMMdd")),
                                                   QStringLiteral("Microsoft Excel文件(*.xlsx)"))
                    : QFileDialog::getOpenFileName(this, QStringLiteral("导入"), {}, QStringLiteral("Microsoft Excel文件(*.xlsx *.xls)"));
    };
    connect(AddButton(QStringLiteral("btnExcelExport"), QStringLiteral("导出")), &QPushButton::clicked, this, [this, file] {
        if (const QString name = file(true); !name.isEmpty()) ExportTo(name);
    });
    connect(AddButton(QStringLiteral("btnImport"), QStringLiteral("导入")), &QPushButton::clicked, this, [this, file] {
        if (const QString name = file(false); !name.isEmpty()) ImportFrom(name);
    });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    resize(720, 420);
}

QString TTCB020Detail_1From::SheetPassword()
{
    return Settings::instance().stringValue(u"\\Software\\Karvo\\Cash\\", u"SheetPassword", QStringLiteral("2020"));
}

void TTCB020Detail_1From::tell(const QString& text) { messageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

void TTCB020Detail_1From::phrase(int no)
{
    messageBox(this, GetPhrase(no), GetPhrase(7008) + QStringLiteral("(%1)").arg(no), MB_OK | MB_ICONINFORMATION);
}

std::optional<TTCB020Detail_1From::Employee> TTCB020Detail_1From::employee(const QString& empNo) const
{
    // An employee with the first department he is an active member of; the super user's employee is none of them.
    auto row = bills::openRows(m_connection,
                               QStringLiteral("SELECT E.EmpNo, E.GH, E.EmpNm, M.DeptNo, D.DeptNm FROM TAF074 E "
                                              "LEFT OUTER JOIN TAF183 M ON M.EmpNo = E.EmpNo AND M.StopUseState = 1 "
                                              "LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo AND D.StopUseState = 1 "
                                              "WHERE E.EmpNo = :No AND E.EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1 AND HandlerNo IS NOT NULL) "
                                              "ORDER BY D.DeptNm DESC"),
                               {{QStringLiteral("No"), Variant(empNo.trimmed())}});
    // The outer joins keep an employee who has no active department, with that part left empty.
    // Several memberships give several rows, of which only the first is read.
    if (row->IsEmpty()) return std::nullopt;
    const auto v = [&](int i) { return row->Fields(i).AsString().trimmed(); };
    return Employee{v(0), v(1), v(2), v(3), v(4)};
}

void TTCB020Detail_1From::appendRow(const TApplicationEmployeeRow& r)
{
    m_filling = true;
    const int at = m_grid->rowCount();
    m_grid->insertRow(at);
    const QStringList values{r.empNo, r.gh, r.empNm, r.deptNm, plain(r.sum), r.memo};
    for (int c = 0; c < ColumnCount; ++c) {
        auto* item = new QTableWidgetItem(values[c]);
        // Identity and department come from the database, so only the amount and the memo may be
        // typed over.
        if (c != SumColumn && c != MemoColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(at, c, item);
    }
    // The department number has no column of its own. It rides on the employee number's item,
    // where GridRows picks it up; replacing that item without copying this data would lose the
    // department.
    m_grid->item(at, EmpNoColumn)->setData(Qt::UserRole, r.deptNo);
    m_filling = false;
}

void TTCB020Detail_1From::Load(const QString& billNo, const TApplicationEmployeeRows& pending)
{
    m_billNo = billNo.trimmed();
    m_grid->setRowCount(0);
    // Without a bill number the grid stays empty and neither the pending rows nor the database are
    // looked at.
    if (m_billNo.isEmpty()) return showTotal();
    // Pending rows take precedence over the stored ones, so reopening the dialog before the bill
    // is saved shows the latest edits. An empty pending list falls through to the database.
    if (!pending.empty()) {
        for (const TApplicationEmployeeRow& r : pending) appendRow(r);
        return showTotal();
    }
    // The outer joins keep a stored share even when its employee or department record is gone; the
    // names are then blank.
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT R.EmpNo, E.GH, E.EmpNm, R.DeptNo, D.DeptNm, R.Sum, R.Memo FROM TCB021 R "
                                               "LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.EmpNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo "
                                               "WHERE R.BlKindNo = 'TCB020' AND R.BlNo = :No ORDER BY R.ID"),
                                {{QStringLiteral("No"), Variant(m_billNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const auto v = [&](int i) { return rows->Fields(i).AsString().trimmed(); };
        appendRow({v(0), v(1), v(2), v(3), v(4), rows->Fields(5).AsCurrency(), v(6)});
    }
    showTotal();
}

void TTCB020Detail_1From::ChooseEmployees(const QStringList& empNos)
{
    // Rows are removed from the bottom up, so that a removal does not shift the rows still to be
    // visited. An employee who stays chosen keeps his row with the amount and memo already typed.
    for (int r = m_grid->rowCount() - 1; r >= 0; --r)
        if (!empNos.contains(m_grid->item(r, EmpNoColumn)->text().trimmed())) m_grid->removeRow(r);
    QStringList shown;
    for (const TApplicationEmployeeRow& r : GridRows()) shown << r.empNo;
    for (const QString& no : empNos)
        if (!shown.contains(no.trimmed()))
            if (const std::optional<Employee> e = employee(no)) appendRow({e->empNo, e->gh, e->empNm, e->deptNo, e->deptNm, Currency(), QString()});
    showTotal();
}

void TTCB020Detail_1From::DeleteRow(int row)
{
    // The grid reports -1 when it has no current row, and that ends here without effect.
    if (row < 0 || row >= m_grid->rowCount()) return;
    m_grid->removeRow(row);
    showTotal();
}

void TTCB020Detail_1From::FillDown(int row)
{
    if (row < 0 || row >= m_grid->rowCount()) return;
    const QString amount = m_grid->item(row, SumColumn)->text();
    m_filling = true;
    // The amount is copied as text to the rows below only. With amounts 10, 20, 30 and the second
    // row current, the result is 10, 20, 20.
    for (int r = row + 1; r < m_grid->rowCount(); ++r) m_grid->item(r, SumColumn)->setText(amount);
    m_filling = false;
    showTotal();
}

TApplicationEmployeeRows TTCB020Detail_1From::GridRows() const
{
    TApplicationEmployeeRows out;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const auto t = [&](int c) { return m_grid->item(r, c) ? m_grid->item(r, c)->text().trimmed() : QString(); };
        QString amount = t(SumColumn);
        // Group commas are dropped before parsing, so "1,234.50" counts as 1234.50. Text that
        // still is not a number counts as zero, and Accept then leaves that row out.
        amount.remove(u',');
        out.push_back({t(EmpNoColumn), t(GhColumn), t(EmpNmColumn), m_grid->item(r, EmpNoColumn)->data(Qt::UserRole).toString(), t(DeptNmColumn),
                       Currency::parse(amount).value_or(Currency()), t(MemoColumn)});
    }
    return out;
}

Currency TTCB020Detail_1From::GridTotal() const
{
    Currency total;
    for (const TApplicationEmployeeRow& r : GridRows()) total += r.sum;
    return total;
}

void TTCB020Detail_1From::showTotal()
{
    // The label is looked up by its object name, so renaming it in the constructor would silently
    // stop the total from being shown.
    if (auto* label = findChild<QLabel*>(QStringLiteral("labTotal"))) label->setText(QStringLiteral("合计: %1").arg(plain(GridTotal())));
}

bool TTCB020Detail_1From::ExportTo(const QString& fileName)
{
    try {
        WaitCursor wait;
        const TApplicationEmployeeRows rows = GridRows();
        QFile::remove(fileName);
        TXlsxWriter book(fileName);
        book.AddSheet(SheetName);
        TCellFormat heading;
        heading.bold = heading.centred = heading.borders = true;
        heading.fontSize = 12;
        heading.background = 0xC0C0C0;
        TCellFormat fixed;
        fixed.borders = true;
        fixed.fontSize = 12;
        TCellFormat open = fixed;
        open.unlocked = true;
        // Copied from `open`, so amounts stay unlocked once the sheet is protected; `fixed` cells
        // keep their lock.
        TCellFormat amount = open;
        amount.numberFormat = QStringLiteral("##,###.00");
        for (int c = 0; c < ColumnCount; ++c) {
            book.WriteText(0, c, Headings[c], heading);
            book.SetColumnWidth(c, 10);
        }
        int r = 1;
        for (const TApplicationEmployeeRow& row : rows) {
            for (const auto& [c, text] : {std::pair{int(EmpNoColumn), row.empNo}, {int(GhColumn), row.gh}, {int(EmpNmColumn), row.empNm},
                                          {int(DeptNmColumn), row.deptNm}})
                book.WriteText(r, c, text, fixed);
            // Written as a number, not as text, so that the sheet can calculate with it and apply
            // the format.
            book.WriteNumber(r, SumColumn, row.sum.toDouble(), amount);
            book.WriteText(r, MemoColumn, row.memo, open);
            ++r;
        }
        // Two blank rows separate the note from the data: two employees fill rows 1 and 2 below
        // the heading, and the note goes to row 5, counted from 0. The import stops at the first
        // blank employee number, so the gap also ends the data there.
        book.WriteText(int(rows.size()) + 3, 0, Note, fixed);
        // Only the amounts and memos are open to change.
        book.ProtectSheet(SheetPassword());
        book.Close();
    } catch (const std::exception& e) {
        tell(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool TTCB020Detail_1From::ImportFrom(const QString& fileName)
{
    std::vector<std::vector<SheetCell>> sheet;
    try {
        WaitCursor wait;
        std::unique_ptr<TWorkbook> book = TWorkbook::Open(fileName);
        if (book->SheetCount() == 0) throw std::runtime_error("没有工作表");
        sheet = book->ReadAll(0);
    } catch (const std::exception& e) {
        tell(QStringLiteral("无法读取文件“%1”：%2").arg(fileName, QString::fromUtf8(e.what())));
        return false;
    }
    // Every heading must match by text and position, so a sheet with moved or renamed columns is
    // refused. An empty sheet fails on the first pass.
    for (int c = 0; c < ColumnCount; ++c)
        if (sheet.empty() || cellText(sheet[0], c).trimmed() != Headings[c]) {
            phrase(7585);
            return false;
        }
    // Every row is checked before any is taken.
    TApplicationEmployeeRows read;
    QStringList faults;
    for (size_t r = 1; r < sheet.size(); ++r) {
        const QString no = cellText(sheet[r], EmpNoColumn).trimmed();
        // The first row without an employee number, or the note itself, ends the data; rows
        // further down are not read.
        if (no.isEmpty() || no == Note) break;
        QString amountText = cellText(sheet[r], SumColumn).trimmed();
        amountText.remove(u',');
        // An empty amount is taken as zero, while text that cannot be parsed leaves no value and
        // becomes a fault. This is stricter than reading the grid, where such text counts as zero.
        const std::optional<Currency> amount = amountText.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parse(amountText);
        const std::optional<Employee> e = employee(no);
        // The index counts from 0 and spreadsheet rows from 1, so the first data row, index 1, is
        // reported as row 2.
        if (!e) faults << QStringLiteral("第%1行：员工“%2”不存在").arg(r + 1).arg(no);
        if (!amount) faults << QStringLiteral("第%1行：金额“%2”不是数字").arg(r + 1).arg(amountText);
        // Only the number, amount and memo are taken from the sheet. Names and department are
        // those of the database, so edits to them in the file have no effect.
        if (e && amount) read.push_back({e->empNo, e->gh, e->empNm, e->deptNo, e->deptNm, amount->rounded(2), cellText(sheet[r], MemoColumn).trimmed()});
    }
    // One bad row refuses the whole file, with all faults listed together, and the grid keeps what
    // it had.
    if (!faults.isEmpty()) {
        tell(QStringLiteral("以下行有误，未导入：\n%1").arg(faults.join(u'\n')));
        return false;
    }
    // The import replaces the grid instead of adding to it. An employee listed twice keeps two
    // rows here, which are merged on confirming.
    m_grid->setRowCount(0);
    for (const TApplicationEmployeeRow& r : read) appendRow(r);
    showTotal();
    return true;
}

bool TTCB020Detail_1From::Accept()
{
    // Only this calling action insists on at least one row; for other callers an empty grid is
    // accepted and gives an empty result.
    if (m_caller == ActPayDatailAppend && m_grid->rowCount() == 0) {
        phrase(7593);
        return false;
    }
    // One row per employee: amounts added, the last memo kept; nothing paid to those with nothing.
    m_rows.clear();
    m_total = Currency();
    for (const TApplicationEmployeeRow& r : GridRows()) {
        // Rows of zero or less are left out of both the result and its total, though the total
        // shown under the grid sums every row.
        if (r.sum <= Currency()) continue;
        m_total += r.sum;
        auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const TApplicationEmployeeRow& p) { return p.empNo == r.empNo; });
        if (same == m_rows.end()) {
            m_rows.push_back(r);
            continue;
        }
        // Rows E1 100 "a", E2 0 and E1 50 "b" end as the single row E1 150 "b" with a total of
        // 150. The later memo replaces the earlier one even when it is empty.
        same->sum += r.sum;
        same->memo = r.memo;
    }
    // Rows may exist and still all be zero, which the row count above does not catch; the same
    // calling action is refused here as well.
    if (m_caller == ActPayDatailAppend && m_total <= Currency()) {
        phrase(7594);
        return false;
    }
    return true;
}

} // namespace orvia::modules::cash
