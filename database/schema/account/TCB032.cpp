/*
 * Supplies the schema text for the links between responsibility centres and companies, with a view
 * that looks up both names on each read.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The companies a responsibility centre serves; VCB032 names them.
const char* TCB032()
{
    // The unique pair admits a company once per centre but lets it belong to several centres. Both
    // joins are outer, so a link whose centre or company has no row still shows, with a null name.
    return R"(
table TCB032  the companies a responsibility centre serves
  owner 3002
  ID                  identity
  DutyCenterNo        text(20)       "责任中心"
  ComNo               text(20)       "公司"
  unique DutyCenterNo, ComNo

view VCB032  the companies of the responsibility centres with their names
  ID                  int
  DutyCenterNo        text(20)
  DutyCenterName      text(50)       "责任中心"
  ComNo               text(20)
  ComNm               text(50)       "关联公司"
  as
    SELECT L.ID, L.DutyCenterNo, C.DutyCenterName, L.ComNo, P.ComNm FROM TCB032 L
    LEFT OUTER JOIN TCB026 C ON C.DutyCenterNo = L.DutyCenterNo
    LEFT OUTER JOIN TAF022 P ON P.ComNo = L.ComNo
)";
}

} // namespace orvia::schema::account
