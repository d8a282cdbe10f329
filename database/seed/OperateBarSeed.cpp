#include "database/seed/OperateBarSeed.h"

namespace orvia::seed {

namespace {

struct Handle {
    const char* no;
    const char* name;
    const char* actions;
    int listSn;
    bool right;
};

// The object's operations as the input forms lay them out, left to right;
// 打印 on the right. Only operations the object has get a place: a layout
// row is no right of its own.
const Handle Handles[] = {
    {"201", "新增", "actAppendButton,actAppend", 10, false}, {"104", "查询", "actQuery", 20, false},
    {"204", "删除", "actDelete", 30, false},                 {"203", "修改", "actEdit", 40, false},
    {"207", "打印", "actPrinter,ActMenuPrint,actPreview", 70, true},
};

} // namespace

void seedOperateBar(procedures::ProcSql& sql, int objectNo)
{
    for (const Handle& h : Handles) {
        const QString no = QString::fromLatin1(h.no);
        if (sql.scalar(QStringLiteral("SELECT HandleNo FROM TAQ003 WHERE HandleNo = ?"), {no}))
            sql.execute(QStringLiteral("UPDATE TAQ003 SET ButtonMark = ? WHERE HandleNo = ?"),
                        {QString::fromLatin1(h.actions), no});
        else
            sql.execute(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES (?, ?, ?)"),
                        {no, QString::fromUtf8(h.name), QString::fromLatin1(h.actions)});
        sql.execute(QStringLiteral("UPDATE TAS053 SET ListSn = ?, IfRightList = ?, IfListHandleColumnbreak = 0 "
                                   "WHERE ObjectNo = ? AND HandleNo = ?"),
                    {h.listSn, h.right ? 1 : 0, objectNo, no});
    }
}

} // namespace orvia::seed
