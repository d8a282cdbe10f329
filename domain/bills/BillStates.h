#pragma once
// The process states of a bill in their order, and what a change of state does
// to the bill's place in the receivables-and-payables pool. The client's
// bill-state object and the approval engine on the server both decide here.

#include <QString>
#include <optional>

namespace orvia::bills {

// The process states in their order.
namespace BillState {
inline const QString MAK = QStringLiteral("MAK");
inline const QString STA = QStringLiteral("STA");
inline const QString INS = QStringLiteral("INS");
inline const QString REA = QStringLiteral("REA");
inline const QString MID = QStringLiteral("MID");
inline const QString END = QStringLiteral("END");
} // namespace BillState

// 0 to 5 in the order above; any other text (also the empty one) is 0.
int GetBillStateOrder(const QString& state);

// The state at which bills of a kind enter the pool; empty for kinds that never do.
QString GetPoolEntryState(const QString& blKindNo);

// The error of a state read or written for a bill that has not exactly one row.
QString billNotFoundText(const QString& table, const QString& billNo);

enum class PoolMove { Stay, Enter, Leave };

// A change from the old to the new order that rises to the kind's entry state
// enters the pool (when the bill carries a pool mark); one that falls below it
// leaves the pool; any other change, and every change of a kind without an
// entry state, stays.
PoolMove poolMoveFor(const QString& blKindNo, int oldOrder, int newOrder);

// Where a cash bill keeps its collection or payment type, whose pool mark
// (TAS025.CAMark) decides whether the bill enters the pool; none for the kinds
// that always enter.
struct GathPayTypeSource {
    QString table;
    QString keyField;
};
std::optional<GathPayTypeSource> gathPayTypeSource(const QString& blKindNo);

// The procedure of one pool operation and the text its log entry carries.
struct PoolOperation {
    QString procedure;
    QString logText;
};
const PoolOperation& enterPoolOperation();  // "CA_Etner;1", "转入往来"
const PoolOperation& updatePoolOperation(); // "CA_Update;1", "更新往来"
const PoolOperation& deletePoolOperation(); // "CA_Delete;1", "删除往来"

} // namespace orvia::bills
