#include "database/seed/FormPhrases.h"

namespace orvia::seed {

const std::vector<std::pair<int, QString>>& formPhrases()
{
    static const std::vector<std::pair<int, QString>> phrases = {
        {1002, QStringLiteral("确定要删除当前记录吗？")},
        {1004, QStringLiteral("单据正在录入或修改，请先保存或取消后再退出！")},
        {1007, QStringLiteral("提示")},
        {1170, QStringLiteral("该对象没有字段说明。")},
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
