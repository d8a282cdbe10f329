#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM014()
{
    return R"(
table TAM014  fields of information formats
  FieldNo             text(30) key "字段编号"
  DocFormatKindNo     text(30)
  FieldName           text(100) "字段名称"
  FieldType           int "字段类型"
  Sn                  int "序号"
)";
}

} // namespace orvia::schema::account
