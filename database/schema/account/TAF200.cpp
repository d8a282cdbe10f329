/*
 * Gives the schema text of the table that keeps print templates as XML.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF200()
{
    // A suite name may recur under another BlStyle but stands only once within one. TemplateID has
    // no unique rule.
    return R"(
table TAF200  stored print templates per bill style (IfInurePrint 1: effective bills only)
  ID                  identity
  TemplateID          text(50)
  BlStyle             text(30)
  SuiteName           text(60)
  XML                 memo
  Ord                 int default 0
  IfBillPrint         int default 0
  IfInurePrint        int default 0
  unique BlStyle, SuiteName
)";
}

} // namespace orvia::schema::account
