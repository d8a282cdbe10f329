#include "framework/data/bills/TSwitchToPool.h"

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

void TSwitchToPool::run(const QString& procedure, const QString& operation)
{
    Proc->SetProcedureName(procedure);
    TParameters& p = Proc->Parameters();
    p.Refresh();
    p.ParamByName(QStringLiteral("@BlKindNo")).SetValue(Variant(BlKindNo));
    p.ParamByName(QStringLiteral("@BlNo")).SetValue(Variant(BlNo));
    p.ParamByName(QStringLiteral("@CANo")).SetValue(Variant::null());
    Proc->ExecProc();
    Log->SetBlKindNo(Variant(BlKindNo));
    Log->SetBlNo(Variant(BlNo));
    Log->SetOperation(Variant(operation));
    Log->SetNote(Variant(QString()));
    Log->Write();
}

void TSwitchToPool::EnterPool() { run(QStringLiteral("CA_Etner;1"), QStringLiteral("转入往来")); }
void TSwitchToPool::UpdatePool() { run(QStringLiteral("CA_Update;1"), QStringLiteral("更新往来")); }
void TSwitchToPool::DeletePool() { run(QStringLiteral("CA_Delete;1"), QStringLiteral("删除往来")); }

} // namespace orvia
