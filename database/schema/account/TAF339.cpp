#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF339()
{
    return R"(
table TAF339  proceedings of the account set's implementation (type 4: an object's basic settings are done; types 1 and 2, an operator's (LoginID) known must-know documents and hidden learning items)
  ID                  identity
  LoginID             int
  ProceedingType      int
  ProceedingNo        text(20)
  IfComp              bit default 0
  index ProceedingType, ProceedingNo
  unique LoginID, ProceedingType, ProceedingNo where ProceedingType IN (1, 2)
)";
}

} // namespace orvia::schema::account
