/*
 * Turns a sheet into item names and column labels, and writes them to TAF221 (items) and TAF230
 * (columns). ReadReportStructure only reads; its result goes to ImportReportStructure, which can
 * clear the report first and then writes items and columns in one transaction. AppendReportItems
 * adds items alone, after those already there. Both writers number their items through
 * insertItems, which leaves the transaction to its caller.
 */
#include "modules/reports/budget/import/ReportStructureImport.h"

#include "modules/reports/budget/BudgetRules.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::budget {

namespace {

Variant text(const QString& value) { return Variant(value); }

// Opens no transaction of its own, so call it inside one. Each item becomes a level 1 row whose
// paths hold only itself: the drawn number 12 with the name A gives the code RN12, NoPath /RN12/
// and NamePath /A/.
void insertItems(TADOConnection& c, const QString& report, const QStringList& names, int firstListSn)
{
    if (names.isEmpty()) return;
    // The one item sequence both set-up windows number from.
    TBillNumber numbers(&c, QStringLiteral("TAF221"), 2);
    const std::vector<Variant> drawn = numbers.DrawSequence(int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        const QString no = QStringLiteral("RN") + drawn[size_t(i)].toStringOr(QString()).trimmed();
        bills::execute(c,
                       QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, NoPath, NamePath, ListSn, TextMark, "
                                      "FoldRowMark, NOPrintMark) VALUES (:R, :P, :N, 1, :NP, :NN, :S, 0, 0, 0)"),
                       {{QStringLiteral("R"), text(report)}, {QStringLiteral("P"), text(no)}, {QStringLiteral("N"), text(names[i])},
                        {QStringLiteral("NP"), text(u'/' + no + u'/')}, {QStringLiteral("NN"), text(u'/' + names[i] + u'/')},
                        {QStringLiteral("S"), Variant(firstListSn + i)}});
    }
}

} // namespace

ReportStructure ReadReportStructure(TDataSet& sheet)
{
    ReportStructure out;
    const int columns = sheet.FieldCount();
    QStringList names;
    for (int c = 0; c < columns; ++c) names << sheet.Fields(c).FieldName();
    // The whole sheet is held in memory because the header steps below look down at later rows and
    // fill cells in place.
    std::vector<QStringList> all;
    for (sheet.First(); !sheet.Eof(); sheet.Next()) {
        QStringList row;
        for (int c = 0; c < columns; ++c) row << sheet.Fields(c).AsString().trimmed();
        all.push_back(row);
    }
    // Only the rows right below the first whose first cell is empty head the columns.
    int header = 0;
    while (header < int(all.size()) && columns > 0 && all[size_t(header)][0].isEmpty()) ++header;
    out.headerRows = header;
    QStringList labels;
    // A title cell without a name of its own arrives as "F" and its position, and takes the label
    // already settled on its left. The titles 项目, 预算, F3, F4 thus become 项目, 预算, 预算, 预算.
    for (int c = 0; c < columns; ++c)
        labels << (c > 0 && names[c] == QStringLiteral("F%1").arg(c + 1) ? labels[c - 1] : names[c]);
    for (int r = 0; r < header; ++r) {
        QStringList& row = all[size_t(r)];
        QString pass;
        for (int c = 0; c < columns; ++c) {
            if (!row[c].isEmpty()) {
                pass = row[c];
                continue;
            }
            // An empty header cell takes the text on its left only under the same top label and
            // with text further down in its own column. Under a shared 预算, a row 本年, (empty) above
            // a row 计划, 实际 makes the second column 预算|本年|实际. Otherwise the cell stays empty and
            // the text stops spreading.
            bool later = false;
            for (int below = r + 1; below < header && !later; ++below) later = !all[size_t(below)][c].isEmpty();
            if (c > 0 && labels[c] == labels[c - 1] && later && !pass.isEmpty()) row[c] = pass;
            else pass.clear();
        }
    }
    for (int c = 0; c < columns; ++c) {
        QString label = labels[c];
        // The label ends at the column's first empty header cell; text below such a gap is not
        // added.
        for (int r = 0; r < header && !all[size_t(r)][c].isEmpty(); ++r) label += u'|' + all[size_t(r)][c];
        out.labels << label;
    }
    // Wholly blank rows are dropped; one with text in any cell stays, even when its first cell is
    // empty.
    for (size_t r = size_t(header); r < all.size(); ++r)
        if (!all[r].join(QString()).isEmpty()) out.rows.push_back(all[r]);
    return out;
}

// Looks at items alone: a report with columns but no items answers false.
bool ReportHasItems(TADOConnection& connection, const QString& report)
{
    return !bills::openRows(connection, QStringLiteral("SELECT ReportProjNo FROM TAF221 WHERE ReportNo = :R"), {{QStringLiteral("R"), text(report)}})->Eof();
}

void ImportReportStructure(TADOConnection& c, const QString& report, const ReportStructure& structure, bool replace)
{
    TADOTransaction transaction(c);
    if (replace) DeleteReportContents(c, report);
    QStringList items;
    for (const QStringList& row : structure.rows) items << row.value(0);
    insertItems(c, report, items, 0);
    // The first label heads the item column and is left out, so three labels give two columns,
    // with ListSn 1 and 2.
    const int columns = int(structure.labels.size()) - 1;
    if (columns > 0) {
        TBillNumber numbers(&c, QStringLiteral("TAF230"), 2);
        const std::vector<Variant> drawn = numbers.DrawSequence(columns);
        for (int i = 0; i < columns; ++i)
            bills::execute(c, QStringLiteral("INSERT INTO TAF230 (AscrReportNo, ReportColumnNo, ReportColumnNm, ListSn) VALUES (:R, :C, :N, :S)"),
                           {{QStringLiteral("R"), text(report)}, {QStringLiteral("C"), text(QStringLiteral("COL") + drawn[size_t(i)].toStringOr(QString()).trimmed())},
                            {QStringLiteral("N"), text(structure.labels[i + 1])}, {QStringLiteral("S"), Variant(i + 1)}});
    }
    DropReportLevels(c, report);
    transaction.commit();
}

bool AppendReportItems(TADOConnection& c, const QString& report, const QStringList& names)
{
    const bills::SqlArgs r{{QStringLiteral("R"), text(report)}};
    QSet<QString> taken;
    auto existing = bills::openRows(c, QStringLiteral("SELECT ReportProjName FROM TAF221 WHERE ReportNo = :R"), r);
    for (existing->First(); !existing->Eof(); existing->Next()) taken.insert(existing->Fields(0).AsString().trimmed());
    // Names are compared trimmed, and the set grows with the list, so repeats inside the list are
    // caught too; two blank names count as a repeat. The check ends before the transaction starts,
    // so answering false leaves nothing to undo.
    for (const QString& name : names) {
        if (taken.contains(name.trimmed())) return false;
        taken.insert(name.trimmed());
    }
    auto last = bills::openRows(c, QStringLiteral("SELECT MAX(ListSn) FROM TAF221 WHERE ReportNo = :R"), r);
    // MAX over no rows gives null, which counts as 0: the first item of an empty report gets
    // ListSn 1, and a last place of 7 is followed by 8.
    const int listSn = last->Eof() || last->Fields(0).IsNull() ? 0 : last->Fields(0).AsInteger();
    TADOTransaction transaction(c);
    insertItems(c, report, names, listSn + 1);
    DropReportLevels(c, report);
    transaction.commit();
    return true;
}

} // namespace orvia::modules::budget
