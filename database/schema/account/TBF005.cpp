#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The periodic income settings of service lines: one row per line of a bill
// (BlKindNo, BlNo, RowMark), written with the bill's save under its number;
// on a contract, its fixed charges (a rent), each the origin of the dated
// lines and plan rows made of it.
const char* TBF005()
{
    return R"(
table TBF005  periodic income settings of service lines
  owner 2301, 3408, 3409, 3410
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowMark             int
  RowNo               int
  ParameNo            text(20)
  TimeUnit            text(10)
  PayCyc              int
  Price               money
  PayDayNum           int
  index BlKindNo, BlNo, RowMark

view VBF005  fixed income rows of the contracts with the name of what they charge
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int  "序号"
  RowMark             int
  ParameNo            text(20)
  ParameNm            text(200)  "收费项目"
  TimeUnit            text(10)  "计价单位"
  Price               money  "单价"
  PayCyc              int  "付款周期"
  PayDayNum           int  "付款天数"
  as
    SELECT F.ID, F.BlKindNo, F.BlNo, F.RowNo, F.RowMark, F.ParameNo,
           COALESCE(S.ServiceChargeName, C.ChargeSubjectName) AS ParameNm, F.TimeUnit, F.Price, F.PayCyc, F.PayDayNum
    FROM TBF005 F
    LEFT OUTER JOIN TAF070 S ON F.BlKindNo = 'TBC046_3' AND S.ServiceChargeNo = F.ParameNo
    LEFT OUTER JOIN TAC001 C ON F.BlKindNo <> 'TBC046_3' AND C.ChargeSubjectNo = F.ParameNo
    WHERE F.BlKindNo IN ('TBC046_1', 'TBC046_2', 'TBC046_3')
)";
}

} // namespace orvia::schema::account
