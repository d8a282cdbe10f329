#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF338()
{
    return R"(
table TAF338  objects related to an operator: the reports and report templates handed to him
  ID                  identity
  LoginID             int
  RelevancyObjectTypeNo int
  RelevancyObjectNo   int
  index LoginID

view VAF338  the my-report entries of each login with the menu path of the report object behind them
  LoginID             int
  RelevancyObjectTypeNo int
  RelevancyObjectNo   int
  NoPath              text(200)
  as
    SELECT M.LoginID, M.RelevancyObjectTypeNo, M.RelevancyObjectNo, TAF201.NoPath
    FROM TAF338 M
    LEFT OUTER JOIN TAF225 L ON M.RelevancyObjectTypeNo = 6 AND L.ReportTemplateNo = M.RelevancyObjectNo
    INNER JOIN TAS067 ON TAS067.ObjectNo = CASE WHEN M.RelevancyObjectTypeNo = 6 THEN CAST(L.ReportObjectNo AS INT)
                                                ELSE M.RelevancyObjectNo END
    INNER JOIN TAF201 ON TAF201.SysNo = TAS067.SysNo
)";
}

} // namespace orvia::schema::account
