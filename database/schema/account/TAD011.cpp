#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD011()
{
    return R"(
table TAD011  customer classes: trees of classes, one dimension per top row
  ID                  identity
  CustClsNo           text(20) key
  CustClsName         text(50)
  CustClsCode         text(20)
  ParentClsNo         text(20)
  NoPath              text(400)
  NamePath            text(1000)
  NoTableName         text(50)
  Start1State         bit default 1
  ListSn              int

view VAD011_1  the customer-class tree of the navigation trees: the classes in use
  ID                  text(20)
  Code                text(20)
  Name                text(50)
  PID                 text(20)
  NoPath              text(400)
  ListSn              int
  as
    SELECT CustClsNo AS ID, CustClsCode AS Code, CustClsName AS Name, ParentClsNo AS PID, NoPath, ListSn
    FROM TAD011 WHERE Start1State = 1
)";
}

} // namespace orvia::schema::account
