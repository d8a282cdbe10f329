/*
 * Builds the SQL condition of a query from a list of field conditions. BuildFieldCondWhere starts
 * with a true term and has AppendFieldCond add each condition, either directly on the field or
 * through a subquery on the key. comparison picks the builder for the condition's kind, and
 * givesText runs the same builder on a scratch object to learn beforehand whether anything would
 * be written. Table and column names go through RightsCatalogue, while values are handed over
 * separately from the SQL text.
 */
#include "framework/data/query/FieldCondWhere.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/rights/RightsCatalogue.h"

#include <QStringList>

namespace orvia {

namespace {

const QString Context = QStringLiteral("查询条件");

// The texts of a value; a null or blank value is not given.
bool given(const Variant& v) { return !v.isEmpty() && !v.toString().trimmed().isEmpty(); }

// These types are passed on unchanged by equals and bound; other values there are compared as
// text.
bool isNumber(const Variant& v)
{
    switch (v.type()) {
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Double:
    case VarType::Currency: return true;
    default: return false;
    }
}

QStringList splitTrimmedList(QString text)
{
    // Blanks and quotes go everywhere, also inside an item: "'1', '2'," gives 1 and 2, and the
    // empty last part is dropped.
    text.remove(u' ').remove(u'\'');
    QStringList out;
    for (const QString& part : text.split(u','))
        if (!part.isEmpty()) out << part;
    return out;
}

bool valueList(TSqlCondition& out, const QString& field, const TFieldCond& c)
{
    if (!given(c.Value1)) return false;
    const QString text = c.Value1.toString();
    // Settlement parties chosen as "type_number" compare both columns.
    if ((field.compare(u"SquareManNo", Qt::CaseInsensitive) == 0 || field.compare(u"CAUnitNo", Qt::CaseInsensitive) == 0)
        && text.contains(u'_')) {
        const SqlCondition parties = BuildCodeListWhere(c.Value1, field, QStringLiteral("SquareManTypeNo"));
        out.statement(parties.text, parties.args);
        return true;
    }
    out.sql(field + QStringLiteral(" in ")).valueList(QString(text).remove(u'\'').split(u','));
    return true;
}

bool treePath(TSqlCondition& out, const QString& field, const TFieldCond& c)
{
    if (!given(c.Value1)) return false;
    const QStringList values = splitTrimmedList(c.Value1.toString());
    const QStringList names = splitTrimmedList(c.Parameter);
    // Parameter names the table, its key column and its path column, in that order; with any other
    // number of names the condition counts as not given.
    if (values.isEmpty() || names.size() != 3) return false;
    const QString table = RightsCatalogue::table(names[0], Context);
    const QString key = RightsCatalogue::columnOf(table, names[1], Context);
    const QString path = RightsCatalogue::columnOf(table, names[2], Context);
    // 1=2 selects nothing by itself and gives the first " or " a left side, so all values are
    // added alike.
    out.sql(QStringLiteral("%1 in (SELECT %2 FROM %3 WHERE 1=2 ").arg(field, key, table));
    // Whole path segments: "/1/" does not match "/12/".
    for (const QString& v : values)
        out.sql(QStringLiteral(" or (%1 like ").arg(path))
            .value(LikeContainsPattern(u'/' + v + u'/'))
            .sql(QStringLiteral(" ESCAPE '\\')"));
    out.sql(QStringLiteral(")"));
    return true;
}

bool equals(TSqlCondition& out, const QString& field, const TFieldCond& c)
{
    if (!given(c.Value1)) return false;
    const Variant& v = c.Value1;
    if (v.type() == VarType::Boolean) {
        // Without a Parameter only true filters, as field=1; with one only false does, as field=0.
        // The other value leaves the condition out.
        const bool turned = !c.Parameter.isEmpty();
        if (!turned && v.toBool()) out.sql(field + QStringLiteral("=1 "));
        else if (turned && !v.toBool()) out.sql(field + QStringLiteral("=0 "));
        else return false;
        return true;
    }
    out.sql(field + QStringLiteral(" = ")).value(isNumber(v) ? v : Variant(v.toString()));
    return true;
}

void bound(TSqlCondition& out, const QString& field, const Variant& v, bool upper)
{
    if (v.type() == VarType::DateTime) {
        // The upper bound is the start of the next day, exclusive, whatever the stored time.
        const SqlCondition d = upper ? BuildDateRangeWhere(DateTime(), v.toDateTime(), field)
                                     : BuildDateRangeWhere(v.toDateTime(), DateTime(), field);
        out.statement(d.text, d.args);
        return;
    }
    out.sql(field + (upper ? QStringLiteral(" <= ") : QStringLiteral(" >= ")))
        .value(isNumber(v) ? v : Variant(v.toString()));
}

bool range(TSqlCondition& out, const QString& field, const TFieldCond& c)
{
    const bool lower = given(c.Value1);
    const bool upper = given(c.Value2);
    if (!lower && !upper) return false;
    // With an upper bound alone, 1=1 supplies the left side of the " and " below.
    if (lower) bound(out, field, c.Value1, false);
    else out.sql(QStringLiteral("1=1 "));
    if (upper) {
        out.sql(QStringLiteral(" and "));
        bound(out, field, c.Value2, true);
    }
    return true;
}

bool contains(TSqlCondition& out, const QString& field, const TFieldCond& c)
{
    if (!given(c.Value1)) return false;
    out.sql(field + QStringLiteral(" like ")).value(LikeContainsPattern(c.Value1.toString())).sql(QStringLiteral(" ESCAPE '\\'"));
    return true;
}

bool comparison(TSqlCondition& out, const QString& field, const TFieldCond& c)
{
    // Each builder returns false before it writes anything, so a false answer leaves the output
    // unchanged. A Kind outside these cases gives false as well.
    switch (CondBuildKind(c.Kind)) {
    case CondBuildKind::ValueList: return valueList(out, field, c);
    case CondBuildKind::TreePath: return treePath(out, field, c);
    case CondBuildKind::Equals: return equals(out, field, c);
    case CondBuildKind::Range: return range(out, field, c);
    case CondBuildKind::Contains: return contains(out, field, c);
    }
    return false;
}

bool givesText(const TFieldCond& c)
{
    // The text built here is thrown away, so the bare field name is enough and no table is needed.
    TSqlCondition scratch;
    return comparison(scratch, RightsCatalogue::identifier(c.FieldName, Context), c);
}

} // namespace

bool AppendFieldCond(TSqlCondition& out, const QString& mainTable, const QString& keyField, const TFieldCond& cond)
{
    if (!givesText(cond)) return false;
    QStringList tables;
    for (const QString& t : cond.Tables.split(u','))
        if (!t.trimmed().isEmpty()) tables << t.trimmed();
    const QString key = keyField.trimmed().isEmpty() ? QString() : RightsCatalogue::column(keyField, Context);
    if (tables.isEmpty()) {
        out.sql(QStringLiteral("("));
        comparison(out, RightsCatalogue::column(cond.FieldName, Context), cond);
        out.sql(QStringLiteral(")"));
        return true;
    }
    // With main table M, key K, tables "M,T" and F equal to 5, the text is ((F = 5) or K In (
    // SELECT K FROM T WHERE F = 5)). The outer parentheses keep the "or" from mixing with the
    // "and" terms around it.
    if (tables.size() > 1) out.sql(QStringLiteral("("));
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (i) out.sql(QStringLiteral(" or "));
        // Without a key there is nothing to link another table by, so the field is compared
        // directly.
        if (key.isEmpty() || tables[i].compare(mainTable.trimmed(), Qt::CaseInsensitive) == 0) {
            out.sql(QStringLiteral("("));
            comparison(out, RightsCatalogue::column(cond.FieldName, Context), cond);
            out.sql(QStringLiteral(")"));
        } else {
            const QString table = RightsCatalogue::table(tables[i], Context);
            const QString field = RightsCatalogue::columnOf(table, cond.FieldName, Context);
            out.sql(QStringLiteral("%1 In ( SELECT %1 FROM %2 WHERE ").arg(RightsCatalogue::columnOf(table, key, Context), table));
            comparison(out, field, cond);
            out.sql(QStringLiteral(")"));
        }
    }
    if (tables.size() > 1) out.sql(QStringLiteral(")"));
    return true;
}

TSqlCondition BuildFieldCondWhere(const QString& mainTable, const QString& keyField, const TFieldConds& conds,
                                  const QString& prefix)
{
    TSqlCondition out(prefix);
    // Later terms can all start with " and ", and an empty list still gives a valid condition.
    out.sql(QStringLiteral("(1=1)"));
    // A unique condition that carries a value stands alone.
    const TFieldCond* alone = nullptr;
    // The first exclusive condition that writes text wins; one without a value does not silence
    // the others.
    for (const TFieldCond& c : conds)
        if (c.Exclusive && givesText(c)) {
            alone = &c;
            break;
        }
    for (const TFieldCond& c : conds) {
        if (alone && &c != alone) continue;
        // Tested before " and " is written, because a false answer from AppendFieldCond would
        // leave that word dangling.
        if (!givesText(c)) continue;
        out.sql(QStringLiteral(" and "));
        AppendFieldCond(out, mainTable, keyField, c);
    }
    return out;
}

} // namespace orvia
