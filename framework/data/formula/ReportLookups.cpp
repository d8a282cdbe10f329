/*
 * Reads report definitions for display: names, structure checks, a filled grid of a report's rows,
 * and stored formulas reworded with names in place of numbers. FormulaToDisplayEx cuts a stored
 * formula into tokens and gives each operand the first wording that fits. It takes row and column
 * names from a FormulaNames read beforehand and hands function calls to DescribeFunctionCall,
 * which queries the database for each call. BuildStructureDataset rebuilds the given grid from
 * nothing, so fields it held earlier are gone.
 */
#include "framework/data/formula/ReportLookups.h"

#include "database/schema/Schema.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/formula/FormulaLexer.h"
#include "framework/data/formula/FormulaLists.h"
#include "platform/db/Field.h"

namespace orvia::formula {

namespace {

// Gives the first field of the first row of a query whose one argument is :R. No row gives an
// empty text, so a caller cannot tell a missing report from one whose field is empty.
QString scalarText(TADOConnection& connection, const QString& text, const QString& report)
{
    auto r = bills::openRows(connection, text, {{QStringLiteral("R"), report}});
    return r->Eof() ? QString() : r->Fields(0).AsString();
}

// The names of codes of a code table, its columns checked against the schema.
QStringList codeNames(TADOConnection& connection, const QString& tableName, const QString& noField, const QString& nameField,
                      const QStringList& codes)
{
    // Table and column names cannot be bound as SQL parameters, so the names put into the
    // statement are the schema's own, looked up from the texts passed in. An unknown table or
    // column gives no names instead of a failing query.
    const schema::Table* table = schema::Schema::accountSet().table(tableName.trimmed());
    // An empty code list must stop here, because IN () is not valid SQL.
    if (!table || codes.isEmpty()) return {};
    const schema::Column* no = table->column(noField.trimmed());
    const schema::Column* name = table->column(nameField.trimmed());
    if (!no || !name) return {};
    bills::SqlArgs args;
    QStringList marks;
    // Each code gets its own parameter: two codes give the marks :C0,:C1 and two bound values.
    for (int i = 0; i < codes.size(); ++i) {
        marks << QStringLiteral(":C%1").arg(i);
        args.emplace_back(QStringLiteral("C%1").arg(i), codes[i]);
    }
    auto rows = bills::openRows(connection, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)").arg(no->name, name->name, table->name, marks.join(u',')), args);
    // Collected by code first, because the query sets no order. The loop below then follows the
    // order of `codes` and passes over a code that has no record.
    QHash<QString, QString> found;
    for (rows->First(); !rows->Eof(); rows->Next()) found.insert(rows->Fields(0).AsString(), rows->Fields(1).AsString().trimmed());
    QStringList out;
    for (const QString& c : codes)
        if (found.contains(c)) out << found.value(c);
    return out;
}

} // namespace

QString GetReportName(TADOConnection& connection, const QString& report)
{
    return scalarText(connection, QStringLiteral("SELECT ReportName FROM TAF220 WHERE ReportNo = :R"), report);
}

// Both a row and a column must exist. The second query runs only when the first has found a row
// number.
bool ReportHasStructure(TADOConnection& connection, const QString& report)
{
    return !scalarText(connection, QStringLiteral("SELECT ReportProjNo FROM TAF221 WHERE ReportNo = :R"), report).isEmpty()
           && !scalarText(connection, QStringLiteral("SELECT ReportColumnNo FROM TAF230 WHERE AscrReportNo = :R"), report).isEmpty();
}

QString GetParallelExpressions(TADOConnection& connection, const QString& report)
{
    return scalarText(connection, QStringLiteral("SELECT ParalExpressionsList FROM TAF220 WHERE ReportNo = :R"), report);
}

// Level 1 and anything below it give no indent; level 3 gives four blanks.
QString IndentText(int level) { return level > 1 ? QString((level - 1) * 2, u' ') : QString(); }

std::optional<std::pair<QString, QString>> ParseCellReference(const QString& text)
{
    // At least six characters are needed, so the bare text "CELL[" is refused. Only the comparison
    // is in upper case; the parts returned keep their own case.
    if (text.size() <= 5 || text.left(5).toUpper() != u"CELL[") return std::nullopt;
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0) return std::nullopt;
    // In "CELL[RN1|COL1]" the bar is at 8 and the size is 14, so mid(5, 3) is RN1 and mid(9, 4) is
    // COL1. The last character is taken for the closing bracket.
    return std::make_pair(text.mid(5, bar - 5), text.mid(bar + 1, text.size() - bar - 2));
}

