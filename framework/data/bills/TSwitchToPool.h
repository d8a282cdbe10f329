#pragma once
// Hands a bill over to the receivables-and-payables pool (TCC010), updates it
// there or takes it out, each through one procedure of the account set, and
// logs the step once the procedure has succeeded.

#include "framework/data/bills/OperationLog.h"

namespace orvia {

namespace bills {
struct PoolOperation;
}

class TSwitchToPool {
public:
    explicit TSwitchToPool(TADOConnection* connection);
    ~TSwitchToPool();

    void EnterPool();  // "CA_Etner;1", logged as "转入往来"
    void UpdatePool(); // "CA_Update;1", logged as "更新往来"
    void DeletePool(); // "CA_Delete;1", logged as "删除往来"

    std::unique_ptr<TOperationLogByDB> Log;
    QString BlNo;
    QString BlKindNo;
    std::unique_ptr<TADOStoredProc> Proc;

private:
    void run(const bills::PoolOperation& operation);
};

} // namespace orvia
