#pragma once
// The depot constraint of return bills (configuration text "TAF062Control"):
// the return-bill kinds whose depot, taken over from the source bill, may not
// be changed. A kind is constrained when its code occurs in the text.

#include <QString>
#include <QStringList>

namespace orvia::modules::system {

struct ReturnBillKind {
    const char* code;
    const char* label; // the dialog's row label
    const char* name;  // the memo's wording
};

inline constexpr ReturnBillKind ReturnBillKinds[] = {{"TBC001_2", "进货退回单:", "进货退回单"},
                                                     {"TBC003_2", "销货退回类单据:", "销货退回类单据"},
                                                     {"TBC028_2", "领用退回单:", "领用退回单"},
                                                     {"TBC005_2", "借入还出单:", "借入还出单"},
                                                     {"TBC009_2", "还入类单据:", "还入类单据"}};

inline const QString ReturnDepotKey = QStringLiteral("TAF062Control");
inline const QString ReturnDepotExp =
    QStringLiteral("退回类单据转入新增时仓库约束设置,配置内容的单据种类需要进行仓库约束控制,系统默认为不需要控制");

// One memo line per kind, in order.
inline QStringList ReturnDepotMemo(const QString& stored)
{
    QStringList lines;
    for (const ReturnBillKind& k : ReturnBillKinds)
        lines << QString::fromUtf8(k.name) +
                     (stored.contains(QString::fromLatin1(k.code)) ? QStringLiteral("转入新增时不允许修改仓库")
                                                                   : QStringLiteral("转入新增时允许修改仓库"));
    return lines;
}

} // namespace orvia::modules::system