bool IsFunctionCode(const QString& text)
{
    return text.contains(QLatin1String("DNP"), Qt::CaseInsensitive) || text.contains(QLatin1String("DPN"), Qt::CaseInsensitive);
}

// Cuts the call into code and items, then words each item by the type its parameter has in the
// definition tables. A code that TAF224 does not hold gives the call back unchanged, and a call
// without items gives the bare function name.
QString DescribeFunctionCall(TADOConnection& connection, const QString& call)
{
    const qsizetype open = call.indexOf(u'[');
    const QString code = open < 0 ? call : call.left(open);
    const qsizetype close = call.indexOf(u']', open);
    // Without a closing bracket the items run to the end of the text. Without an opening one there
    // are no items and the whole call is the code.
    const QString items = open < 0 ? QString() : call.mid(open + 1, (close < 0 ? call.size() : close) - open - 1);
    auto f = bills::openRows(connection, QStringLiteral("SELECT GetDataProcName FROM TAF224 WHERE GetDataProcNo = :C"),
                             {{QStringLiteral("C"), code.trimmed()}});
    if (f->Eof()) return call;
    const QString name = f->Fields(0).AsString().trimmed();
    if (items.trimmed().isEmpty()) return name;

    struct Parameter {
        QString caption, type, table, noField, nameField;
    };
    // Keyed by the lower-case name, so that an item finds its parameter in any case. The outer
    // joins keep a parameter that has no type or code table; its value is then shown as written.
    QHash<QString, Parameter> parameters;
    auto p = bills::openRows(connection,
                             QStringLiteral("SELECT P.ParameEnName, P.ParameChsName, C.ParameType, C.NoTableName, T.NoField, T.NameField "
                                            "FROM TAF318 P LEFT OUTER JOIN TAF319 C ON C.ParameNo = P.ObjectCommonParameName "
                                            "LEFT OUTER JOIN TAF320 T ON T.NoTableName = C.NoTableName WHERE P.GetDataProcNo = :C"),
                             {{QStringLiteral("C"), code.trimmed()}});
    for (p->First(); !p->Eof(); p->Next())
        parameters.insert(p->Fields(0).AsString().trimmed().toLower(),
                          {p->Fields(1).AsString().trimmed(), p->Fields(2).AsString().trimmed(), p->Fields(3).AsString(),
                           p->Fields(4).AsString(), p->Fields(5).AsString()});
    QStringList parts;
    const ParameterList list = ParameterList::Parse(items);
    for (const ParameterItem& item : list.Items()) {
        const auto it = parameters.constFind(item.name.toLower());
        if (it != parameters.cend()) {
            // An empty value is dealt with before the types, otherwise a B parameter left empty
            // would show as 是, since only "0" counts as 否.
            if (item.value.isEmpty()) parts << it->caption + u'=';
            else if (it->type == u"R" && !it->table.isEmpty()) parts << it->caption + u'=' + codeNames(connection, it->table, it->noField, it->nameField, CodesOf(item.value)).join(u',');
            else if (it->type == u"B") parts << it->caption + (item.value.trimmed() == u"0" ? QStringLiteral("=否") : QStringLiteral("=是"));
            else parts << it->caption + u'=' + item.value;
        } else if (item.name.compare(QLatin1String("DateType"), Qt::CaseInsensitive) == 0) {
            // Reached only when the function has no parameter of its own called DateType. A value
            // other than 0, 1 or 2 shows the caption alone.
            const QString v = item.value.trimmed();
            parts << QStringLiteral("期间类型") + (v == u"0" ? QStringLiteral("=本月") : v == u"1" ? QStringLiteral("=上月") : v == u"2" ? QStringLiteral("=上年同月") : QString());
        } else {
            parts << item.name + u'=' + item.value;
        }
    }
    return name + u'(' + parts.join(u';') + u')';
}

