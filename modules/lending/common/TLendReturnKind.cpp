/*
 * Holds the three kinds of return as constant records, each the counterpart of a lend-out kind. A
 * record's sourceKind equals the kind of the matching TLendOutKind, and its title, lookup and
 * import texts fit that pair, so a change to a lend-out's kind has to be made here as well. Each
 * record is built on the first call and shared from then on.
 */
#include "modules/lending/common/TLendReturnKind.h"

namespace orvia::modules::lending {

const TLendReturnKind& TLendReturnKind::Outside()
{
    // Lend-outs gathered into one return must agree in partyField. Here that is CAUnitNo, so
    // marking a second customer's lend-out beside the first one's is answered with phrase 8081.
    // sourceView is not set and stays VBC009, as it does for the internal return.
    static const TLendReturnKind k{.kind = QStringLiteral("TBC009_2"),
                                   .sourceKind = QStringLiteral("TBC009"),
                                   .title = QStringLiteral("外部借出还入"),
                                   .partyCaption = QStringLiteral("客户:"),
                                   .partyLookup = QStringLiteral("TAF071"),
                                   .settlesWith = QStringLiteral("WLDW"),
                                   .partyField = QStringLiteral("CAUnitNo"),
                                   .partyRefusal = 8081,
                                   .requiredFields = QStringLiteral("BlNo,OperationDt,ComNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo"),
                                   .importAction = QStringLiteral("ActFromTBC009"),
                                   .importCaption = QStringLiteral("外部借出单转入"),
                                   .pickTitle = QStringLiteral("选择外部借出单"),
                                   .pickPopup = QStringLiteral("查询外部借出单"),
                                   .pickName = QStringLiteral("ImportTBC009_2FromTBC009Dlg")};
    return k;
}

// The borrower is matched by EmpNo instead of CAUnitNo, which follows the employee. A second
// employee's lend-out is therefore refused with phrase 8082, even if both belong to the same
// department.
const TLendReturnKind& TLendReturnKind::Internal()
{
    // The department of the employee's lend-out comes along; the operation type is the return's own.
    static const TLendReturnKind k{.kind = QStringLiteral("TBC009_4"),
                                   .sourceKind = QStringLiteral("TBC009_3"),
                                   .title = QStringLiteral("内部借出还入"),
                                   .partyCaption = QStringLiteral("员工:"),
                                   .partyLookup = QStringLiteral("TAF074"),
                                   .settlesWith = QStringLiteral("YG"),
                                   .partyField = QStringLiteral("EmpNo"),
                                   .partyRefusal = 8082,
                                   .requiredFields = QStringLiteral("BlNo,OperationDt,ComNo,EmpNo,DepotNo,RecManNo"),
                                   .importAction = QStringLiteral("FromTBC009_3"),
                                   .importCaption = QStringLiteral("从内部借出单导入"),
                                   .pickTitle = QStringLiteral("选择内部借出单"),
                                   .pickPopup = QStringLiteral("查询内部借出单"),
                                   .pickName = QStringLiteral("ImportTBC009_4FromTBC009_3Dlg"),
                                   .borrowerIsEmployee = true};
    // DeptNo and OperationTypeNo are the two fields the outside return requires and this one does
    // not.
    return k;
}

// Differs from the other two in three ways: it has a mirror bill, TBC005_4, it lists its lend-outs
// through a view of its own, and it requires both depots, DepotNo and InDepotNo. It also requires
// BlDt where the others require OperationDt.
const TLendReturnKind& TLendReturnKind::Linked()
{
    // The borrowing company gives back out of its depot: the lend-outs of one return share it.
    static const TLendReturnKind k{.kind = QStringLiteral("TBC009_6"),
                                   .sourceKind = QStringLiteral("TBC009_5"),
                                   .title = QStringLiteral("关联借出还入单"),
                                   .partyCaption = QStringLiteral("还出公司:"),
                                   .partyLookup = QStringLiteral("TAF022"),
                                   .settlesWith = QStringLiteral("GS"),
                                   .partyField = QStringLiteral("CAUnitNo"),
                                   .partyRefusal = 8083,
                                   .requiredFields = QStringLiteral("BlNo,BlDt,ComNo,DepotNo,CAUnitNo,InDepotNo,DeptNo,EmpNo,RecManNo"),
                                   .importAction = QStringLiteral("ActFromTBC009_6"),
                                   .importCaption = QStringLiteral("从关联借出单转入"),
                                   .pickTitle = QStringLiteral("选择关联借出单"),
                                   .pickPopup = QStringLiteral("查询关联借出单"),
                                   .pickName = QStringLiteral("ImportTBC009_6FromTBC005Dlg"),
                                   .pairedKind = QStringLiteral("TBC005_4"),
                                   .sourceView = QStringLiteral("VBC009_03")};
    // The kind picked from is the one in sourceKind, TBC009_5; the numbers inside importAction and
    // pickName are parts of identifiers and do not tell it.
    return k;
}

} // namespace orvia::modules::lending
