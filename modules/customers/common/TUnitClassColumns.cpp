/*
 * Fills a unit list's class columns from memory instead of querying per row. LoadLinks keeps the
 * path and name of the classes a unit is linked to, CreateColumns makes one calculated field per
 * root class, and makeValues crosses the two into ready values that Calc writes into a row.
 * m_stale ties them together: both loaders set it, and the next Calc rebuilds before reading. Show
 * then readies the fields and grid columns for display.
 */
#include "modules/customers/common/TUnitClassColumns.h"

#include "framework/data/bills/BillSql.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <vector>

namespace orvia::modules::customers {

namespace {
const QString CustPrefix = QStringLiteral("TEB_KHCOL");
const QString SplPrefix = QStringLiteral("TEB_GYSCOL");
} // namespace

bool TUnitClassColumns::IsClassColumn(const QString& field) { return field.contains(CustPrefix) || field.contains(SplPrefix); }

void TUnitClassColumns::LoadLinks(TADOConnection& connection)
{
    m_stale = true;
    // The queries return unit, name, path, and the pair is stored path first; a unit with several
    // links collects several pairs.
    const auto load = [&](const QString& sql, QHash<QString, QList<QPair<QString, QString>>>& out) {
        out.clear();
        auto rows = bills::openRows(connection, sql);
        for (rows->First(); !rows->Eof(); rows->Next())
            out[rows->Fields(0).AsString().trimmed()].append({rows->Fields(2).AsString(), rows->Fields(1).AsString()});
    };
    load(QStringLiteral("SELECT TAD010.CustNo, TAD011.CustClsName, TAD011.ClsNoPath FROM TAD010 "
                        "LEFT OUTER JOIN TAD011 ON TAD010.CustClsNo = TAD011.CustClsNo"),
         m_custClasses);
    load(QStringLiteral("SELECT TAF041.SplNo, TAF040.SplClsName, TAF040.NoPath FROM TAF041 "
                        "LEFT OUTER JOIN TAF040 ON TAF041.SplClsNo = TAF040.SplClsNo"),
         m_splClasses);
}

void TUnitClassColumns::CreateColumns(TADOConnection& connection)
{
    // Set before any field goes, because m_values points at the fields removed below; if a read
    // then fails, Calc still rebuilds rather than use the old pointers.
    m_stale = true;
    // Collected first, since removing a field while counting through the indexes would shift the
    // ones behind it.
    std::vector<TField*> old;
    for (int i = 0; i < m_list.FieldCount(); ++i)
        if (IsClassColumn(m_list.Fields(i).FieldName())) old.push_back(&m_list.Fields(i));
    for (TField* f : old) m_list.RemoveField(*f);
    m_custColumns.clear();
    m_splColumns.clear();
    const auto add = [&](const QString& sql, const QString& prefix, QStringList& names) {
        auto roots = bills::openRows(connection, sql);
        for (roots->First(); !roots->Eof(); roots->Next()) {
            const QString name = prefix + roots->Fields(0).AsString().trimmed();
            m_list.CreateField(name, ftString, 100, fkCalculated).SetDisplayLabel(roots->Fields(1).AsString());
            names << name;
        }
    };
    add(QStringLiteral("SELECT CustClsNo, CustClsName FROM TAD011 WHERE ParentClsNo IS NULL ORDER BY ListSn, CustClsNo"), CustPrefix, m_custColumns);
    add(QStringLiteral("SELECT SplClsNo, SplClsName FROM TAF040 WHERE ParentClsNo IS NULL ORDER BY ListSn, SplClsNo"), SplPrefix, m_splColumns);
    m_stale = true;
}

void TUnitClassColumns::makeValues()
{
    m_values.clear();
    m_stale = false;
    const auto add = [&](const QHash<QString, QList<QPair<QString, QString>>>& classes, const QStringList& columns, qsizetype prefix) {
        // The dimension of each column as it stands in a path: "/01/".
        QList<QPair<TField*, QString>> keyed;
        // Column TEB_KHCOL01 gives the key /01/, which is found in the path /01/0105/ but not in
        // /011/. A column whose field is gone is skipped.
        for (const QString& column : columns)
            if (TField* f = m_list.FindField(column)) keyed.append({f, u'/' + column.mid(prefix) + u'/'});
        for (auto unit = classes.cbegin(); unit != classes.cend(); ++unit)
            for (const auto& [path, name] : unit.value())
                for (const auto& [field, key] : keyed)
                    if (path.contains(key)) m_values[unit.key()].append({field, name});
    };
    add(m_custClasses, m_custColumns, CustPrefix.size());
    add(m_splClasses, m_splColumns, SplPrefix.size());
}

void TUnitClassColumns::Calc(TDataSet& row)
{
    if (m_custColumns.isEmpty() && m_splColumns.isEmpty()) return;
    if (m_stale) makeValues();
    const auto found = m_values.constFind(fieldText(row, QStringLiteral("CAUnitNo")));
    if (found == m_values.constEnd()) return;
    // When a unit has two classes under one dimension, both are in the list and the later one
    // stays.
    for (const auto& [field, name] : *found) field->SetAsString(name);
}

void TUnitClassColumns::Show(TDBGrid& grid, bool customers, bool suppliers)
{
    if (!m_list.Active()) return;
    TDBGridColumns& columns = grid.Columns();
    const bool current = !m_list.IsEmpty();
    // ofView only settles the tag. The columns of the side not in view are made visible fields
    // too, but carry -1.
    const auto show = [&](const QStringList& names, bool ofView) {
        for (const QString& name : names) {
            TField* f = m_list.FindField(name);
            if (!f) continue;
            f->SetVisible(true);
            TColumn* column = columns.FindColumnByField(name);
            if (!column) column = &columns.Add(name);
            column->SetVisible(false);
            f->SetTag(ofView && current && !f->AsString().isEmpty() ? 0 : -1);
        }
    };
    show(m_custColumns, customers);
    show(m_splColumns, suppliers);
}

} // namespace orvia::modules::customers