void BuildStructureDataset(TADOConnection& connection, TDataSet& grid, const QString& report, int columnWidth, TFieldType columnType,
                           const std::function<void(TDataSet&)>& fillRow)
{
    // The fields and definitions of the report shown before must go first, since the column fields
    // differ from report to report.
    grid.Close();
    while (grid.FieldCount() > 0) grid.RemoveField(grid.Fields(grid.FieldCount() - 1));
    TFieldDefs& defs = grid.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("RowNo"), ftInteger);
    defs.Add(QStringLiteral("Level"), ftInteger);
    defs.Add(QStringLiteral("ReportProjNo"), ftString, 20);
    defs.Add(QStringLiteral("ReportProjName"), ftString, 200);
    defs.Add(QStringLiteral("ListSn"), ftInteger);
    defs.Add(QStringLiteral("NoPath"), ftString, 100);
    std::vector<std::pair<QString, QString>> columns;
    auto c = bills::openRows(connection, QStringLiteral("SELECT ReportColumnNo, ReportColumnNm FROM TAF230 WHERE AscrReportNo = :R ORDER BY ListSn, ID"),
                             {{QStringLiteral("R"), report}});
    for (c->First(); !c->Eof(); c->Next()) {
        columns.push_back({c->Fields(0).AsString(), c->Fields(1).AsString()});
        // The column number becomes the field name, which is how the labels below and a caller's
        // fillRow reach the field. The width is passed on for text fields only.
        defs.Add(c->Fields(0).AsString(), columnType, columnType == ftString ? columnWidth : 0);
    }
    grid.CreateDataSet();
    for (const char* hidden : {"Level", "ReportProjNo", "ListSn", "NoPath"}) grid.FieldByName(QLatin1String(hidden)).SetVisible(false);
    grid.FieldByName(QStringLiteral("RowNo")).SetDisplayLabel(QStringLiteral("行号"));
    grid.FieldByName(QStringLiteral("ReportProjName")).SetDisplayLabel(QStringLiteral("项目"));
    for (const auto& [no, name] : columns) grid.FieldByName(no).SetDisplayLabel(name);
    // The grid keeps the order in which this procedure returns the rows, and the indent of a name
    // needs the Level that comes with them.
    TADOStoredProc rows;
    rows.SetProcedureName(QStringLiteral("TreeItemOrder"));
    rows.SetConnection(&connection);
    rows.Parameters().ParamByName(QStringLiteral("@TableName")).SetValue(QStringLiteral("TAF221"));
    rows.Parameters().ParamByName(QStringLiteral("@ReportNo")).SetValue(report);
    rows.Open();
    // The fields of both sides are looked up by name once, and the loop uses these references for
    // each row.
    TField &rowNo = grid.FieldByName(QStringLiteral("RowNo")), &level = grid.FieldByName(QStringLiteral("Level")),
           &item = grid.FieldByName(QStringLiteral("ReportProjNo")), &name = grid.FieldByName(QStringLiteral("ReportProjName")),
           &listSn = grid.FieldByName(QStringLiteral("ListSn")), &noPath = grid.FieldByName(QStringLiteral("NoPath"));
    TField &fromLevel = rows.FieldByName(QStringLiteral("Level")), &fromItem = rows.FieldByName(QStringLiteral("ReportProjNo")),
           &fromName = rows.FieldByName(QStringLiteral("ReportProjName")), &fromListSn = rows.FieldByName(QStringLiteral("ListSn")),
           &fromNoPath = rows.FieldByName(QStringLiteral("NoPath"));
    int number = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        grid.Append();
        rowNo.SetAsInteger(++number);
        const int depth = fromLevel.AsInteger();
        level.SetAsInteger(depth);
        item.SetAsString(fromItem.AsString());
        name.SetAsString(IndentText(depth) + fromName.AsString());
        listSn.SetValue(fromListSn.Value());
        noPath.SetAsString(fromNoPath.AsString());
        // Called between Append and Post with the fixed fields already set, so it can read
        // ReportProjNo and write the column fields of the row being added.
        if (fillRow) fillRow(grid);
        grid.Post();
    }
    // Read-only once filled: the grid shows the columns, nobody types into them.
    for (const auto& column : columns) grid.FieldByName(column.first).SetReadOnly(true);
}

