/*
 * Holds the texts that forms and rules look up by number, and writes them into TAS001. The list is
 * built in memory once; seeding walks through it and adds the numbers the table does not have yet.
 * Rows already there are left as they are, so wording edited in an account set survives another
 * run. It also follows that a text changed here reaches only account sets that do not have its
 * number yet.
 */
#include "database/seed/FormPhrases.h"

namespace orvia::seed {

// The number is what ties a phrase to the code that shows it, so an entry may be reworded but not
// renumbered on its own. Entries stand grouped by use, not in numeric order, so search the whole
// list before taking a new number. The same wording may stand under two numbers, as 错误 does under
// 1083 and 1009; each is a separate row that an account set can edit by itself.
const std::vector<std::pair<int, QString>>& formPhrases()
{
    // The placeholders are part of each phrase: keep their count, kind and order when rewording.
    // 1061 takes a number and then a text, so 2 and "XD01" give "2. 单据[XD01]：", while 1072 takes
    // three numbers: chosen, succeeded, failed. Some phrases end in a colon with nothing after it,
    // such as 1059, and others carry a %s there, such as 1077; the two forms are not
    // interchangeable. The leading blank in 1087 and 1089 belongs to the text. 1013 spells out its
    // limit of 10 in words instead of taking it as a value.
    static const std::vector<std::pair<int, QString>> phrases = {
        {1002, QStringLiteral("确定要删除当前记录吗？")},
        {1004, QStringLiteral("单据正在录入或修改，请先保存或取消后再退出！")},
        {1006, QStringLiteral("“%s”中的单据正在录入或修改，请先保存或取消后再退出系统！")},
        {1007, QStringLiteral("提示")},
        {1008, QStringLiteral("确定要退出系统吗？")},
        {1010, QStringLiteral("“%s”正在查询数据，请等查询结束后再退出系统！")},
        {1013, QStringLiteral("最多只能同时打开10个对象，请先关闭一些对象！")},
        {1029, QStringLiteral("操作员")},
        {1030, QStringLiteral("登录时间")},
        {1031, QStringLiteral("服务器")},
        {1032, QStringLiteral("账套")},
        {1036, QStringLiteral("未注册")},
        {1037, QStringLiteral("系统设置")},
        {1080, QStringLiteral("打开对象")},
        {2008, QStringLiteral("系统信息")},
        {6049, QStringLiteral("打开")},
        {1170, QStringLiteral("该对象没有字段说明。")},
        // The code-table forms' own.
        {1005, QStringLiteral("不能把记录放在它自己或它的下级之下。")},
        {1054, QStringLiteral("确定要启用当前记录吗？")},
        {1086, QStringLiteral("共%s条记录")},
        {1087, QStringLiteral(" 新增")},
        {1088, QStringLiteral("当前记录不允许修改！")},
        {1089, QStringLiteral(" 查询条件")},
        {1095, QStringLiteral("上级编码不存在，请重新选择！")},
        {1096, QStringLiteral("当前记录还有下级记录，不能删除！")},
        {1097, QStringLiteral("该表没有启用状态字段，不能显示停用记录！")},
        {1098, QStringLiteral("同级排序")},
        {1102, QStringLiteral("已勾选%s条记录，要逐条打印吗？")},
        {1152, QStringLiteral("您没有“自定义查询”的权限！")},
        {7045, QStringLiteral("查询条件有误：")},
        {7008, QStringLiteral("单据处理")},
        // The main window's answers to errors that no form caught.
        {1014, QStringLiteral("与服务器的连接已断开，系统将退出。请检查网络后重新登录。")},
        {1015, QStringLiteral("连接中断")},
        {1016, QStringLiteral("输入的数字或日期格式不正确，请重新输入。")},
        // The bill workflow of the input forms.
        {5, QStringLiteral("保存")},
        {6, QStringLiteral("取消")},
        {1058, QStringLiteral("单据没有状态字段，不能执行此操作！")},
        {1083, QStringLiteral("错误")},
        {1059, QStringLiteral("单据[%s]复核失败：")},
        {1060, QStringLiteral("以下单据复核失败：")},
        {1061, QStringLiteral("%d. 单据[%s]：")},
        {1062, QStringLiteral("单据[%s]取消复核失败：")},
        {1063, QStringLiteral("以下单据取消复核失败：")},
        {1064, QStringLiteral("单据[%s]审核失败：")},
        {1065, QStringLiteral("以下单据审核失败：")},
        {1066, QStringLiteral("单据[%s]取消审核失败：")},
        {1067, QStringLiteral("以下单据取消审核失败：")},
        {1068, QStringLiteral("单据[%s]关闭失败：")},
        {1069, QStringLiteral("以下单据关闭失败：")},
        {1070, QStringLiteral("单据[%s]取消关闭失败：")},
        {1071, QStringLiteral("以下单据取消关闭失败：")},
        {1072, QStringLiteral("共选择%d张单据，成功%d张，失败%d张。")},
        {1073, QStringLiteral("该单据已有后续单据，不能取消：")},
        {1074, QStringLiteral("单据[%s]已关闭，不能操作！")},
        {1081, QStringLiteral("保存单据")},
        {1082, QStringLiteral("取消录入")},
        {1084, QStringLiteral("归档失败！")},
        {1085, QStringLiteral("确定要取消归档吗？")},
        {1108, QStringLiteral("单据[%s]审批同意失败：")},
        {1109, QStringLiteral("以下单据审批同意失败：")},
        {1110, QStringLiteral("单据[%s]审批不同意失败：")},
        {1111, QStringLiteral("以下单据审批不同意失败：")},
        {1112, QStringLiteral("单据[%s]取消审批失败：")},
        {1113, QStringLiteral("以下单据取消审批失败：")},
        {1118, QStringLiteral("单据[%s]审核2失败：")},
        {1119, QStringLiteral("以下单据审核2失败：")},
        {1120, QStringLiteral("单据[%s]取消审核2失败：")},
        {1121, QStringLiteral("以下单据取消审核2失败：")},
        {1122, QStringLiteral("单据[%s]审核3失败：")},
        {1123, QStringLiteral("以下单据审核3失败：")},
        {1124, QStringLiteral("单据[%s]取消审核3失败：")},
        {1125, QStringLiteral("以下单据取消审核3失败：")},
        {1137, QStringLiteral("部分单据不能%s，是否继续处理其余单据？")},
        {1140, QStringLiteral("没有可以%s的单据！")},
        {1142, QStringLiteral("所选单据都不能%s！")},
        {1162, QStringLiteral("单据[%s]的状态为“%s”，不能关闭！")},
        {1077, QStringLiteral("该收款单已有后续单据，不能取消收款：%s")},
        {1078, QStringLiteral("该付款单已有后续单据，不能取消付款：")},
        {1079, QStringLiteral("单据[%s]没有待批准的打印许可！")},
        {1131, QStringLiteral("请选择单据！")},
        {1132, QStringLiteral("放入单据池失败！")},
        {1133, QStringLiteral("确定要从单据池中删除所选单据吗？")},
        {1134, QStringLiteral("已从单据池中删除。")},
        {1135, QStringLiteral("从单据池中删除失败！")},
        {1136, QStringLiteral("设置重要程度失败！")},
        {2024, QStringLiteral("单据[%s]已增加打印许可。")},
        {7309, QStringLiteral("单据[%s]增加打印许可失败！")},
        {2136, QStringLiteral("是否为已有单据重建审批流程？")},
        // Saving, cancelling and the refusals of the bill forms.
        {1009, QStringLiteral("错误")},
        {1003, QStringLiteral("确定要取消当前操作吗？")},
        {1040, QStringLiteral("该单据已有审核或审批记录，不能修改：")},
        {1050, QStringLiteral("该单据已有审核或审批记录，不能删除：")},
        // The list-first bill forms, their details and pickers.
        {1093, QStringLiteral("隐藏过滤条件")},
        {1094, QStringLiteral("隐藏条件")},
        {1103, QStringLiteral("还原主表显示")},
        {1104, QStringLiteral("最大化主表")},
        {1158, QStringLiteral("当前没有单据记录！")},
        {1159, QStringLiteral("请先勾选单据记录！")},
        {1168, QStringLiteral("请先选择部门！")},
        {1169, QStringLiteral("该部门下还没有职员，是否新增？")},
        {11037, QStringLiteral("没有可导出的表格！")},
        // Attachments.
        {11062, QStringLiteral("文件“%s”为空或无法读取！")},
        {11063, QStringLiteral("选择附件文件")},
        // Opening objects.
        {1126, QStringLiteral("该对象所属的系统没有启用，不能打开！")},
        {1127, QStringLiteral("您没有打开该对象的权限！")},
        // Custom queries and registered conditions.
        {1153, QStringLiteral("您没有新增或修改自定义查询的权限！")},
        {1154, QStringLiteral("您没有删除自定义查询的权限！")},
        {1155, QStringLiteral("确定要删除当前自定义查询吗？")},
        {1161, QStringLiteral("当前查询条件不允许修改！")},
        {7000, QStringLiteral("保存成功！")},
        {11129, QStringLiteral("确认")},
        // Logging in while a session of the operator is registered.
        {6051, QStringLiteral("该操作员已在其他计算机上登录，是否结束那里的登录并继续？")},
        {1167, QStringLiteral("该操作员在本机上还有未结束的登录，是否清除后继续？")},
        // Configuration windows.
        {7543, QStringLiteral("保存失败")},
        {7621, QStringLiteral("应用预置方案失败！")},
        {7633, QStringLiteral("预置方案已应用，重新登录后生效。是否现在重新登录？")},
        {7642, QStringLiteral("请先选择预置方案！")},
        {11139, QStringLiteral("名称已修改。")},
        {11140, QStringLiteral("重新登录后各窗口才会使用新的名称，是否现在重新登录？")},
        // Bill-kind settings: a kind without steps of its own (审核, 关闭 or 审批).
        {2153, QStringLiteral("该单据种类没有自定义流程，不能进行%s设置！")},
        // The help centre: an object or operation not in use, an operation without help.
        {8207, QStringLiteral("“%s”在当前产品中没有启用，是否继续？")},
        {8209, QStringLiteral("“%s”没有操作说明！")},
    };
    // The list is static, built on the first call and shared by later ones, so callers may keep
    // the reference but cannot change what it holds.
    return phrases;
}

// Can be run again on the same account set: a second run finds each number present and inserts
// nothing. It opens no transaction of its own, so whether a run that fails halfway keeps its rows
// is up to the caller.
void seedFormPhrases(procedures::ProcSql& sql)
{
    // Looks for the number and not the text, so a row whose text was emptied still counts as
    // present and is not filled again. If a number stood twice in the list, the first entry would
    // be inserted and the second skipped.
    for (const auto& [no, text] : formPhrases())
        if (!sql.scalar(QStringLiteral("SELECT PhraseNo FROM TAS001 WHERE PhraseNo = ?"), {no}))
            sql.execute(QStringLiteral("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (?, ?)"), {no, text});
}

} // namespace orvia::seed
