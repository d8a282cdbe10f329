#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The facilities, each a line of the registration bill that brought it in,
// with the counts of its use numbers: all, lent and stopped. Only the data
// server writes the counts.
const char* TDG003()
{
    return R"(
table TDG003  facilities
  detail of TDG008
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(20)  "单据号"
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentNo     text(20) key  "设施编号"
  EstablishmentCode   text(50)  "简称"
  EstablishmentName   text(100) "设施名称"
  StartState          bit default 1  "启用"
  TotalNum            int default 0  "使用号总数"
  UsedNum             int default 0  "已使用数"
  StopUseNum          int default 0  "停用数"
  ListSn              int       "序号"
  unique EstablishmentKindNo, EstablishmentName
  index BlNo

table TDG004  the classes facilities stand in
  owner 20204
  EstablishmentClsNo  text(20)  "设施类别"
  EstablishmentNo     text(20)  "设施编号"
  unique EstablishmentClsNo, EstablishmentNo
  index EstablishmentNo
)";
}

} // namespace orvia::schema::account