QString SplitFormulaTokens(const QString& stored) { return TokenTexts(SplitNormalised(stored)).join(u','); }

// A token is looked up by its whole text, and case matters.
QString FormulaToDisplay(const QHash<QString, QString>& names, const QString& stored)
{
    QString out;
    for (const FormulaToken& t : SplitNormalised(stored)) {
        const auto it = names.constFind(t.text);
        out += it == names.cend() ? t.text : it->trimmed();
    }
    return out;
}

FormulaNames FormulaNames::Read(TADOConnection& connection)
{
    FormulaNames out;
    auto r = bills::openRows(connection, QStringLiteral("SELECT I.ReportProjNo, I.ReportProjName, R.ReportName FROM TAF221 I "
                                                        "LEFT OUTER JOIN TAF220 R ON R.ReportNo = I.ReportNo"));
    // Keyed by the row number alone, without the report: if two reports held the same number, the
    // one read last would stay.
    for (r->First(); !r->Eof(); r->Next()) out.rows.insert(r->Fields(0).AsString(), {r->Fields(1).AsString().trimmed(), r->Fields(2).AsString().trimmed()});
    auto c = bills::openRows(connection, QStringLiteral("SELECT ReportColumnNo, ReportColumnNm, AscrReportNo FROM TAF230"));
    for (c->First(); !c->Eof(); c->Next()) out.columns.insert(c->Fields(0).AsString(), {c->Fields(1).AsString().trimmed(), c->Fields(2).AsString()});
    return out;
}

// The order of the tests matters. CELL, SUM and ADDUP texts hold row or column numbers themselves,
// so they must be taken before the plain RN and COL tests at the end. A number missing from
// `names` shows as an empty name, while an operand that fits no test is shown as stored.
QString FormulaToDisplayEx(TADOConnection& connection, const QString& stored, const FormulaNames& names, const QString& report)
{
    QString out;
    for (const FormulaToken& t : SplitNormalised(stored)) {
        QString shown = t.text;
        if (!t.isOperand()) {
            if (t.kind == FormulaToken::Operator) shown = u' ' + t.text + u' ';
            out += shown;
            continue;
        }
        const QString& x = t.text;
        const auto rowName = [&](const QString& row) { return names.rows.value(row).name; };
        const auto columnName = [&](const QString& column) { return names.columns.value(column).name; };
        if (const auto cell = ParseCellReference(x)) {
            const auto col = names.columns.constFind(cell->second);
            // The report name goes in front only for a cell of another report, judged by the
            // report its column belongs to. A column that is not known gets no prefix.
            const QString prefix = col != names.columns.cend() && col->report != report ? names.rows.value(cell->first).reportName + u'.' : QString();
            shown = prefix + QStringLiteral("单元格(") + rowName(cell->first) + u',' + columnName(cell->second) + u')';
        } else if (x.contains(QLatin1String("SUM["))) {
            // "SUM[RN1|COL1]" gives the parts RN1 and COL1 and, with RN1 named 收入 and COL1 named
            // 本月, shows 收入的子项合计(本月). "SUM[RN1]" has one part and shows no column.
            const QStringList parts = x.mid(x.indexOf(QLatin1String("SUM[")) + 4).chopped(1).split(u'|');
            shown = rowName(parts[0]) + QStringLiteral("的子项合计");
            if (parts.size() > 1) shown += u'(' + columnName(parts[1]) + u')';
        } else if (x.contains(QLatin1String("ADDUP["))) {
            // With the same names "ADDUP[COL1]" shows 本月的累计.
            shown = columnName(x.mid(x.indexOf(QLatin1String("ADDUP[")) + 6).chopped(1)) + QStringLiteral("的累计");
        } else if (x.contains(u'[') && IsFunctionCode(x.left(x.indexOf(u'[')))) {
            shown = DescribeFunctionCall(connection, x);
        } else if (x.contains(QLatin1String("RN"))) {
            shown = rowName(x);
        } else if (x.contains(QLatin1String("COL"))) {
            shown = columnName(x);
        }
        out += shown;
    }
    return out;
}

} // namespace orvia::formula
