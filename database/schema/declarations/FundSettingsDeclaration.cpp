#include "database/schema/declarations/FundSettingsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int KindsObject = 3000;
// "采购帐期设置": the suppliers' payment terms.
constexpr int PaymentTermsObject = 3001;
constexpr const char* FundSystem = "31";
constexpr const char* FundCatalogue = "31";

} // namespace

const ModuleDeclaration& fundSettingsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "cash",
        .tables = {"TAC018"},
        .objects = {{DeclaredObject::BaseData, "TAS025", "收付种类编码设置", KindsObject},
                    {DeclaredObject::BaseData, "TCB009", "采购帐期设置", PaymentTermsObject}},
        // Kinds are neither added nor deleted: only their mark and bill kinds change.
        .operations = {{KindsObject, "203", 10}, {PaymentTermsObject, "201", 10}, {PaymentTermsObject, "203", 20}, {PaymentTermsObject, "204", 30}},
        .menu = {.objects = {{KindsObject, FundSystem, 17}, {PaymentTermsObject, FundSystem, 18}},
                 .entries = {{FundCatalogue, "3000", 17}, {FundCatalogue, "3001", 18}}},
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
