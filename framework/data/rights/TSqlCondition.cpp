/*
 * Builds an SQL condition piece by piece and runs it. Each piece passes through sql() or value(),
 * which extend the statement text and the literal text in the same step, so the two stay in line.
 * OpenSqlCondition hands the statement text and its bound values to a dataset; OpenListedRows does
 * this once for a short list, or once per slice of a long one and then merges the rows.
 */
#include "framework/data/rights/TSqlCondition.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Recordset.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"
#include "protocol/TParameters.h"

#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace orvia {

TSqlCondition& TSqlCondition::sql(const QString& text)
{
    m_text += text;
    m_literal += text;
    return *this;
}

TSqlCondition& TSqlCondition::value(const Variant& v)
{
    const QString name = m_prefix + QString::number(m_params.size() + 1);
    m_params.emplace_back(name, v);
    m_text += u':' + name;
    m_literal += literal(v);
    return *this;
}

TSqlCondition& TSqlCondition::valueList(const QStringList& values)
{
    sql(QStringLiteral("("));
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i) sql(QStringLiteral(","));
        value(values[i]);
    }
    return sql(QStringLiteral(")"));
}

TSqlCondition& TSqlCondition::inList(const QString& column, const QStringList& values, qsizetype chunk)
{
    // IN () is not valid SQL, so an empty list becomes a test that matches no row.
    if (values.isEmpty()) return sql(QStringLiteral("1 = 2"));
    sql(QStringLiteral("("));
    // 1200 values in chunks of 500 give lists of 500, 500 and 200; chunk must be above 0 or the
    // loop does not advance.
    for (qsizetype at = 0; at < values.size(); at += chunk) {
        if (at) sql(QStringLiteral(" OR "));
        sql(column + QStringLiteral(" IN ")).valueList(values.mid(at, chunk));
    }
    return sql(QStringLiteral(")"));
}

TSqlCondition& TSqlCondition::statement(const QString& text, const std::vector<std::pair<QString, Variant>>& args)
{
    // A mark needs a letter or underscore after the colon, so the 10:30 in a text stays as it is.
    static const QRegularExpression mark(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    qsizetype at = 0;
    for (auto it = mark.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto found = std::find_if(args.begin(), args.end(), [&](const auto& a) {
            return a.first.compare(m.captured(1), Qt::CaseInsensitive) == 0;
        });
        if (found == args.end()) throw EDatabaseError(QStringLiteral("条件中的参数“%1”没有值。").arg(m.captured(1)));
        sql(text.mid(at, m.capturedStart() - at));
        // Each mark gets a new parameter, so in an empty condition one name used twice is bound as
        // QueryV1 and QueryV2.
        value(found->second);
        at = m.capturedEnd();
    }
    return sql(text.mid(at));
}

void TSqlCondition::Bind(TParameters& params) const
{
    for (int i = 0; i < params.Count(); ++i) {
        TParameter& p = params.Items(i);
        for (const auto& [name, v] : m_params)
            if (p.Name.compare(name, Qt::CaseInsensitive) == 0) p.SetValue(v);
    }
}

QString TSqlCondition::literal(const Variant& v)
{
    switch (v.type()) {
    case VarType::Unassigned:
    case VarType::Null: return QStringLiteral("NULL");
    case VarType::Integer:
    case VarType::SmallInt:
    case VarType::Int64: return QString::number(v.toInt64());
    case VarType::Boolean: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case VarType::DateTime: {
        const DateTime d = v.toDateTime();
        // A time of exactly midnight is written as a day alone; otherwise hours, minutes and
        // seconds are kept.
        const bool dayOnly = d.toQDateTime(Qt::UTC).time() == QTime(0, 0);
        return sql::quotedLiteral(d.toString(dayOnly ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case VarType::Double:
    case VarType::Currency: return v.toString();
    default: return sql::quotedLiteral(v.toString());
    }
}

void OpenSqlCondition(TADODataSet& rows, TADOConnection& connection, const TSqlCondition& q)
{
    rows.SetConnection(&connection);
    // Bind only fills parameters that already exist, so the text has to be set first.
    rows.SetCommandText(q.Text());
    q.Bind(rows.Parameters());
    rows.Open();
}

void OpenListedRows(TADODataSet& rows, TADOConnection& connection, const TSqlCondition& select, const QString& column,
                    const QStringList& values, const QString& tail, qsizetype perStatement)
{
    const auto statement = [&](const QStringList& part) {
        // Each statement starts from a copy, so list values are numbered on from those select
        // already holds, which come on top of perStatement.
        TSqlCondition q = select;
        q.inList(column, part).sql(tail);
        return q;
    };
    // An empty list also ends here and runs one statement with the 1 = 2 test.
    if (values.size() <= perStatement) {
        rows.Close();
        OpenSqlCondition(rows, connection, statement(values));
        return;
    }
    std::shared_ptr<Recordset> merged;
    for (qsizetype at = 0; at < values.size(); at += perStatement) {
        TADODataSet part;
        OpenSqlCondition(part, connection, statement(values.mid(at, perStatement)));
        const Recordset* read = part.GetRecordset();
        if (!merged) {
            // The first slice sets the columns; the later ones come from the same select and must
            // match them.
            TFieldDefs defs = read->FieldDefs();
            merged = std::make_shared<Recordset>(std::move(defs));
        }
        std::vector<Variant> cells(size_t(read->columnCount()));
        for (uint32_t r : read->order()) {
            for (int c = 0; c < read->columnCount(); ++c) cells[size_t(c)] = read->value(r, c);
            merged->appendRow(cells);
        }
    }
    rows.Close();
    rows.SetConnection(&connection);
    rows.OpenOnRecordset(std::move(merged));
}

} // namespace orvia
