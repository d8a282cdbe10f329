#include "database/schema/declarations/InventoryReportsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// The monthly costing run and the cost settings of the companies.
constexpr int CostingObject = 2960;
constexpr int CostSettingsObject = 2964;

} // namespace

const ModuleDeclaration& inventoryReportsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "inventory-reports",
        .tables = {"StockCosting", "TBC043"},
        .objects = {{DeclaredObject::BaseData, "CostingOnMonth", "成本计算", CostingObject},
                    {DeclaredObject::BaseData, "TBC047", "成本计算设置", CostSettingsObject}},
        .handles = {{"2960", "执行", "BitBtn1"}},
        .operations = {{CostingObject, "2960", 10}, {CostSettingsObject, "201", 10}, {CostSettingsObject, "203", 20},
                       {CostSettingsObject, "204", 30}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
