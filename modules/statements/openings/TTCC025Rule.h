#pragma once
// The opening balances of the auxiliary accounting items of a company: the
// working set of every item in use and every subject kept by item (with the
// subjects above them), the stored openings beside them, the month they
// count from, and their save through the server.

#include "platform/db/ClientDataSet.h"

#include <QDate>
#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::statements {

class TTCC025Rule {
public:
    explicit TTCC025Rule(TADOConnection& connection) : m_connection(connection) {}

    // The company's working set: one row per item and subject, parents summing their leaves.
    void Load(const QString& comNo, TClientDataSet& rows) const;
    // The month of the stored openings and their preparer; an invalid month when none is stored.
    std::pair<QDate, QString> StoredMonth(const QString& comNo) const;
    // The month a first entry counts from: the month after the last closed one, else this month.
    QDate FirstMonth(const QString& comNo) const;
    // Every leaf row of the company, of the month, replaces the stored item openings (raises the server's refusal).
    void Save(const QString& comNo, const QDate& month, TClientDataSet& rows) const;
    // The parents' debit and credit again from their leaves, per item.
    static void RollUp(TClientDataSet& rows);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::statements
