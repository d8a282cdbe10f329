/*
 * Turns filter conditions into JSON text and passes them, with origin, kind and view, to stored
 * procedures on the given connection. An OutsideFilter collects one object per condition, and Text
 * joins them into the array that OpenOutsideRows sends as @Conditions. Two small lookups supply
 * the origin linked to a kind and the key column of a base kind.
 */
#include "modules/exchange/origins/OutsideRows.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvia::modules::exchange {

namespace {

QJsonValue json(const Variant& value)
{
    // Null and empty values both become an empty JSON string, so the condition always has a value
    // and never a JSON null.
    if (value.isNull() || value.isEmpty()) return QJsonValue(QString());
    // Numbers travel as double, which holds whole numbers exactly up to 2^53.
    if (value.isNumeric()) return QJsonValue(value.toDouble());
    return QJsonValue(value.toString());
}

QString compact(const QJsonObject& object) { return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)); }

} // namespace

OutsideFilter& OutsideFilter::Compare(const QString& field, const QString& op, const Variant& value)
{
    // Field DeptNo, operator = and text 01 give {"field":"DeptNo","op":"=","value":"01"}. Building
    // it through QJsonObject escapes quotes in the value.
    m_items << compact({{QStringLiteral("field"), field}, {QStringLiteral("op"), op}, {QStringLiteral("value"), json(value)}});
    return *this;
}

OutsideFilter& OutsideFilter::In(const QString& field, const QStringList& values)
{
    QJsonArray list;
    for (const QString& v : values) list.append(v);
    // A list goes under "values", not "value" as in Compare. An empty list is still sent as a
    // condition, with "values":[].
    m_items << compact({{QStringLiteral("field"), field}, {QStringLiteral("op"), QStringLiteral("in")}, {QStringLiteral("values"), list}});
    return *this;
}

// A filter without conditions gives "[]", which is still a valid array.
QString OutsideFilter::Text() const { return u'[' + m_items.join(u',') + u']'; }

std::unique_ptr<TADOStoredProc> OpenOutsideRows(TADOConnection& connection, const QString& originNo, const QString& kind,
                                                const QString& view, const OutsideFilter& filter)
{
    // The caller owns the returned procedure, already open. It was given the connection by
    // address, so the connection should outlive it.
    auto proc = std::make_unique<TADOStoredProc>();
    proc->SetConnection(&connection);
    proc->SetProcedureName(QStringLiteral("OpenOutsideRows"));
    TParameters& p = proc->Parameters();
    p.ParamByName(QStringLiteral("@DataOriginNo")).SetValue(originNo);
    p.ParamByName(QStringLiteral("@BlKindNo")).SetValue(kind);
    p.ParamByName(QStringLiteral("@ViewName")).SetValue(view);
    p.ParamByName(QStringLiteral("@Conditions")).SetValue(filter.Text());
    proc->Open();
    return proc;
}

bool HasOutsideView(TADOConnection& connection, const QString& originNo, const QString& kind, const QString& view)
{
    auto proc = bills::callProcedure(connection, QStringLiteral("HasOutsideView"),
                                     {{QStringLiteral("@DataOriginNo"), originNo},
                                      {QStringLiteral("@BlKindNo"), kind},
                                      {QStringLiteral("@ViewName"), view}});
    // Only a return value of exactly 1 counts as yes; one that cannot be read as a number falls
    // back to 0 and so to no.
    return proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0) == 1;
}

QString GetKindOrigin(TADOConnection& connection, const QString& kind)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT DataOriginNo FROM VAF343 WHERE BlKindNo = :Kind"),
                                {{QStringLiteral("Kind"), kind}});
    return rows->IsEmpty() ? QString() : rows->FieldByName(QStringLiteral("DataOriginNo")).AsString().trimmed();
}

QString GetBaseKindKeyField(const QString& kind)
{
    static const std::pair<const char*, const char*> keys[] = {{"TAF022", "ComNo"},  {"TAF066", "DeptNo"},   {"TAF074", "EmpNo"},
                                                               {"TAF071", "CAUnitNo"}, {"TDF005", "ProjNo"}, {"TCB016", "TypeNo"}};
    // Letter case is ignored, so "tdf005" gives "ProjNo".
    for (const auto& [k, field] : keys)
        if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return QString::fromLatin1(field);
    return {};
}

} // namespace orvia::modules::exchange
