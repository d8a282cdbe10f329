/*
 * Builds an in-memory grid with one record per report item and one boolean field per report
 * column, and lets the user set its boxes singly, by row, by column or all together. LoadCells
 * creates the fields, fills the records and notes in m_candidates which cells may change; clicks,
 * bulk changes and saving all consult that set through IsCandidate. LoadCells has to run before
 * the grid is of use, because the fields depend on the report. SaveSettings then hands the records
 * to the item rule, where a null box means that the cell stays as it is.
 */
#include "modules/reports/budget/items/TTAF221_BatchSetExprForm.h"

#include "modules/reports/budget/items/InputCandidates.h"
#include "modules/reports/budget/items/TTAF221_1Rule.h"
#include "modules/reports/budget/setup/StructureFormulas.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
// Both parts are trimmed and upper-cased here, so callers can pass numbers straight from SQL, from
// a record or from a field name and still reach the same entry.
QString key(const QString& item, const QString& column) { return item.trimmed().toUpper() + u'\x1f' + column.trimmed().toUpper(); }

} // namespace

TTAF221_BatchSetExprForm::TTAF221_BatchSetExprForm(TTAF221_1Rule& rule, QWidget* parent) : TvqDialog(parent), m_rule(rule)
{
    setObjectName(QStringLiteral("TAF221_BatchSetExprForm"));
    setWindowTitle(QStringLiteral("批量设置录入"));
    auto* area = new QVBoxLayout(ClientArea());
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), ClientArea());
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    area->addWidget(IfCheckAll);
    auto* source = new TDataSource(this);
    source->setDataSet(&Cells);
    GridResult = new TDBGrid(ClientArea());
    GridResult->setObjectName(QStringLiteral("gridResult"));
    GridResult->SetDataSource(source);
    area->addWidget(GridResult, 1);
    // clicked answers the user's click and not setChecked, so changing the check mark from code
    // does not overwrite the boxes.
    connect(IfCheckAll, &QCheckBox::clicked, this, [this](bool on) { SetColumnChecks(field("SelAll"), on); });
    // A box of a cell that is no candidate cannot be changed: its column is read-only on that record.
    GridResult->OnCellClick = [this](TColumn& column) {
        // The read-only flag sits on the field, which all records share, so it is worked out anew
        // for the current record at each click. SelAll is left out because it stands for no cell.
        if (!Cells.Active() || column.FieldName().compare(field("SelAll"), Qt::CaseInsensitive) == 0) return;
        if (TField* f = Cells.FindField(column.FieldName()))
            f->SetReadOnly(!IsCandidate(Cells.FieldByName(field("ReportProjNo")).AsString(), column.FieldName()));
    };
    auto* menu = new QMenu(GridResult);
    const auto add = [&](const char* name, const char* caption, std::function<void()> work) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, std::move(work));
    };
    add("actSelRow", "整行勾选", [this] { SetRowChecks(true); });
    add("actUnSelRow", "整行取消勾选", [this] { SetRowChecks(false); });
    // The column is looked up when an action fires, not when the menu is built. With no selected
    // column the name is empty, and the test against columnFields then makes the action do
    // nothing, as it does on the name or row number column.
    const auto column = [this] {
        const TColumn* c = GridResult->SelectedColumn();
        return c ? c->FieldName() : QString();
    };
    add("actSelCol", "整列勾选", [this, column] { if (const QString f = column(); columnFields().contains(f)) SetColumnChecks(f, true); });
    add("actUnSelCol", "整列取消勾选", [this, column] { if (const QString f = column(); columnFields().contains(f)) SetColumnChecks(f, false); });
    GridResult->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridResult, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& at) { menu->popup(GridResult->mapToGlobal(at)); });
    QPushButton* save = AddButton(QStringLiteral("btnSave"), QStringLiteral("保存设置"));
    save->setDefault(true);
    btnCancel()->setText(QStringLiteral("取消"));
    connect(save, &QPushButton::clicked, this, &TTAF221_BatchSetExprForm::SaveSettings);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Report columns are told from the fixed fields by type: SelAll is the only fixed boolean field,
