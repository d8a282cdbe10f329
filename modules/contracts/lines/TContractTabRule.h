#pragma once
// The rule of a contract's own tab rows (its lines, its plan rows). A save of
// them is a change of the contract: the batch opens the contract's modify
// operation on the server, and ends with the server's check of the
// contract's sums ("CheckContractSums;1"), which numbers the rows written
// without a line number and sets a sum made of lines, so that two clients
// saving at once can neither take one number twice nor pass the sum. A
// change of a contract in force first stores the rows as they were as the
// table's next edition, in the same batch: a failed write leaves none.

#include "framework/forms/queryinput/TDetailRule.h"

#include <QStringList>
#include <optional>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::contracts {

class TContractTabRule : public TDetailRule {
public:
    using TDetailRule::TDetailRule;

    // The edition the next save stores before it writes (cleared by the save).
    struct TEdition {
        QString tableMark;  // the lines' table
        QStringList fields; // what each row keeps
        TDataSet* rows = nullptr; // the rows as they were
        QString reason, handlerNo;
    };
    std::optional<TEdition> Edition;
    // The edition the next save drops, as a cancelled change does (cleared by the save).
    struct TDrop {
        QString tableMark;
        int editionSn = 0;
    };
    std::optional<TDrop> DropEdition;

protected:
    void BeginWrite() override;
    void AfterSave() override;
};

} // namespace orvia::modules::contracts
