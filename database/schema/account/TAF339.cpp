#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF339()
{
    return R"(
table TAF339  proceedings of the account set's implementation (type 4: an object's basic settings are done)
  ID                  identity
  ProceedingType      int
  ProceedingNo        text(20)
  IfComp              bit default 0
  index ProceedingType, ProceedingNo

view VAF301_01  what an object is for: the help text of its form's purpose, per object
  ObjectNo            int
  PhraseText          memo
  as
    SELECT VAS030_01.ObjectNo, VAF301.PhraseText
    FROM VAF301 INNER JOIN VAS030_01 ON VAS030_01.BlKindNo = VAF301.FormsNo
    WHERE VAF301.ClsSn = 1
)";
}

} // namespace orvia::schema::account
