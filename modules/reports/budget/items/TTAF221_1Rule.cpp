/*
 * Saves, moves and deletes the item rows of a budget report in TAF221, and keeps what hangs on
 * them in step: cell formulas in TAF222, sub-report links in TAF220 and the report's calculation
 * levels. A save runs through the overridden hooks: the Before hooks check and complete the
 * record, and both After hooks end in afterPost, which rebuilds the tree path and writes the
 * cells. The hooks read the public fields such as ReportNo, IsRowFormulaItem and the expressions,
 * so a caller sets these before saving. MoveItem and SetInputCells stand outside that path: they
 * act on ReportNo and open a transaction of their own.
 */
#include "modules/reports/budget/items/TTAF221_1Rule.h"

#include "modules/reports/budget/BudgetRules.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QRegularExpression>
#include <QSet>

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Only a text of length zero becomes NULL. Blanks pass through as they are, which is why MoveItem
// trims the parent before it calls this.
Variant textOrNull(const QString& text) { return text.isEmpty() ? Variant::null() : Variant(text); }

// The separator keeps pairs apart that plain joining would merge: RN1 with 1COL and RN11 with COL
// would both read RN11COL. Upper case lets a grid field name match a stored column number written
// in another case.
QString cellKey(const QString& row, const QString& column) { return row.toUpper() + u'\x1f' + column.toUpper(); }

} // namespace

TBillFormDescriptor TTAF221_1Rule::Describe()
{
    TBillFormDescriptor d;
    // One sequence for every window that adds items: CELL finds a row by its number alone.
    d.SequenceKey = QStringLiteral("TAF221");
    // ID keys the row itself, while ReportProjNo is the number by which the statements below tie
    // TAF221, TAF222 and TAF220 together.
    d.KeyField = field("ID");
    d.BillNoField = field("ReportProjNo");
    d.Master = {QStringLiteral("TAF221"), QStringLiteral("SELECT * FROM TAF221"),
                QStringLiteral("ReportNo,ReportProjNo,ReportProjName,ListSn,PayoutSubjects,ProjExpressions,ParentNo,NoPath,NamePath,Level"),
                field("ID")};
    d.Result = {QStringLiteral("TAF221_1RESULT"), QStringLiteral("select * from VAF221_1"), {}, field("ID")};
    return d;
}

TTAF221_1Rule::TTAF221_1Rule(TADOConnection& connection, TADODataSet* master, TADODataSet* list)
    : TDescribedRule(connection, Describe(), master, nullptr, list)
{
}

TDataSet& TTAF221_1Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

// The record's own report wins. The rule's ReportNo steps in only while the record has none, as on
// a new item before BeforeAppendPost fills it in.
QString TTAF221_1Rule::rowReport() const
{
    const QString own = master().FieldByName(field("ReportNo")).AsString().trimmed();
    return own.isEmpty() ? ReportNo : own;
}

// The pattern is anchored at both ends, so only an expression that is one item number and nothing
// else is wrapped: "RN12" becomes "CELL[RN12|COL1]", while "RN12+RN13" comes back merely trimmed.
// A text already in CELL form does not match either, so applying this twice gives the same result
// as once.
QString TTAF221_1Rule::BudgetCellFormula(const QString& expression)
{
    static const QRegularExpression bareItem(QStringLiteral("^RN[0-9A-Za-z_]+$"));
    const QString e = expression.trimmed();
    return bareItem.match(e).hasMatch() ? QStringLiteral("CELL[%1|%2]").arg(e, BudgetColumn) : e;
}

// MAX over no rows is NULL, which counts as 0, so the first item of a report gets 1; with a
// highest place of 7 the next is 8. Gaps below the highest place are not refilled.
int TTAF221_1Rule::NextItemListSn(const QString& reportNo)
{
    auto r = bills::openRows(*Connection(), QStringLiteral("SELECT MAX(ListSn) FROM TAF221 WHERE ReportNo = :R"), {{field("R"), Variant(reportNo)}});
    return (r->Fields(0).IsNull() ? 0 : r->Fields(0).AsInteger()) + 1;
}

