#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The stock costing and its settings: their objects and the run's operation.
const ModuleDeclaration& inventoryReportsDeclaration();

// The refusal of a product adjusted twice in one costing period: by month,
// by month with the depot, by day, by day with the depot. Each "%s" takes a
// line feed, the product names, two line feeds, the company, a line feed
// (and with the depot its name and a line feed).
inline constexpr DeclaredPhrase CostAdjustedTwicePhrases[] = {
    {9060, "以下商品在同一月份已做过库存成本调整，不能重复调整：%s%s%s%s公司：%s%s"},
    {9061, "以下商品在同一月份已做过库存成本调整，不能重复调整：%s%s%s%s公司：%s%s仓库：%s%s"},
    {9062, "以下商品在同一天已做过库存成本调整，不能重复调整：%s%s%s%s公司：%s%s"},
    {9063, "以下商品在同一天已做过库存成本调整，不能重复调整：%s%s%s%s公司：%s%s仓库：%s%s"},
};

} // namespace orvia::schema::declarations
