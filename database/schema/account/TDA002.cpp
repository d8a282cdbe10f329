#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Messages: the text and who sent it. Kind 0 is a message, 1 and 2 answer or
// pass on their parent, 3 is a bulletin (published by TDA028). InscribeSet
// holds the short-message options of its copy (signature parts, reply code,
// hint only, priority). Short messages wait unsent in TDA003 until the data
// server's outbox hands them to the gateway.
const char* TDA002()
{
    return R"(
table TDA002  messages
  ID                  identity
  InfoNo              text(50) key "消息号"
  InfoKind            int "消息类别"
  ParentInfoNo        text(50) "原消息号"
  InfoTitle           text(100) "消息标题"
  SendManNo           text(20) "发送人"
  SendManType         int
  InfoText            text(8000) "消息正文"
  RegTime             datetime "登记时间"
  SendTime            datetime
  StopUseState        bit default 1
  InfoTypeNo          text(20) "消息类型"
  InscribeSet         text(9) "短信设置"
  IfNeedRevert        bit default 0 "需要回复"
  index SendManNo
)";
}

const char* TDA003()
{
    return R"(
table TDA003  the short messages of a message, one per receiver
  ID                  identity
  MessageNo           text(20) "短信号"
  InfoNo              text(50) "消息号"
  ReceiveManNo        text(50) "接收人"
  ReceiveManType      int
  MobileNo            text(50)
  SendText            text(1000) "短信内容"
  SendPriority        int default 5 "优先级"
  IfSendNike          int default 0
  SendResult          int "发送结果"
  PlanSendTime        datetime "计划发送时间"
  SendTime            datetime
  index InfoNo
  index MessageNo
)";
}

// What the gateway answered for each short message it was handed: 1 taken.
const char* TDA005()
{
    return R"(
table TDA005  the send results of short messages
  ID                  identity
  MessageNo           text(20) "短信号"
  SendResult          int "发送结果"
  ResultText          text(200) "结果说明"
  ResultTime          datetime "发送时间"
  index MessageNo
)";
}

// The receivers of an internal message, each with his box state: IfBrowse
// 1 while he has still to read it, AffirmTime when he confirmed it.
const char* TDA006()
{
    return R"(
table TDA006  the receivers of a message
  ID                  identity
  InfoNo              text(50)
  ReceiveManNo        text(50)
  ReceiveManType      int
  ReceiveManHandleType int
  AffirmTime          datetime
  IfBrowse            int default 1
  index InfoNo
  index ReceiveManNo
)";
}

// The clients running now, one row per run: its employee, when it last
// reported in, and whether his messages also go to his phone as SMS while he
// is online or offline (the transmit marks) and whether that SMS is only a
// hint (the send marks). A new run takes the marks of his last one.
const char* TDA013()
{
    return R"(
table TDA013  the clients online and their SMS forwarding marks
  ApplicationMark     text(50) key
  EmpNo               text(20)
  IPAddress           text(50)
  SysMark             int
  OnlineMark          int default 1
  CheckInTime         datetime
  OnlineSendInfoMark  int default 0
  OfflineSendInfoMark int default 0
  OnlineTransmitInfoMark int default 0
  OfflineTransmitInfoMark int default 0
  index EmpNo
)";
}

