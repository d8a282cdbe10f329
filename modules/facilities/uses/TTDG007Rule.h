#pragma once
// The rule of the use bills: each row lends one use number to one employee
// from its lending day, returned no earlier than lent. What is lent is
// counted by the data server in the save's batch: a new row takes its
// number, a row given another number moves from the old one, a row that goes
// frees its number; a returned row is neither given another number nor
// removed, and a bill with a returned row is not deleted.

#include "framework/forms/TBillFormDescriptor.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace orvia::modules::facilities {

class TTDG007Rule : public TDescribedRule {
public:
    TTDG007Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;

private:
    void queueMoves();
    // (old number, new number) of every row that changes its number; either may be empty.
    std::vector<std::pair<QString, QString>> m_moves;
};

} // namespace orvia::modules::facilities
