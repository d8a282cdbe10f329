/*
 * Declares the formats. StopUseState reads the other way round from its name: 1, the default,
 * means in use.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM013()
{
    return R"(
table TAM013  information formats
  DocFormatKindNo     text(30) key "格式编号"
  DocFormatName       text(100) "格式名称"
  StopUseState        bit default 1 "启用"
)";
}

} // namespace orvia::schema::account
