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

} // namespace orvia::schema::account
