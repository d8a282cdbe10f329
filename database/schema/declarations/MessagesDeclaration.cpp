/*
 * Builds the single declaration of the messaging module: its tables, bill kinds, rights, phrases,
 * list queries, menu functions, one setting and a set of demo data. The object numbers at the top
 * tie the rights made by operations() to the bill kinds and base-data objects they belong to. Demo
 * messages and their receivers are kept as two compact arrays, which demoRows() expands into table
 * rows behind a hand-written list that refers to the same message numbers. messagesDeclaration()
 * runs both helpers once, on its first call, and hands out the same object from then on.
 */
#include "database/schema/declarations/MessagesDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// MessageObject, BulletinObject and IncomingSmsObject go to bill kinds, TypeObject and
// NumberGroupObject to base-data objects. The numbers must differ, or the operations of two
// objects would fall together under one. BulletinObject serves its bill kind and gets no entry
// from operations().
constexpr int MessageObject = 4401;
constexpr int TypeObject = 4402;
constexpr int NumberGroupObject = 4403;
constexpr int BulletinObject = 4404;
constexpr int IncomingSmsObject = 4405;

// Yields twelve entries: four written out, then four for each of the two base-data objects.
// Handles 233 and 234 are the ones this module names itself under .handles. The last number starts
// again at 10 for each object and goes up in tens, which leaves room to insert another.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out{{MessageObject, "233", 10}, {MessageObject, "234", 20}, {IncomingSmsObject, "104", 10},
                                       {IncomingSmsObject, "204", 20}};
    // The first pair is spelled out as std::pair because the element type of the braced list is
    // deduced from it; with bare braces throughout, the loop would not compile. TypeObject, for
    // example, gets 104 at 10, 201 at 20, 203 at 30 and 204 at 40.
    for (int object : {TypeObject, NumberGroupObject})
        for (const auto& [handle, sn] : {std::pair{"104", 10}, {"201", 20}, {"203", 30}, {"204", 40}})
            out.push_back({object, handle, sn});
    return out;
}

// A demo message: number, kind, sender, text, sent at (empty: a draft), type, parent.
struct DemoMessage {
    // An absent value must be an empty string, not a null pointer: demoRows() reads the first
    // character of sent, type and parent to decide what to write. sent has no default, so a draft
    // has to pass "" itself; left out, it would be null and that read would be undefined.
    const char *no;
    int kind;
    const char *sender, *text, *sent, *type = "", *parent = "";
};
// Message 12 passes "" as its type just to reach the parent, 11. Number 16 is the draft; 21 and
// 22, of kind 3, each have a TDA028 row as well. The hand-written rows in demoRows() also name 13,
// 14, 15, 17 and 31, so renumbering an entry means changing those rows and Receivers too.
constexpr DemoMessage Messages[] = {
    {"11", 0, "0003", "请于本周五前提交下月采购计划。", "2026-12-25 09:10:00", "1"},
    {"12", 1, "0004", "收到，周四前提交。", "2026-12-25 10:02:00", "", "11"},
    {"13", 0, "0003", "新版报价单和供货清单请查阅附件。", "2026-12-26 14:30:00", "1"},
    {"14", 0, "0003", "明天上午九点开采购例会。", "2026-12-27 16:00:00", "2"},
    {"15", 0, "0003", "供应商下午来访，请准备样品。", "2026-12-28 08:45:00", "2"},
    {"16", 0, "0003", "备忘：月底盘点前核对在途货物。", ""},
    {"17", 0, "0003", "进货单JD2611220001请审核。", "2026-12-29 11:20:00", "1"},
    {"18", 0, "0005", "本月销售报表已上传。", "2026-12-30 17:05:00"},
    {"21", 3, "0003", "元旦放假安排：1月1日至3日放假。", "2026-12-20 09:00:00"},
    {"22", 3, "0004", "销售部本周五下午召开例会。", "2026-12-28 09:00:00"},
    {"31", 0, "0003", "合同HT2612001将于本月二十日到期。", "2026-12-30 08:00:00"},
};