// so it is excluded by name. Another fixed boolean added in LoadCells would be taken for a report
// column here and in SetInputCells.
QStringList TTAF221_BatchSetExprForm::columnFields() const
{
    QStringList out;
    for (int f = 0; f < Cells.FieldCount(); ++f)
        if (Cells.Fields(f).DataType() == ftBoolean && Cells.Fields(f).FieldName() != u"SelAll") out << Cells.Fields(f).FieldName();
    return out;
}

// Replaces the whole content, so it can be called again for another report. Columns come first
// because they define the fields, then the governing formulas, and last the items, whose boxes are
// set from both.
void TTAF221_BatchSetExprForm::LoadCells(const QString& reportNo)
{
    m_reportNo = reportNo;
    m_candidates.clear();
    TADOConnection& c = *m_rule.Connection();
    struct Column {
        QString no, name;
    };
    std::vector<Column> columns;
    auto cols = bills::openRows(c, QStringLiteral("SELECT ReportColumnNo, ReportColumnNm FROM TAF230 WHERE AscrReportNo = :R ORDER BY ReportColumnNo"),
                                {{field("R"), Variant(reportNo)}});
    for (cols->First(); !cols->Eof(); cols->Next()) columns.push_back({cols->Fields(0).AsString().trimmed(), cols->Fields(1).AsString()});

    // The field set differs from report to report. Fields and definitions are both emptied, or
    // columns of the report loaded before would remain beside the new ones.
    Cells.Close();
    while (Cells.FieldCount() > 0) Cells.RemoveField(Cells.Fields(Cells.FieldCount() - 1));
    TFieldDefs& defs = Cells.FieldDefs();
    defs.Clear();
    defs.Add(field("SelAll"), ftBoolean);
    defs.Add(field("RowNo"), ftInteger);
    defs.Add(field("Level"), ftInteger);
    defs.Add(field("ReportProjNo"), ftString, 20);
    defs.Add(field("ReportProjName"), ftString, 200);
    defs.Add(field("ListSn"), ftInteger);
    defs.Add(field("NoPath"), ftString, 100);
    // The column number itself is the field name; SetInputCells relies on this when it writes a
    // box back as ReportColumnNo.
    for (const Column& col : columns) defs.Add(col.no, ftBoolean);
    Cells.CreateDataSet();
    Cells.FieldByName(field("SelAll")).SetDisplayLabel(QStringLiteral(" "));
    Cells.FieldByName(field("RowNo")).SetDisplayLabel(QStringLiteral("行号"));
    Cells.FieldByName(field("ReportProjName")).SetDisplayLabel(QStringLiteral("项目"));
    for (const char* hidden : {"Level", "ReportProjNo", "ListSn", "NoPath"}) Cells.FieldByName(field(hidden)).SetVisible(false);
    for (const Column& col : columns) Cells.FieldByName(col.no).SetDisplayLabel(col.name);

    // Every cell of the report with the three formulas that may govern it.
    QHash<QString, InputCandidate> cells;
    TStructureFormulas sources(c);
    sources.Load(reportNo);
    for (const CellSource& cell : sources.Cells())
        cells.insert(key(cell.item, cell.column), InputCandidateOf(cell.mark, cell.rowExp, cell.colExp, cell.cellExp));

    // The records are appended in the order in which the procedure returns the items, and RowNo
    // simply counts them from 1.
    TADOStoredProc items;
    items.SetProcedureName(QStringLiteral("TreeItemOrder"));
    items.SetConnection(&c);
    items.Parameters().ParamByName(QStringLiteral("@TableName")).SetValue(QStringLiteral("TAF221"));
    items.Parameters().ParamByName(QStringLiteral("@ReportNo")).SetValue(reportNo);
    items.Open();
    int k = 0;
    for (items.First(); !items.Eof(); items.Next()) {
        const QString item = items.FieldByName(field("ReportProjNo")).AsString().trimmed();
        const int level = items.FieldByName(field("Level")).AsInteger();
        Cells.Append();
        Cells.FieldByName(field("SelAll")).SetValue(Variant(false));
        Cells.FieldByName(field("RowNo")).SetAsInteger(++k);
        Cells.FieldByName(field("Level")).SetAsInteger(level);
        Cells.FieldByName(field("ReportProjNo")).SetAsString(item);
        // Two blanks for each level below the first: level 1 has none, level 3 has four. The max
        // keeps level 0 from giving a negative length.
        Cells.FieldByName(field("ReportProjName")).SetAsString(QString(2 * std::max(0, level - 1), u' ') + items.FieldByName(field("ReportProjName")).AsString());
        Cells.FieldByName(field("ListSn")).SetValue(items.FieldByName(field("ListSn")).Value());
        // The prefix matches the paths of OpenItemTree, which hang under the root "-1".
        Cells.FieldByName(field("NoPath")).SetAsString(QStringLiteral("/-1") + items.FieldByName(field("NoPath")).AsString());
        for (const Column& col : columns) {
            const auto cell = cells.constFind(key(item, col.no));
            // A cell without an entry or one that is no candidate keeps a null box and stays out
            // of m_candidates, so later bulk changes pass it by.
            if (cell == cells.cend() || !cell->candidate) continue;
            m_candidates.insert(key(item, col.no));
            // A candidate without a first state also stays null, but it is in the set: the user
            // can check it, and if left alone it is not written.
            if (cell->entered) Cells.FieldByName(col.no).SetValue(Variant(*cell->entered));
        }
        Cells.Post();
    }
    Cells.First();
}

