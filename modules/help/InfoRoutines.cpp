/*
 * Runs stored procedures over the caller's connection to write the operator's marks, with no
 * result read back.
 */
#include "modules/help/InfoRoutines.h"

#include "framework/data/ado/TCustomADODataSet.h"

namespace orvia::help {

bool MarkInfoRead(TADOConnection& connection, const QStringList& infoNos)
{
    QStringList numbers;
    // Blank entries are dropped and the rest trimmed, so " 12 ", "" and "7" are sent as "12,7";
    // duplicates stay in.
    for (const QString& no : infoNos)
        if (!no.trimmed().isEmpty()) numbers << no.trimmed();
    // With nothing left to send the server is not called.
    if (numbers.isEmpty()) return false;
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("MarkInfoRead;1"));
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@InfoNos")).SetValue(numbers.join(u','));
    proc.ExecProc();
    return true;
}

void SetGuideMark(TADOConnection& connection, TGuideMark type, const QString& proceedingNo, bool marked)
{
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("SetGuideMark;1"));
    // The parameter list has to be filled before the values can be set by name.
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@ProceedingType")).SetValue(int(type));
    proc.Parameters().ParamByName(QStringLiteral("@ProceedingNo")).SetValue(proceedingNo);
    proc.Parameters().ParamByName(QStringLiteral("@Marked")).SetValue(marked ? 1 : 0);
    proc.ExecProc();
}

} // namespace orvia::help