// A receiver of a demo message: message, employee, confirmed at (empty: not yet).
struct DemoReceiver {
    // Defaults to an empty string because demoRows() tests its first character here as well.
    const char *no, *emp, *confirmed = "";
};
// Each entry must name a number from Messages, and a pair of message and employee may occur once,
// since the two form the row's key together with a constant handle type. Message 13 appears twice:
// unconfirmed by 0004, confirmed by 0005. The draft 16, the bulletins 21 and 22 and the reminder
// 31 have no receiver here.
constexpr DemoReceiver Receivers[] = {
    {"11", "0004"}, {"12", "0003", "2026-12-25 10:30:00"}, {"13", "0004"}, {"13", "0005", "2026-12-26 15:00:00"},
    {"14", "0004", "2026-12-27 16:20:00"}, {"15", "0004"}, {"17", "0004"}, {"18", "0003", "2026-12-30 17:30:00"},
};

// The hand-written rows come first, then one TDA002 row per message, then one TDA006 row per
// receiver. The list is therefore not ordered parent first: the attachments of message 13 stand
// before its TDA002 row. Where a row has a third value, it lists the columns that identify it.
// TDA001 uses two such keys: sender, receiver and time for notes, InfoNo and Sn for conversations.
std::vector<DeclaredRow> demoRows()
{
    // Several values must agree. FileSize is the byte length of AttachText with its line feed:
    // "supply list: 9001" is 17, plus 1 makes 18. In CustomBlText a value stands between two
    // copies of its bracketed CustomFieldNo, so [JE]12000.00[JE] fills field JE. StopUseState 1
    // means in use; the stopped type 3 has 0. The number 13800000004 is that of receiver 0004 and
    // also the caller of demo-4, which makes that one the employee's message.
    std::vector<DeclaredRow> out = {
        // Three message types: one stopped, one named by messages.
        {"TDA016", {{"InfoTypeNo", "1"}, {"InfoTypeName", "工作安排"}, {"InfoTypeCode", "GZAP"}, {"StopUseState", 1}}, "InfoTypeNo"},
        {"TDA016", {{"InfoTypeNo", "2"}, {"InfoTypeName", "会议通知"}, {"InfoTypeCode", "HYTZ"}, {"StopUseState", 1}}, "InfoTypeNo"},
        {"TDA016", {{"InfoTypeNo", "3"}, {"InfoTypeName", "旧版通知"}, {"InfoTypeCode", "JBTZ"}, {"StopUseState", 0}}, "InfoTypeNo"},
        {"TDA014", {{"NoGroupNo", "01"}, {"NoGroupName", "移动139号段"}, {"NoGroupCharacter", "139%"}}},
        {"TDA014", {{"NoGroupNo", "02"}, {"NoGroupName", "含888的号码"}, {"NoGroupCharacter", "%888%"}}},
        // New numbers come after the demo's own.
        {"NumberCounter", {{"CounterKey", "inc|tda002"}, {"Value", 100}}},
        {"NumberCounter", {{"CounterKey", "inc|tda003"}, {"Value", 100}}},
        {"NumberCounter", {{"CounterKey", "inc|tda016"}, {"Value", 3}}},
        {"NumberCounter", {{"CounterKey", "inc|message"}, {"Value", 100}}},
        // Two attachments of message 13.
        {"TDA010", {{"InfoNo", "13"}, {"AttachNo", 1}, {"AttachName", "报价单.txt"}, {"FileSize", 24}, {"UpLoadPath", ""},
                    {"AttachText", Variant(QByteArray("price list: 12000 / 100\n"))}}, "InfoNo,AttachNo"},
        {"TDA010", {{"InfoNo", "13"}, {"AttachNo", 2}, {"AttachName", "供货清单.txt"}, {"FileSize", 18}, {"UpLoadPath", ""},
                    {"AttachText", Variant(QByteArray("supply list: 9001\n"))}}, "InfoNo,AttachNo"},
        // Message 14's copy went out, message 15's waits for the gateway; message 31 is a document's reminder for its day.
        {"TDA003", {{"MessageNo", "1"}, {"InfoNo", "14"}, {"ReceiveManNo", "0004"}, {"ReceiveManType", 1}, {"MobileNo", "13800000004"},
                    {"SendText", "14@张伟:明天上午九点开采购例会。"}, {"SendPriority", 5}, {"SendResult", 1}, {"SendTime", "2026-12-27 16:00:10"}}, "MessageNo"},
        {"TDA005", {{"MessageNo", "1"}, {"SendResult", 1}, {"ResultText", ""}, {"ResultTime", "2026-12-27 16:00:10"}}, "MessageNo"},
        {"TDA003", {{"MessageNo", "2"}, {"InfoNo", "15"}, {"ReceiveManNo", "0004"}, {"ReceiveManType", 1}, {"MobileNo", "13800000004"},
                    {"SendText", "15@张伟:供应商下午来访，请准备样品。"}, {"SendPriority", 5}, {"SendResult", 0}}, "MessageNo"},
        {"TDA003", {{"MessageNo", "3"}, {"InfoNo", "31"}, {"ReceiveManNo", "0004"}, {"ReceiveManType", 1}, {"MobileNo", "13800000004"},
                    {"SendPriority", 5}, {"SendResult", 0}, {"PlanSendTime", "2027-01-20 09:00:00"}}, "MessageNo"},
        {"TDA021", {{"InfoNo", "17"}, {"RelevancyBlNo", "JD2611220001"}, {"RelevancyBlKindNo", "TBC001"}}, "InfoNo"},
        // The fields a stock receipt's message may carry, and message 17's values.
        {"TDA019", {{"CustomFieldNo", "GYS"}, {"RelevancyBlKindNo", "TBC001"}, {"CustomFieldName", "供应商"}, {"CustomFieldOrder", 1}},
         "RelevancyBlKindNo,CustomFieldNo"},
        {"TDA019", {{"CustomFieldNo", "JE"}, {"RelevancyBlKindNo", "TBC001"}, {"CustomFieldName", "金额"}, {"CustomFieldOrder", 2}},
         "RelevancyBlKindNo,CustomFieldNo"},
        {"TDA020", {{"RelevancyInfoNo", "17"}, {"RelevancyBlKindNo", "TBC001"}, {"CustomBlText", "[GYS]上海电器制造厂[GYS][JE]12000.00[JE]"}},
         "RelevancyInfoNo"},
        // Bulletins: one to everybody (李娜 has read it), one to the sales department.
        {"TDA028", {{"InfoNo", "21"}, {"ExamineDept", ""}, {"IfPublish", 1}}},
        {"TDA028", {{"InfoNo", "22"}, {"ExamineDept", "030102"}, {"IfPublish", 1}, {"VolidDt", "2027-01-31"}}},
        {"TDA029", {{"EmpNo", "0005"}, {"InfoNo", "21"}}, "EmpNo,InfoNo"},
        // Notes: one replied, one confirmed after its reply.
        {"TDA001", {{"SendManNo", "0001"}, {"ReceiveManNo", "0003"}, {"SendTime", "2026-12-24 09:00:00"}, {"InfoText", "请更新通讯录#13谢谢#13"},
                    {"RevertTime", "2026-12-24 10:00:00"}, {"RevertInfoText", "已更新#13"}}, "SendManNo,ReceiveManNo,SendTime"},
        {"TDA001", {{"SendManNo", "0003"}, {"ReceiveManNo", "0004"}, {"SendTime", "2026-12-26 09:00:00"}, {"InfoText", "样品到了吗？#13"},
                    {"RevertTime", "2026-12-26 09:30:00"}, {"RevertInfoText", "到了#13"}, {"AffirmTime", "2026-12-26 09:40:00"}}, "SendManNo,ReceiveManNo,SendTime"},
        // Two conversations.
        {"TDA001", {{"InfoNo", "1"}, {"Sn", 1}, {"SendManNo", "0003"}, {"ReceiveManNo", "0004"}, {"SendTime", "2026-12-27 10:00:00"},
                    {"InfoText", "下午有空吗？"}, {"AffirmMark", 1}, {"AffirmTime", "2026-12-27 10:05:00"}}, "InfoNo,Sn"},
        {"TDA001", {{"InfoNo", "1"}, {"Sn", 2}, {"SendManNo", "0004"}, {"ReceiveManNo", "0003"}, {"SendTime", "2026-12-27 10:05:00"},
                    {"InfoText", "三点以后有空。"}}, "InfoNo,Sn"},
        {"TDA001", {{"InfoNo", "2"}, {"Sn", 1}, {"SendManNo", "0005"}, {"ReceiveManNo", "0003"}, {"SendTime", "2026-12-29 15:00:00"},
                    {"InfoText", "报表模板发您了。"}}, "InfoNo,Sn"},
        {"TDA024", {{"RegManNo", "0003"}, {"RelevancyEmpNoList", "0004"}}, "RegManNo,RelevancyEmpNoList"},
        {"TDA024", {{"RegManNo", "0003"}, {"RelevancyEmpNoList", "0005"}}, "RegManNo,RelevancyEmpNoList"},
        // Outside persons to send short messages to: numbers of both groups and another, one without
        // a number and one malformed; of the demo operator's customers and of suppliers 0001 manages.
        {"TAD007", {{"CustManNo", "51"}, {"Name", "孙丽"}, {"CustNo", "0002"}, {"MobileNo", "13912345678"}, {"StopUseState", 1}, {"ManageManNo", "0002"}}},
        {"TAD007", {{"CustManNo", "52"}, {"Name", "周强"}, {"CustNo", "0005"}, {"MobileNo", "13688885555"}, {"StopUseState", 1}, {"ManageManNo", "0002"}}},
        {"TAD007", {{"CustManNo", "53"}, {"Name", "吴敏"}, {"CustNo", "0012"}, {"MobileNo", "15000000003"}, {"StopUseState", 1}, {"ManageManNo", "0001"}}},
        {"TAD007", {{"CustManNo", "54"}, {"Name", "冯军"}, {"CustNo", "0002"}, {"StopUseState", 1}, {"ManageManNo", "0002"}}},
        {"TAD007", {{"CustManNo", "55"}, {"Name", "陈静"}, {"CustNo", "0013"}, {"MobileNo", "1390000abcd"}, {"StopUseState", 1}, {"ManageManNo", "0001"}}},
        // Short messages that came in: from two outside persons, an unknown number, an employee's
        // number (kept, never listed) and one already dealt with.
        {"TDA007", {{"CallNo", "13912345678"}, {"MessageText", "货已收到，谢谢！"}, {"ReceiveTime", "2026-12-28 10:15:00"}, {"GatewayMsgNo", "demo-1"}}, "GatewayMsgNo"},
        {"TDA007", {{"CallNo", "15000000003"}, {"MessageText", "下周一送货，请安排接收。"}, {"ReceiveTime", "2026-12-29 09:30:00"}, {"GatewayMsgNo", "demo-2"}}, "GatewayMsgNo"},
        {"TDA007", {{"CallNo", "18600000000"}, {"MessageText", "请问贵公司的报价单？"}, {"ReceiveTime", "2026-12-30 14:05:00"}, {"GatewayMsgNo", "demo-3"}}, "GatewayMsgNo"},
        {"TDA007", {{"CallNo", "13800000004"}, {"MessageText", "我在路上，十分钟到。"}, {"ReceiveTime", "2026-12-30 16:40:00"}, {"GatewayMsgNo", "demo-4"}}, "GatewayMsgNo"},
        {"TDA007", {{"CallNo", "13688885555"}, {"MessageText", "发票已寄出。"}, {"ReceiveTime", "2026-12-27 11:00:00"}, {"TransactMark", 1}, {"GatewayMsgNo", "demo-5"}}, "GatewayMsgNo"},
    };
    for (const DemoMessage& m : Messages) {
        // The text doubles as the title. A draft has no sending time but still gets a registration
        // time, the fixed 2026-12-28 12:00:00, while message 11 takes its own 2026-12-25 09:10:00.
        // IfNeedRevert depends on the kind alone: set for 11 (kind 0), clear for 12 (kind 1) and
        // 21 (kind 3).
        DeclaredRow row{"TDA002",
                        {{"InfoNo", m.no}, {"InfoKind", m.kind}, {"SendManNo", m.sender}, {"SendManType", 1}, {"InfoText", m.text},
                         {"InfoTitle", m.text}, {"RegTime", *m.sent ? m.sent : "2026-12-28 12:00:00"}, {"StopUseState", 1},
                         {"InscribeSet", "001011050"}, {"IfNeedRevert", m.kind == 0}}};
        // These three columns are added only when there is a value, so the row leaves them out
        // instead of carrying an empty string as a time or number. Draft 16 gets none of them;
        // message 12 gets SendTime and ParentInfoNo 11 but no InfoTypeNo.
        if (*m.sent) row.values.push_back({"SendTime", m.sent});
        if (*m.type) row.values.push_back({"InfoTypeNo", m.type});
        if (*m.parent) row.values.push_back({"ParentInfoNo", m.parent});
        out.push_back(row);
    }
    for (const DemoReceiver& r : Receivers) {
        // IfBrowse is 1 until the receiver confirms. For message 13, employee 0004 gets 1 and no
        // AffirmTime, while 0005 gets 0 and 2026-12-26 15:00:00. Keep this test and the one for
        // AffirmTime the same, or a row could be open and confirmed at once.
        DeclaredRow row{"TDA006", {{"InfoNo", r.no}, {"ReceiveManNo", r.emp}, {"ReceiveManType", 1}, {"ReceiveManHandleType", 1}, {"IfBrowse", *r.confirmed ? 0 : 1}},
                        "InfoNo,ReceiveManNo,ReceiveManHandleType"};
        if (*r.confirmed) row.values.push_back({"AffirmTime", r.confirmed});
        out.push_back(row);
    }
    return out;
}

} // namespace