// The item's own number is left out of the count, so an edit that keeps the name passes. A hit
// raises EDatabaseError, which stops the save before anything is posted.
void TTAF221_1Rule::CheckItemNameUnique()
{
    const TDataSet& item = master();
    auto r = bills::openRows(*Connection(),
                             QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportNo = :R AND ReportProjName = :N AND ReportProjNo <> :I"),
                             {{field("R"), Variant(rowReport())},
                              {field("N"), Variant(item.FieldByName(field("ReportProjName")).AsString())},
                              {field("I"), Variant(item.FieldByName(field("ReportProjNo")).AsString().trimmed())}});
    if (r->Fields(0).AsInteger() > 0) throw EDatabaseError(QStringLiteral("该项目名称已存在！"));
}

// Parts that are not stored stay empty, and cells in columns other than COL1 and COL2 are skipped.
// reportNo narrows only the row formula; the cells are found by the item number alone.
ItemExpressions TTAF221_1Rule::GetItemExpressions(const QString& reportNo, const QString& itemNo)
{
    ItemExpressions out;
    const bills::SqlArgs args{{field("R"), Variant(reportNo)}, {field("I"), Variant(itemNo)}};
    auto row = bills::openRows(*Connection(), QStringLiteral("SELECT ProjExpressions FROM TAF221 WHERE ReportNo = :R AND ReportProjNo = :I"), args);
    if (!row->Eof()) out.row = row->Fields(0).AsString();
    auto cells = bills::openRows(*Connection(), QStringLiteral("SELECT ReportColumnNo, Expressions FROM TAF222 WHERE ReportProjNo = :I"),
                                 {{field("I"), Variant(itemNo)}});
    for (cells->First(); !cells->Eof(); cells->Next()) {
        const QString column = cells->Fields(0).AsString().trimmed();
        // Budgets stored as a bare item number are turned into the cell form on reading, so
        // callers meet one notation.
        if (column.compare(ExecColumn, Qt::CaseInsensitive) == 0) out.exec = cells->Fields(1).AsString();
        else if (column.compare(BudgetColumn, Qt::CaseInsensitive) == 0) out.budget = BudgetCellFormula(cells->Fields(1).AsString());
    }
    return out;
}

// If several sub-reports are linked to the item, the one with the lowest ID is returned; without a
// link the result is empty.
QString TTAF221_1Rule::GetSubReportOfItem(const QString& reportNo, const QString& itemNo)
{
    auto r = bills::openRows(*Connection(), QStringLiteral("SELECT ReportNo FROM TAF220 WHERE ParentReport = :R AND ParentReportProj = :I ORDER BY ID"),
                             {{field("R"), Variant(reportNo)}, {field("I"), Variant(itemNo)}});
    return r->Eof() ? QString() : r->Fields(0).AsString().trimmed();
}

// Lists direct children only, as one comma-separated text in ID order. Sub-reports of sub-reports
// are not followed.
QString TTAF221_1Rule::GetSubReports(const QString& reportNo)
{
    QStringList out;
    auto r = bills::openRows(*Connection(), QStringLiteral("SELECT ReportNo FROM TAF220 WHERE ParentReport = :R ORDER BY ID"), {{field("R"), Variant(reportNo)}});
    for (r->First(); !r->Eof(); r->Next()) out << r->Fields(0).AsString().trimmed();
    return out.join(u',');
}

void TTAF221_1Rule::OpenItemTree(const QString& reportNo, TADODataSet* dataSet)
{
    if (!dataSet) return;
    // The dataset is closed before its connection and command change, so a caller can pass the
    // same one again for another report.
    dataSet->Close();
    dataSet->SetConnection(Connection());
    // The first SELECT makes up a root row that is not in the table. Items whose ParentNo is NULL
    // or empty are hung under it as "-1", and each stored path gets "/-1" in front, so "/RN1/RN2/"
    // reads "/-1/RN1/RN2/" and agrees with the root's own "/-1/".
    dataSet->SetCommandText(QStringLiteral(
        "SELECT '-1' AS ReportNo, '-1' AS ReportProjNo, '全部' AS ReportProjName, NULL AS ParentNo, 1 AS StopUseState, '/-1/' AS NoPath, "
        "NULL AS ListSn "
        "UNION ALL SELECT ReportNo, ReportProjNo, ReportProjName, CASE WHEN ISNULL(ParentNo, '') = '' THEN '-1' ELSE ParentNo END, 1, "
        "'/-1' + NoPath, ListSn FROM TAF221 WHERE ReportNo = :R ORDER BY ReportNo, NoPath, ListSn"));
    dataSet->Parameters().ParamByName(field("R")).SetValue(Variant(reportNo));
    dataSet->Open();
}

