/*
 * Appends the demo's two report kinds to the caller's rows: for each kind one TAS105 row, one
 * TAQ017 row and a TAS106 row for each of its fields. The kinds stand in a static table, and rows
 * already in the vector are left as they are.
 */
#include "database/schema/declarations/CustomReportKindRows.h"

namespace orvia::schema::declarations {

namespace {

struct TKindField {
    const char *name, *caption, *type;
};

// The conditions, groups, sums and columns are field names split by commas, and each name in them
// must also occur in fields. The reverse doesn't hold: CAUnitNo of RK3581 is in none of the four.
struct TKind {
    const char *no, *name, *procedure, *conditions, *groups, *sums, *columns;
    int listSn;
    std::vector<TKindField> fields;
};

} // namespace

void appendCustomReportKinds(std::vector<DeclaredRow>& rows)
{
    static const TKind kinds[] = {
        {"RK3581", "客户月销售汇总", "RAS105_SalesByCustomer", "BeginDt,EndDt,CAUnitNm", "CAUnitNm,YearMonth", "Num,TxSum",
         "CAUnitNm,YearMonth,PrdWithinNo,Num,TxSum", 2,
         {{"BeginDt", "开始日期", "D"}, {"EndDt", "结束日期", "D"}, {"CAUnitNo", "客户编号", "C"}, {"CAUnitNm", "客户", "C"},
          {"YearMonth", "月份", "C"}, {"PrdWithinNo", "商品", "C"}, {"Num", "数量", "NF"}, {"TxSum", "金额", "NF"}}},
        {"RK3582", "库存清单", "RAS105_StockList", "DepotNo,PrdWithinNo", "DepotName", "SepDepotStNum,SepDepotStCost",
         "DepotName,PrdWithinNo,SepDepotStNum,SepDepotStCost", 3,
         {{"ComNo", "公司", "C"}, {"DepotNo", "仓库编号", "C"}, {"DepotName", "仓库", "C"}, {"PrdWithinNo", "商品", "C"},
          {"SepDepotStNum", "库存数量", "NF"}, {"SepDepotStCost", "库存金额", "NF"}}},
    };
    for (const TKind& k : kinds) {
        rows.push_back({"TAS105",
                        {{"ReportKindNo", k.no}, {"ReportKindName", QString::fromUtf8(k.name)}, {"GetDataStorageProcName", k.procedure},
                         {"SQLCondList", k.conditions}, {"TotalCondList", k.groups}, {"StatFieldList", k.sums}, {"DisplayFieldList", k.columns},
                         {"StopUseState", 1}, {"IfDisplayInMenu", 1}, {"ListSn", k.listSn}},
                        "ReportKindNo"});
        rows.push_back({"TAQ017", {{"ObjectTypeNo", 7}, {"ObjectKindNo", ""}, {"BlNo", k.no}, {"ExamineManList", "-1"}}, "ObjectTypeNo,BlNo"});
        // Starts again for each kind and grows before use, so the fields of RK3581 get 1 to 8 and
        // those of RK3582 get 1 to 6.
        int listSn = 0;
        for (const TKindField& f : k.fields)
            rows.push_back({"TAS106",
                            {{"ReportKindNo", k.no}, {"ReportFieldNo", f.name}, {"ReportFieldName", f.name},
                             {"ReportFieldChsName", QString::fromUtf8(f.caption)}, {"ReportFieldType", f.type}, {"ListSn", ++listSn}},
                            "ReportKindNo,ReportFieldNo"});
    }
}

} // namespace orvia::schema::declarations
