/*
 * Runs a registered procedure from C++ with its arguments matched by name or by position. Both
 * entry points share one helper that copies the declared parameters, fills them and runs the body;
 * callers read output values from the returned copy.
 */
#include "database/procedures/approval/ExamineProcedureCall.h"

#include "platform/core/Exceptions.h"

namespace orvia::approval {

namespace {

template <typename Fill>
ProcedureResult call(db::Connection& connection, const QString& procedure, Fill fill)
{
    const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(procedure);
    if (!def) throw EDatabaseError(QStringLiteral("找不到存储过程 %1").arg(procedure));
    ProcedureResult r;
    r.parameters = def->parameters;
    int position = 0;
    for (auto& p : r.parameters) {
        // Starts as null, so a parameter without an input goes in as null. The return value takes
        // no position.
        p.value = Variant::null();
        if (p.direction != pdReturnValue) fill(p, position++);
    }
    r.rows = def->body(procedures::ProcedureCall(connection, r.parameters, procedures::ClientCallScope::current()));
    return r;
}

} // namespace

Variant ProcedureResult::value(const QString& name) const
{
    for (const auto& p : parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p.value;
    return {};
}

ProcedureResult callByName(db::Connection& connection, const QString& procedure,
                           const std::vector<std::pair<QString, Variant>>& inputs)
{
    return call(connection, procedure, [&](procedures::ProcedureParameter& p, int) {
        // An input whose name matches no parameter is ignored; of two with the same name the later
        // wins.
        for (const auto& [key, value] : inputs)
            if (key.compare(p.name, Qt::CaseInsensitive) == 0) p.value = value;
    });
}

ProcedureResult callByPosition(db::Connection& connection, const QString& procedure, const std::vector<Variant>& inputs)
{
    return call(connection, procedure, [&](procedures::ProcedureParameter& p, int at) {
        // Surplus inputs are dropped and missing ones stay null.
        if (size_t(at) < inputs.size()) p.value = inputs[size_t(at)];
    });
}

} // namespace orvia::approval
