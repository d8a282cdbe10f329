/*
 * Announces an operation to the data server through the stored procedure BeginOperation, either on
 * a connection the caller supplies or as the opening step of a TOperationScope.
 */
#include "framework/data/rights/TOperationScope.h"

#include "framework/data/ado/TCustomADODataSet.h"

namespace orvia {

void OpenOperation(TADOConnection& connection, const TOperation& operation)
{
    // Declared here, so no request asks the server for the parameters.
    TADOStoredProc proc;
    proc.SetProcedureName(QStringLiteral("BeginOperation"));
    TParameters& p = proc.Parameters();
    p.CreateParameter(QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, Variant());
    // OfBill leaves ObjectNo at 0, which goes out as null, so only @BlKindNo names the target;
    // OfObject(12, 203) sends 12.
    p.CreateParameter(QStringLiteral("@ObjectNo"), ftInteger, pdInput, 0,
                      operation.ObjectNo > 0 ? Variant(operation.ObjectNo) : Variant::null());
    p.CreateParameter(QStringLiteral("@BlKindNo"), ftString, pdInput, 30, operation.BlKindNo);
    p.CreateParameter(QStringLiteral("@HandleNo"), ftInteger, pdInput, 0, operation.HandleNo);
    // Bills "A1" and "A2" travel as the single text "A1,A2".
    p.CreateParameter(QStringLiteral("@BlNo"), ftString, pdInput, 8000, operation.BillNos.join(u','));
    p.CreateParameter(QStringLiteral("@KeyField"), ftString, pdInput, 60, operation.KeyField);
    proc.SetConnection(&connection);
    proc.ExecProc();
}

TOperationScope::TOperationScope(TADOConnection& connection, const TOperation& operation) : m_transaction(connection)
{
    // The member m_transaction is constructed before this body runs, so the entry follows the
    // transaction's start; an exception here leaves no scope to commit.
    OpenOperation(connection, operation);
}

} // namespace orvia