bool TTAF221_BatchSetExprForm::IsCandidate(const QString& itemNo, const QString& columnNo) const { return m_candidates.contains(key(itemNo, columnNo)); }

// For SelAll the value goes to that box in every record, even one without candidates, and to each
// candidate box of all report columns. For a single column only its candidate boxes change. The
// bookmark brings the user back to the record left.
void TTAF221_BatchSetExprForm::SetColumnChecks(const QString& fieldName, bool value)
{
    if (!Cells.Active()) return;
    const bool all = fieldName.compare(field("SelAll"), Qt::CaseInsensitive) == 0;
    const QStringList columns = all ? columnFields() : QStringList{fieldName};
    const TBookmark at = Cells.GetBookmark();
    for (Cells.First(); !Cells.Eof(); Cells.Next()) {
        const QString item = Cells.FieldByName(field("ReportProjNo")).AsString();
        Cells.Edit();
        if (all) Cells.FieldByName(field("SelAll")).SetValue(Variant(value));
        for (const QString& column : columns)
            if (IsCandidate(item, column)) Cells.FieldByName(column).SetValue(Variant(value));
        Cells.Post();
    }
    Cells.GotoBookmark(at);
}

// Changes the current record only and leaves its SelAll box as it was. An empty grid is turned
// away first, since there would be no record to edit.
void TTAF221_BatchSetExprForm::SetRowChecks(bool value)
{
    if (!Cells.Active() || Cells.IsEmpty()) return;
    const QString item = Cells.FieldByName(field("ReportProjNo")).AsString();
    Cells.Edit();
    for (const QString& column : columnFields())
        if (IsCandidate(item, column)) Cells.FieldByName(column).SetValue(Variant(value));
    Cells.Post();
}

void TTAF221_BatchSetExprForm::SaveSettings()
{
    // A box still being edited is posted first, so that the walk below and SetInputCells see its
    // new value.
    if (Cells.State() != dsBrowse) Cells.Post();
    // A box of a cell that is no candidate is never written, however it got a value.
    const TBookmark at = Cells.GetBookmark();
    for (Cells.First(); !Cells.Eof(); Cells.Next()) {
        const QString item = Cells.FieldByName(field("ReportProjNo")).AsString();
        for (const QString& column : columnFields())
            if (!IsCandidate(item, column) && !Cells.FieldByName(column).IsNull()) {
                Cells.Edit();
                // Null and not false: SetInputCells would take false as an order to delete the
                // cell's formula.
                Cells.FieldByName(column).SetValue(Variant::null());
                Cells.Post();
            }
    }
    Cells.GotoBookmark(at);
    // The rule is shared with the caller and may hold another report, so it is pointed at the
    // loaded one before SetInputCells uses it.
    m_rule.ReportNo = m_reportNo;
    m_rule.SetInputCells(Cells);
    // Reached only when the write raised nothing; after a failure no result is set and the boxes
    // are still there.
    setModalResult(mrOk);
}

} // namespace orvia::modules::budget
