#pragma once
// Numbers for bills, records and messages, drawn from the account set's
// numbering procedures: bill numbers by the bill kind's rule (kind 0), integer
// and text sequence values (kinds 1 and 2), and GUID keys (kind 3, no call).

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace orvia {

class TBillNumber {
public:
    // Nothing is sent at construction.
    TBillNumber(TADOConnection* connection, const QString& key, uint8_t kind, int32_t reserved = 0);
    ~TBillNumber();
    TBillNumber(const TBillNumber&) = delete;
    TBillNumber& operator=(const TBillNumber&) = delete;

    // The number shown for a record being entered: kind 0 asks "GetBillNoForNew"
    // (nothing is drawn); kind 1 gives 0; other kinds give empty text.
    void GetNewBillNo(Variant& result);
    // The number to store: kind 0 draws `count` numbers ("GetBillNoForSave";
    // several come as a comma list in order); kinds 1 and 2 draw one sequence
    // value ("GetIncNumber"; kind 2 as text); kind 3 a new GUID text.
    void GetSaveBillNo(int count, Variant& result);
    // Kinds 1 and 2: `count` sequence values drawn in one call, in order (kind 2 as text).
    std::vector<Variant> DrawSequence(int count);

    int32_t Reserved;
    QString Key;
    uint8_t Kind;
    std::unique_ptr<TADOStoredProc> Proc;

private:
    // One call: the name, a fresh parameter list, the inputs, output set to
    // Null, execution; returns the output. A count below 0 sends no "@Num".
    Variant run(const QString& procedure, const QString& inputName, int count, const QString& outputName);
};

} // namespace orvia
