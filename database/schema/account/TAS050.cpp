/*
 * Declares the base-data kinds, which VAS030_01 takes in as objects of type 3 if their ObjectNo is
 * not null. A new kind starts in use and shown in menus.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS050()
{
    return R"(
table TAS050  base-data kinds
  BasedDataKindNo     text(30) key
  BasedDataKindName   text(100)
  ObjectNo            int
  StopUseState        bit default 1
  IfDisplayInMenu     bit default 1
  AllowObjectStopUse  bit
  SysObjectMark       bit
  SysObjectCode       text(40)
  SysObjectName       text(40)
  CatalogNo           text(40)
  CatalogCode         text(40)
  CatalogName         text(40)
)";
}

} // namespace orvia::schema::account
