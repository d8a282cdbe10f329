/*
 * Gives the schema text of the report items and of two views that add the report's name. The
 * second view also joins the table to itself to give the name of the parent item.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// An item hangs under its parent item of the same report (path of numbers and
// of names from the root), as the items' set-up window and its parent chooser
// show them. Its formula and parameters are what the report's cells of that
// row calculate with.
const char* TAF221()
{
    // ReportProjNo is the key of the whole table, not of one report: if one report has an item 10,
    // no other can. This is why VAF221_1 can find a parent by its number alone, without comparing
    // ReportNo. The outer joins keep root items, whose ParentName is null, and items whose report
    // is not found. The views differ in columns: ProjEnterQuan, FoldRowMark and NoPrintMark are
    // only in VAF221, ParentName only in VAF221_1, and IfColumnbreakStart is in neither and has to
    // be read from the table. In both, the typed column list and the SELECT keep the same order.
    return R"(
table TAF221  report items
  owner 3261,3262
  ID                  identity
  ReportNo            text(30)
  ReportProjNo        text(30) key
  ReportProjName      text(100)
  ParentNo            text(30)
  NoPath              text(500)
  NamePath            text(1000)
  Level               int
  ListSn              int
  ProjExpressions     text(4000)
  RowParameList       text(4000)
  ProjEnterQuan       int default 0
  PayoutSubjects      text(4000)
  FoldRowMark         bit default 0
  TextMark            bit default 0
  IfColumnbreakStart  bit default 0
  NoPrintMark         bit default 0
  index ReportNo

view VAF221  the report items with their report's name
  ID                  int
  ReportNo            text(30)
  ReportName          text(50)
  ReportProjNo        text(30)
  ReportProjName      text(100)
  ParentNo            text(30)
  NoPath              text(500)
  NamePath            text(1000)
  Level               int
  ListSn              int
  ProjExpressions     text(4000)
  RowParameList       text(4000)
  ProjEnterQuan       int
  PayoutSubjects      text(4000)
  FoldRowMark         bit
  TextMark            bit
  NoPrintMark         bit
  as
    SELECT I.ID, I.ReportNo, R.ReportName, I.ReportProjNo, I.ReportProjName, I.ParentNo, I.NoPath, I.NamePath, I.Level,
           I.ListSn, I.ProjExpressions, I.RowParameList, I.ProjEnterQuan, I.PayoutSubjects, I.FoldRowMark, I.TextMark,
           I.NoPrintMark
    FROM TAF221 I LEFT OUTER JOIN TAF220 R ON R.ReportNo = I.ReportNo

view VAF221_1  the report items with their report's and their parent's names
  ID                  int
  ReportNo            text(30)
  ReportName          text(50)
  ReportProjNo        text(30)
  ReportProjName      text(100)
  ParentNo            text(30)
  ParentName          text(100)
  NoPath              text(500)
  NamePath            text(1000)
  Level               int
  ListSn              int
  ProjExpressions     text(4000)
  RowParameList       text(4000)
  PayoutSubjects      text(4000)
  TextMark            bit
  as
    SELECT I.ID, I.ReportNo, R.ReportName, I.ReportProjNo, I.ReportProjName, I.ParentNo, P.ReportProjName AS ParentName,
           I.NoPath, I.NamePath, I.Level, I.ListSn, I.ProjExpressions, I.RowParameList, I.PayoutSubjects, I.TextMark
    FROM TAF221 I LEFT OUTER JOIN TAF220 R ON R.ReportNo = I.ReportNo
    LEFT OUTER JOIN TAF221 P ON P.ReportProjNo = I.ParentNo
)";
}

} // namespace orvia::schema::account
