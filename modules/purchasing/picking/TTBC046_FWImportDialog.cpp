#include "modules/purchasing/picking/TTBC046_FWImportDialog.h"

#include "platform/core/DateTime.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

namespace {

TContractLinesDialog::TSource serviceContracts()
{
    return {"TBC046_FWImportDialog", "查询合同服务收入明细", "查询合同服务收入明细",
            QStringLiteral("SELECT BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ContractClsName, ComNo, ComNm, ExteriorUnitNo, "
                           "CAUnitNm, ContractSum, OperationDeptNo, OperationDeptNm, OperationEmpNo, OperationEmpNm, ContractTypeNo, "
                           "ContractTypeName, EndorseDt, BlProcStateNo, BlActStateNo, ServiceIncomeParticular FROM VBC046_Base"),
            QStringLiteral("BlNo,ContractNo,ContractName,ComNm,CAUnitNm,OperationDeptNm,OperationEmpNm,ContractClsName,ContractTypeName,"
                           "ContractSum,EndorseDt"),
            QStringLiteral("BlKindNo = 'TBC046_3' AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active' AND BlNo IN (SELECT BlNo FROM "
                           "VBC049 WHERE BlKindNo = 'TBC046_3' AND COALESCE(ServiceChargeNo, '') <> '' AND (UnShiftNum > 0 OR UnShiftTxSum > 0))"),
            QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, ServiceChargeName, MeasUnitNo, MeasUnitNm, Num, Price, "
                           "TxSum, Taxrate, UnTxSum, Tax, OperationDt, AddupTurnNum, UnShiftNum, UnShiftTxSum FROM VBC049 WHERE "
                           "COALESCE(ServiceChargeNo, '') <> '' AND (UnShiftNum > 0 OR UnShiftTxSum > 0)"),
            QStringLiteral("RowNo,ServiceChargeName,MeasUnitNm,Num,Price,TxSum,OperationDt,AddupTurnNum,UnShiftNum,UnShiftTxSum"),
            QStringLiteral("VBC046_Base"),
            QStringLiteral("VBC049"),
            QStringLiteral("TBC046_3"),
            QStringLiteral("ServiceIncomeParticular")};
}

} // namespace

TTBC046_FWImportDialog::TTBC046_FWImportDialog(QWidget* parent) : TContractLinesDialog(serviceContracts(), parent) {}

std::optional<DateTime> TTBC046_FWImportDialog::FirstLineDate()
{
    const std::vector<TDataSet*>& chosen = GetResultDataSets();
    if (chosen.size() < 2 || !LinesChosen()) return std::nullopt;
    TDataSet& lines = *chosen[1];
    lines.First();
    if (lines.Eof() || lines.FieldByName(QStringLiteral("OperationDt")).IsNull()) return std::nullopt;
    return lines.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
}

} // namespace orvia::modules::purchasing
