/*
 * Shows travel standards read-only as a cross table: one bill type, employee or city is held fixed
 * and the other two make the rows and columns. The constructor reads the three lists once, and a
 * change in a lookup then goes through the choice of layout and the filtering of the lists into
 * build(), which queries the standards and fills the table. Rows and columns stand for people,
 * places and bill types, but the sums are stored by level, so each entry carries its level along
 * to find its cell. ShowForEmployee() is the entry: it presets the employee, fills both the chosen
 * table and the operator's own, then runs the dialog.
 */
#include "modules/expenses/travel/TTCA021ViewForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia::modules::expenses {

namespace {

// Trimmed because keys and levels are compared as strings and used as hash keys: a padded "3 "
// from one table would not meet "3" from another.
QString text(const TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }

// The three lists of the view, each once: the travel receipt types in use, the employees in use with a
// travel level, and the cities with a city level.
const char* const BillsSql =
    "SELECT T.BillTypeNo AS K, T.BillTypeName AS N, T.BillTypeNo AS L FROM TAC004 T WHERE T.StopUseState = 1 AND T.BillTypeNo IN "
    "(SELECT L.BillTypeNo FROM TAC007 L INNER JOIN TAC001 S ON S.ChargeSubjectNo = L.ChargeSubjectNo WHERE S.TravelMark = 1) "
    "ORDER BY T.BillTypeCode, T.BillTypeName";
// L is the expense level, the link to the standards, while K is the employee the lookup chooses
// by. In the bill type list above, K and L are the same number, as standards are stored by bill
// type directly.
const char* const EmployeesSql =
    "SELECT E.EmpNo AS K, P.EmpNm AS N, E.ExpenseLeveledNo AS L FROM TCA020 E INNER JOIN TAF074 P ON P.EmpNo = E.EmpNo WHERE P.StopUseState = 1 "
    "ORDER BY P.EmpCode, E.EmpNo";
// The outer join keeps a city whose area has no name record; its column or row then shows an empty
// caption.
const char* const CitiesSql =
    "SELECT C.AdminAreaNo AS K, A.AdminAreaName AS N, C.CityLeveledNo AS L FROM TCA018 C LEFT OUTER JOIN TAD004 A ON A.AdminAreaNo = C.AdminAreaNo "
    "ORDER BY C.AdminAreaNo";

} // namespace

TTCA021ViewForm::TTCA021ViewForm(TADOConnection& connection, const QString& operatorEmpNo, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_operatorEmpNo(operatorEmpNo.trimmed())
{
    setObjectName(QStringLiteral("TTCA021ViewForm"));
    setWindowTitle(QStringLiteral("查看差旅标准"));
    LabelCaption()->setText(windowTitle());
    auto* column = new QVBoxLayout(ClientArea());
    auto* conditions = new QHBoxLayout();
    // Captures by reference and appends to the conditions row, so the order of the calls below is
    // the order on screen.
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* box = new TvqLookUpComboBox2(ClientArea());
        box->setObjectName(QString::fromLatin1(name));
        box->setDispatchCode(QString::fromLatin1(code));
        conditions->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
        conditions->addWidget(box, 1);
        return box;
    };
    CBoxBill = lookup("CBoxBill", "TAC004_1", "票据类型:");
    CBoxCity = lookup("CBoxCity", "TCA018", "城市:");
    CBoxEmp = lookup("CBoxEmp", "TCA020", "员工:");
    column->addLayout(conditions);
    // The source belongs to the form, the dataset is a member of it: the same helper serves both
    // tables.
    const auto grid = [&](TDataSet& rows, const char* name, QWidget* area) {
        auto* source = new TDataSource(this);
        source->setDataSet(&rows);
        auto* g = new TDBGrid(area);
        g->setObjectName(QString::fromLatin1(name));
        g->SetDataSource(source);
        g->SetReadOnly(true);
        return g;
    };
    m_grid = grid(StandardTable, "GridStandard", ClientArea());
    column->addWidget(m_grid, 1);
    // "我的差旅标准": built for the operator, kept behind the standards table.
    m_myPage = new QWidget(this);
    m_myPage->setObjectName(QStringLiteral("TabMine"));
    auto* mine = new QVBoxLayout(m_myPage);
    m_myHeader = new QLabel(m_myPage);
    m_myHeader->setObjectName(QStringLiteral("LabelMine"));
    mine->addWidget(m_myHeader);
    m_myGrid = grid(MyStandardTable, "GridMine", m_myPage);
    mine->addWidget(m_myGrid);
    m_myPage->hide();
    btnCancel()->setText(QStringLiteral("退出"));
    btnCancel()->setObjectName(QStringLiteral("ToolButtonClose"));
    // A change rebuilds the standards table alone; the operator's own table is filled in
    // ShowForEmployee() and does not follow later choices. While m_building is set, a value put in
    // by code starts no rebuild.
    for (TvqLookUpComboBox2* box : {CBoxBill, CBoxCity, CBoxEmp})
        connect(box, &TvqLookUpComboBox2::VQOnChange, this, [this] {
            if (!m_building) BuildStandardTable();
        });
    // Relies on the aliases K, N and L that the three queries share. The lists keep the order of
    // the query, and with it the order of rows and columns.
    const auto read = [&](const char* sql, std::vector<Item>& into) {
        auto rows = bills::openRows(m_connection, QString::fromLatin1(sql));
        for (rows->First(); !rows->Eof(); rows->Next()) into.push_back({text(*rows, "K"), text(*rows, "N"), text(*rows, "L")});
    };
    read(BillsSql, m_bills);
    read(EmployeesSql, m_employees);
    read(CitiesSql, m_cities);
    resize(900, 560);
}

