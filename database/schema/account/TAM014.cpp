/*
 * Declares the fields, each tied to one format by DocFormatKindNo. TAM015 keeps the values as
 * text, so FieldType is what tells how to read them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM014()
{
    return R"(
table TAM014  fields of information formats: FieldType C text, CM long text, N whole number, NF number, D date, DT time, R and RT a value chosen, NS, CT
  FieldNo             text(30) key "字段编号"
  DocFormatKindNo     text(30)
  FieldName           text(100) "字段名称"
  FieldType           text(10) "字段类型"
  Sn                  int "序号"
)";
}

} // namespace orvia::schema::account
