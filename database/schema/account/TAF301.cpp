#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF301()
{
    return R"(
table TAF301  help items per form
  owner 4510
  ID                  identity
  FormsNo             text(50)
  Cls                 text(40)
  HelpName            text(100)
  HelpPhraseNo        text(20)
  ListSn              int
  FormsName           text(100)
  unique FormsNo, Cls, HelpName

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

view VAF301_02  help topics to search: the systems and objects of the products, and the objects' flows
  TypeNo              int
  TypeName            text(4)
  SearchType          text(6)
  SearchNo            text(20)
  SearchText          text(54)
  SysNo               text(20)
  ListSn              int
  ListSn1             int
  ListSn2             int
  ListSn3             int
  SearchName          text(50)
  as
    SELECT 1 AS TypeNo, '系统' AS TypeName, 'Sys' AS SearchType, SysNo AS SearchNo, SysName AS SearchText, SysNo,
           ListSn, 1 AS ListSn1, 0 AS ListSn2, 0 AS ListSn3, SysName AS SearchName
    FROM TAF201
    UNION ALL
    SELECT 1, '对象', 'Object', CONVERT(VARCHAR(20), ObjectNo), ObjectName, SysNo, ListSn, 2, 0, 0, ObjectName
    FROM VAS030_04
    UNION ALL
    SELECT 2, '流程', 'Object', CONVERT(VARCHAR(20), TAS096.ObjectNo), TAS096.FlowName, VAS030_04.SysNo, VAS030_04.ListSn, 3, 0, 0,
           VAS030_04.ObjectName
    FROM TAS096 INNER JOIN VAS030_04 ON VAS030_04.ObjectNo = TAS096.ObjectNo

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
