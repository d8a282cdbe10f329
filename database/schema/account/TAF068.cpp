#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF068()
{
    return R"(
table TAF068  products
  PrdWithinNo         text(20) key
  PrdCode             text(50)
  PrdNm               text(200)
  PrdSpec             memo
  FactNo              text(50)
  MainMeasUnitNo      text(20)
  Taxrate             decimal(18,4) default 0
  BrdClsNo            text(20)
  PrdClsNo            text(20)
  PrdCatenaNo         text(20)
  EquipmentNo         text(20)
  HomemadeMark        bit default 0
  CheckMark           bit default 0
  PrdCompleteCheckMark bit default 0
  ListSn              int
  FinishedProductMark bit default 0
  PartsMark           bit default 0
  StopUseState        bit default 1
  index BrdClsNo
  index PrdCatenaNo
)";
}

} // namespace orvia::schema::account
