/*
 * Holds one constant description per selection window and finds it by kind code, so that a single
 * form can serve all these kinds.
 */
#include "modules/exchange/windows/ImportSelectKinds.h"

namespace orvia::modules::exchange {

namespace {

using K = ImportSelectKind;

// Values are positional, and members left off the end keep their defaults. TCB001_1 and TCB001_2
// read the same view and are told apart by the bank mark, 0 and 1. The last text of a code kind
// must list number, name and short name in that order, because the form pairs them with its three
// edits by position.
const ImportSelectKind Kinds[] = {
    {"TBC003", "销货单导入选择窗", "VBC003_Import", "BlNo", "VBC003", "BlNo,ComNm,DeptNm,EmpNm,CAUnitNm,OperationDt,RecManNm,memo,UnTxSum,Tax",
     K::Goods, -1, false, "TAF071_2"},
    {"TBC003_2", "销货退回单导入选择窗", "VBC003_2Import", "BlNo", "VBC003",
     "BlNo,ComNm,DeptNm,EmpNm,CAUnitNm,OperationDt,RecManNm,memo,UnTxSum,Tax", K::Goods, -1, false, "TAF071_2"},
    {"TBC001", "进货单导入选择窗", "VBC001_Import", "BlNo", "VBC001", "BlNo,ComNm,DeptNm,EmpNm,CAUnitNm,OperationDt,UnTxSum,Tax", K::Goods, -1,
     false, "TAF071_3"},
    {"TBC001_2", "进货退回单导入选择窗", "VBC001_2Import", "BlNo", "VBC001_2", "BlNo,ComNm,DeptNm,EmpNm,CAUnitNm,OperationDt,UnTxSum,Tax",
     K::Goods, -1, false, "TAF071_3"},
    {"TCB001_2", "银行收款单导入选择窗", "VCB001_Import", "GathBN", "VCB001",
     "GathBN,ComNm,SquareDt,SquareManNm,SquareSum,BankSquareNo,DeptNm,EmpNm,ProjNm,ContractNo", K::Cash, 1},
    {"TCB001_1", "现金收款单导入选择窗", "VCB001_Import", "GathBN", "VCB001",
     "GathBN,ComNm,SquareDt,SquareManNm,SquareSum,BankSquareNo,DeptNm,EmpNm,ProjNm,ContractNo", K::Cash, 0},
    {"TCB002_1", "现金付款导入选择窗", "VCB002_Import", "PayBN", "VCB002", "PayBN,SquareDt,SquareSum,BudgetBlNo,ContractNo,ComNm,SquareManNm,DeptNm,EmpNm,ProjNm",
     K::Cash, 0},
    {"TCB002_2", "银行付款单导入选择窗", "VCB002_Import", "PayBN", "VCB002",
     "PayBN,ComNm,SquareDt,SquareManTypeNo,SquareManNm,SquareSum,GathPayTypeNo,DeptNm,EmpNm,ProjNm", K::Cash, 1},
    {"TDF005", "项目登记单导入选择窗", "VDF005_6Import", "ProjNo", "VDF005_6", "", K::Projects, -1, true},
    {"TAF066", "部门设置导入选择窗", "VAF066_Import", "DeptNo", "VAF066", "", K::Codes, -1, true, "", "DeptNo,DeptNm,DeptCode"},
    {"TCB016", "资金收付类型导入选择窗", "VCB016_Import", "TypeNo", "VCB016", "", K::Codes, -1, true, "", "TypeNo,TypeName,TypeCode"},
};

} // namespace

// The pointer leads into the constant table, so it stays valid and is not to be deleted. Case
// counts: "tbc003" gives null.
const ImportSelectKind* FindImportSelectKind(const QString& kind)
{
    for (const ImportSelectKind& k : Kinds)
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}

} // namespace orvia::modules::exchange
