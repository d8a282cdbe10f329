#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Contract classes: a tree by ParentClsNo; the first letter of a path names
// the class group a class belongs to.
const char* TBF004()
{
    return R"(
table TBF004  contract classes: a tree by ParentClsNo with the path of class numbers
  ID                    identity
  ContractMostTypeNo    text(20) key
  ContractMostTypeCode  text(20)
  ContractMostTypeName  text(100)
  ParentClsNo           text(20)
  NoPath                text(400)
  NamePath              text(800)
  ListNo                int
  StopUseState          bit default 1
)";
}

} // namespace orvia::schema::account
