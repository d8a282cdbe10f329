#include "database/seed/FormPhrases.h"

namespace orvia::seed {

const std::vector<std::pair<int, QString>>& formPhrases()
{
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
        {7008, QStringLiteral("单据处理")},
    };
    return phrases;
}

void seedFormPhrases(procedures::ProcSql& sql)
{
    for (const auto& [no, text] : formPhrases())
        if (!sql.scalar(QStringLiteral("SELECT PhraseNo FROM TAS001 WHERE PhraseNo = ?"), {no}))
            sql.execute(QStringLiteral("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (?, ?)"), {no, text});
}

} // namespace orvia::seed
