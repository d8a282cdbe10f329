/*
 * Gives the schema text of the systems that make up the products, nested through ParentSysNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF201()
{
    // SysNo is the key. ID is a plain int here, not an identity, so whoever writes a row must
    // supply it. IfUnStopUse has no default, so it is null unless set.
    return R"(
table TAF201  systems of the products
  SysNo               text(20) key
  SysCode             text(20)
  SysName             text(100)
  ParentSysNo         text(20)
  NoPath              text(200)
  ListSn              int
  PrdNo               text(20)
  StopUseState        bit default 1
  IfDisplayInMenu     bit default 1
  ID                  int
  IfUnStopUse         bit
  SysDescr            text(500)
  SysMark             text(1)
  IfBased             bit default 0
  IfUnderlingIn       bit default 0
  GodownMark          bit default 0
  index PrdNo
)";
}

} // namespace orvia::schema::account
