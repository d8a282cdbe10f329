#include "database/schema/declarations/MessagesDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int MessageObject = 4401;
constexpr int TypeObject = 4402;
constexpr int NumberGroupObject = 4403;
constexpr int BulletinObject = 4404;

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out{{MessageObject, "233", 10}, {MessageObject, "234", 20}};
    for (int object : {TypeObject, NumberGroupObject})
        for (const auto& [handle, sn] : {std::pair{"104", 10}, {"201", 20}, {"203", 30}, {"204", 40}})
            out.push_back({object, handle, sn});
    return out;
}

} // namespace

const ModuleDeclaration& messagesDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "messages",
        .tables = {"TDA001", "TDA002", "TDA003", "TDA005", "TDA006", "TDA010", "TDA013", "TDA014", "TDA016", "TDA021", "TDA024",
                   "TDA028", "TDA029"},
        // The rights of a message (whom it may reach) and of a bulletin; their
        // tables are written only by the message procedures.
        .billKinds = {{.kind = "COLOOK", .name = "消息", .objectNo = MessageObject, .needsNumber = false, .inMenu = false},
                      {.kind = "TDA002_2", .name = "公告", .objectNo = BulletinObject, .needsNumber = false, .inMenu = false}},
        .objects = {{DeclaredObject::BaseData, "TDA016", "消息类型编码设置", TypeObject},
                    {DeclaredObject::BaseData, "TDA014", "号码组设置", NumberGroupObject}},
        .handles = {{"233", "发送消息"}, {"234", "发送短信"}},
        .operations = operations(),
        .phrases = {
            {11042, "员工姓名"},
            {11043, "已选择 "},
            {11044, " 人"},
            {11047, "“%s”是您本人，不能选为收件人！"},
            {11048, "共 %s 人"},
            {11055, "请选择收件人！"},
            {11056, "短信落款不能为空！"},
            {11057, "消息正文不能为空！"},
            {11058, "不能只给自己发送消息，请重新选择收件人！"},
            {11059, "该消息已有收件人确认，不能再修改！"},
            {11060, "消息正文已修改，确定不保存就关闭吗？"},
            {11061, "消息正文不能超过 %s 个字！"},
            {11064, "文件“%s”正被其它程序使用，不能添加为附件！"},
            {11065, "附件(%s)"},
            {11070, "短信共 %s 个字，超过了 250 个字，请删减正文或选择“仅发提示”！"},
            {11071, "编辑消息正文(%s 字)"},
            {11074, "该人员没有登记手机号码，不能发送短信！"},
            {11076, "短信服务器现在不能发送，短信将等服务器恢复后发出。确定要发送吗？"},
            {11091, "附件“%s”没有保存在服务器上！"},
            {11106, "没有可以接收短信的人员！"},
            {11107, "读取短信服务器状态出错！"},
            {11108, "读取短信转发设置失败！"},
            {11109, "读取短信转发设置出错！"},
        },
        // Off: a message may go to anyone; "启用" limits it to the departments
        // the sender's message rights give him.
        .rows = {{"TAS007", {{"CfgNo", "发送消息权限"}, {"CfgText", "停用"}, {"Exp", "启用时只能给有权限的部门的员工发送消息"}}, "CfgNo"}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
