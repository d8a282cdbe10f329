/*
 * Supplies the schema text that files persons under classes, with a view that names both ends of a
 * link.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Links of external persons to the classes of their operator's tree.
const char* TAD002()
{
    // Neither index is unique, since a person may stand in several classes and a class may hold
    // many persons. The left joins keep a link in the view, with NULL names, when its person or
    // class is not found.
    return R"(
table TAD002  classes of the external persons: one row per person and class
  shared every operator files the persons he looks after in his own tree; the server refuses a link to another's class
  ID                  int key
  CustManNo           text(20)
  ExteriorManClsNo    text(20)
  index CustManNo
  index ExteriorManClsNo

view VAD002  the person links with the person's and the class's names
  ID                  int
  CustManNo           text(20)
  ExteriorManClsNo    text(20)
  CustManName         text(50)
  ExteriorManClsName  text(50)
  ExteriorManClsCode  text(20)
  as
    SELECT L.ID, L.CustManNo, L.ExteriorManClsNo, P.Name AS CustManName, C.ExteriorManClsName, C.ExteriorManClsCode
    FROM TAD002 L LEFT OUTER JOIN TAD007 P ON P.CustManNo = L.CustManNo
    LEFT OUTER JOIN TAD001 C ON C.ExteriorManClsNo = L.ExteriorManClsNo
)";
}

} // namespace orvia::schema::account