// Short notes (one row each: sender, receiver, the reply and the sender's
// confirmation) and conversations (rows of one InfoNo in Sn order, each
// answering the one before). Line breaks of a note are kept as "#13".
const char* TDA001()
{
    return R"(
table TDA001  short notes and conversations between employees
  ID                  identity
  InfoNo              text(50) "会话号"
  Sn                  int
  SendManNo           text(20) "发送人"
  ReceiveManNo        text(20) "接收人"
  SendTime            datetime
  RevertTime          datetime "回复时间"
  AffirmTime          datetime
  AffirmMark          int
  InfoLevel           int
  BlKindNo            text(30)
  HandleKindNo        text(20)
  InfoText            text(8000) "信息正文"
  RevertInfoText      text(8000) "回复信息正文"
  index InfoNo
  index ReceiveManNo
  index SendManNo

view VDA001  short notes with the names of their people and kind
  ID                  int
  SendManNo           text(20)
  ReceiveManNo        text(20)
  SendManName         text(50) "发送人"
  ReceiveManName      text(50) "接收人"
  SendTime            datetime
  RevertTime          datetime "回复时间"
  AffirmTime          datetime
  InfoLevel           int
  BlKindNo            text(30)
  BlKindName          text(50) "单据种类"
  HandleKindNo        text(20)
  InfoText            text(8000) "信息正文"
  RevertInfoText      text(8000) "回复信息正文"
  as
    SELECT N.ID, N.SendManNo, N.ReceiveManNo, S.EmpNm AS SendManName, R.EmpNm AS ReceiveManName, N.SendTime, N.RevertTime,
           N.AffirmTime, N.InfoLevel, N.BlKindNo, K.BlKindName, N.HandleKindNo, N.InfoText, N.RevertInfoText
    FROM TDA001 N LEFT OUTER JOIN TAF074 S ON S.EmpNo = N.SendManNo LEFT OUTER JOIN TAF074 R ON R.EmpNo = N.ReceiveManNo
         LEFT OUTER JOIN TAS030 K ON K.BlKindNo = N.BlKindNo
    WHERE N.Sn IS NULL
)";
}

// The files attached to a message, their bytes in the row.
const char* TDA010()
{
    return R"(
table TDA010  message attachments
  ID                  identity
  InfoNo              text(50)
  AttachNo            int "附件号"
  AttachName          text(255) "附件名称"
  FileSize            bigint "大小"
  UpLoadPath          text(500)
  AttachText          binary
  unique InfoNo, AttachNo
)";
}

// Reminder short messages scheduled for a dated record (a work record, a
// document reminder): the number, the text and the moment to send, with the
// link to the record in TDA017, kept in step by the record's saves. The data
// server's outbox hands a due one to the gateway and marks SendResult.
const char* TDA004()
{
    return R"(
table TDA004  scheduled reminder short messages
  MessageNo           text(20) key "短信号"
  CalledNo            text(50) "手机号码"
  InfoText            text(500) "短信内容"
  SendPriLeveled      int default 7 "优先级"
  SendDt              text(10) "发送日期"
  SendTime            text(8) "发送时间"
  SendResult          int "发送结果"
)";
}

const char* TDA017()
{
    return R"(
table TDA017  the records reminder short messages were made for
  ID                  identity
  MessageNo           text(20) "短信号"
  RelevancyBlNo       text(50) "关联单号"
  RelevancyBlKindNo   text(30) "关联单据种类"
  index MessageNo
  index RelevancyBlNo, RelevancyBlKindNo
)";
}

// The fields a bill kind's messages may carry about the bill (TDA019) and the
// values of a message (TDA020: each value between two copies of its tag
// "[" + CustomFieldNo + "]"). The message window shows them; nothing of this
// client writes them.
const char* TDA019()
{
    return R"(
table TDA019  custom fields of the bill messages of a bill kind
  ID                  identity
  CustomFieldNo       text(20) "字段编号"
  RelevancyBlKindNo   text(30) "单据种类"
  CustomFieldName     text(20) "字段名称"
  CustomFieldOrder    int "顺序"
  unique RelevancyBlKindNo, CustomFieldNo
)";
}

const char* TDA020()
{
    return R"(
table TDA020  the custom field values of a bill message
  ID                  identity
  RelevancyInfoNo     text(50) "消息号"
  RelevancyBlKindNo   text(30) "单据种类"
  CustomBlText        text(4000) "字段内容"
  index RelevancyInfoNo
)";
}

