/*
 * Declares the publishing rules. The index on the document kind is not unique, so one kind may go
 * to several sites.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM005()
{
    return R"(
table TAM005  which document kinds go to which outside web site, as which of the site's classes
  RuleNo              text(20)
  RuleName            text(100) "规则名称"
  DocKindNo           text(30) "文档种类"
  PublishNetNo        text(20) "网站"
  WebDocKind          text(50) "网站文档类别"
  index DocKindNo
)";
}

} // namespace orvia::schema::account
