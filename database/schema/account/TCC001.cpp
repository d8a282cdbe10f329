#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// Vouchers: one row per journal entry. VoucherSn runs 1, 2, 3 ... within one
// company, voucher type and calendar month; VoucherYM (year × 100 + month of
// VoucherDt) is kept by every writer so that the database itself refuses a
// number given twice in a month. A voucher is checked while CheckManNo is
// set and posted while EnterManNo is set as well.
// VCC001 names the out-account type as the type box of the voucher list
// does (code table "TCC007"), and 6 the vouchers of exchange differences.
const char* TCC001()
{
    static const std::string text = R"(
table TCC001  vouchers
  owner 3461, 3462
  ID                  identity
  VoucherID           int
  ComNo               text(30)
  VoucherDt           datetime
  VoucherYM           int  "凭证年月"
  VoucherTypeNo       text(20)
  VoucherSn           int
  RecDt               datetime
  OperationDt         datetime
  RecManNo            text(20)
  CheckManNo          text(20)
  BlNum               int  "附单据数"
  EnterManNo          text(20)
  ShiftToType         text(20)  "出账类型"
  FinishTurnMark      bit default 0  "转入标识"
  unique VoucherID
  unique ComNo, VoucherTypeNo, VoucherYM, VoucherSn
  index ComNo, VoucherDt
  index ComNo, VoucherTypeNo, VoucherDt

view VCC001  the vouchers with the names of their company, type and people, their total and shown number
  ID                  int
  VoucherID           int
  ComNo               text(30)
  ComNm               text(100)
  VoucherDt           datetime
  VoucherYM           int  "凭证年月"
  VoucherTypeNo       text(20)
  VoucherTypeName     text(50)  "凭证类型名称"
  VoucherSn           int
  VoucherNo           text(30)       "凭证号"
  RecDt               datetime
  RecManNo            text(20)
  RecManName          text(50)       "制单人"
  CheckManNo          text(20)
  CheckManName        text(50)       "复核人"
  EnterManNo          text(20)
  EnterManName        text(50)       "记账人"
  BlNum               int  "附单据数"
  ShiftToType         text(20)
  ShiftToTypeName     text(20)  "出账类型"
  FinishTurnMark      bit  "转入标识"
  AddupSum            money          "金额"
  as
    SELECT V.ID, V.VoucherID, V.ComNo, C.ComNm, V.VoucherDt, V.VoucherYM, V.VoucherTypeNo, T.VoucherTypeName, V.VoucherSn,
           LEFT(T.VoucherTypeName, 1) + '-' + CASE WHEN V.VoucherSn >= 10000 THEN CONVERT(VARCHAR(10), V.VoucherSn)
           ELSE RIGHT('0000' + CONVERT(VARCHAR(10), V.VoucherSn), 4) END AS VoucherNo,
           V.RecDt, V.RecManNo, R.EmpNm AS RecManName, V.CheckManNo, K.EmpNm AS CheckManName, V.EnterManNo,
           N.EmpNm AS EnterManName, V.BlNum, V.ShiftToType,
           CASE V.ShiftToType WHEN '0' THEN '手工出账' WHEN '1' THEN '采购出账' WHEN '2' THEN '销售出账' WHEN '3' THEN '支出出账'
             WHEN '4' THEN '资金出账' WHEN '5' THEN '调账出账' WHEN '6' THEN '汇兑损益' WHEN '7' THEN '领用出账' WHEN '8' THEN '计提出账'
             ELSE V.ShiftToType END AS ShiftToTypeName,
           V.FinishTurnMark,
           (SELECT SUM(L.Sum) FROM TCC002 L WHERE L.VoucherID = V.VoucherID AND L.JDOrientation = 1) AS AddupSum
    FROM TCC001 V
    LEFT OUTER JOIN TAF022 C ON C.ComNo = V.ComNo
    LEFT OUTER JOIN TAF133 T ON T.VoucherTypeNo = V.VoucherTypeNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = V.RecManNo
    LEFT OUTER JOIN TAF074 K ON K.EmpNo = V.CheckManNo
    LEFT OUTER JOIN TAF074 N ON N.EmpNo = V.EnterManNo

view VCC001_03  the voucher rows as the voucher list's row terms read them, debit and credit apart
  VoucherID           int
  RowMark             int
  Brief               text(500)  "摘要"
  SubjectNo           text(50)  "会计科目"
  JDOrientation       int
  JieSum              money          "借方金额"
  DaiSum              money          "贷方金额"
  CalcProjNo          text(30)
  as
    SELECT L.VoucherID, L.RowMark, L.Brief, L.SubjectNo, L.JDOrientation,
           CASE WHEN L.JDOrientation = 1 THEN L.Sum ELSE 0 END AS JieSum,
           CASE WHEN L.JDOrientation = -1 THEN L.Sum ELSE 0 END AS DaiSum, L.CalcProjNo
    FROM TCC002 L
)" + OtherProgramViews("TCC001");
    return text.c_str();
}

} // namespace orvia::schema::account
