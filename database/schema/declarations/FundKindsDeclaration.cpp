#include "database/schema/declarations/FundKindsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int KindsObject = 3000;
constexpr const char* FundSystem = "31";
constexpr const char* FundCatalogue = "31";

} // namespace

const ModuleDeclaration& fundKindsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "cash",
        .tables = {"TAC018"},
        .objects = {{DeclaredObject::BaseData, "TAS025", "收付种类编码设置", KindsObject}},
        // Kinds are neither added nor deleted: only their mark and bill kinds change.
        .operations = {{KindsObject, "203", 10}},
        .menu = {.objects = {{KindsObject, FundSystem, 17}}, .entries = {{FundCatalogue, "3000", 17}}},
        .rows = {},
        // The demo's receipts and payments of each kind.
        .demoRows = {
            {"TAC018", {{"GathPayTypeNo", "1"}, {"BlKindNo", "TCB001_1"}}, "BlKindNo"},
            {"TAC018", {{"GathPayTypeNo", "1"}, {"BlKindNo", "TCB001_2"}}, "BlKindNo"},
            {"TAC018", {{"GathPayTypeNo", "2"}, {"BlKindNo", "TCB002_1"}}, "BlKindNo"},
        },
    };
    return declaration;
}

} // namespace orvia::schema::declarations
