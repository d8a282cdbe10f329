/*
 * Runs queries, commands and stored procedures on the caller's connection and binds each value to
 * its parameter by name. The statement text is set before the values, because the parameters are
 * looked up by the names that the text marks. Names of tables and fields cannot be bound, so
 * identifier checks those before they go into a text.
 */
#include "framework/data/bills/BillSql.h"

#include "framework/data/ado/TADOCommand.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>

namespace orvia::bills {

std::unique_ptr<TADODataSet> openRows(TADOConnection& connection, const QString& text, const SqlArgs& args)
{
    auto ds = std::make_unique<TADODataSet>();
    ds->SetConnection(&connection);
    ds->SetCommandText(text);
    for (const auto& [name, value] : args) ds->Parameters().ParamByName(name).SetValue(value);
    ds->Open();
    return ds;
}

void execute(TADOConnection& connection, const QString& text, const SqlArgs& args)
{
    TADOCommand command;
    command.SetConnection(&connection);
    command.SetCommandText(text);
    for (const auto& [name, value] : args) command.Parameters().ParamByName(name).SetValue(value);
    command.Execute();
}

std::unique_ptr<TADOStoredProc> callProcedure(TADOConnection& connection, const QString& name, const SqlArgs& args)
{
    auto proc = std::make_unique<TADOStoredProc>();
    proc->SetProcedureName(name);
    proc->SetConnection(&connection);
    for (const auto& [param, value] : args) proc->Parameters().ParamByName(param).SetValue(value);
    proc->ExecProc();
    return proc;
}

const QString& identifier(const QString& name)
{
    // One to 128 ASCII letters, digits or underscores, not starting with a digit: "TAS003" passes,
    // "dbo.TAS003" and "3A" raise.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    if (!plain.match(name).hasMatch()) throw EDatabaseError(QStringLiteral("无效的表名或字段名：“%1”").arg(name));
    return name;
}

} // namespace orvia::bills
