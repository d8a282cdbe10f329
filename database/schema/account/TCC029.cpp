#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which items of an older template a new template's item carries on: the
// figures of several old items are summed into the new one.
const char* TCC029()
{
    return R"(
table TCC029  items of a new template mapped onto an older one's
  owner 2013, 2015
  ID                  identity
  NewTemplateNo       text(30)       "新报表模板"
  NewProjNo           text(30)       "新报表项目"
  PrimaryTemplateNo   text(30)       "原报表模板"
  PrimaryProjNo       text(30)       "原报表项目"
  unique NewTemplateNo, NewProjNo, PrimaryProjNo
)";
}

} // namespace orvia::schema::account
