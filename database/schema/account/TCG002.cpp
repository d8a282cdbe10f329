#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The units meters measure in; other tables name a unit by its number.
const char* TCG002()
{
    return R"(
table TCG002  metering units
  owner 20212
  ID                  identity
  MeasUnitNo          text(20) key  "计量单位编号"
  MeasUnitName        text(50)  "计量单位名称"
  MeasUnitCode        text(20)  "单位简称"
  StopUseState        bit default 1
  unique MeasUnitName
  unique MeasUnitCode

view VCG002  the metering units
  ID                  int
  MeasUnitNo          text(20)  "计量单位编号"
  MeasUnitName        text(50)  "计量单位名称"
  MeasUnitCode        text(20)  "单位简称"
  StopUseState        bit
  as
    SELECT ID, MeasUnitNo, MeasUnitName, MeasUnitCode, StopUseState FROM TCG002
)";
}

} // namespace orvia::schema::account
