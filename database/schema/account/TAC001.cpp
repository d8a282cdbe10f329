#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The expense-subject lists of the code-table catalogue read the parent, the
// expenditure kind (FYZC, JTZC, ZCZC), the order and the marks shown beside a
// subject's name.
const char* TAC001()
{
    return R"(
table TAC001  expense subjects, a tree
  writer 3733 the period quotas mark their subjects and set their control period
  writer 3736 the travel-standards workbench names the travel subject
  ID                  identity
  ChargeSubjectNo     text(20) key
  ChargeSubjectCode   text(50)
  ChargeSubjectName   text(100)
  ParentNo            text(20)
  Nopath              text(400)
  NamePath            text(500)
  PayoutType          text(10) default 'FYZC'
  ListSn              int
  TxMark              bit default 0
  EquipmentMark       bit default 0
  BudgetContlMark     bit default 0
  SectionRationMark   bit default 0
  SectionRationType   int default 0
  SectionRationContlType  int default 0
  TravelMark          bit default 0
  StopUseState        bit default 1
  unique ChargeSubjectCode where ChargeSubjectCode IS NOT NULL AND ChargeSubjectCode <> ''

view VAC001  expense subjects for the settings list, each path led by its payout kind
  ID                  int
  ChargeSubjectNo     text(20)   "支出科目编码"
  ChargeSubjectName   text(110)  "支出科目名称"
  ChargeSubjectCode   text(50)   "助记码"
  ParentNo            text(20)
  ParentChargeSubjectName text(100)  "上级支出科目"
  NoPath              text(420)
  NamePath            text(500)  "科目路径"
  PayoutType          text(10)
  PayoutTypeNm        text(20)   "支出科目类型"
  BudgetContlMark     bit        "预算标识"
  TxMark              bit        "含税标识"
  EquipmentMark       bit        "设备标识"
  SectionRationMark   bit        "区间定额标识"
  SectionRationType   int
  SectionRationTypeNm text(4)    "定额类型"
  SectionRationContlType int
  SectionRationContlTypeNm text(4)  "控制方式"
  TravelMark          bit
  StopUseState        bit        "启用状态"
  ListSn              int
  as
    SELECT S.ID, S.ChargeSubjectNo,
           CASE WHEN S.TravelMark = 1 THEN S.ChargeSubjectName + '（差旅）' ELSE S.ChargeSubjectName END AS ChargeSubjectName,
           S.ChargeSubjectCode, S.ParentNo, P.ChargeSubjectName AS ParentChargeSubjectName, '/' + S.PayoutType + S.Nopath AS NoPath,
           S.NamePath, S.PayoutType,
           CASE S.PayoutType WHEN 'FYZC' THEN '当期费用支出' WHEN 'JTZC' THEN '计提冲销支出' WHEN 'ZCZC' THEN '资产性支出' END AS PayoutTypeNm,
           S.BudgetContlMark, S.TxMark, S.EquipmentMark, S.SectionRationMark, S.SectionRationType,
           CASE S.SectionRationType WHEN 0 THEN '月' WHEN 1 THEN '季' WHEN 2 THEN '年' END AS SectionRationTypeNm,
           S.SectionRationContlType,
           CASE S.SectionRationContlType WHEN 0 THEN '月' WHEN 1 THEN '季' WHEN 2 THEN '年' END AS SectionRationContlTypeNm,
           S.TravelMark, S.StopUseState, S.ListSn
    FROM TAC001 S LEFT OUTER JOIN TAC001 P ON P.ChargeSubjectNo = S.ParentNo
)";
}

} // namespace orvia::schema::account
