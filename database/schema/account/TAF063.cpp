/*
 * Describes the tree of places inside the depots as schema text, with a view that reads the
 * parent's name from the same table and the depot's name from TAF062.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A name is unique within its depot as a whole, not under its parent: two shelves of one depot
// cannot both hold a place A1, but two depots can each have one.
const char* TAF063()
{
    // The parent is matched by DepositaryNo alone, which is the key, so a place gets at most one
    // parent and its row is not doubled. A top place has no match and stays in the list with
    // ParentDepositaryName NULL. The view copies NoPath and NamePath as stored, so a change of
    // parent must be written to the paths too.
    return R"(
table TAF063  storage places of the depots: a tree by ParentDepositaryNo inside one depot
  ID                  identity
  DepositaryNo        text(20) key
  DepositaryName      text(100)
  DepositaryCode      text(20)
  ParentDepositaryNo  text(20)
  NoPath              text(500)
  NamePath            text(1000)
  AscrpDepotNo        text(20)
  StopUseState        bit default 1
  ListSn              int
  unique AscrpDepotNo, DepositaryName
  index ParentDepositaryNo

view VAF063  the storage places with their parent's and depot's names
  ID                  int
  DepositaryNo        text(20)
  DepositaryName      text(100)
  DepositaryCode      text(20)
  ParentDepositaryNo  text(20)
  ParentDepositaryName text(100)
  AscrpDepotNo        text(20)
  AscrpDepotName      text(100)
  StopUseState        bit
  NoPath              text(500)
  NamePath            text(1000)
  ListSn              int
  as
    SELECT S.ID, S.DepositaryNo, S.DepositaryName, S.DepositaryCode, S.ParentDepositaryNo,
           P.DepositaryName AS ParentDepositaryName, S.AscrpDepotNo, D.DepotName AS AscrpDepotName, S.StopUseState,
           S.NoPath, S.NamePath, S.ListSn
    FROM TAF063 S
    LEFT OUTER JOIN TAF063 P ON P.DepositaryNo = S.ParentDepositaryNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = S.AscrpDepotNo
)";
}

} // namespace orvia::schema::account
