/*
 * Shows which functions and report-wide parameters one report has, and edits both lists where they
 * are stored, in the report's row of TAF220. Reload reads the two comma-separated lists, looks up
 * the functions and their parameters, and hands the result to FillGrid through the member lists.
 * The three button actions follow one path: chooseFrom puts candidates to the user, writeList
 * stores the new list, and Reload reads it back, so the grid shows what was stored and not what
 * was picked. ReportNo has to be set before Execute, since every read and write of TAF220 is keyed
 * by it.
 */
#include "modules/reports/budget/formulas/TTAF220_SetExprForm.h"

#include "modules/reports/budget/pickers/ReportPickers.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/db/Field.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

const QColor MoneyGreen(192, 220, 192);

// ":C0,:C1,..." for the codes, with their arguments; "-1" stands in for none.
QString codeMarks(const QStringList& codes, bills::SqlArgs& args)
{
    // An empty IN () is not valid SQL, so an empty list still needs one mark. The codes travel as
    // bound arguments; two of them give ":C0,:C1" with arguments C0 and C1.
    const QStringList list = codes.isEmpty() ? QStringList{QStringLiteral("-1")} : codes;
    QStringList marks;
    for (int i = 0; i < list.size(); ++i) {
        marks << QStringLiteral(":C%1").arg(i);
        args.emplace_back(QStringLiteral("C%1").arg(i), list[i]);
    }
    return marks.join(u',');
}

// Spaces around an entry and quotes inside it are dropped, and entries left empty are skipped:
// "'A', B,," gives A and B.
QStringList listOf(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts))
        if (const QString c = part.trimmed().remove(u'\''); !c.isEmpty()) out << c;
    return out;
}

// The functions a report may be allowed to use: no manual entry, no budget-only function.
const QString Allowable = QStringLiteral("GetDataProcNo <> 'DNP16' AND GetDataType IS NULL");

} // namespace

TTAF220_SetExprForm::TTAF220_SetExprForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF220_SetExprForm"));
    setWindowTitle(QStringLiteral("报表公式设置"));
    resize(640, 400);
    auto* area = new QVBoxLayout(ClientArea());
    gridPara = new QTableWidget(ClientArea());
    gridPara->setObjectName(QStringLiteral("gridPara"));
    gridPara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    area->addWidget(gridPara);
    // The actions store their changes at once, so closing has nothing to save or undo.
    btnCancel()->setText(QStringLiteral("关闭"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    QPushButton* remove = AddButton(QStringLiteral("btnDeleteExpr"), QStringLiteral("删除公式"));
    connect(remove, &QPushButton::clicked, this, &TTAF220_SetExprForm::ActDeleteExprExecute);
    QPushButton* params = AddButton(QStringLiteral("btnSetPara"), QStringLiteral("设置报表参数"));
    connect(params, &QPushButton::clicked, this, &TTAF220_SetExprForm::actSetParaExecute);
    QPushButton* add = AddButton(QStringLiteral("btnSetExpr"), QStringLiteral("添加公式"));
    connect(add, &QPushButton::clicked, this, &TTAF220_SetExprForm::actSetExprExecute);
}

int TTAF220_SetExprForm::Execute()
{
    Reload();
    return ShowModal();
}

// Starts from empty lists so that nothing of an earlier load remains. Without a data module it
// stops there, before the grid is filled. A report without a row in TAF220 ends with both lists
// empty and a grid without rows.
void TTAF220_SetExprForm::Reload()
{
    m_functions.clear();
    m_parameters.clear();
    m_rows.clear();
    m_keys.clear();
    m_captions.clear();
    if (!DataModule()) return;
    TADOConnection& c = DataModule()->DBConn;
    auto report = bills::openRows(c, QStringLiteral("SELECT ParalExpressionsList, ReportParameList FROM TAF220 WHERE ReportNo = :R"),
                                  {{QStringLiteral("R"), ReportNo.trimmed()}});
    if (!report->Eof()) {
        m_functions = listOf(report->Fields(0).AsString());
        m_parameters = listOf(report->Fields(1).AsString());
    }
    if (!m_functions.isEmpty()) {
        bills::SqlArgs args;
        // The same marks and arguments serve both queries below, as both select by the allowed
        // codes.
        const QString marks = codeMarks(m_functions, args);
        auto functions = bills::openRows(c, QStringLiteral("SELECT GetDataProcNo, GetDataProcName FROM TAF224 WHERE GetDataProcNo IN (%1) ORDER BY GetDataProcNo").arg(marks), args);
        for (functions->First(); !functions->Eof(); functions->Next())
            m_rows.push_back({functions->Fields(0).AsString().trimmed(), functions->Fields(1).AsString().trimmed(), {}});
        // The sort order decides the grid's columns: a key gets its column where it first turns
        // up, by function code and then by ListSn.
        auto parameters = bills::openRows(c, QStringLiteral("SELECT GetDataProcNo, ParameEnName, ParameChsName FROM TAF318 WHERE GetDataProcNo IN (%1) "
                                                            "ORDER BY GetDataProcNo, ListSn").arg(marks), args);
        for (parameters->First(); !parameters->Eof(); parameters->Next()) {
            const QString code = parameters->Fields(0).AsString().trimmed(), key = parameters->Fields(1).AsString().trimmed();
            // m_keys and m_captions run in parallel, so both grow together. A key shared by
            // several functions gets one column, under the caption of the first function that has
            // it.
            if (!m_keys.contains(key)) {
                m_keys << key;
                m_captions << parameters->Fields(2).AsString().trimmed();
            }
            for (Function& f : m_rows)
                if (f.code == code) f.keys << key;
        }
    }
    FillGrid();
}

// Relies on Reload having filled m_rows, m_keys and m_captions. Clearing also drops the headings,
// so they are set again, after the column count, because labels beyond the last column are
// ignored. Two functions with three distinct keys give two rows and four columns.
void TTAF220_SetExprForm::FillGrid()
{
    gridPara->clear();
    gridPara->setColumnCount(1 + int(m_keys.size()));
    gridPara->setRowCount(int(m_rows.size()));
    gridPara->setHorizontalHeaderLabels(QStringList{QStringLiteral("公式")} + m_captions);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const Function& f = m_rows[size_t(r)];
        auto* name = new QTableWidgetItem(f.name);
        // The cell shows the name; the code goes along as item data.
        name->setData(Qt::UserRole, f.code);
        gridPara->setItem(r, 0, name);
        for (int k = 0; k < m_keys.size(); ++k) {
            auto* cell = new QTableWidgetItem(f.keys.contains(m_keys[k]) ? QStringLiteral("√") : QString());
            // The test looks at the key alone, so cells without a mark turn green too and the
            // whole column stands out.
            if (m_parameters.contains(m_keys[k])) {
                cell->setBackground(MoneyGreen);
                cell->setForeground(palette().color(QPalette::WindowText));
            }
            gridPara->setItem(r, k + 1, cell);
        }
    }
    gridPara->resizeColumnsToContents();
}

