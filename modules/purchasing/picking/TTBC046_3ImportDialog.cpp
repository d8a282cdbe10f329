/*
 * Sets up the shared contract-and-lines dialog for sales contracts whose deliveries and services
 * do not yet reach the contract sum. The behaviour comes from TContractLinesDialog:
 * salesContracts() fills one TSource with the captions, queries, column lists and filter, and the
 * constructor hands it to the base.
 */
#include "modules/purchasing/picking/TTBC046_3ImportDialog.h"

#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

namespace {

TContractLinesDialog::TSource salesContracts()
{
    // The entries are matched to TSource by position, so none can be moved or dropped alone. With
    // a ContractSum of 1000, SaleSum 700 and ServiceSum 200 pass (900 < 1000), while 700 and 300
    // do not. A null ContractSum counts as 0. The lines have their own test, UnShiftNum > 0, so a
    // listed contract may show no line.
    return {"TBC046_3ImportDialog", "选择合同销货商品明细", "查询合同销货商品明细",
            QStringLiteral("SELECT BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ContractClsName, ComNo, ComNm, ExteriorUnitNo, "
                           "CAUnitNm, ContractSum, SaleSum, ServiceSum, OperationDeptNo, OperationDeptNm, OperationEmpNo, OperationEmpNm, "
                           "ContractTypeNo, ContractTypeName, EndorseDt, BlProcStateNo, BlActStateNo, PrdParticular, SellBill FROM VBC046_6"),
            QStringLiteral("BlNo,ContractNo,ContractName,ComNm,CAUnitNm,OperationDeptNm,OperationEmpNm,ContractClsName,"
                           "ContractTypeName,ContractSum,EndorseDt,PrdParticular"),
            // Approved, open contracts whose deliveries and services stay below their sum, with goods lines or
            // deliveries their class allows.
            QStringLiteral("SaleSum + ServiceSum < COALESCE(ContractSum, 0) AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active' AND "
                           "(PrdParticular = 1 OR SellBill = 1)"),
            QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitNm, Num, Price, TxSum, "
                           "Taxrate, UnTxSum, Tax, AddupTurnNum, UnShiftNum FROM VBC048 WHERE BlKindNo = 'TBC046_3' AND "
                           "COALESCE(PrdWithinNo, '') <> '' AND UnShiftNum > 0 AND COALESCE(MaterialMark, 0) = 0"),
            QStringLiteral("RowNo,PrdNm,MainMeasUnitNm,Num,AddupTurnNum,UnShiftNum"),
            QStringLiteral("VBC046_6"),
            QStringLiteral("VBC048"),
            QStringLiteral("TBC046_3"),
            QStringLiteral("PrdParticular")};
}

} // namespace

TTBC046_3ImportDialog::TTBC046_3ImportDialog(QWidget* parent) : TContractLinesDialog(salesContracts(), parent) {}

} // namespace orvia::modules::purchasing
