#include "database/schema/declarations/CurrentAccountsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// The windows of the current accounts: the query list and the matching of
// entries (whose data rights scope verification on the server).
constexpr int QueryObject = 3602;
constexpr int MatchingObject = 3603;
constexpr const char* CurrentSystem = "36";
constexpr const char* CurrentCatalogue = "36";

} // namespace

const ModuleDeclaration& currentAccountsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "current",
        .objects = {{DeclaredObject::Report, "TCC010_5", "往来查询", QueryObject},
                    {DeclaredObject::BaseData, "TCC010_1", "往来核销", MatchingObject}},
        .operations = {{QueryObject, "201", 10}, {MatchingObject, "201", 10}, {MatchingObject, "104", 20}, {MatchingObject, "203", 40}},
        .menu = {.systems = {{CurrentSystem, "WL", "往来管理", "", 36, "B"}},
                 .objects = {{QueryObject, CurrentSystem, 10}},
                 .catalogues = {{CurrentCatalogue, "往来管理", "", 36}},
                 .entries = {{CurrentCatalogue, "3602", 10}}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
