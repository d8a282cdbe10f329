/*
 * Returns the schema text of the fault analyses and of a view that names their part, cause and
 * unit. An analysis holds no unit number: the view goes by demand number and row mark to TAD020,
 * and from there through TBD009 and TBD008 to the serial number and product.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which parts of a unit named on a service demand were damaged and why; the
// rows belong to the demand's equipment row, and the unit's serial number
// finds the analyses of all its demands.
const char* TAD022()
{
    // TAF068 is joined twice: U is the product of the unit itself, P the damaged part, so PrdNm
    // and PartsNm come from different rows. The link to TAD020 is RowMark, not EquipmentSn. If a
    // demand's row mark changes without its analyses, they stay listed but lose serial number and
    // product.
    return R"(
table TAD022  fault analyses of the units of service demands
  writer 4001/270 the demand's fault analysis records the damaged parts of its units
  writer 4001/204 a service demand deletes its fault analyses with itself
  ID                  identity
  ServiceDemandNo     text(20)  "服务需求号"
  EquipmentSn         int  "序号"
  RowMark             int
  FailCauseNo         text(20)  "故障原因"
  Memo                text(200)  "备注"
  PartsNo             text(20)  "损坏部件"
  index ServiceDemandNo, RowMark

view VAD022_1  the fault analyses with their part, cause and the unit they were made for
  ID                  int
  ServiceDemandNo     text(20)  "服务需求号"
  EquipmentSn         int  "序号"
  RowMark             int
  FailCauseNo         text(20)  "故障原因"
  Memo                text(200)  "备注"
  PartsNo             text(20)  "损坏部件"
  PartsNm             text(500)  "损坏部件"
  FailCauseName       text(100)  "故障原因"
  FailResolventNo     text(200)  "解决办法"
  PrdListNo           text(50)  "序列号"
  PrdNm               text(500)  "设备名称"
  PrdWithinNo         text(20)
  as
    SELECT F.ID, F.ServiceDemandNo, F.EquipmentSn, F.RowMark, F.FailCauseNo, F.Memo, F.PartsNo, P.PrdNm AS PartsNm,
           C.FailCauseName, C.FailResolventNo, S.PrdListNo, U.PrdNm, L.PrdWithinNo
    FROM TAD022 F
    LEFT OUTER JOIN TAD020 A ON A.ProjNo = F.ServiceDemandNo AND A.RowMark = F.RowMark
    LEFT OUTER JOIN TBD009 S ON S.EquipmentSysNo = A.EquipmentSysNo
    LEFT OUTER JOIN TBD008 L ON L.EquipmentRegNo = S.EquipmentRegNo AND L.RowMark = S.TBD008RowMark
    LEFT OUTER JOIN TAF068 U ON U.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = F.PartsNo
    LEFT OUTER JOIN TAD015 C ON C.FailCauseNo = F.FailCauseNo
)";
}

} // namespace orvia::schema::account