void TTAF221_1Rule::BeforeSave()
{
    checks::CheckRequiredFields(master(), field("ReportProjName"));
    TDescribedRule::BeforeSave();
    // A delete skips the name check, so an item whose name is already used twice can still be
    // removed.
    if (SaveMode != SaveModes::Delete) CheckItemNameUnique();
}

void TTAF221_1Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    TDataSet& item = master();
    // BudgetCellFormula and writeBudgetCells recognise an item by this "RN" prefix, so a number
    // without it would not be treated as a reference in formulas.
    PrefixDrawnNumber(item, field("ReportProjNo"), QStringLiteral("RN"));
    item.Edit();
    if (item.FieldByName(field("ReportNo")).AsString().trimmed().isEmpty()) item.FieldByName(field("ReportNo")).SetValue(Variant(ReportNo));
    // An item has either a row formula or budget cells. Unless it is a row-formula item, a formula
    // left in the record is cleared here; structure-only mode keeps it.
    if (!IsRowFormulaItem && !StructureOnly) item.FieldByName(field("ProjExpressions")).SetValue(Variant::null());
    // The place is worked out for every new item and replaces whatever the record held, which puts
    // the item behind all others of its report.
    item.FieldByName(field("ListSn")).SetValue(Variant(NextItemListSn(rowReport())));
    if (item.FieldByName(field("ParentNo")).AsString().trimmed().isEmpty()) item.FieldByName(field("ParentNo")).SetValue(Variant::null());
    item.Post();
}

// Applies the same row-formula rule as an append, but leaves the report, place and parent as the
// record has them.
void TTAF221_1Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    if (IsRowFormulaItem || StructureOnly) return;
    TDataSet& item = master();
    item.Edit();
    item.FieldByName(field("ProjExpressions")).SetValue(Variant::null());
    item.Post();
}

void TTAF221_1Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    afterPost();
}

void TTAF221_1Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    afterPost();
}

// Shared end of append and edit. It needs the final item number, because the path and the cells
// are both keyed by it; without one it stops before touching anything.
void TTAF221_1Rule::afterPost()
{
    const QString item = master().FieldByName(field("ReportProjNo")).AsString().trimmed();
    if (item.isEmpty()) return;
    // An edit needs this as much as an append, since a changed name or parent also changes the
    // stored paths.
    ExecUpdateTreePath(QStringLiteral("TAF221"), field("ReportProjNo"), Variant(item), field("ReportProjName"), field("ParentNo"), field("NoPath"),
                       field("NamePath"), field("Level"), Connection());
    if (!StructureOnly) writeBudgetCells(item);
    // This runs in structure-only mode too: no cell is written then, but the row formula or the
    // item's position may have changed.
    DropReportLevels(*Connection(), rowReport());
}