// Returns nothing when cancelled or without a data module, and a list, possibly empty, when
// confirmed. Callers must keep the two apart: an empty list can be a real answer that clears the
// stored one. The query's @CODES is replaced by marks for the codes.
std::optional<QStringList> TTAF220_SetExprForm::chooseFrom(const QString& caption, const QString& sql, const QStringList& codes, const QStringList& preset)
{
    if (!DataModule()) return std::nullopt;
    bills::SqlArgs args;
    auto candidates = bills::openRows(DataModule()->DBConn, QString(sql).replace(QLatin1String("@CODES"), codeMarks(codes, args)), args);
    if (choose) return choose(caption, *candidates, preset);
    // The dialog works on the candidate rows, which are declared before it and so outlive it.
    std::unique_ptr<TPickDialog> dialog = ReportPicker(this, QStringLiteral("TVQMutiSelect"), caption, *candidates, true);
    dialog->request.selectedIds = preset;
    dialog->Prepare();
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->ChosenIds();
}

// A column name cannot be bound as a parameter, so it is put into the text; the callers pass fixed
// names. The codes are joined by bare commas, the form listOf reads back.
void TTAF220_SetExprForm::writeList(const char* column, const QStringList& codes)
{
    bills::execute(DataModule()->DBConn, QStringLiteral("UPDATE TAF220 SET %1 = :L WHERE ReportNo = :R").arg(QLatin1String(column)),
                   {{QStringLiteral("L"), codes.join(u',')}, {QStringLiteral("R"), ReportNo.trimmed()}});
}

// Offers the functions not yet listed. With an empty list the condition becomes NOT IN ('-1'),
// which leaves out no function except one with that code.
void TTAF220_SetExprForm::actSetExprExecute()
{
    const auto chosen = chooseFrom(QStringLiteral("添加公式"),
                                   QStringLiteral("SELECT GetDataProcNo AS ID, '' AS Code, GetDataProcName AS Name FROM TAF224 WHERE ") + Allowable +
                                       QStringLiteral(" AND GetDataProcNo NOT IN (@CODES) ORDER BY GetDataProcNo"),
                                   m_functions, {});
    if (!chosen) return;
    // New codes go behind the present ones, whose order stays: A,B with C chosen is stored as
    // A,B,C.
    QStringList list = m_functions;
    for (const QString& code : *chosen)
        if (!list.contains(code)) list << code;
    writeList("ParalExpressionsList", list);
    Reload();
}

// The listed functions come up already chosen, and what is still chosen on confirming becomes the
// new list. With A,B,C listed, taking the choice off B stores A,C; confirming with none chosen
// stores an empty list.
void TTAF220_SetExprForm::ActDeleteExprExecute()
{
    // Only functions that may be allowed are offered, so others drop out of the list here.
    const auto chosen = chooseFrom(QStringLiteral("删除公式"),
                                   QStringLiteral("SELECT GetDataProcNo AS ID, '' AS Code, GetDataProcName AS Name FROM TAF224 WHERE ") + Allowable +
                                       QStringLiteral(" AND GetDataProcNo IN (@CODES) ORDER BY GetDataProcNo"),
                                   m_functions, m_functions);
    if (!chosen) return;
    writeList("ParalExpressionsList", *chosen);
    Reload();
}

// Grouping by the key offers a parameter shared by several functions once, and MIN settles on one
// caption where theirs differ. The answer replaces the stored parameter list as a whole.
void TTAF220_SetExprForm::actSetParaExecute()
{
    const auto chosen = chooseFrom(QStringLiteral("设置报表参数"),
                                   QStringLiteral("SELECT ParameEnName AS ID, '' AS Code, MIN(ParameChsName) AS Name FROM TAF318 "
                                                  "WHERE GetDataProcNo IN (@CODES) GROUP BY ParameEnName ORDER BY ParameEnName"),
                                   m_functions, m_parameters);
    if (!chosen) return;
    writeList("ReportParameList", *chosen);
    Reload();
}

} // namespace orvia::modules::budget
