/*
 * Gives the schema text of the table that stores report templates and query templates side by
 * side.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF225()
{
    // ReportTemplateNo is a plain int key, not an identity, so a new template must bring a number
    // not yet in use. ObjectKind has no default and stays null unless written.
    return R"(
table TAF225  report and query templates (query templates are ObjectKind 2)
  shared every operator keeps his own report and query templates
  ReportTemplateNo    int key
  ReportTemplateName  text(100)
  ReportObjectNo      text(20)
  ReportTemplateExp   text(200)
  ReportHandlerNo     text(20)
  ReportFilterComponentMessage memo
  ObjectKind          int
  ReportTotalField    memo
  ReportListField     memo
  ReportAccessingManList memo
  IfService           bit default 0
  ServiceSQLSentence  memo
  ChsNo               text(50)
  ListNo              int
  index ReportObjectNo
)";
}

} // namespace orvia::schema::account