// Brings TAF222 in line with the rule's fields. A row-formula item ends with no cells; any other
// item gets its sub-report link, if one is given, and then exactly one write each for COL1 and
// COL2.
void TTAF221_1Rule::writeBudgetCells(const QString& item)
{
    TADOConnection& c = *Connection();
    const bills::SqlArgs itemArgs{{field("I"), Variant(item)}};
    if (IsRowFormulaItem) {
        // Only an edited item can have cells left from a time when it was not a row-formula item,
        // so the delete is limited to Modify.
        if (SaveMode == SaveModes::Modify) bills::execute(c, QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo = :I"), itemArgs);
        return;
    }
    const QString report = rowReport();
    const QString budget = BudgetCellFormula(BudgetExpression);
    // A blank SubReportNo leaves an existing link untouched; it does not remove it.
    if (!SubReportNo.trimmed().isEmpty()) {
        // The old link is cleared before the new one is set, so the item ends with a single
        // sub-report. Only ParentReportProj is emptied: the former sub-report keeps its
        // ParentReport and still shows up in GetSubReports.
        bills::execute(c, QStringLiteral("UPDATE TAF220 SET ParentReportProj = NULL WHERE ParentReport = :R AND ParentReportProj = :I"),
                       {{field("R"), Variant(report)}, {field("I"), Variant(item)}});
        if (BudgetExpression.contains(QLatin1String("RN"))) {
            // Other cells of the report taking their budget from that item, whether stored bare (older rows) or as a cell.
            const QString bare = budget.startsWith(QLatin1String("CELL[")) ? budget.mid(5).section(u'|', 0, 0) : budget;
            // With a budget of "CELL[RN12|COL1]", bare is "RN12", and cells holding exactly either
            // text are deleted; "RN12+RN13" stays. The item's own cells can be hit as well, so
            // this has to come before present is read and the new formulas are written, or the
            // fresh budget would be lost.
            bills::execute(c,
                           QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportNo = :R) "
                                          "AND (Expressions = :E OR Expressions = :B)"),
                           {{field("R"), Variant(report)}, {field("E"), Variant(budget)}, {field("B"), Variant(bare)}});
        }
        bills::execute(c, QStringLiteral("UPDATE TAF220 SET ParentReport = :R, ParentReportProj = :I WHERE ReportNo = :S"),
                       {{field("R"), Variant(report)}, {field("I"), Variant(item)}, {field("S"), Variant(SubReportNo.trimmed())}});
    }
    // One number is drawn for each entry of wanted, at the same index. A number is used only where
    // its row is inserted, so an update leaves it unused.
    TBillNumber numbers(&c, QStringLiteral("TAF222"), 2);
    const std::vector<Variant> origins = numbers.DrawSequence(2);
    QSet<QString> present;
    auto cells = bills::openRows(c, QStringLiteral("SELECT ReportColumnNo FROM TAF222 WHERE ReportProjNo = :I"), itemArgs);
    for (cells->First(); !cells->Eof(); cells->Next()) present.insert(cells->Fields(0).AsString().trimmed().toUpper());
    const std::pair<QString, QString> wanted[] = {{BudgetColumn, budget}, {ExecColumn, ExecExpression}};
    for (int i = 0; i < 2; ++i) {
        const auto& [column, expression] = wanted[i];
        // An update changes the formula alone and keeps the cell's DataOriginNo, PayOutSubjectNos
        // and ExpressionsMark. A new cell starts with mark 0.
        if (present.contains(column.toUpper()))
            bills::execute(c, QStringLiteral("UPDATE TAF222 SET Expressions = :E WHERE ReportProjNo = :I AND ReportColumnNo = :C"),
                           {{field("E"), textOrNull(expression)}, {field("I"), Variant(item)}, {field("C"), Variant(column)}});
        else
            bills::execute(c,
                           QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions, ReportColumnNo, PayOutSubjectNos, ExpressionsMark) "
                                          "VALUES (:I, :O, :E, :C, NULL, 0)"),
                           {{field("I"), Variant(item)}, {field("O"), origins[i]}, {field("E"), textOrNull(expression)}, {field("C"), Variant(column)}});
    }
}

void TTAF221_1Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString item = master().FieldByName(field("ReportProjNo")).AsString().trimmed();
    // The cells are found by the item number, which is read while the record still exists;
    // rowReport needs the record for the same reason.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo = :I"), {{field("I"), Variant(item)}});
    DropReportLevels(*Connection(), rowReport());
}

void TTAF221_1Rule::MoveItem(const QString& itemNo, const std::optional<QString>& newParentNo)
{
    TADOConnection& c = *Connection();
    // An UPDATE that matches no row raises nothing, so an item that is not in this report is
    // turned away here.
    auto item = bills::openRows(c, QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportNo = :R AND ReportProjNo = :I"),
                                {{field("R"), Variant(ReportNo)}, {field("I"), Variant(itemNo)}});
    if (item->Fields(0).AsInteger() == 0) throw EDatabaseError(QStringLiteral("报表%1中没有项目%2。").arg(ReportNo, itemNo));
    // No value, an empty text and blanks all mean the top level and are stored as NULL.
    const QString parent = newParentNo.value_or(QString()).trimmed();
    // Parent, paths and levels change together: commit is reached only when all three steps have
    // passed without an exception.
    TADOTransaction transaction(c);
    bills::execute(c, QStringLiteral("UPDATE TAF221 SET ParentNo = :P WHERE ReportNo = :R AND ReportProjNo = :I"),
                   {{field("P"), textOrNull(parent)}, {field("R"), Variant(ReportNo)}, {field("I"), Variant(itemNo)}});
    // The procedure rewrites the paths of the whole subtree and refuses a parent below the item (by whole keys).
    ExecUpdateTreePath(QStringLiteral("TAF221"), field("ReportProjNo"), Variant(itemNo), field("ReportProjName"), field("ParentNo"), field("NoPath"),
                       field("NamePath"), field("Level"), &c);
    DropReportLevels(*Connection(), ReportNo);
    transaction.commit();
}

