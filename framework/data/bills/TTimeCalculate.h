#pragma once
// Asks the database to book a bill's effect on real-time stock ("Time_calculate;1")
// or take it off, and turns the procedure's refusal into an error. Inside a
// transaction of the connection the call travels with the save's batch, where a
// refusal fails the whole save.

#include "framework/data/ado/TCustomADODataSet.h"

#include <memory>

namespace orvia::bills {

class TTimeCalculate {
public:
    // The procedure is bound to the master dataset's connection.
    TTimeCalculate(TDataSet* detail, TCustomADODataSet* master);
    ~TTimeCalculate();

    QString BillNoField = QStringLiteral("BlNo");

    // Before a changed bill is written (apply false): its old effect off, unchecked;
    // after it is written (apply true): its new effect on, checked.
    void CalcForEdit(bool apply);
    void CalcForAppend();
    void CalcForDelete();

private:
    void run(int operType, bool suspendCheck, bool enforce);

    [[maybe_unused]] TDataSet* m_detail; // kept for the callers that hand it over
    TCustomADODataSet* m_master;
    std::unique_ptr<TADOStoredProc> m_proc;
};

} // namespace orvia::bills