TTCA021ViewForm::~TTCA021ViewForm() = default;

// The chosen keys of a lookup; an empty list means no restriction, not "nothing". A value may hold
// several keys: "A,,B" gives A and B.
QStringList TTCA021ViewForm::chosen(const TvqLookUpComboBox2& box)
{
    const QString value = box.Value().trimmed();
    if (value.isEmpty()) return {};
    // Must come before the split, which would otherwise take the marker itself for a key.
    if (value == TvqLookUpComboBox2::MultiChoiceKey) return box.ChosenKeys();
    return value.split(u',', Qt::SkipEmptyParts);
}

// Keeps the order of the full list, not that of the choice. A key that is not in the list drops
// out silently.
std::vector<TTCA021ViewForm::Item> TTCA021ViewForm::filtered(const std::vector<Item>& all, const QStringList& keys) const
{
    if (keys.isEmpty()) return all;
    std::vector<Item> out;
    for (const Item& item : all)
        if (keys.contains(item.key)) out.push_back(item);
    return out;
}

// A condition can be held fixed when exactly one key is chosen; none counts like several. If more
// than one qualifies, employee goes before bill type and bill type before city: with one bill type
// and one city chosen, the bill type is fixed (layout 1) and the city remains as the single
// column.
int TTCA021ViewForm::ChooseStandardLayout(bool pageChanging)
{
    const bool bill = chosen(*CBoxBill).size() == 1, city = chosen(*CBoxCity).size() == 1, employee = chosen(*CBoxEmp).size() == 1;
    if (employee) m_layout = 2;
    else if (bill) m_layout = 1;
    else if (city) m_layout = 3;
    else {
        m_layout = 0;
        if (!pageChanging) AppMessageBox(QStringLiteral("三个条件不能同时多选。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    return m_layout;
}

// Translates the layout into the fixed key and the two axes. Layouts 1 to 3 imply a single key in
// the matching list, so value(0) is that key. Layout 0 has no fixed key and gives cities by bill
// types with empty cells.
void TTCA021ViewForm::BuildStandardTable()
{
    const int layout = ChooseStandardLayout();
    const QStringList bills = chosen(*CBoxBill), cities = chosen(*CBoxCity), employees = chosen(*CBoxEmp);
    const std::vector<Item> b = filtered(m_bills, bills), c = filtered(m_cities, cities), e = filtered(m_employees, employees);
    switch (layout) {
    case 1: build(StandardTable, *m_grid, 1, bills.value(0), e, c); break;
    case 2: build(StandardTable, *m_grid, 2, employees.value(0), c, b); break;
    case 3: build(StandardTable, *m_grid, 3, cities.value(0), e, b); break;
    default: build(StandardTable, *m_grid, 0, QString(), c, b); break;
    }
}

// The operator's standards, cities by bill types. The city choice at the time of the call narrows
// the rows; the bill type choice is ignored. Layout 4 goes straight to build() and leaves m_layout
// alone.
void TTCA021ViewForm::buildMine()
{
    build(MyStandardTable, *m_myGrid, 4, m_operatorEmpNo, filtered(m_cities, chosen(*CBoxCity)), m_bills);
    QString level;
    if (!m_operatorEmpNo.isEmpty()) {
        auto rows = bills::openRows(m_connection,
                                    QStringLiteral("SELECT L.ExpenseLeveledName FROM TCA020 E INNER JOIN TCA019 L ON L.ExpenseLeveledNo = E.ExpenseLeveledNo "
                                                   "WHERE E.EmpNo = :E"),
                                    {{QStringLiteral("E"), Variant(m_operatorEmpNo)}});
        if (!rows->IsEmpty()) level = rows->Fields(0).AsString().trimmed();
    }
    // The number stands in for the name when the operator is not in the employee list, as when no
    // travel level is assigned.
    QString name = m_operatorEmpNo;
    for (const Item& item : m_employees)
        if (item.key == m_operatorEmpNo) name = item.name;
    m_myHeader->setText(QStringLiteral("员工:%1  费用级别:%2").arg(name, level));
}

// Example for layout 2: an employee of expense level 3 is fixed, so the standards of level 3 are
// read; the row of a city of level 1 and the column of bill type B show the sum stored for (3, 1,
// B).
void TTCA021ViewForm::build(TDataSet& table, TDBGrid& grid, int layout, const QString& fixedKey, const std::vector<Item>& rows,
                            const std::vector<Item>& columns)
{
    // The standards of the fixed key's level alone, the first of each cell kept; rows and columns meet
    // them through their own levels.
    const auto levelOf = [this](const std::vector<Item>& items, const char* sql, const QString& key) {
        // The list read at the start answers first. The query covers a key outside it, such as an
        // employee no longer in use who still has a level; no record gives an empty level, and
        // then no standards are read.
        for (const Item& item : items)
            if (item.key == key) return item.level;
        auto rows = bills::openRows(m_connection, QString::fromLatin1(sql), {{QStringLiteral("K"), Variant(key)}});
        return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
    };
    QString fixedLevel;
    const char* fixedColumn = nullptr;
    switch (layout) {
    case 1:
        fixedLevel = fixedKey;
        fixedColumn = "BillNo";
        break;
    case 2:
    case 4:
        fixedLevel = levelOf(m_employees, "SELECT ExpenseLeveledNo FROM TCA020 WHERE EmpNo = :K", fixedKey);
        fixedColumn = "ExpenseLeveledNo";
        break;
    case 3:
        fixedLevel = levelOf(m_cities, "SELECT CityLeveledNo FROM TCA018 WHERE AdminAreaNo = :K", fixedKey);
        fixedColumn = "CityLeveledNo";
        break;
    default: break;
    }
    // The standards by the row's level, then the column's: which levels those are follows the layout.
    const char* rowLevel = layout == 1 || layout == 3 ? "ExpenseLeveledNo" : "CityLeveledNo";
    const char* columnLevel = layout == 1 ? "CityLeveledNo" : "BillNo";
    QHash<QString, QHash<QString, double>> standards;
    // Without a fixed level the hash stays empty, yet the table still gets its rows and columns.
    if (fixedColumn && !fixedKey.isEmpty() && !fixedLevel.isEmpty()) {
        // The column name comes from the literals above and goes into the text; the level is bound
        // as a parameter. The order by ID decides which of two standards for one cell counts.
        auto found = bills::openRows(m_connection,
                                     QStringLiteral("SELECT ExpenseLeveledNo, CityLeveledNo, BillNo, StandardSum FROM TCA021 WHERE %1 = :K ORDER BY ID")
                                         .arg(QLatin1String(fixedColumn)),
                                     {{QStringLiteral("K"), Variant(fixedLevel)}});
        for (found->First(); !found->Eof(); found->Next()) {
            QHash<QString, double>& row = standards[text(*found, rowLevel)];
            const QString column = text(*found, columnLevel);
            // insert() would overwrite, so the test keeps the earlier record: 100 under ID 5 stays
            // when 120 follows under ID 9.
            if (!row.contains(column)) row.insert(column, found->FieldByName(QStringLiteral("StandardSum")).AsFloat());
        }
    }
    // Rows of one level have the same cells: worked out once a level.
    QHash<QString, std::vector<Variant>> cellsOfLevel;
    // Returns a reference into the hash, which a later insertion may invalidate: copy the cells
    // before asking for another level, as the row loop does. A level without standards is
    // remembered too, as a full-length row of unassigned cells.
    const auto cellsOf = [&](const QString& level) -> const std::vector<Variant>& {
        auto known = cellsOfLevel.find(level);
        if (known != cellsOfLevel.end()) return *known;
        // Unassigned: an empty cell is left as the new row has it, not written.
        std::vector<Variant> out(columns.size());
        if (const auto row = standards.constFind(level); row != standards.constEnd())
            for (size_t i = 0; i < columns.size(); ++i)
                if (const auto cell = row->constFind(columns[i].level); cell != row->constEnd()) out[i] = Variant(*cell);
        return *cellsOfLevel.insert(level, std::move(out));
    };
    // The columns depend on the choice, so the structure is thrown away and created anew on each
    // build. A column's key makes its field name, so keys must be distinct among the columns.
    table.Close();
    table.FieldDefs().Clear();
    table.FieldDefs().Add(QStringLiteral("Key"), ftWideString, 40);
    table.FieldDefs().Add(QStringLiteral("Name"), ftWideString, 100);
    for (const Item& c : columns) table.FieldDefs().Add(u'F' + c.key, ftFloat, 0);
    table.CreateDataSet();
    table.FieldByName(QStringLiteral("Key")).SetVisible(false);
    table.FieldByName(QStringLiteral("Name")).SetDisplayLabel(QStringLiteral(" "));
    for (const Item& c : columns) table.FieldByName(u'F' + c.key).SetDisplayLabel(c.name);
    // The grid hears of the table once, when it is complete.
    table.DisableControls();
    // One buffer for all rows: key, name, then column i at i + 2, so three columns need five
    // values. The cells always span all columns, so nothing of the previous row remains.
    std::vector<Variant> values(columns.size() + 2);
    for (const Item& r : rows) {
        values[0] = Variant(r.key);
        values[1] = Variant(r.name);
        const std::vector<Variant>& cells = cellsOf(r.level);
        std::copy(cells.begin(), cells.end(), values.begin() + 2);
        table.AppendRecord(values);
    }
    table.First();
    table.EnableControls();
    // Key is hidden, so the one frozen column is meant for the names. Without columns 2 > 2 is
    // false and nothing is frozen.
    grid.SetFrozenCols(columns.size() + 2 > 2 ? 1 : 0);
}

int TTCA021ViewForm::ShowForEmployee(const QString& empNo, const std::function<int(TTCA021ViewForm&)>& run)
{
    const QString preset = empNo.trimmed();
    // Holds back the change handler while the employee is preset, so the table is built once,
    // below.
    m_building = true;
    if (!preset.isEmpty()) CBoxEmp->SetValue(preset);
    m_building = false;
    // An employee without a travel level is no choice of the lookup: his layout still, with empty cells.
    if (!preset.isEmpty() && CBoxEmp->Value().trimmed() != preset) {
        // Set by hand, since the layout choice reads the lookup, which did not take this employee.
        // All cities and bill types are shown, whatever the other conditions hold.
        m_layout = 2;
        build(StandardTable, *m_grid, 2, preset, m_cities, m_bills);
    } else {
        BuildStandardTable();
    }
    buildMine();
    // Both tables are filled before the dialog runs; a given run function takes the place of the
    // modal loop and supplies the result.
    return run ? run(*this) : ShowModal();
}

} // namespace orvia::modules::expenses
