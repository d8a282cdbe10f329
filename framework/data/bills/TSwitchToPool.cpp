/*
 * Runs one pool procedure for the bill and then writes the matching log entry. BlNo and BlKindNo
 * have to be set before EnterPool, UpdatePool or DeletePool, which differ only in the operation
 * they pass to run.
 */
#include "framework/data/bills/TSwitchToPool.h"

#include "domain/bills/BillStates.h"

namespace orvia {

TSwitchToPool::TSwitchToPool(TADOConnection* connection)
    : Log(std::make_unique<TOperationLogByDB>(connection)), Proc(std::make_unique<TADOStoredProc>())
{
    Proc->SetConnection(connection);
}

TSwitchToPool::~TSwitchToPool()
{
    Proc.reset();
    Log.reset();
}

void TSwitchToPool::run(const bills::PoolOperation& operation)
{
    Proc->SetProcedureName(operation.procedure);
    TParameters& p = Proc->Parameters();
    // Proc is reused for all three operations, so the parameters are refreshed for the procedure
    // just named before they are looked up.
    p.Refresh();
    p.ParamByName(QStringLiteral("@BlKindNo")).SetValue(Variant(BlKindNo));
    p.ParamByName(QStringLiteral("@BlNo")).SetValue(Variant(BlNo));
    p.ParamByName(QStringLiteral("@CANo")).SetValue(Variant::null());
    Proc->ExecProc();
    Log->SetBlKindNo(Variant(BlKindNo));
    Log->SetBlNo(Variant(BlNo));
    Log->SetOperation(Variant(operation.logText));
    Log->SetNote(Variant(QString()));
    Log->Write();
}

void TSwitchToPool::EnterPool() { run(bills::enterPoolOperation()); }
void TSwitchToPool::UpdatePool() { run(bills::updatePoolOperation()); }
void TSwitchToPool::DeletePool() { run(bills::deletePoolOperation()); }

} // namespace orvia
