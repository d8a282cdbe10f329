/*
 * Holds the three lend-out kinds as constant records, so that code handling lend-outs can read the
 * differences from data instead of branching on the kind. Each accessor builds its record on the
 * first call and hands out the same object afterwards, so the references stay valid while the
 * program runs. A member left out of an initializer keeps its default, false or empty, and those
 * given must stay in the order the struct declares them.
 */
#include "modules/lending/common/TLendOutKind.h"

namespace orvia::modules::lending {

const TLendOutKind& TLendOutKind::Outside()
{
    // The one kind with fromOrders set, and the one whose two required lists differ: a bill made
    // from a sales order may be saved without CAUnitNo, one entered by hand may not.
    static const TLendOutKind k{.kind = QStringLiteral("TBC009"),
                                .title = QStringLiteral("外部借出"),
                                .partyCaption = QStringLiteral("客户:"),
                                .partyLookup = QStringLiteral("TAF071"),
                                .settlesWith = QStringLiteral("WLDW"),
                                .requiredFields = QStringLiteral("BlNo,OperationDt,ComNo,CAUnitNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo"),
                                .requiredFromOrder = QStringLiteral("BlNo,OperationDt,ComNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo"),
                                .fromOrders = true};
    return k;
}

const TLendOutKind& TLendOutKind::Internal()
{
    // The borrower is an employee; the department he is chosen from is not required.
    static const TLendOutKind k{.kind = QStringLiteral("TBC009_3"),
                                .title = QStringLiteral("内部借出"),
                                .partyCaption = QStringLiteral("员工:"),
                                .partyLookup = QStringLiteral("TAF074"),
                                .settlesWith = QStringLiteral("YG"),
                                .requiredFields = QStringLiteral("BlNo,OperationDt,ComNo,CAUnitNo,EmpNo,DepotNo,RecManNo,OperationTypeNo"),
                                .requiredFromOrder = QStringLiteral("BlNo,OperationDt,ComNo,CAUnitNo,EmpNo,DepotNo,RecManNo,OperationTypeNo"),
                                .borrowerIsEmployee = true};
    // With fromOrders left false, requiredFromOrder merely repeats requiredFields; change both
    // together.
    return k;
}

const TLendOutKind& TLendOutKind::Linked()
{
    // InDepotNo is required here because TLinkedMirror's shape names it as the depot field, and
    // pairedKind is filled in for this kind alone: a TBC009_5 bill is mirrored by a TBC005_3 one.
    static const TLendOutKind k{.kind = QStringLiteral("TBC009_5"),
                                .title = QStringLiteral("关联借出单"),
                                .partyCaption = QStringLiteral("借入公司:"),
                                .partyLookup = QStringLiteral("TAF022"),
                                .settlesWith = QStringLiteral("GS"),
                                .requiredFields = QStringLiteral("BlKindNo,BlNo,OperationDt,ComNo,CAUnitNo,InDepotNo,DeptNo,EmpNo,RecManNo,"
                                                                 "DepotNo,OperationTypeNo"),
                                .requiredFromOrder = QStringLiteral("BlKindNo,BlNo,OperationDt,ComNo,CAUnitNo,InDepotNo,DeptNo,EmpNo,RecManNo,"
                                                                    "DepotNo,OperationTypeNo"),
                                .pairedKind = QStringLiteral("TBC005_3")};
    return k;
}

} // namespace orvia::modules::lending
