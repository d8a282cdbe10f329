#include "database/schema/declarations/StockInspectionDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int InspectionObject = 3247;

} // namespace

const ModuleDeclaration& stockInspectionDeclaration()
{
    // It makes no bills: it lists the stock-ins and runs the inspection's operations on them.
    static const ModuleDeclaration declaration{
        .module = "stock-inspection",
        .billKinds = {{.kind = "TBC013_1", .name = "入库质检单", .objectNo = InspectionObject, .needsNumber = false, .mainTable = "TBC013"}},
        .operations = {{InspectionObject, "104", 20}, {InspectionObject, "207", 70, true}, {InspectionObject, "2442", 50},
                       {InspectionObject, "2443", 52}, {InspectionObject, "2444", 54}},
        .menu = {.objects = {{InspectionObject, "1", 43}}, .entries = {{"2440", "3247", 3}}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
