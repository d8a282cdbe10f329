#include "database/schema/declarations/InventoryReportsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// The monthly costing run and the cost settings of the companies.
constexpr int CostingObject = 2960;
constexpr int CostSettingsObject = 2964;
// The rebuilds of derived stock data.
constexpr int BookRefreshObject = 2961;
constexpr int PlaceRefreshObject = 2962;
constexpr int StockAdjustObject = 2963;

} // namespace

const ModuleDeclaration& inventoryReportsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "inventory-reports",
        .tables = {"StockCosting", "TBC043", "TBC032"},
        .objects = {{DeclaredObject::BaseData, "CostingOnMonth", "成本计算", CostingObject},
                    {DeclaredObject::BaseData, "TBC047", "成本计算设置", CostSettingsObject},
                    {DeclaredObject::BaseData, "DlgBookTimePrdNumRefurbish", "账面实时结存数量刷新", BookRefreshObject},
                    {DeclaredObject::BaseData, "DlgMerDeposiRelaRefurbish", "商品库位关联刷新", PlaceRefreshObject},
                    {DeclaredObject::BaseData, "TDialogadjustTime", "实时存货调整", StockAdjustObject}},
        .handles = {{"2960", "执行", "BitBtn1"}},
        .operations = {{CostingObject, "2960", 10}, {BookRefreshObject, "2960", 10}, {PlaceRefreshObject, "2960", 10},
                       {StockAdjustObject, "2960", 10}, {CostSettingsObject, "201", 10}, {CostSettingsObject, "203", 20},
                       {CostSettingsObject, "204", 30}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
