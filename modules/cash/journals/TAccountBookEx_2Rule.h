#pragma once
// The list of "收付明细账": every movement of the cash and bank accounts that
// the conditions keep, one row a side of a fund bill with its account, no
// balance and no totals. The conditions are bound as parameters.

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <memory>
#include <optional>

namespace orvia {
class TADOConnection;
class TADODataSet;
} // namespace orvia

namespace orvia::modules::cash {

struct DetailJournalConditions {
    enum class Kinds { All, Receipts, Payments, Transfers };
    enum class Dates { Settled, Confirmed };
    QString company;       // empty: every company
    QString account;       // empty or "-1": every account of the company
    Kinds kinds = Kinds::All;
    std::optional<Currency> amountFrom, amountTo; // both or neither
    QString squareManType, squareMan;
    Dates dates = Dates::Settled;
    // [from, to): a serial of 0 or less leaves that end open.
    DateTime from, to;
};

class TAccountBookEx_2Rule {
public:
    explicit TAccountBookEx_2Rule(TADOConnection& connection) : m_connection(connection) {}
    // Raises the user's message for an amount range or date range the wrong way round.
    static void Check(const DetailJournalConditions& c);
    // The rows in settlement-date order.
    std::unique_ptr<TADODataSet> Read(const DetailJournalConditions& c);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::cash
