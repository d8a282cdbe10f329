#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Text templates: ready texts a form drops into one of its text fields, one
// kind of text (its number and name) with its classes of texts.
const char* TAF187()
{
    return R"(
table TAF187  text templates
  owner 4023
  ID                  identity
  FormatTextNo        text(20)  "文本编号"
  FormatTextName      text(50)  "文本名称"
  FormatClsNo         text(20)  "类别编码"
  FormatClsSn         int  "序号"
  FormatClsExp        text(100)  "说明"
  FormatTextText      text(5000)  "文本内容"
  index FormatTextNo
)";
}

} // namespace orvia::schema::account