// Works in two phases: the boxes are first copied out of the grid, then written to TAF222.
// ReportNo must already name the grid's report, since it selects the stored cells and the levels
// to drop. An inactive grid changes nothing.
void TTAF221_1Rule::SetInputCells(TDataSet& grid)
{
    if (!grid.Active()) return;
    TADOConnection& c = *Connection();
    QSet<QString> present;
    auto cells = bills::openRows(c,
                                 QStringLiteral("SELECT ReportProjNo, ReportColumnNo FROM TAF222 WHERE ReportProjNo IN "
                                                "(SELECT ReportProjNo FROM TAF221 WHERE ReportNo = :R)"),
                                 {{field("R"), Variant(ReportNo)}});
    for (cells->First(); !cells->Eof(); cells->Next()) present.insert(cellKey(cells->Fields(0).AsString().trimmed(), cells->Fields(1).AsString().trimmed()));

    struct Change {
        QString row, column;
        bool entered;
    };
    // Collecting first means that filter, position and controls are back in place before the
    // writes begin, and that the new cells can be counted before numbers are drawn.
    std::vector<Change> changes;
    const TBookmark at = grid.GetBookmark();
    grid.DisableControls();
    // Every row counts, also those a filter hides.
    const bool filtered = grid.Filtered();
    grid.SetFiltered(false);
    for (grid.First(); !grid.Eof(); grid.Next()) {
        const QString row = grid.FieldByName(field("ReportProjNo")).AsString().trimmed();
        for (int f = 0; f < grid.FieldCount(); ++f) {
            const TField& box = grid.Fields(f);
            // A null box means untouched and is passed over, which differs from false, which
            // deletes. The field name doubles as the column number.
            if (box.DataType() != ftBoolean || box.FieldName().compare(QLatin1String("SelAll"), Qt::CaseInsensitive) == 0 || box.IsNull()) continue;
            changes.push_back({row, box.FieldName(), box.AsBoolean()});
        }
    }
    grid.SetFiltered(filtered);
    grid.GotoBookmark(at);
    grid.EnableControls();

    // Counts checked boxes without a stored cell, by the same test that later leads to the INSERT,
    // so next cannot run past origins. With three boxes checked and one of them stored, fresh is 2
    // and next takes 0 and 1.
    int fresh = 0;
    for (const Change& ch : changes) fresh += ch.entered && !present.contains(cellKey(ch.row, ch.column));
    TBillNumber numbers(&c, QStringLiteral("TAF222"), 2);
    const std::vector<Variant> origins = fresh > 0 ? numbers.DrawSequence(fresh) : std::vector<Variant>{};
    std::size_t next = 0;
    TADOTransaction transaction(c);
    for (const Change& ch : changes) {
        const bills::SqlArgs cell{{field("I"), Variant(ch.row)}, {field("C"), Variant(ch.column)}};
        const bool exists = present.contains(cellKey(ch.row, ch.column));
        if (!ch.entered) {
            if (exists) bills::execute(c, QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo = :I AND ReportColumnNo = :C"), cell);
        } else if (exists) {
            // Whatever formula the cell had is replaced. Mark 3 makes the cell's own entry govern
            // over the row and column formulas.
            bills::execute(c, QStringLiteral("UPDATE TAF222 SET Expressions = 'DNP16', ExpressionsMark = 3 WHERE ReportProjNo = :I AND ReportColumnNo = :C"),
                           cell);
        } else {
            bills::execute(c,
                           QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions, ReportColumnNo, PayOutSubjectNos, ExpressionsMark) "
                                          "VALUES (:I, :O, 'DNP16', :C, NULL, 3)"),
                           {{field("I"), Variant(ch.row)}, {field("O"), origins[next++]}, {field("C"), Variant(ch.column)}});
        }
    }
    DropReportLevels(*Connection(), ReportNo);
    transaction.commit();
}

} // namespace orvia::modules::budget
