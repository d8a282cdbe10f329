/*
 * Returns the declaration of the tree of rebate kinds, and of a view that joins the table to
 * itself for the parent's name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF108()
{
    // InPMark and SellPMark are separate bits without a default, so a kind can have both, or leave
    // them NULL. ParentName is read from the parent's row, while NamePath is stored, so a renamed
    // parent shows in NamePath once the paths are written again.
    return R"(
table TAF108  rebate kinds, a tree by ParentNo; InPMark and SellPMark say whether a kind arises from purchases or sales
  ID                  identity
  RtnKindNo           text(20) key  "返款编码"
  RtnKindName         text(50)
  RtnKindCode         text(20)
  StopUseState        bit default 1
  ParentNo            text(20)  "上级种类"
  NoPath              text(500)
  NamePath            text(500)  "返款种类路径"
  InPMark             bit
  SellPMark           bit
  ListSn              int
  index ParentNo

view VAF108  the rebate kinds with their parent's name
  ID                  int
  RtnKindNo           text(20)  "返款编码"
  RtnKindName         text(50)
  RtnKindCode         text(20)
  StopUseState        bit
  ParentNo            text(20)  "上级种类"
  ParentName          text(50)
  NoPath              text(500)
  NamePath            text(500)  "返款种类路径"
  InPMark             bit
  SellPMark           bit
  ListSn              int
  as
    SELECT K.ID, K.RtnKindNo, K.RtnKindName, K.RtnKindCode, K.StopUseState, K.ParentNo, P.RtnKindName AS ParentName,
           K.NoPath, K.NamePath, K.InPMark, K.SellPMark, K.ListSn
    FROM TAF108 K LEFT OUTER JOIN TAF108 P ON P.RtnKindNo = K.ParentNo
)";
}

} // namespace orvia::schema::account