// Short messages that came in from outside through the gateway, written by
// the data server's outbox (once per gateway message id); TransactMark
// stays empty until a message is dealt with. The view finds whose number
// sent it: an outside person's mobile number or an employee's registered one.
const char* TDA007()
{
    return R"(
table TDA007  incoming short messages
  owner 4405
  ID                  identity
  CallNo              text(20) "手机号码"
  MessageText         text(500) "短信息正文"
  ReceiveTime         datetime "发送时间"
  TransactMark        int "是否处理"
  GatewayMsgNo        text(50) "网关短信号"
  unique GatewayMsgNo

view VDA007  incoming short messages with the outside person or employee whose number sent them
  ID                  int
  CallNo              text(20) "手机号码"
  CustName            text(50) "姓名"
  CAUnitNm            text(500) "外部单位"
  ReceiveTime         datetime "发送时间"
  MessageText         text(500) "短信息正文"
  TransactMark        int "是否处理"
  CustNo              text(20) "外部单位"
  CustManNo           text(20) "外部人员"
  EmpNo               text(20) "员工"
  EmpNm               text(50) "员工姓名"
  DeptNo              text(20) "部门"
  DeptNm              text(50) "部门名称"
  DeptNoPath          text(500)
  as
    SELECT S.ID, S.CallNo, P.Name AS CustName, U.CAUnitNm, S.ReceiveTime, S.MessageText, S.TransactMark, P.CustNo, P.CustManNo,
           E.EmpNo, E.EmpNm, D.DeptNo, D.DeptNm, D.NoPath AS DeptNoPath
    FROM TDA007 S
    LEFT OUTER JOIN TAD007 P ON P.CustManNo = (SELECT MIN(P1.CustManNo) FROM TAD007 P1 WHERE P1.MobileNo = S.CallNo)
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = P.CustNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = (SELECT MIN(M.ManNo) FROM VAX017_MobileNo M WHERE M.MessageReg = S.CallNo)
    LEFT OUTER JOIN TAF183 ED ON ED.EmpNo = E.EmpNo AND ED.StopUseState = 1 AND NOT EXISTS (
        SELECT 1 FROM TAF183 N WHERE N.EmpNo = ED.EmpNo AND N.StopUseState = 1 AND N.ID > ED.ID)
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = ED.DeptNo
)";
}

// Groups of mobile numbers: items "139%" (numbers beginning with 139) and
// "%888%" (numbers containing 888), comma separated.
const char* TDA014()
{
    return R"(
table TDA014  mobile number groups
  owner 4403
  NoGroupNo           text(20) key "号码组编号"
  NoGroupName         text(50) "号码组名称"
  NoGroupCharacter    text(500) "号码组特征"
)";
}

const char* TDA016()
{
    return R"(
table TDA016  message types
  owner 4402
  ID                  identity
  InfoTypeNo          text(20) key "消息类型编码"
  InfoTypeName        text(50) not null "消息类型名称"
  InfoTypeCode        text(20) not null "消息类型简称"
  StopUseState        bit default 1
  Exp                 text(500) "说明"
  unique InfoTypeName
  unique InfoTypeCode
)";
}

// The bill a message was sent about.
const char* TDA021()
{
    return R"(
table TDA021  the bills messages are about
  ID                  identity
  InfoNo              text(50) "消息号"
  RelevancyBlNo       text(50) "单据号"
  RelevancyBlKindNo   text(30) "单据种类"
  index InfoNo
  index RelevancyBlNo
)";
}

// Each operator's frequent contacts, one employee a row.
const char* TDA024()
{
    return R"(
table TDA024  frequent contacts
  ID                  identity
  RegManNo            text(20)
  RelevancyEmpNoList  text(20) "常用联系人"
  unique RegManNo, RelevancyEmpNoList
)";
}

// Who may read a bulletin (departments, a comma list; empty for all) and until when.
const char* TDA028()
{
    return R"(
table TDA028  bulletin publishing
  InfoNo              text(50) key "消息号"
  ExamineDept         text(4000) "查看部门"
  VolidDt             datetime "有效日期"
  IfPublish           int default 0 "发布"
)";
}

const char* TDA029()
{
    return R"(
table TDA029  bulletins an employee has read
  ID                  identity
  EmpNo               text(20)
  InfoNo              text(50)
  unique EmpNo, InfoNo
)";
}

} // namespace orvia::schema::account
