#include "database/schema/declarations/CurrentAccountsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// The windows of the current accounts: the hand entries, the query list and
// the matching of entries (whose data rights scope verification on the server).
constexpr int EntryObject = 3601;
constexpr int QueryObject = 3602;
constexpr int MatchingObject = 3603;
constexpr int AgeingObject = 3604;
constexpr int BalanceObject = 3605;
constexpr const char* CurrentSystem = "36";
constexpr const char* CurrentCatalogue = "36";

} // namespace

const ModuleDeclaration& currentAccountsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "current",
        .billKinds = {{.kind = "TCC010", .name = "往来录入", .objectNo = EntryObject, .numberPrefix = "WLLR", .mainTable = "TCC010"}},
        .objects = {{DeclaredObject::Report, "TCC010_5", "往来查询", QueryObject},
                    {DeclaredObject::BaseData, "TCC010_1", "往来核销", MatchingObject},
                    {DeclaredObject::Report, "TCC010_04Report", "往来账龄分析表", AgeingObject},
                    {DeclaredObject::Report, "TCC010_5REPORT", "往来余额表", BalanceObject}},
        .operations = {{EntryObject, "201", 10}, {EntryObject, "104", 20}, {EntryObject, "204", 30}, {EntryObject, "203", 40},
                       {QueryObject, "201", 10}, {AgeingObject, "201", 10}, {BalanceObject, "201", 10}, {MatchingObject, "201", 10}, {MatchingObject, "104", 20}, {MatchingObject, "203", 40}},
        .menu = {.systems = {{CurrentSystem, "WL", "往来管理", "", 36, "B"}},
                 .objects = {{EntryObject, CurrentSystem, 5}, {QueryObject, CurrentSystem, 10}, {AgeingObject, CurrentSystem, 30},
                             {BalanceObject, CurrentSystem, 40}},
                 .catalogues = {{CurrentCatalogue, "往来管理", "", 36}},
                 .entries = {{CurrentCatalogue, "3601", 5}, {CurrentCatalogue, "3602", 10}, {CurrentCatalogue, "3604", 30},
                             {CurrentCatalogue, "3605", 40}}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
