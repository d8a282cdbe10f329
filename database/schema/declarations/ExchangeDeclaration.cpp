#include "database/schema/declarations/ExchangeDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// The origins' settings ("TAF340") and the import from the other program ("TBC040").
constexpr int OriginsObject = 3070;
constexpr int OtherSoftObject = 3071;

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
        out.push_back({OriginsObject, handle, sn, false});
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}}) out.push_back({OtherSoftObject, handle, sn, false});
    return out;
}

} // namespace

const ModuleDeclaration& exchangeDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "exchange",
        .tables = {"TAF343"},
        .objects = {
            {DeclaredObject::BaseData, "TAF340", "连接设置", OriginsObject},
            {DeclaredObject::BaseData, "TBC040", "导入其他软件数据", OtherSoftObject},
        },
        .operations = operations(),
        .phrases = {
            // Asked when a kind to import has no origin yet.
            {6105, "该单据还没有设置数据来源，是否现在设置？"},
        },
        .catalogueTexts = {
            // One entry per server (its smallest origin number), one per origin in use.
            {"TAF340", "select MIN(DataOriginNo) as ID,MIN(DataOriginNo) as Code,DataOriginServiceName as Name from TAF340 "
                       "where StopUseState = 1 group by DataOriginServiceName order by Name"},
            {"TAF340_1", "select DataOriginNo as ID,DataOriginNo as Code,DataOriginSuiteNmName as Name,DataOriginServiceName "
                         "from TAF340 where StopUseState = 1 order by Code"},
        },
        // The origins' settings and the import from the other program under 工具.
        .menu = {.objects = {{OriginsObject, "1", 95}, {OtherSoftObject, "1", 96}}, .entries = {{"10", "3070", 6}, {"10", "3071", 7}}},
        .rows = {
            {"NumberCounter", {{"CounterKey", "inc|taf340"}, {"Value", 0}}},
        },
    };
    return declaration;
}

} // namespace orvia::schema::declarations
