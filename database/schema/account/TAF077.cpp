/*
 * Returns the declaration of a class tree held in one table, and of a view that joins the table to
 * itself to show the parent's name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF077()
{
    // The outer join keeps top classes, whose ParentClsName is NULL because no parent row matches.
    // Names and codes are unique over the whole tree, so two branches cannot both have a class of
    // the same name.
    return R"(
table TAF077  service-income classes: a tree by ParentClsNo
  ServiceChargeClsNo  text(20) key
  ServiceChargeClsName text(100)
  ServiceChargeClsCode text(20)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  ListSn              int
  StopUseState        bit default 1
  unique ServiceChargeClsName
  unique ServiceChargeClsCode
  index ParentClsNo

view VAF077  the service-income classes with their parent's name
  ServiceChargeClsNo  text(20)
  ServiceChargeClsName text(100)
  ServiceChargeClsCode text(20)
  ParentClsNo         text(20)
  ParentClsName       text(100)
  NoPath              text(500)
  NamePath            text(1000)
  ListSn              int
  StopUseState        bit
  as
    SELECT C.ServiceChargeClsNo, C.ServiceChargeClsName, C.ServiceChargeClsCode, C.ParentClsNo,
           P.ServiceChargeClsName AS ParentClsName, C.NoPath, C.NamePath, C.ListSn, C.StopUseState
    FROM TAF077 C LEFT OUTER JOIN TAF077 P ON P.ServiceChargeClsNo = C.ParentClsNo
)";
}

} // namespace orvia::schema::account
