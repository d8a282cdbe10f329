#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The origin each importable kind (the bills and the three base kinds taken
// over by their selection windows) takes its outside records from, and the
// kinds that can be linked with the origin of their link.
const char* TAF343()
{
    return R"(
table TAF343  the outside data origin of a bill kind
  owner 3070
  BlKindNo            text(30) key
  DataOriginNo        text(20)

view VAF343  the importable bill kinds with their linked origin
  BlKindNo            text(30)
  BlKindName          text(100)
  OriginDataName      text(50)
  DataOriginServiceName text(100)
  DataOriginSuiteNmName text(100)
  DataOriginNo        text(20)
  as
    SELECT K.BlKindNo, K.BlKindName, O.OriginDataName, O.DataOriginServiceName, O.DataOriginSuiteNmName, L.DataOriginNo
    FROM TAS030 K
    LEFT OUTER JOIN TAF343 L ON L.BlKindNo = K.BlKindNo
    LEFT OUTER JOIN TAF340 O ON O.DataOriginNo = L.DataOriginNo
    WHERE K.BlKindNo IN ('TBC003', 'TBC003_2', 'TBC001', 'TBC001_2', 'TCB001_1', 'TCB001_2', 'TCB002_1', 'TCB002_2')
    UNION ALL
    SELECT B.KindNo, B.KindName, O.OriginDataName, O.DataOriginServiceName, O.DataOriginSuiteNmName, L.DataOriginNo
    FROM (SELECT 'TDF005' AS KindNo, '项目登记单' AS KindName UNION ALL SELECT 'TAF066', '部门设置'
          UNION ALL SELECT 'TCB016', '资金收付类型') B
    LEFT OUTER JOIN TAF343 L ON L.BlKindNo = B.KindNo
    LEFT OUTER JOIN TAF340 O ON O.DataOriginNo = L.DataOriginNo
)";
}

} // namespace orvia::schema::account
