#pragma once
// The text of the approval step each bill of a list waits at now ("HandleName"
// of view BillStateView), one cached row per bill, so a list form can show it
// without a read per row. The bills are read by their numbers, bound as
// parameters a batch at a time; no statement of the list is spliced in.

#include "platform/db/ClientDataSet.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace orvia {

class TADOConnection;
class TDataSet;

class TVQBlExpState {
public:
    explicit TVQBlExpState(TADOConnection* connection);

    // Rebuilds the cache for the bills of the rows of `bills` (their field `billNoField`).
    void Refresh(TDataSet& bills, const QString& billNoField);
    // Updates the cache for the bills of the comma list only; a bill that
    // waits at no step any more leaves the cache.
    void RefreshBills(const QString& billNos);
    // The cached step text of the bill, empty when it has none.
    QString GetState(const QString& billNo) const;
    // One row per bill: BlNo, HandleName (read only: the texts are looked up through an index of their own).
    const TClientDataSet& Cache() const { return m_cache; }
    // A query of the owning form giving BlNo and HandleName for states the
    // view does not know; its rows count for bills the view has no step for.
    QString ExtraStateQuery;
    // Bills read by one statement.
    static constexpr int Batch = 500;

private:
    using Rows = std::vector<std::pair<QString, QString>>;
    Rows read(const QString& source, const QStringList& bills) const;
    // Writes the bill's text into its cached row, appending one when it has none.
    // Reads the bills' texts into the cache; the bills found.
    QSet<QString> take(const QStringList& numbers);
    void put(const QString& billNo, const QString& text);
    TADOConnection* m_connection;
    TClientDataSet m_cache;
    // The cached texts by bill number: a list's state column asks for every row it paints.
    QHash<QString, QString> m_index;
};

} // namespace orvia