// The local static is built on the first call, and the language makes concurrent first callers
// wait until it is complete. Callers get a reference to that shared constant, not a copy.
const ModuleDeclaration& messagesDeclaration()
{
    // Designated initializers must follow the member order of ModuleDeclaration, so a new member
    // cannot go just anywhere. The demo rows also fill NumberCounter and TAD007, and .rows fills
    // TAS007, none of them listed in .tables. When rewording a phrase, keep its %s places. The
    // limit of 250 is written into phrase 11070 itself, whereas 11061 takes its limit through %s.
    // The '-1' entry of the TDA014 query exists only in the query, so no stored group may use that
    // number.
    static const ModuleDeclaration declaration{
        .module = "messages",
        .tables = {"TDA001", "TDA002", "TDA003", "TDA004", "TDA005", "TDA006", "TDA007", "TDA010", "TDA013", "TDA014", "TDA016", "TDA017", "TDA019", "TDA020", "TDA021", "TDA024",
                   "TDA028", "TDA029"},
        // The rights of a message (whom it may reach) and of a bulletin; their
        // tables are written only by the message procedures.
        .billKinds = {{.kind = "COLOOK", .name = "消息", .objectNo = MessageObject, .needsNumber = false, .inMenu = false},
                      {.kind = "TDA002_2", .name = "公告", .objectNo = BulletinObject, .needsNumber = false, .inMenu = false},
                      // The short messages that came in, opened from the outside persons' form.
                      {.kind = "TDA007", .name = "外来短信管理", .objectNo = IncomingSmsObject, .needsNumber = false, .inMenu = false}},
        .objects = {{DeclaredObject::BaseData, "TDA016", "消息类型编码设置", TypeObject},
                    {DeclaredObject::BaseData, "TDA014", "号码组设置", NumberGroupObject}},
        .handles = {{"233", "发送消息"}, {"234", "发送短信"}},
        .operations = operations(),
        .phrases = {
            {11038, "字段编号"},
            {11039, "字段名称"},
            {11040, "字段内容"},
            {11042, "员工姓名"},
            {11043, "已选择 "},
            {11044, " 人"},
            {11047, "“%s”是您本人，不能选为收件人！"},
            {11048, "共 %s 人"},
            {11054, "正在下载附件“%s”......"},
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
            {11086, "编辑消息正文"},
            {11093, "发送短信失败！"},
            {11110, "没有选择接收短信的人员！"},
            {11113, "请输入手机号码！"},
            {11091, "附件“%s”没有保存在服务器上！"},
            {11134, "文件“%s”已存在，是否覆盖？（“否”跳过该文件，“取消”停止下载）"},
            {11106, "没有可以接收短信的人员！"},
            {11107, "读取短信服务器状态出错！"},
            {11108, "读取短信转发设置失败！"},
            {11109, "读取短信转发设置出错！"},
        },
        .catalogueTexts = {{"TDA016", "select InfoTypeNo as ID,InfoTypeCode as Code,InfoTypeName as Name,StopUseState from TDA016 order by Code,Name"},
                           // The number groups with the choice of all numbers first; no code.
                           {"TDA014", "select '-1' as ID,'<全  部>' as Name,'' as NoGroupCharacter union all "
                                      "select NoGroupNo as ID,NoGroupName as Name,NoGroupCharacter from TDA014"}},
        // The main window's short-message manager and note reader, in the tools menu.
        .menu = {.functions = {{"NoteSend", "发送信息", false, "NOTESEND"}, {"NoteRecv", "浏览信息", false, "NOTERECV"}},
                 .entries = {{"10", "NoteSend", 20}, {"10", "NoteRecv", 21}}},
        // Off: a message may go to anyone; "启用" limits it to the departments
        // the sender's message rights give him.
        .rows = {{"TAS007", {{"CfgNo", "发送消息权限"}, {"CfgText", "停用"}, {"Exp", "启用时只能给有权限的部门的员工发送消息"}}, "CfgNo"}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
