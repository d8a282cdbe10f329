/*
 * Sets up a picking dialog for the goods lines of purchase contracts purely by data:
 * purchaseContracts supplies the names, queries and field lists, and the constructor hands them to
 * TContractLinesDialog, where the behaviour comes from. A line is offered while its UnShiftNum is
 * above 0, it has a product number and it isn't marked as material.
 */
#include "modules/purchasing/picking/TTBC046ImportDialog.h"

#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

namespace {

TContractLinesDialog::TSource purchaseContracts()
{
    // The values fill TSource by position, and several neighbours are plain strings, so a swapped
    // pair would still compile.
    return {"TBC046ImportDialog", "选择合同进货商品明细", "查询合同进货商品明细",
            QStringLiteral("SELECT BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ContractClsName, ComNo, ComNm, ExteriorUnitNo, "
                           "CAUnitNm, ContractSum, StockSum, UnStockSum, OperationDeptNo, OperationDeptNm, OperationEmpNo, OperationEmpNm, "
                           "ContractTypeNo, ContractTypeName, EndorseDt, ShiftState, BlProcStateNo, BlActStateNo, PrdParticular, InGoodsBill "
                           "FROM VBC046_4"),
            QStringLiteral("BlNo,ContractNo,ContractName,ComNm,CAUnitNm,OperationDeptNm,OperationEmpNm,ContractClsName,"
                           "ContractTypeName,ContractSum,EndorseDt,PrdParticular"),
            // Approved, open contracts not wholly received, with goods lines or receipts their class allows.
            QStringLiteral("ShiftState <> 2 AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active' AND (PrdParticular = 1 OR InGoodsBill = 1)"),
            QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitNm, Num, Price, TxSum, "
                           "Taxrate, UnTxSum, Tax, AddupTurnNum, UnShiftNum FROM VBC048 WHERE COALESCE(PrdWithinNo, '') <> '' AND "
                           "UnShiftNum > 0 AND COALESCE(MaterialMark, 0) = 0"),
            QStringLiteral("PrdNm,MainMeasUnitNm,Num,AddupTurnNum,UnShiftNum"),
            QStringLiteral("VBC046_4"),
            QStringLiteral("VBC048"),
            QStringLiteral("TBC046_1"),
            QStringLiteral("PrdParticular")};
}

} // namespace

// The description comes from a free function because the base class needs it before this object's
// own part is constructed.
TTBC046ImportDialog::TTBC046ImportDialog(QWidget* parent) : TContractLinesDialog(purchaseContracts(), parent) {}

} // namespace orvia::modules::purchasing
