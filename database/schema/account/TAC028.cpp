#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines of a statement template as a tree. A label item (TextMark) only
// titles the items below it: nothing is booked to it. An item's figure is its
// formula's (TAF222, the one of no column) or, without one, the sum of its
// children, each signed by its DataOrientation. NoPath holds the numbers from
// the top down, each between slashes, so a subtree is the rows whose path
// begins with its head's.
const char* TAC028()
{
    return R"(
table TAC028  statement items
  owner 2013, 2015, 2022
  ID                  identity
  TemplateNo          text(30)       "报表模板"
  ReportProjNo        text(30) key   "报表项目编号"
  ReportProjName      text(100)      "项目名称"
  ParentReportProjNo  text(30)       "上级报表项目"
  NoPath              text(500)
  NamePath            text(500)      "项目全称"
  Level               int            "级次"
  ListSn              int            "显示序号"
  ReportObjectNo      int            "报表对象"
  TextMark            bit default 0  "是否文本"
  DataOrientation     int default 1  "下级项目方向"
  IfColumnbreakStart  bit default 0  "是否分栏"
  NOPrintMark         bit default 0  "是否打印"
  UniteReportMark     bit default 0  "是否合并报表"
  AuxiliaryMark       bit default 0  "副表"
  ProjAttribute       int default 0  "项目属性"
  UniteOrientation    int default 1  "合并方向"
  index TemplateNo
  index NoPath

view VAC028  the statement items with their parent's name and the names of their codes
  ID                  int
  TemplateNo          text(30)       "报表模板"
  ReportProjNo        text(30)       "报表项目编号"
  ReportProjName      text(100)      "项目名称"
  ParentReportProjNo  text(30)       "上级报表项目"
  ParentReportProjName text(100)     "上级项目名称"
  NoPath              text(500)
  NamePath            text(500)      "项目全称"
  Level               int            "级次"
  ListSn              int            "显示序号"
  ReportObjectNo      int            "报表对象"
  TextMark            bit            "是否文本"
  DataOrientation     int            "下级项目方向"
  DataOrientationNm   text(10)       "方向"
  IfColumnbreakStart  bit            "是否分栏"
  NOPrintMark         bit            "是否打印"
  UniteReportMark     bit            "是否合并报表"
  AuxiliaryMark       bit            "副表"
  ProjAttribute       int            "项目属性"
  ProjAttributeName   text(20)       "项目属性名称"
  UniteOrientation    int            "合并方向"
  UniteOrientationNm  text(10)       "合并方向名称"
  Expressions         text(4000)     "公式"
  as
    SELECT I.ID, I.TemplateNo, I.ReportProjNo, I.ReportProjName, I.ParentReportProjNo, P.ReportProjName AS ParentReportProjName,
           I.NoPath, I.NamePath, I.Level, I.ListSn, I.ReportObjectNo, I.TextMark, I.DataOrientation,
           CASE WHEN I.DataOrientation = -1 THEN '负(-)' ELSE '正(+)' END AS DataOrientationNm, I.IfColumnbreakStart, I.NOPrintMark,
           I.UniteReportMark, I.AuxiliaryMark, I.ProjAttribute,
           CASE I.ProjAttribute WHEN 1 THEN '期初结存' WHEN 2 THEN '期末结存' ELSE '发生' END AS ProjAttributeName, I.UniteOrientation,
           CASE WHEN I.UniteOrientation = -1 THEN '贷方' ELSE '借方' END AS UniteOrientationNm, F.Expressions
    FROM TAC028 I LEFT OUTER JOIN TAC028 P ON P.ReportProjNo = I.ParentReportProjNo
    LEFT OUTER JOIN TAF222 F ON F.ReportProjNo = I.ReportProjNo AND F.ReportColumnNo IS NULL
)";
}

} // namespace orvia::schema::account
