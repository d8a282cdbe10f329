/*
 * Returns the schema text of the links between companies and company classes, and of a view that
 * adds both names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The links of companies to company classes, one class per class group.
const char* TAF023()
{
    // Both indexes are plain, so the rule of one class per group rests on the writers: a new link
    // has to replace the old one of its group.
    return R"(
table TAF023  company class links
  owner 1906
  writer 1957 companies dropped onto a class take its link in place of their link of its group
  ID                  identity
  BlNo                int
  ComNo               text(20)
  ComClsNo            text(20)
  ListSn              int
  index ComNo
  index ComClsNo

view VAF023  company class links with the names of company and class
  ID                  int
  BlNo                int
  ComNo               text(20)
  ComClsNo            text(20)
  ListSn              int
  ComNm               text(100)
  ComClsName          text(50)
  as
    SELECT L.ID, L.BlNo, L.ComNo, L.ComClsNo, L.ListSn, D.ComNm, C.ComClsName
    FROM TAF023 L LEFT OUTER JOIN TAF022 D ON D.ComNo = L.ComNo
    LEFT OUTER JOIN TAF024 C ON C.ComClsNo = L.ComClsNo
)";
}

} // namespace orvia::schema::account
