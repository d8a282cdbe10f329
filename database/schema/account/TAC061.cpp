#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC061()
{
    return R"(
table TAC061  statement templates
  ID                  identity
  TemplateNo          text(30) key
  TemplateName        text(50)
  ReportObjectNo      int
  StopUseState        bit default 0
  StartDt             datetime
  EndDt               datetime
)";
}

} // namespace orvia::schema::account
