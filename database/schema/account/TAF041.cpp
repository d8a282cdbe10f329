#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF041()
{
    return R"(
table TAF041  supplier classes of the external units: one row per unit and class
  BlNo                text(20) key
  SplNo               text(20)
  SplClsNo            text(20)
  index SplNo

view VAF041_1  the supplier classes of the external units, by class key
  SplNo               text(20)
  ID                  text(20)
  as
    SELECT SplNo, SplClsNo AS ID FROM TAF041
)";
}

} // namespace orvia::schema::account
