#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF344()
{
    return R"(
table TAF344  the templates each operator keeps in his list of an object
  shared every operator keeps his own list of templates
  ID                  identity
  UserNo              text(20)
  ReportObjectNo      text(20)
  ReportTemplateNo    int
  IfEnterListMark     bit default 0
  ListSn              int
  index UserNo, ReportObjectNo
)";
}

} // namespace orvia::schema::account
