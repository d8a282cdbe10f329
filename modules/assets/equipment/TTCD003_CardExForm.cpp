/*
 * Shows one equipment piece through the shared card form, handing it a fixed list of field and
 * label pairs and a query that binds SysNo.
 */
#include "modules/assets/equipment/TTCD003_CardExForm.h"

namespace orvia::modules::assets {

namespace {

const std::vector<TTCD003_CardForm::CardLine> Lines = {
    {"SysNo", "系统号:"},      {"EquipmentName", "设备名称:"}, {"BankrollTypeName", "类别名称:"}, {"InDt", "购置日期:"},
    {"EquipmentComNm", "公司:"}, {"UsedDept", "使用部门:"},    {"UsedEmpNm", "使用人:"},          {"Type", "型号:"},
    {"UsedDt", "使用日期:"},    {"RegisterDt", "登记日期:"},   {"EquipmentNo", "设备编号:"},       {"UsedStateStr", "使用状态:"},
    {"EquipmentCfgMessage", "配置信息:"}, {"Memo", "备注:"}};

} // namespace

TTCD003_CardExForm::TTCD003_CardExForm(QWidget* parent)
    : TTCD003_CardForm(parent, QStringLiteral("设备卡片"), Lines, QStringLiteral("SELECT * FROM VCD003_CardEx WHERE SysNo = :SysNo"), false)
{
    setObjectName(QStringLiteral("TCD003_CardExForm"));
    // Set after the base constructor has run, so nothing done in that constructor can depend on
    // this print code.
    m_printCode = QStringLiteral("TCD002_2");
}

} // namespace orvia::modules::assets
