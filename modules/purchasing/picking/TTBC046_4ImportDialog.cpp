/*
 * Sets up the shared contract-and-lines dialog for taking material against contracts of two kinds.
 * It adds no behaviour: materialContracts() describes the contract list and its lines in one
 * TSource, which the constructor passes to TContractLinesDialog.
 */
#include "modules/purchasing/picking/TTBC046_4ImportDialog.h"

namespace orvia::modules::purchasing {

namespace {

TContractLinesDialog::TSource materialContracts()
{
    // The contract filter tests kind, state and class marks but no sum or open quantity; only the
    // lines query asks for UnShiftNum > 0. So a contract stays listed when all its lines are used
    // up. Entries are matched to TSource by position.
    return {"TBC046_4ImportDialog", "选择领用商品明细", "查询合同领用商品明细",
            QStringLiteral("SELECT BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ContractClsName, ComNo, ComNm, ExteriorUnitNo, "
                           "CAUnitNm, ContractSum, OperationDeptNo, OperationDeptNm, OperationEmpNo, OperationEmpNm, ContractTypeNo, "
                           "ContractTypeName, EndorseDt, BlProcStateNo, BlActStateNo, MaterialParticular, ReceiveBill FROM VBC046_Base"),
            QStringLiteral("BlNo,ContractNo,ContractName,ComNm,CAUnitNm,OperationDeptNm,OperationEmpNm,ContractClsName,ContractTypeName,"
                           "ContractSum,EndorseDt"),
            QStringLiteral("BlKindNo IN ('TBC046_2', 'TBC046_3') AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active' AND "
                           "(MaterialParticular = 1 OR ReceiveBill = 1)"),
            QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, PrdCode, MainMeasUnitNo, MainMeasUnitNm, Num, "
                           "AddupTurnNum, UnShiftNum FROM VBC048_2 WHERE UnShiftNum > 0"),
            QStringLiteral("RowNo,PrdCode,PrdNm,MainMeasUnitNm,Num,AddupTurnNum,UnShiftNum"),
            QStringLiteral("VBC046_Base"),
            QStringLiteral("VBC048_2"),
            QStringLiteral("TBC046_2"),
            QStringLiteral("MaterialParticular")};
}

} // namespace

TTBC046_4ImportDialog::TTBC046_4ImportDialog(QWidget* parent) : TContractLinesDialog(materialContracts(), parent) {}

} // namespace orvia::modules::purchasing
