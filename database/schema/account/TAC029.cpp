#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The data sources of statement items: a leaf subject whose figure, by the
// get-data function of TAC030, feeds a leaf item. A pair of item and subject
// is linked once.
const char* TAC029()
{
    return R"(
table TAC029  data sources of statement items
  owner 2013, 2015, 2016, 2017
  ID                  identity
  ReportProjNo        text(30)       "报表项目编号"
  DataOriginNo        text(30)       "数据来源编号"
  DataOrigin          text(50)       "数据来源"
  ExpressionsNo       int            "取数公式"
  unique ReportProjNo, DataOrigin

view VAC029  the data sources with their item and formula
  ID                  int
  ReportProjNo        text(30)       "报表项目编号"
  ReportProjName      text(100)      "项目名称"
  ReportObjectNo      int            "报表对象"
  DataOriginNo        text(30)       "数据来源编号"
  DataOrigin          text(50)       "数据来源"
  ExpressionsNo       int            "取数公式"
  ExpressionsName     text(100)      "取数公式名称"
  CalcExpressions     text(100)      "取数过程"
  as
    SELECT D.ID, D.ReportProjNo, I.ReportProjName, I.ReportObjectNo, D.DataOriginNo, D.DataOrigin, D.ExpressionsNo,
           F.CalcExpressions AS ExpressionsName, F.CalcExpressions
    FROM TAC029 D LEFT OUTER JOIN TAC028 I ON I.ReportProjNo = D.ReportProjNo
    LEFT OUTER JOIN TAC030 F ON F.ID = D.ExpressionsNo
)";
}

} // namespace orvia::schema::account
