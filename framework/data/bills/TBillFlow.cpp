#include "framework/data/bills/TBillFlow.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TSwitchToPool.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::bills {

int GetBillStateOrder(const QString& state)
{
    static const QString order[] = {BillState::MAK, BillState::STA, BillState::INS,
                                     BillState::REA, BillState::MID, BillState::END};
    for (int i = 0; i < 6; ++i)
        if (state == order[i]) return i;
    return 0;
}

QString GetPoolEntryState(const QString& blKindNo)
{
    static const QStringList atRea = {"TCA004",   "TBC001",   "TBC001_2", "TBC001_3", "TBC001_4",
                                      "TBC003",   "TBC003_2", "TBC003_3", "TBC003_4", "TBC003_5"};
    static const QStringList atEnd = {"TCB001_1", "TCB001_2", "TCB002_1", "TCB002_2", "TCB005", "TCB005_1", "TCB017"};
    if (atRea.contains(blKindNo)) return BillState::REA;
    if (atEnd.contains(blKindNo)) return BillState::END;
    return {};
}

TADOConnection& TBillObject::connection() const
{
    if (!Connection) throw EDatabaseError(QStringLiteral("单据对象没有连接"));
    return *Connection;
}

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

bool TBillFlow::boundStateField() const { return DataSet && DataSet->Active() && DataSet->FindField(StateField); }

QString TBillFlow::readOne(const QString& field)
{
    auto rows = openRows(connection(),
                         QStringLiteral("SELECT %1 FROM %2 WHERE %3=:BlNo")
                             .arg(identifier(field), identifier(TableName), identifier(KeyField)),
                         {{QStringLiteral("BlNo"), BlNo}});
    if (rows->RecordCount() != 1)
        throw EDatabaseError(QStringLiteral("在“%1”中没有找到指定的单据“%2”").arg(TableName, BlNo));
    return rows->Fields(0).AsString();
}

QString TBillFlow::GetBillState()
{
    if (boundStateField()) return DataSet->FieldByName(StateField).AsString();
    return readOne(StateField);
}

void TBillFlow::SetBillState(const QString& state)
{
    const int oldOrder = GetBillStateOrder(GetBillState());
    execute(connection(),
            QStringLiteral("UPDATE %1 SET %2=:State WHERE %3=:BlNo")
                .arg(identifier(TableName), identifier(StateField), identifier(KeyField)),
            {{QStringLiteral("State"), state}, {QStringLiteral("BlNo"), BlNo}});
    const int newOrder = GetBillStateOrder(state);
    if (boundStateField()) {
        DataSet->Edit();
        DataSet->FieldByName(StateField).SetValue(state);
        DataSet->Post();
    }
    if (oldOrder != newOrder) CheckSwitchToPool(oldOrder, newOrder);
}

QString TBillFlow::GetTextMark() { return readOne(ActionStateField); }

void TBillFlow::setTextMark(const QString& mark)
{
    execute(connection(),
            QStringLiteral("UPDATE %1 SET %2=:Mark WHERE %3=:BlNo")
                .arg(identifier(TableName), identifier(ActionStateField), identifier(KeyField)),
            {{QStringLiteral("Mark"), mark}, {QStringLiteral("BlNo"), BlNo}});
}

bool TBillFlow::GetCAMark(const QString& gathPayTypeNo)
{
    auto rows = openRows(connection(), QStringLiteral("select CAMark from TAS025 where GathPayKindNo=:Kind"),
                         {{QStringLiteral("Kind"), gathPayTypeNo}});
    return rows->RecordCount() > 0 && rows->FieldByName(QStringLiteral("CAMark")).Value().toBool();
}

QString TBillFlow::LookupFieldValue(const QString& table, const QString& keyField, const QString& keyValue,
                                    const QString& fieldName)
{
    auto rows = openRows(connection(),
                         QStringLiteral("select %1 from %2 where %3=:Key")
                             .arg(identifier(fieldName), identifier(table), identifier(keyField)),
                         {{QStringLiteral("Key"), keyValue}});
    return rows->RecordCount() > 0 ? rows->Fields(0).AsString() : QString();
}

bool TBillFlow::NeedsCAMark(const QString& kind, const QString& billNo)
{
    if (!GathPayTypeNo.isEmpty()) return GetCAMark(GathPayTypeNo);
    QString type;
    if (kind == "TCB001_1" || kind == "TCB001_2")
        type = LookupFieldValue("tcb001", "GathBN", billNo, "GathPayTypeNo");
    else if (kind == "TCB002_1" || kind == "TCB002_2")
        type = LookupFieldValue("tcb002", "PayBN", billNo, "GathPayTypeNo");
    else if (kind == "TCB017")
        type = LookupFieldValue("TCB017", "BlNo", billNo, "GathPayTypeNo");
    else
        return true;
    return GetCAMark(type);
}

void TBillFlow::CheckSwitchToPool(int oldOrder, int newOrder)
{
    // The pool table belongs to every account set this program installs.
    const QString entry = GetPoolEntryState(BlKindNo());
    if (entry.isEmpty()) return;
    const int entryOrder = GetBillStateOrder(entry);
    if (oldOrder < entryOrder && newOrder >= entryOrder) {
        if (NeedsCAMark(BlKindNo(), BlNo)) SwitchToPool();
    } else if (oldOrder >= entryOrder && newOrder < entryOrder) {
        SwitchBackFromPool();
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
