#include "modules/exchange/othersoft/ImportFromSoftKinds.h"

#include <QStringList>

namespace orvia::modules::exchange {

namespace {

using K = ImportFromSoftKind;

constexpr const char* GoodsMaster = "BlNo,ComNm,DeptNm,EmpNm,CAUnitNm,DepotNm,OperationDt";
constexpr const char* RelatedMaster = "BlNo,ComNm,DeptNm,EmpNm,CAUnitNm,OutDepotNm,InDepotNm,OperationDt";
constexpr const char* RequisitionMaster = "BlNo,ComNm,DeptNm,EmpNm,RecManNm,DepotNm,OperationDt,OperationTypeName";

struct BaseRow {
    const char* view;
    const char* name;
    const char* memo;
};

// Each window's list, in the order of dependency: companies first, products last.
constexpr BaseRow Company{"VAF022_Import", "公司", "公司名称、公司简称、停用状态"};
constexpr BaseRow Department{"VAF066_Import", "部门", "部门名称、部门简称、停用状态"};
constexpr BaseRow Employee{"VAF074_Import", "员工", "员工名称、简称、停用状态、公司、部门"};
constexpr BaseRow Unit{"VAF071_Import", "外部单位", "外部单位名称、简称、类型、停用状态"};
constexpr BaseRow Depot{"VAF062_Import", "仓库", "仓库名称、所属公司、简称、负库存标志、停用状态"};
constexpr BaseRow MeasUnit{"VAF184_Import", "计量单位", "计量单位名称、简称"};
constexpr BaseRow Product{"VAF068_Import", "商品", "商品名称、主计量单位、商品编码、停用状态"};
constexpr BaseRow ServiceCharge{"VAF070_Import", "服务费", "服务费名称、简称、计量单位、停用状态"};
constexpr BaseRow SubjectType{"VAF135_Import", "科目类型", "科目类型名称、简称"};
constexpr BaseRow CalcProject{"VCC024_Import", "核算项目", "核算项目名称、简称、上级项目"};
constexpr BaseRow VoucherType{"VAF133_Import", "凭证类型", "凭证类型名称、简称"};
constexpr BaseRow MoneyKind{"VAC062_Import", "币种", "币种简称、名称、汇率"};
constexpr BaseRow Subject{"VAF134_Import", "会计科目", "科目编号、名称、简称、余额方向、上级科目、科目类型"};

} // namespace

const std::vector<ImportFromSoftKind>& ImportFromSoftKinds()
{
    static const std::vector<ImportFromSoftKind> kinds{
        {"TBC001", "TBC001", "TBC001ImportFromSoftFrm", "导入进货单", "进货单据记录", "导入进货单", "导入进货单", "VBC001_Import",
         GoodsMaster, "VBC002_Import", "BlNo,PrdNm,Num,TxSum,Tax", "BlNo", K::Goods, "TAF071_3", "供应商:", nullptr, nullptr, "VBC001",
         "VBC002", K::AllBase},
        {"TBC001_2", "TBC001_2", "TBC001_2ImportFromSoftFrm", "导入进货退回单", "进货退回单据记录", "导入进货退回单", "导入进货退回单",
         "VBC001_2Import", GoodsMaster, "VBC002_2Import", "BlNo,PrdNm,Num,TxSum,Tax", "BlNo", K::Goods, "TAF071_3", "供应商:", nullptr,
         nullptr, "VBC001", "VBC002", K::AllBase},
        {"TBC003", "TBC003", "TBC003ImportFromSoftFrm", "导入销货单", "销货单据记录", "导入销货单", "导入销货单", "VBC003_Import",
         GoodsMaster, "VBC004_Import", "BlNo,PrdNm,Num,TxSum,Tax,SaleCost", "BlNo", K::Goods, "TAF071_2", "客户:", nullptr, nullptr,
         "VBC003", "VBC004", K::AllBase},
        {"TBC003_2", "TBC003_2", "TBC003_2ImportFromSoftFrm", "导入销货退回单", "销货退回单据记录", "导入销货退回单", "导入销货退回单",
         "VBC003_2Import", GoodsMaster, "VBC004_2Import", "BlNo,PrdNm,Num,TxSum,Tax,SaleCost", "BlNo", K::Goods, "TAF071_2", "客户:",
         nullptr, nullptr, "VBC003", "VBC004", K::AllBase},
        {"TBC003_3", "TBC003_3", "TBC003_3ImportFromSoftFrm", "导入关联销货单", "关联销货单据记录", "导入关联销货单", "导入关联销货单",
         "VBC003_3Import", RelatedMaster, "VBC004_3Import", "BlNo,PrdNm,Num,UnTxSum,Tax", "BlNo", K::Related, nullptr, nullptr,
         "销货公司:", "进货公司:", "VBC003", "VBC004", K::WithoutUnits},
        {"TBC003_5", "TBC003_5", "TBC003_5ImportFromSoftFrm", "导入关联销货退回单", "关联销货退回单据记录", "导入关联销货退回单",
         "导入关联销货退回单", "VBC003_5Import", RelatedMaster, "VBC004_5Import", "BlNo,PrdNm,Num,UnTxSum,Tax", "BlNo", K::Related,
         nullptr, nullptr, "销货退回公司:", "进货退回公司:", "VBC003", "VBC004", K::WithoutUnits},
        {"TBC027", "TBC003_4", "TBC027ImportFromSoftFrm", "从服务收入单导入", "服务收入单据记录", "导入服务收入单", "导入服务收入单",
         "VBC003_4Import", "BlNo,ComNm,DeptNm,EmpNm,SquareManTypeName,CAUnitNm,OperationDt", "VBC027_Import",
         "BlNo,ServiceChargeName,Num,UNTxSum,Tax", "BlNo", K::Service, "TAF071_2", "客户:", nullptr, nullptr, "VBC003", "VBC027",
         K::ServiceBase},
        {"TBC007", "TBC007", "TBC007ImportFromSoftFrm", "导入调拔单", "单据记录", "导入调拔单", "导入调拔单", "VBC007_Import",
         "BlNo,ComNm,DeptNm,EmpNm,OperationDt,InAffirmDt,OutDepotNm,InDepotNm,BlProcStateNo", "VBC008_Import",
         "BlNo,PrdNm,Num,MovCost,MainMeasUnitName", "BlNo", K::Transfer, "TAF071_2", "客户:", nullptr, nullptr, "VBC007", "VBC008",
         K::AllBase},
        {"TBC028", "TBC028", "TBC028ImportFromSoftFrm", "导入领用单", "单据记录", "领用单导入", "导入领用单", "VBC028_Import",
         RequisitionMaster, "VBC029_Import", "BlNo,PrdNm,Num,CostSum,Tax", "BlNo", K::Goods, "TAF071_2", "客户:", nullptr, nullptr,
         "VBC028", "VBC029", K::AllBase},
        {"TBC028_1", "TBC028_1", "TBC028_2ImportFromSoftFrm", "导入领用退回单", "单据记录", "领用退回单", "导入领用退回单",
         "VBC028_1Import", RequisitionMaster, "VBC029_2Import", "BlNo,PrdNm,Num,CostSum", "BlNo", K::Goods, "TAF071_2", "客户:",
         nullptr, nullptr, "VBC028", "VBC029", K::AllBase},
        {"TCC001", "TCC001", "TCC001ImportFromSoftFrm", "导入会计凭证", "单据记录", "导入会计凭证", "导入会计凭证", "VCC001_Import",
         "VoucherID,ComNm,VoucherDt,VoucherTypeName,VoucherSn,CheckManName,RecManName,BlNum,RecDt,EnterManName", "VCC002_Import",
         "VoucherID,SubjectName,JDOrientation,Sum,SquareManTypeName,SquareManName,OperationDeptName,OperationEmpName,CalcProjName,"
         "ExchangeRate,ExteriorMoneySum,Brief",
         "VoucherID", K::Vouchers, nullptr, nullptr, nullptr, nullptr, "VCC001", "VCC002", K::VoucherBase},
    };
    return kinds;
}

const ImportFromSoftKind* FindImportFromSoftKind(const QString& code)
{
    for (const ImportFromSoftKind& k : ImportFromSoftKinds())
        if (code.trimmed().compare(QLatin1String(k.code), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

QString BaseDataListSql(const ImportFromSoftKind& kind)
{
    std::vector<BaseRow> rows;
    switch (kind.baseList) {
    case K::AllBase: rows = {Company, Department, Employee, Unit, Depot, MeasUnit, Product}; break;
    case K::WithoutUnits: rows = {Company, Department, Employee, Depot, MeasUnit, Product}; break;
    case K::ServiceBase: rows = {Company, Department, Employee, Unit, MeasUnit, ServiceCharge}; break;
    case K::VoucherBase: rows = {Company, Department, Employee, Unit, SubjectType, CalcProject, VoucherType, MoneyKind, Subject}; break;
    }
    // Constant rows of our own texts; nothing of the user's reaches this query.
    QStringList selects;
    for (const BaseRow& r : rows)
        selects << QStringLiteral("SELECT '%1' AS ViewName,'%2' AS Name,'%3' AS Memo ")
                       .arg(QLatin1String(r.view), QString::fromUtf8(r.name), QString::fromUtf8(r.memo));
    return selects.join(QStringLiteral("UNION ALL "));
}

} // namespace orvia::modules::exchange
