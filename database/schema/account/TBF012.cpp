/*
 * Returns schema text that defines a contract's facility rows and a view that adds each facility's
 * name, short code, start flag and kind to them. The row holds just the facility's number, so a
 * renamed facility shows its new name on old contracts too.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The facilities a contract covers (a sales contract's rented rooms or
// equipment), one row per facility with a remark.
const char* TBF012()
{
    // The unique key ends in RowMark, not EstablishmentNo, so the table itself lets one contract
    // list a facility twice. The kind is found through the facility: a row whose facility is
    // absent from TDG003 stays in the view, with the facility's and the kind's columns null.
    return R"(
table TBF012  facilities covered by the contracts
  owner 3410, 3408, 3409
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int  "序号"
  RowMark             int
  EstablishmentNo     text(20)  "设施"
  Memo                text(500)  "备注"
  unique BlKindNo, BlNo, RowMark

view VBF012  facilities of the contracts with their kind and names
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int  "序号"
  RowMark             int
  EstablishmentKindNo text(20)
  EstablishmentKindName text(100)  "设施种类"
  EstablishmentNo     text(20)  "设施编号"
  EstablishmentName   text(100)  "设施名称"
  EstablishmentCode   text(50)  "简称"
  StartState          bit  "启用"
  Memo                text(500)  "备注"
  as
    SELECT F.ID, F.BlKindNo, F.BlNo, F.RowNo, F.RowMark, E.EstablishmentKindNo, K.EstablishmentKindName, F.EstablishmentNo,
           E.EstablishmentName, E.EstablishmentCode, E.StartState, F.Memo
    FROM TBF012 F
    LEFT OUTER JOIN TDG003 E ON E.EstablishmentNo = F.EstablishmentNo
    LEFT OUTER JOIN TDG001 K ON K.EstablishmentKindNo = E.EstablishmentKindNo
)";
}

} // namespace orvia::schema::account
