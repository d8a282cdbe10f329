/*
 * Reads and writes the state columns in a bill's main table row and moves the bill into or out of
 * the pool when its process state changes order. The owner sets Connection first, then calls
 * SetBillKind to fill TableName, and gives BlNo and KeyField before asking for a state.
 * SetBillState is the main path: it takes the old order, updates the table, settles the bound
 * dataset and then lets CheckSwitchToPool decide. State reads and updates find the row through the
 * same billCondition, and the pool step uses the same connection.
 */
#include "framework/data/bills/TBillFlow.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TSwitchToPool.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::bills {

TADOConnection& TBillObject::connection() const
{
    if (!Connection) throw EDatabaseError(QStringLiteral("单据对象没有连接"));
    return *Connection;
}

// The kind is stored before the lookup. If the lookup does not give exactly one row, the new kind
// stays while TableName is cleared, so the table of an earlier kind cannot be used with it.
void TBillObject::SetBillKind(const QString& kind)
{
    m_blKindNo = kind;
    auto rows = openRows(connection(), QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo=:Kind"),
                         {{QStringLiteral("Kind"), kind}});
    if (rows->RecordCount() != 1) {
        TableName.clear();
        throw EDatabaseError(
            QStringLiteral("在系统表“TAS003”中，没有找到与指定单据种类“%1”对应的主表名称").arg(kind));
    }
    TableName = rows->Fields(0).AsString();
}

// When this holds, the state is read from the dataset's current row, so that row must be the bill
// named by BlNo.
bool TBillFlow::boundStateField() const { return DataSet && DataSet->Active() && DataSet->FindField(StateField); }

bool TBillFlow::tableSharedByKinds()
{
    // Several kinds may keep their bills in one main table, numbered each on
    // its own: there the kind is part of what finds the bill.
    if (m_kindColumnTable != TableName) {
        // The condition 1=0 returns no rows but still the columns, which is what is needed here.
        // The answer is kept with the table name, so the query is repeated only after TableName
        // changes.
        auto rows = openRows(connection(), QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(identifier(TableName)));
        m_tableHasKind = rows->FindField(QStringLiteral("BlKindNo")) != nullptr;
        m_kindColumnTable = TableName;
    }
    return m_tableHasKind;
}

// Appends to what is already in args. The update methods put their SET value in first, so the
// arguments follow the order of the placeholders in the statement.
QString TBillFlow::billCondition(SqlArgs& args)
{
    args.push_back({QStringLiteral("BlNo"), BlNo});
    QString where = QStringLiteral("%1=:BlNo").arg(identifier(KeyField));
    if (tableSharedByKinds()) {
        args.push_back({QStringLiteral("BlKindNo"), BlKindNo()});
        where += QStringLiteral(" AND BlKindNo=:BlKindNo");
    }
    return where;
}

QString TBillFlow::readOne(const QString& field)
{
    SqlArgs args;
    const QString where = billCondition(args);
    auto rows = openRows(connection(),
                         QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(identifier(field), identifier(TableName), where),
                         args);
    // No row and several rows are both refused, so a state is never taken from an arbitrary one of
    // several bills.
    if (rows->RecordCount() != 1)
        throw EDatabaseError(billNotFoundText(TableName, BlNo));
    return rows->Fields(0).AsString();
}

QString TBillFlow::GetBillState()
{
    if (boundStateField()) return DataSet->FieldByName(StateField).AsString();
    return readOne(StateField);
}

void TBillFlow::SetBillState(const QString& state)
{
    // The old order has to be read before the UPDATE, since afterwards the table would give the
    // new state. Without a bound dataset this read also raises for a bill that is not found,
    // before anything is written.
    const int oldOrder = GetBillStateOrder(GetBillState());
    SqlArgs args{{QStringLiteral("State"), state}};
    const QString where = billCondition(args);
    execute(connection(),
            QStringLiteral("UPDATE %1 SET %2=:State WHERE %3").arg(identifier(TableName), identifier(StateField), where),
            args);
    const int newOrder = GetBillStateOrder(state);
    // The table holds the new state already: the dataset only shows it, so a
    // later post of the owner's rows does not send the change a second time.
    if (boundStateField()) DataSet->SettleFieldValue(StateField, state);
    // Orders are compared, not state texts, so a change between two states of equal order leaves
    // the pool alone. The UPDATE has already run here; if the pool step raises, undoing it is up
    // to the owner's transaction.
    if (oldOrder != newOrder) CheckSwitchToPool(oldOrder, newOrder);
}

QString TBillFlow::GetTextMark() { return readOne(ActionStateField); }

void TBillFlow::setTextMark(const QString& mark)
{
    SqlArgs args{{QStringLiteral("Mark"), mark}};
    const QString where = billCondition(args);
    execute(connection(),
            QStringLiteral("UPDATE %1 SET %2=:Mark WHERE %3")
                .arg(identifier(TableName), identifier(ActionStateField), where),
            args);
}

bool TBillFlow::GetCAMark(const QString& gathPayTypeNo)
{
    auto rows = openRows(connection(), QStringLiteral("select CAMark from TAS025 where GathPayKindNo=:Kind"),
                         {{QStringLiteral("Kind"), gathPayTypeNo}});
    return rows->RecordCount() > 0 && rows->FieldByName(QStringLiteral("CAMark")).Value().toBool();
}

// Table and column names become part of the text through identifier(), while the key value goes as
// a parameter. No match gives empty text, and of several rows the first is used.
QString TBillFlow::LookupFieldValue(const QString& table, const QString& keyField, const QString& keyValue,
                                    const QString& fieldName)
{
    auto rows = openRows(connection(),
                         QStringLiteral("select %1 from %2 where %3=:Key")
                             .arg(identifier(fieldName), identifier(table), identifier(keyField)),
                         {{QStringLiteral("Key"), keyValue}});
    return rows->RecordCount() > 0 ? rows->Fields(0).AsString() : QString();
}

// A payment type set by the owner comes first and saves the lookup. Otherwise the type is read
// from the table registered for the kind, and a kind without such a table counts as needing the
// mark.
bool TBillFlow::NeedsCAMark(const QString& kind, const QString& billNo)
{
    if (!GathPayTypeNo.isEmpty()) return GetCAMark(GathPayTypeNo);
    const auto source = gathPayTypeSource(kind);
    if (!source) return true;
    return GetCAMark(LookupFieldValue(source->table, source->keyField, billNo, QStringLiteral("GathPayTypeNo")));
}

void TBillFlow::CheckSwitchToPool(int oldOrder, int newOrder)
{
    // The pool table belongs to every account set this program installs.
    switch (poolMoveFor(BlKindNo(), oldOrder, newOrder)) {
    case PoolMove::Enter:
        // The mark is asked for on entry only. Leaving does not depend on it, so a bill whose
        // payment type changed after it entered is still taken out.
        if (NeedsCAMark(BlKindNo(), BlNo)) SwitchToPool();
        break;
    case PoolMove::Leave: SwitchBackFromPool(); break;
    case PoolMove::Stay: break;
    }
}

void TBillFlow::SwitchToPool()
{
    TSwitchToPool pool(&connection());
    pool.BlKindNo = BlKindNo();
    pool.BlNo = BlNo;
    pool.EnterPool();
}

void TBillFlow::SwitchBackFromPool()
{
    TSwitchToPool pool(&connection());
    pool.BlKindNo = BlKindNo();
    pool.BlNo = BlNo;
    pool.DeletePool();
}

} // namespace orvia::bills
