/*
 * Lays the stored figures of a report out as a grid and deletes one column's figures.
 * BuildInputGrid turns companies and months into one float field per report column and unit, reads
 * the matching figures in one query into a hash, then walks the report's items and fills each row
 * from the hash. The field names it makes are the ones ColumnOfField takes apart again, so both
 * must change together. DeleteColumnFigures works apart from the grid, on the bills and lines in
 * the database.
 */
#include "modules/reports/budget/entry/ReportInputGrid.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/formula/ReportLookups.h"
#include "platform/core/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QHash>

namespace orvia::modules::budget {

namespace {

// Suffix of value fields in the layout of one company and one month; the other two layouts put the
// unit and an underscore before the column number.
const QString Single = QStringLiteral("Single");

// Gives the parameter list for an IN clause and adds the values to args under the same names. Two
// units with prefix "C" give ":C0,:C1" and the arguments C0 and C1. Each list of one statement
// needs its own prefix, or the names would clash.
QString unitMarks(const QStringList& units, bills::SqlArgs& args, const char* prefix)
{
    QStringList marks;
    for (int i = 0; i < units.size(); ++i) {
        const QString name = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
        marks << u':' + name;
        args.emplace_back(name, units[i]);
    }
    return marks.join(u',');
}

} // namespace

// The text also starts the field names of the layout by month, so changing it changes those names
// as well as the captions.
QString MonthTitle(const QDate& month) { return month.toString(QStringLiteral("yyyy年MM月")); }

// "COL1Single" and "01_COL1" both give "COL1". The split is at the first underscore, so "01_A_B"
// gives "A_B". A field with neither mark, such as RowNo, gives an empty string, which callers take
// as no value column.
QString ColumnOfField(const QString& field)
{
    if (field.endsWith(Single)) return field.chopped(Single.size());
    const qsizetype bar = field.indexOf(u'_');
    return bar < 0 ? QString() : field.mid(bar + 1);
}

std::vector<std::pair<QString, QString>> ReportColumns(TADOConnection& connection, const QString& report)
{
    std::vector<std::pair<QString, QString>> out;
    // ListSn sets the order and ID settles ties, so the columns keep the same places from one
    // build to the next.
    auto rows = bills::openRows(connection, QStringLiteral("SELECT ReportColumnNo, ReportColumnNm FROM TAF230 WHERE AscrReportNo = :R ORDER BY ListSn, ID"),
                                {{QStringLiteral("R"), report}});
    for (rows->First(); !rows->Eof(); rows->Next()) out.emplace_back(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed());
    return out;
}

// Replaces both the fields and the rows of the grid. Whoever shows it must rebuild its columns
// afterwards.
void BuildInputGrid(TADOConnection& connection, TDataSet& grid, const QString& report, const InputGridUnits& units)
{
    const auto columns = ReportColumns(connection, report);
    // Several companies win over several months: with two of each, the fields go by company and
    // just the first month is filled in.
    const bool byCompany = units.companies.size() >= 2;
    const bool byMonth = !byCompany && units.months.size() >= 2;
    // The items in tree order with their fields, as the structure grid has them.
    TClientDataSet structure;
    formula::BuildStructureDataset(connection, structure, report);
    static const char* const itemFields[] = {"RowNo", "Level", "ReportProjNo", "ReportProjName", "ListSn"};
    // The fields of the previous layout go first, because their names depend on the companies and
    // months shown then.
    grid.Close();
    while (grid.FieldCount() > 0) grid.RemoveField(grid.Fields(grid.FieldCount() - 1));
    TFieldDefs& defs = grid.FieldDefs();
    defs.Clear();
    // Name, type and size come from the structure dataset, so its values can be copied over
    // unchanged.
    for (const char* f : itemFields) {
        const TField& item = structure.FieldByName(QLatin1String(f));
        defs.Add(item.FieldName(), item.DataType(), item.Size());
    }
    // Each value field with its title and where its figure is found.
    struct Value {
        // The unit, month and column, together with a row's item number, make up the key under
        // which the figure is looked up.
        QString field, title, unit, month, column;
    };
    std::vector<Value> values;
    const QString oneCompany = units.companies.empty() ? QString() : units.companies.front().first;
    const QString oneMonth = units.months.isEmpty() ? QString() : units.months.front().toString(QStringLiteral("yyyy-MM"));
    // This fills the list just for the layout of a single company and month. With no company or
    // month chosen the columns still appear, but their cells stay empty.
    for (const auto& [no, name] : columns) {
        if (byCompany) continue;
        if (byMonth) continue;
        values.push_back({no + Single, name, oneCompany, oneMonth, no});
    }
    if (byCompany)
        for (const auto& [com, comName] : units.companies)
            for (const auto& [no, name] : columns) values.push_back({com + u'_' + no, comName + u'|' + name, com, oneMonth, no});
    if (byMonth)
        for (const QDate& m : units.months)
            for (const auto& [no, name] : columns)
                values.push_back({MonthTitle(m) + u'_' + no, MonthTitle(m) + u'|' + name, oneCompany, m.toString(QStringLiteral("yyyy-MM")), no});
    for (const Value& v : values) defs.Add(v.field, ftFloat);
    grid.CreateDataSet();
    // Hidden fields still hold data; the item number, for one, is needed to find the row's entry
    // cells when the grid is painted.
    for (const char* hidden : {"Level", "ReportProjNo", "ListSn"}) grid.FieldByName(QLatin1String(hidden)).SetVisible(false);
    grid.FieldByName(QStringLiteral("RowNo")).SetDisplayLabel(QStringLiteral("行号"));
    grid.FieldByName(QStringLiteral("ReportProjName")).SetDisplayLabel(QStringLiteral("项目"));
    for (const Value& v : values) grid.FieldByName(v.field).SetDisplayLabel(v.title);

    // The figures of the shown units and months, by unit, month, item and column.
    QHash<QString, Variant> figures;
    QStringList companyNos, monthTexts;
    for (const auto& c : units.companies) companyNos << c.first;
    for (const QDate& m : units.months) monthTexts << m.toString(QStringLiteral("yyyy-MM"));
    // An empty list would give "IN ()", which is not valid SQL, so without companies or months the
    // rows are built with no figures.
    if (!companyNos.isEmpty() && !monthTexts.isEmpty()) {
        bills::SqlArgs args{{QStringLiteral("R"), report}};
        const QString coms = unitMarks(companyNos, args, "C"), months = unitMarks(monthTexts, args, "M");
        auto rows = bills::openRows(connection,
                                    QStringLiteral("SELECT ComNo, YearMonthStr, ReportProjNo, ReportColumnNo, Sum FROM VAF232 "
                                                   "WHERE ReportNo = :R AND ComNo IN (%1) AND YearMonthStr IN (%2)").arg(coms, months),
                                    args);
        // The four parts are trimmed and joined with a control character, so that neighbouring
        // parts cannot run together. Should two rows share a key, the later one wins.
        for (rows->First(); !rows->Eof(); rows->Next())
            figures.insert(QStringList{rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed(),
                                       rows->Fields(3).AsString().trimmed()}.join(u'\x1f'),
                           rows->Fields(4).Value());
    }
    // Controls stay detached while rows are appended, so the view is not updated for each row.
    grid.DisableControls();
    for (structure.First(); !structure.Eof(); structure.Next()) {
        const QString item = structure.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed();
        grid.Append();
        for (const char* f : itemFields)
            grid.FieldByName(QLatin1String(f)).SetValue(structure.FieldByName(QLatin1String(f)).Value());
        // An item without a stored figure keeps its field unset, which tells a missing figure from
        // a stored zero.
        for (const Value& v : values)
            if (const auto it = figures.constFind(QStringList{v.unit, v.month, item, v.column}.join(u'\x1f')); it != figures.cend())
                grid.FieldByName(v.field).SetValue(*it);
        grid.Post();
    }
    grid.First();
    grid.EnableControls();
}

void DeleteColumnFigures(TADOConnection& connection, const QString& report, const QString& column, const QStringList& companies,
                         const QDate& from, const QDate& to)
{
    // An incomplete range or an empty company list deletes nothing.
    if (companies.isEmpty() || !from.isValid() || !to.isValid()) return;
    bills::SqlArgs args{{QStringLiteral("R"), report}, {QStringLiteral("F"), DateTime::fromQDate(from)}, {QStringLiteral("T"), DateTime::fromQDate(to)}};
    const QString coms = unitMarks(companies, args, "C");
    // Both statements choose the bills by this same condition, with both end dates included.
    const QString billsOf = QStringLiteral("BlKindNo = 'TAF231' AND ReportNo = :R AND ComNo IN (%1) AND YearMonth >= :F AND YearMonth <= :T").arg(coms);
    // The column argument goes into a copy, since the second statement has no :COL parameter.
    bills::SqlArgs columnArgs = args;
    columnArgs.emplace_back(QStringLiteral("COL"), column);
    TADOTransaction transaction(connection);
    // The lines must go before the bills, because the second statement looks for bills with no
    // lines left.
    bills::execute(connection, QStringLiteral("DELETE FROM TAF232 WHERE ReportColumnNo = :COL AND BlNo IN (SELECT BlNo FROM TAF231 WHERE %1)").arg(billsOf),
                   columnArgs);
    // Only the bills the deletion left without figures go.
    bills::execute(connection, QStringLiteral("DELETE FROM TAF231 WHERE %1 AND NOT EXISTS (SELECT 1 FROM TAF232 L WHERE L.BlNo = TAF231.BlNo)").arg(billsOf),
                   args);
    transaction.commit();
}

} // namespace orvia::modules::budget
