#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Messages: the text and who sent it. Short messages wait unsent in TDA003
// until a gateway takes them.
const char* TDA002()
{
    return R"(
table TDA002  messages
  ID                  identity
  InfoNo              text(50) key
  InfoKind            int
  SendManNo           text(20)
  SendManType         int
  InfoText            text(8000)
  RegTime             datetime
  SendTime            datetime
  StopUseState        bit default 1
)";
}

const char* TDA003()
{
    return R"(
table TDA003  the short messages of a message, one per receiver
  ID                  identity
  InfoNo              text(50)
  ReceiveManNo        text(50)
  ReceiveManType      int
  MobileNo            text(50)
  SendResult          int
  PlanSendTime        datetime
  index InfoNo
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

} // namespace orvia::schema::account
