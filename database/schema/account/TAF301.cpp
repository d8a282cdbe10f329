#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF301()
{
    return R"(
table TAF301  help items per form
  ID                  identity
  FormsNo             text(50)
  Cls                 text(40)
  HelpName            text(100)
  HelpPhraseNo        text(20)
  ListSn              int
  FormsName           text(100)
  index FormsNo

view VAF301  help items with their phrase text and the form's parent key
  ID                  int
  FormsNo             text(50)
  HelpName            text(100)
  ClsSn               int
  Cls                 text(40)
  ListSn              int
  HelpPhraseNo        text(20)
  PhraseName          text(100)
  PhraseText          memo
  ParentNo            text(100)
  as
    SELECT TAF301.ID, TAF301.FormsNo, TAF301.HelpName,
           CASE TAF301.Cls WHEN '对象用途' THEN 1 WHEN '操作' THEN 2 WHEN '字段(名词)说明' THEN 3 END AS ClsSn,
           TAF301.Cls, TAF301.ListSn, TAF301.HelpPhraseNo, TAF302.PhraseName, TAF302.PhraseText, TAF335.ParentNo
    FROM TAF301
    LEFT OUTER JOIN TAF302 ON TAF302.PhraseNo = TAF301.HelpPhraseNo
    LEFT OUTER JOIN TAF335 ON TAF335.FormsProgramNo = TAF301.FormsNo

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
