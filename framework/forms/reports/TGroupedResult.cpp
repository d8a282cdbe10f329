/*
 * Asks a report's stored procedure for its groups first and for detail rows later. Open has to run
 * first: it keeps the connection, procedure and parameter values of the query, opens the groups,
 * and leaves the result open with columns but no rows. ReadRows and ReadAll then repeat the call
 * with the same values and other grouping parameters.
 */
#include "framework/forms/reports/TGroupedResult.h"

#include "platform/core/Exceptions.h"

namespace orvia {

namespace {

const QString GroupFieldsParam = QStringLiteral("@GroupFields");
const QString SumFieldsParam = QStringLiteral("@SumFields");
const QString GroupKeysParam = QStringLiteral("@GroupKeys");
// No group matches an empty list: the result's columns without rows.
const QString NoGroups = QStringLiteral("[]");

} // namespace

bool TGroupedResult::Accepts(const TParameters& params)
{
    return params.FindParam(GroupFieldsParam) && params.FindParam(SumFieldsParam) && params.FindParam(GroupKeysParam);
}

TGroupedResult::TGroupedResult(QString groupFields, QStringList sumFields)
    : m_groupFields(std::move(groupFields)), m_sumFields(std::move(sumFields))
{
}

// The kept values go in first and the three grouping parameters after them, or the old values
// would overwrite the new ones. Without a connection, as before Open, it throws.
void TGroupedResult::prepare(TADOStoredProc& call, const QString& groupFields, const QString& sumFields, const QString& keys)
{
    if (!m_connection)
        throw Exception(QStringLiteral("报表没有数据连接"));
    call.Prepare(*m_connection, m_procedure);
    call.Parameters().AssignValues(m_values);
    call.Parameters().ParamByName(GroupFieldsParam).SetValue(Variant(groupFields));
    call.Parameters().ParamByName(SumFieldsParam).SetValue(Variant(sumFields));
    call.Parameters().ParamByName(GroupKeysParam).SetValue(Variant(keys));
}

void TGroupedResult::Open(TADOStoredProc& result)
{
    m_connection = result.Connection();
    m_procedure = result.CommandText();
    m_values.Assign(result.Parameters());
    prepare(m_groups, m_groupFields, m_sumFields.join(u','), QString());
    m_groups.Open();
    for (const QString& name : {GroupFieldsParam, SumFieldsParam, GroupKeysParam})
        result.Parameters().ParamByName(name).SetValue(Variant(QString()));
    result.Parameters().ParamByName(GroupFieldsParam).SetValue(Variant(m_groupFields));
    result.Parameters().ParamByName(GroupKeysParam).SetValue(Variant(NoGroups));
    result.Open();
}

// Empty keys drop the group fields as well, so the procedure returns every row. The caller owns
// the new data set.
std::unique_ptr<TDataSet> TGroupedResult::ReadRows(const QString& keys)
{
    auto rows = std::make_unique<TADOStoredProc>();
    prepare(*rows, keys.isEmpty() ? QString() : m_groupFields, QString(), keys);
    rows->Open();
    return rows;
}

void TGroupedResult::ReadAll(TADOStoredProc& result)
{
    result.Close();
    prepare(result, QString(), QString(), QString());
    result.Open();
}

} // namespace orvia
