#include "database/schema/declarations/FundSettingsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int KindsObject = 3000;
// "采购帐期设置": the suppliers' payment terms.
constexpr int PaymentTermsObject = 3001;
// "责任中心": the responsibility centres with their companies and departments.
constexpr int DutyCentresObject = 3002;
// "收付类型设置": the trees of receipt and payment types of kinds 3 and 4.
constexpr int TypesObject = 3020;
constexpr const char* FundSystem = "31";
constexpr const char* FundCatalogue = "31";

} // namespace

const ModuleDeclaration& fundSettingsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "cash",
        .tables = {"TAC018", "TCB027"},
        .objects = {{DeclaredObject::BaseData, "TAS025", "收付种类编码设置", KindsObject},
                    {DeclaredObject::BaseData, "TCB009", "采购帐期设置", PaymentTermsObject},
                    {DeclaredObject::BaseData, "TCB026", "责任中心", DutyCentresObject},
                    {DeclaredObject::BaseData, "TAC008", "收付类型设置", TypesObject}},
        // Kinds are neither added nor deleted: only their mark and bill kinds change.
        .operations = {{KindsObject, "203", 10}, {PaymentTermsObject, "201", 10}, {PaymentTermsObject, "203", 20}, {PaymentTermsObject, "204", 30},
                       {DutyCentresObject, "201", 10}, {DutyCentresObject, "203", 20}, {DutyCentresObject, "204", 30},
                       {TypesObject, "201", 10}, {TypesObject, "203", 20}, {TypesObject, "204", 30}},
        .phrases = {{2149, "确定要删除部门“%1”与责任中心“%2”的关联吗？"},
                    {7744, "请选择上级往来类型！"},
                    {7745, "上级往来类型已被单据使用，不能在其下增加往来类型！"}},
        // The parents a type may take: the types of kinds 3 and 4 and the two kinds themselves.
        .catalogueTexts = {{"TAC008_3", "SELECT 'P3' AS ID, GathPayKindNo AS Code, GathPayKindName AS Name, '3' AS Type, 0 AS ListSn FROM TAS025 "
                                        "WHERE GathPayKindNo = '3' UNION ALL SELECT GathPayTypeNo, GathPayTypeCode, GathPayTypeName, '3', ListSn FROM TAC008 "
                                        "UNION ALL SELECT 'P4', GathPayKindNo, GathPayKindName, '4', 0 FROM TAS025 WHERE GathPayKindNo = '4' "
                                        "UNION ALL SELECT GathPayTypeNo, GathPayTypeCode, GathPayTypeName, '4', ListSn FROM TCB029"}},
        .menu = {.objects = {{KindsObject, FundSystem, 17}, {PaymentTermsObject, FundSystem, 18}, {DutyCentresObject, FundSystem, 19}, {TypesObject, FundSystem, 20}},
                 .entries = {{FundCatalogue, "3000", 17}, {FundCatalogue, "3001", 18}, {FundCatalogue, "3002", 19}, {FundCatalogue, "3020", 20}}},
        .rows = {},
        // The demo's receipts and payments of each kind; a second level under the demo's types.
        .demoRows = {
            {"TAC008", {{"GathPayTypeNo", "30101"}, {"GathPayTypeCode", "TBYJ"}, {"GathPayTypeName", "投标押金"}, {"ParentNo", "301"},
                        {"NoPath", "/301/30101/"}, {"NamePath", "/押金/投标押金/"}, {"ListSn", 1}}, "GathPayTypeNo"},
            {"TCB029", {{"GathPayTypeNo", "40101"}, {"GathPayTypeCode", "CKLX"}, {"GathPayTypeName", "存款利息"}, {"ParentNo", "401"},
                        {"NoPath", "/401/40101/"}, {"NamePath", "/利息收入/存款利息/"}, {"ListSn", 1}}, "GathPayTypeNo"},
            {"TAC018", {{"GathPayTypeNo", "1"}, {"BlKindNo", "TCB001_1"}}, "BlKindNo"},
            {"TAC018", {{"GathPayTypeNo", "1"}, {"BlKindNo", "TCB001_2"}}, "BlKindNo"},
            {"TAC018", {{"GathPayTypeNo", "2"}, {"BlKindNo", "TCB002_1"}}, "BlKindNo"},
        },
    };
    return declaration;
}

} // namespace orvia::schema::declarations
