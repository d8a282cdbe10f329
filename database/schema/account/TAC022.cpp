/*
 * Builds the schema text for a tree of subjects held in one table, where ParentNo points at
 * another row's CommonApportSubjectNo. The view joins the table to itself to show each subject
 * beside its parent's name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The shared-cost subjects: a tree whose leaves name the costs spread over
// departments and employees.
const char* TAC022()
{
    // Code and name are unique only where filled in: many subjects may leave the code blank, but
    // two cannot both hold "A1". CommonApportSubjectNo is unique without condition, which also
    // keeps the view's self-join at one parent per row. A top subject finds no parent, and the
    // left join keeps it with '全部' as its ParentNm.
    return R"(
table TAC022  shared-cost subjects
  ID                      identity
  CommonApportSubjectNo   text(20)  "公共分摊科目"
  CommonApportSubjectCode text(20)  "公共分摊科目编码"
  CommonApportSubjectName text(100)  "公共分摊科目名称"
  ParentNo                text(20)
  NoPath                  text(500)
  NamePath                text(500)
  StopUseState            int
  ListSn                  int
  unique CommonApportSubjectNo
  unique CommonApportSubjectName where CommonApportSubjectName IS NOT NULL AND CommonApportSubjectName <> ''
  unique CommonApportSubjectCode where CommonApportSubjectCode IS NOT NULL AND CommonApportSubjectCode <> ''

view VAC022  shared-cost subjects with their parents
  ID                      int
  CommonApportSubjectNo   text(20)   "公共分摊科目编码"
  CommonApportSubjectCode text(20)   "公共分摊科目助记码"
  CommonApportSubjectName text(100)  "公共分摊科目名称"
  ParentNo                text(20)
  ParentNm                text(100)  "上级公共分摊科目"
  NoPath                  text(500)
  NamePath                text(500)
  StopUseState            bit        "启用状态"
  ListSn                  int
  as
    SELECT S.ID, S.CommonApportSubjectNo, S.CommonApportSubjectCode, S.CommonApportSubjectName, S.ParentNo,
           COALESCE(P.CommonApportSubjectName, '全部') AS ParentNm, S.NoPath, S.NamePath, S.StopUseState, S.ListSn
    FROM TAC022 S LEFT OUTER JOIN TAC022 P ON P.CommonApportSubjectNo = S.ParentNo
)";
}

} // namespace orvia::schema::account
