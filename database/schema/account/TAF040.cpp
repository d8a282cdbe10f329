#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF040()
{
    return R"(
table TAF040  supplier classes: trees of classes, one dimension per top row
  ID                  identity
  SplClsNo            text(20) key
  SplClsName          text(50)
  SplClsCode          text(20)
  ParentClsNo         text(20)
  NoPath              text(400)
  NamePath            text(1000)
  NoTableName         text(50)
  Start1State         bit default 1
  ListSn              int

view VAF040_1  the supplier-class tree of the navigation trees: the classes in use
  ID                  text(20)
  Code                text(20)
  Name                text(50)
  PID                 text(20)
  NoPath              text(400)
  ListSn              int
  as
    SELECT SplClsNo AS ID, SplClsCode AS Code, SplClsName AS Name, ParentClsNo AS PID, NoPath, ListSn
    FROM TAF040 WHERE Start1State = 1
)";
}

} // namespace orvia::schema::account
