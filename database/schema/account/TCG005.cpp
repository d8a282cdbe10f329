/*
 * Returns the schema text of the metering lines and of three views that read them for different
 * uses. VCG005 adds names and the bill's day, VCG005_1 follows each meter from reading to reading,
 * and VCG005_2 lists what can be invoiced. The views take the business day and StartMark from the
 * bill head in TCG004 through an inner join on BlNo, so a line without its head appears in none of
 * them. ShiftOutBlKind and ShiftOutBlNo drive the invoiced and collected states, so clearing them
 * returns a line to the state of not invoiced. Consumption, price and amount are stored with the
 * line and not worked out here.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The readings of a metering bill, one line per meter. A meter's line with
// the highest ID holds its latest reading; a line carried into a service
// income bill names that bill until the bill is deleted.
const char* TCG005()
{
    return R"(
table TCG005  metering lines
  detail of TCG004
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int
  CustNo              text(20)  "客户"
  MeasEquipmentNo     text(20)  "设备名称"
  MeasUnitNo          text(20)  "计量单位"
  InLayNum            int       "起始读数"
  BookLayNum          int       "本次读数"
  ConsumeNum          int       "消耗量"
  Price               money     "单价"
  IncomeSum           money     "收入金额"
  Memo                text(500) "备注"
  ShiftOutBlKind      text(20)  "转出单据类型"
  ShiftOutBlNo        text(20)  "转出单据号"
  unique BlNo, RowMark
  index MeasEquipmentNo, ID
  index ShiftOutBlKind, ShiftOutBlNo

view VCG005  the metering lines with the names of their meter, unit and customer, and their bill's day
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int
  CustNo              text(20)  "客户"
  MeasEquipmentNo     text(20)  "设备名称"
  MeasUnitNo          text(20)  "计量单位"
  InLayNum            int       "起始读数"
  BookLayNum          int       "本次读数"
  ConsumeNum          int       "消耗量"
  Price               money     "单价"
  IncomeSum           money     "收入金额"
  Memo                text(500) "备注"
  ShiftOutBlKind      text(20)  "转出单据类型"
  ShiftOutBlNo        text(20)  "转出单据号"
  BlKindName          text(50)  "单据类型"
  MeasEquipmentName   text(50)  "设备名称"
  MeasUnitName        text(50)  "计量单位"
  CAUnitNm            text(500) "客户名称"
  OperationDt         datetime  "业务日期"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.CustNo, L.MeasEquipmentNo, L.MeasUnitNo, L.InLayNum, L.BookLayNum, L.ConsumeNum,
           L.Price, L.IncomeSum, L.Memo, L.ShiftOutBlKind, L.ShiftOutBlNo, K.BlKindName, M.MeasEquipmentName, U.MeasUnitName, C.CAUnitNm,
           B.OperationDt
    FROM TCG005 L
    INNER JOIN TCG004 B ON B.BlNo = L.BlNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo
    LEFT OUTER JOIN TCG003 M ON M.MeasEquipmentNo = L.MeasEquipmentNo
    LEFT OUTER JOIN TCG002 U ON U.MeasUnitNo = L.MeasUnitNo
    LEFT OUTER JOIN TAF071 C ON C.CAUnitNo = L.CustNo

view VCG005_1  the readings of the meter register: each line's period from the meter's previous reading day to its own, and whether it was invoiced and collected
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)  "单据号码"
  MeasEquipmentNo     text(20)  "设备名称"
  MeasEquipmentName   text(50)  "设备名称"
  CustNo              text(20)  "客户"
  CAUnitNm            text(500) "客户名称"
  preDt               datetime  "开始日期"
  nextDt              datetime  "结束日期"
  InLayNum            int       "起始读数"
  BookLayNum          int       "本次读数"
  ConsumeNum          int       "消耗量"
  Price               money     "单价"
  IncomeSum           money     "收入金额"
  StartMark           int       "期初标志"
  YSState             int       "应收状态"
  YSStateNm           text(6)   "应收状态"
  GathState           int       "收款状态"
  GathStateName       text(6)   "收款状态"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.MeasEquipmentNo, M.MeasEquipmentName, L.CustNo, C.CAUnitNm,
           (SELECT MAX(PB.OperationDt) FROM TCG005 P INNER JOIN TCG004 PB ON PB.BlNo = P.BlNo
            WHERE P.MeasEquipmentNo = L.MeasEquipmentNo AND P.ID < L.ID) AS preDt,
           B.OperationDt AS nextDt, L.InLayNum, L.BookLayNum, L.ConsumeNum, L.Price, L.IncomeSum, B.StartMark,
           CASE WHEN COALESCE(L.ShiftOutBlNo, '') <> '' THEN 1 ELSE 0 END AS YSState,
           CASE WHEN COALESCE(L.ShiftOutBlNo, '') <> '' THEN '已应收' ELSE '未应收' END AS YSStateNm,
           CASE WHEN S.BlProcStateNo = 'END' THEN 1 ELSE 0 END AS GathState,
           CASE WHEN S.BlProcStateNo = 'END' THEN '已收款' ELSE '未收款' END AS GathStateName
    FROM TCG005 L
    INNER JOIN TCG004 B ON B.BlNo = L.BlNo
    LEFT OUTER JOIN TCG003 M ON M.MeasEquipmentNo = L.MeasEquipmentNo
    LEFT OUTER JOIN TAF071 C ON C.CAUnitNo = L.CustNo
    LEFT OUTER JOIN TBC003 S ON S.BlKindNo = L.ShiftOutBlKind AND S.BlNo = L.ShiftOutBlNo

view VCG005_2  the metering lines to invoice: ordinary lines with their company, meter, unit, service item, and whether they were carried into a service income bill
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int
  ComNo               text(20)  "公司"
  ComNm               text(500) "公司"
  CustNo              text(20)  "客户"
  CAUnitNm            text(500) "客户名称"
  MeasEquipmentNo     text(20)  "设备名称"
  MeasEquipmentName   text(50)  "设备名称"
  MeasUnitNo          text(20)  "计量单位"
  MeasUnitName        text(50)  "计量单位"
  OperationDt         datetime  "业务日期"
  InLayNum            int       "起始读数"
  BookLayNum          int       "本次读数"
  ConsumeNum          int       "消耗量"
  Price               money     "单价"
  IncomeSum           money     "收入金额"
  ServiceChargeNo     text(20)  "服务项目"
  PayState            int       "应收状态"
  MeasEquipmentTypeNo text(50)  "设备类型"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, B.ComNo, CO.ComNm, L.CustNo, C.CAUnitNm, L.MeasEquipmentNo, M.MeasEquipmentName,
           L.MeasUnitNo, U.MeasUnitName, B.OperationDt, L.InLayNum, L.BookLayNum, L.ConsumeNum, L.Price, L.IncomeSum, T.ServiceChargeNo,
           CASE WHEN COALESCE(L.ShiftOutBlNo, '') <> '' THEN 1 ELSE 0 END AS PayState, M.MeasEquipmentTypeNo
    FROM TCG005 L
    INNER JOIN TCG004 B ON B.BlNo = L.BlNo
    LEFT OUTER JOIN TAF022 CO ON CO.ComNo = B.ComNo
    LEFT OUTER JOIN TAF071 C ON C.CAUnitNo = L.CustNo
    LEFT OUTER JOIN TCG003 M ON M.MeasEquipmentNo = L.MeasEquipmentNo
    LEFT OUTER JOIN TCG002 U ON U.MeasUnitNo = L.MeasUnitNo
    LEFT OUTER JOIN TCG001 T ON T.MeasEquipmentTypeNo = M.MeasEquipmentTypeNo
    WHERE B.StartMark = 0
)";
}

} // namespace orvia::schema::account
