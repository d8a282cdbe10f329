/*
 * Ranks bill states and decides from the ranks whether a change of state moves a bill into or out
 * of the pool. A kind that uses the pool has an entry state, and poolMoveFor compares the old and
 * new ranks with the rank of that state. The remaining functions are fixed lookups by kind or by
 * pool operation.
 */
#include "domain/bills/BillStates.h"

#include <QStringList>

namespace orvia::bills {

int GetBillStateOrder(const QString& state)
{
    static const QString order[] = {BillState::MAK, BillState::STA, BillState::INS,
                                     BillState::REA, BillState::MID, BillState::END};
    for (int i = 0; i < 6; ++i)
        if (state == order[i]) return i;
    // An unknown or empty state ranks 0 like MAK, which is below both entry states in use.
    return 0;
}

QString GetPoolEntryState(const QString& blKindNo)
{
    static const QStringList atRea = {"TCA004",   "TBC001",   "TBC001_2", "TBC001_3", "TBC001_4",
                                      "TBC003",   "TBC003_2", "TBC003_3", "TBC003_4", "TBC003_5"};
    static const QStringList atEnd = {"TCB001_1", "TCB001_2", "TCB002_1", "TCB002_2", "TCB005", "TCB005_1", "TCB017"};
    // Kinds must match exactly, without trimming or change of case. An empty answer makes
    // poolMoveFor return Stay for every change of state.
    if (atRea.contains(blKindNo)) return BillState::REA;
    if (atEnd.contains(blKindNo)) return BillState::END;
    return {};
}

QString billNotFoundText(const QString& table, const QString& billNo)
{
    return QStringLiteral("在“%1”中没有找到指定的单据“%2”").arg(table, billNo);
}

PoolMove poolMoveFor(const QString& blKindNo, int oldOrder, int newOrder)
{
    const QString entry = GetPoolEntryState(blKindNo);
    if (entry.isEmpty()) return PoolMove::Stay;
    const int entryOrder = GetBillStateOrder(entry);
    // Only crossing the entry rank counts. For a kind entering at REA (3), 2 to 5 is Enter, 5 to 2
    // is Leave and 3 to 5 is Stay.
    if (oldOrder < entryOrder && newOrder >= entryOrder) return PoolMove::Enter;
    if (oldOrder >= entryOrder && newOrder < entryOrder) return PoolMove::Leave;
    return PoolMove::Stay;
}

std::optional<GathPayTypeSource> gathPayTypeSource(const QString& blKindNo)
{
    if (blKindNo == u"TCB001_1" || blKindNo == u"TCB001_2")
        return GathPayTypeSource{QStringLiteral("tcb001"), QStringLiteral("GathBN")};
    if (blKindNo == u"TCB002_1" || blKindNo == u"TCB002_2")
        return GathPayTypeSource{QStringLiteral("tcb002"), QStringLiteral("PayBN")};
    if (blKindNo == u"TCB017") return GathPayTypeSource{QStringLiteral("TCB017"), QStringLiteral("BlNo")};
    return std::nullopt;
}

const PoolOperation& enterPoolOperation()
{
    // Built once at the first call, so the returned reference stays valid for later use.
    static const PoolOperation op{QStringLiteral("CA_Etner;1"), QStringLiteral("转入往来")};
    return op;
}

const PoolOperation& updatePoolOperation()
{
    static const PoolOperation op{QStringLiteral("CA_Update;1"), QStringLiteral("更新往来")};
    return op;
}

const PoolOperation& deletePoolOperation()
{
    static const PoolOperation op{QStringLiteral("CA_Delete;1"), QStringLiteral("删除往来")};
    return op;
}

} // namespace orvia::bills
