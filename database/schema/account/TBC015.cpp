/*
 * Builds the schema text of the stock-out bills: their table, the named view, two views of what is
 * still to be issued, and the statistics view. The two pending views need nearly the same SELECT
 * for four kinds of source bill, so each is written once as a template with $ markers; unionOf()
 * fills it for each entry of Sources through replaced() and joins the copies with UNION ALL.
 * text() puts fixed and generated pieces together in order, and TBC015() does this once and keeps
 * the result. The pieces are plain text, so their line breaks have to fit each other.
 */
#include "database/schema/SchemaText.h"

#include <string>

namespace orvia::schema::account {

namespace {

// The bills a stock-out is made from, each with its line table and the column
// that sums what stock-outs issued of a line: every part of the two pending views.
struct SourcePart {
    // Table of the bill headings, put in for $M. The templates write "$M M", so the table always
    // gets the alias M on which the other expressions in this struct rely.
    const char* master;
    // Table of the bill lines, put in for $L; its rows are tied to the heading by BlKindNo and
    // BlNo.
    const char* lines;
    // Kinds of bill to take from the table, already quoted and separated by commas, because the
    // text goes straight between the parentheses of an IN list.
    const char* kinds;
    // Column of the line table, without alias, since the templates write "L.$A". They read it
    // through COALESCE, so null means nothing issued yet.
    const char* issued;
    // How the source names its settlement party and project.
    const char* partyKind;
    // SQL expression for the party's code. It is used both as an output column and as the join key
    // into TAF022 and TAF071, so it must be valid in an ON clause too.
    const char* party;
    // SQL expression that fills the Batch column of VBC015_04, whatever the source calls it.
    const char* project;
    // What else a source bill meets to be issued from.
    const char* more = "";
};

// One entry gives one branch in each pending view, in this order, and the first entry supplies the
// column names of VBC015_04. The kinds taken from TBC001 and TBC005 are not those VBC013_05 lists,
// so such a bill is pending for stock-in or for stock-out, not for both. A new source must also be
// added by hand to the SRC subquery of VBC015, or its stock-outs will show no source operation
// type. TBC028 has no party type to read, so it gives the quoted constant 'WLDW'.
constexpr SourcePart Sources[] = {
    {"TBC003", "TBC004", "'TBC003', 'TBC003_3'", "AddupOutInNum", "M.SquareManTypeNo", "M.CAUnitNo", "M.Batch"},
    {"TBC001", "TBC002", "'TBC001_2', 'TBC001_4'", "AddupOutInNum", "M.SquareManTypeNo", "M.CAUnitNo", "M.Batch"},
    {"TBC005", "TBC006", "'TBC005_2', 'TBC005_4'", "AddupOutInNum", "M.SquareManTypeNo", "M.CAUnitNo", "M.Batch"},
    // A requisition of lent goods has nothing to issue: they left the depot with their lend-out.
    {"TBC028", "TBC029", "'TBC028'", "AddupOutInNum", "'WLDW'", "M.ExteriorUnitNo", "M.ProjNo",
     " AND COALESCE(M.ShiftToBlKindNo, '') NOT IN ('TBC009', 'TBC009_3')"},
};

// Takes the template by value and edits that copy, so the same template can be filled again for
// the next source.
std::string replaced(std::string text, const SourcePart& s)
{
    // Each marker is exactly two characters, the length that text.replace() removes below; a
    // longer marker would leave its tail in the SQL. A $ marker missing from this list would stay
    // in the text unchanged.
    const std::pair<const char*, const char*> keys[] = {{"$M", s.master}, {"$L", s.lines}, {"$K", s.kinds}, {"$A", s.issued},
                                                         {"$T", s.partyKind}, {"$P", s.party}, {"$J", s.project},
                                                         {"$X", s.more}};
    // After each replacement the search goes on behind the inserted value, so a value is not
    // searched again for its own marker. Values are still searched for the markers that come later
    // in the list; as none of them contains a $, the order of the keys does not matter. An empty
    // value, as $X has for the first three sources, simply removes the marker.
    for (const auto& [key, value] : keys)
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + std::char_traits<char>::length(value)))
            text.replace(at, 2, value);
    return text;
}

// Fills the template once per source, in the order of Sources. The template has to end with a line
// break: the UNION ALL line is appended directly after it, and so is whatever text() adds next.
std::string unionOf(const char* part)
{
    std::string out;
    for (const SourcePart& s : Sources) {
        // The separator goes in front of every branch but the first, so four sources get three
        // UNION ALL lines and the text neither starts nor ends with one.
        if (!out.empty()) out += "    UNION ALL\n";
        out += replaced(part, s);
    }
    return out;
}

// The order of the pieces matters: a piece ending in "as" opens a view, and the next one must be
// its SELECT.
std::string text()
{
    // In VBC015 a party type other than 'GS', null included, is captioned '往来单位', whereas VBC013
    // leaves an unknown type without a caption. BlProcState is only a flag here, 1 while the bill
    // is in STA or INS and 0 afterwards. RegisterState follows the same rule as in VBC013, but
    // counts the serials of kind 'TBC015' with OutInMark = -1 against the lines in TBC016.
    std::string t = R"(
table TBC015  stock-out bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(30)
  DeptNo              text(30)
  EmpNo               text(30)
  SquareManTypeNo     text(10)
  CAUnitNo            text(30)
  RecManNo            text(30)
  BlTypeNo            text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  DepotNo             text(30)
  ContractNo          text(50)
  Batch               text(50)
  NetPNo              text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  Memo                text(500)
  CustContactMan      text(30)
  OperationTypeNo     text(20)
  AffirmManNo         text(30)
  AffirmTime          datetime
  index BlNo
  index ShiftToBlKindNo, ShiftToBN

view VBC015  stock-out bills with their names, confirmation, serial registration and delivery
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime  "制单日期"
  ComNo               text(30)
  ComNm               text(50)  "公司"
  DeptNo              text(30)
  DeptNm              text(100)  "部门"
  EmpNo               text(30)  "业务员"
  EmpNm               text(50)  "业务员"
  SquareManTypeNo     text(10)  "结算类型"
  SquareManTypeName   text(20)
  CAUnitNo            text(30)  "结算人"
  CAUnitNm            text(100)  "结算人"
  RecManNo            text(30)
  RecManName          text(50)
  BlTypeNo            text(20)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  DepotNo             text(30)
  DepotName           text(50)
  ContractNo          text(50)
  Batch               text(50)
  NetPNo              text(30)
  ShiftToBlKindNo     text(30)  "转入种类"
  ShiftToBlKindName   text(50)
  ShiftToBN           text(30)  "转入单号"
  Memo                text(500)
  CustContactMan      text(30)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  AffirmManNo         text(30)
  AffirmManName       text(50)
  AffirmTime          datetime
  AffirmState         int
  AffirmStateNm       text(10)
  BlProcState         int
  RegisterState       int
  ShiftOperTypeNo     text(20)
  ShiftOperTypeNm     text(50)
  ContactMan          text(50)
  ContactTEL          text(50)
  Mobile              text(50)
  ReceiveGoodsAddress text(500)
  PostalNo            text(1000)
  AddMessage          text(500)
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.OperationDt, B.BlDt, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.EmpNo, E.EmpNm,
           B.SquareManTypeNo, CASE WHEN B.SquareManTypeNo = 'GS' THEN '公司' ELSE '往来单位' END AS SquareManTypeName,
           B.CAUnitNo, CASE WHEN B.SquareManTypeNo = 'GS' THEN G.ComNm ELSE U.CAUnitNm END AS CAUnitNm,
           B.RecManNo, R.EmpNm AS RecManName, B.BlTypeNo, B.BlProcStateNo, S.BlProcStateName, B.BlActStateNo, B.DepotNo, P.DepotName,
           B.ContractNo, B.Batch, B.NetPNo, B.ShiftToBlKindNo, SK.BlKindName AS ShiftToBlKindName, B.ShiftToBN, B.Memo,
           B.CustContactMan, B.OperationTypeNo, O.OperationTypeName, B.AffirmManNo, A.EmpNm AS AffirmManName, B.AffirmTime,
           CASE WHEN B.BlProcStateNo = 'END' THEN 1 ELSE 0 END AS AffirmState,
           CASE WHEN B.BlProcStateNo = 'END' THEN '已确认' ELSE '未确认' END AS AffirmStateNm,
           CASE WHEN B.BlProcStateNo IN ('STA', 'INS') THEN 1 ELSE 0 END AS BlProcState,
           CASE WHEN COALESCE(Q.Wanted, 0) <= COALESCE(Q.Given, 0) THEN 0 WHEN COALESCE(Q.Given, 0) > 0 THEN 1 ELSE 2 END AS RegisterState,
           SRC.OperationTypeNo AS ShiftOperTypeNo, SO.OperationTypeName AS ShiftOperTypeNm,
           CM.Name AS ContactMan, CM.OfficeTELNo AS ContactTEL, CM.MobileNo AS Mobile,
           GA.ExteriorUnitAddress AS ReceiveGoodsAddress, GA.MailNo AS PostalNo, T.AddMessage
    FROM TBC015 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS030 SK ON SK.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF022 G ON G.ComNo = B.CAUnitNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.CAUnitNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = B.AffirmManNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo
    LEFT OUTER JOIN TAD007 CM ON CM.CustManNo = B.CustContactMan
    LEFT OUTER JOIN TBD030 GA ON GA.ID = (SELECT MIN(X.ID) FROM TBD030 X WHERE X.ExteriorUnitNo = B.CAUnitNo AND B.SquareManTypeNo <> 'GS'
                                           AND COALESCE(X.IfReceiveGoodsAddress, 0) = (SELECT MAX(COALESCE(Y.IfReceiveGoodsAddress, 0))
                                                                                       FROM TBD030 Y WHERE Y.ExteriorUnitNo = B.CAUnitNo))
    LEFT OUTER JOIN TAF311 T ON T.BlKindNo = B.BlKindNo AND T.BlNo = B.BlNo AND T.ClsNo = '1'
    LEFT OUTER JOIN (SELECT L.BlNo, SUM(L.Num) AS Wanted, SUM(COALESCE(N.Given, 0)) AS Given
                     FROM TBC016 L INNER JOIN TAF068 PR ON PR.PrdWithinNo = L.PrdWithinNo
                     LEFT OUTER JOIN (SELECT BlNo, RowMark, COUNT(*) AS Given FROM TBC025 WHERE BlKindNo = 'TBC015' AND OutInMark = -1
                                      AND COALESCE(ListNo, '') <> '' GROUP BY BlNo, RowMark) N ON N.BlNo = L.BlNo AND N.RowMark = L.RowMark
                     WHERE L.BlKindNo = 'TBC015' AND PR.ListNoManageMark = 1 GROUP BY L.BlNo) Q ON Q.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, OperationTypeNo FROM TBC003
                     UNION ALL SELECT BlKindNo, BlNo, OperationTypeNo FROM TBC001
                     UNION ALL SELECT BlKindNo, BlNo, OperationTypeNo FROM TBC005
                     UNION ALL SELECT BlKindNo, BlNo, OperationTypeNo FROM TBC028) SRC
      ON SRC.BlKindNo = B.ShiftToBlKindNo AND SRC.BlNo = B.ShiftToBN
    LEFT OUTER JOIN TAF080 SO ON SO.OperationTypeNo = SRC.OperationTypeNo

view VBC015_05  source bill lines with the quantity not yet issued
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  DepotNo             text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdNm               text(100)
  MainMeasUnitNo      text(30)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(30)
  AssistNum           float
  Num                 float
  UnOutNum            float
  OutNum              float
  as
)";
    // Lines of the four sources for VBC015_05. A line of 10 with 4 issued gives UnOutNum 6 and
    // OutNum 4; with a null total it gives 10 and 0. Lines with nothing left stay listed, and only
    // inactive bills are left out. BlProcStateNo is not tested in these branches, while the
    // assembly and split branches that follow also ask for 'REA'. Those branches are matched by
    // position, so a column added here must be added there too.
    t += unionOf(R"(    SELECT L.BlKindNo, L.BlNo, M.ComNo, M.DepotNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName,
           L.AssistMeasUnitNo, L.AssistNum, L.Num, L.Num - COALESCE(L.$A, 0) AS UnOutNum, COALESCE(L.$A, 0) AS OutNum
    FROM $L L
    INNER JOIN $M M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    WHERE L.BlKindNo IN ($K) AND M.BlActStateNo = 'Active'$X
)");
    // The components of released assemblies and the products split apart go out as much as no stock-out took yet.
    t += R"(    UNION ALL
    SELECT M.BlKindNo, L.AssembleBN, M.ComNo, M.DepotNo, L.RowNo, L.RowMark, L.InclusivePrdNo, P.PrdNm, P.MainMeasUnitNo,
           U.MeasUnitName, NULL, NULL, L.ActualNum,
           L.ActualNum - COALESCE((SELECT SUM(O.Num) FROM TBC016 O WHERE O.ShiftToBlKindNo = M.BlKindNo AND O.ShiftToBN = L.AssembleBN
                                   AND O.ShiftToBlRowMark = L.RowMark), 0),
           COALESCE((SELECT SUM(O.Num) FROM TBC016 O WHERE O.ShiftToBlKindNo = M.BlKindNo AND O.ShiftToBN = L.AssembleBN
                     AND O.ShiftToBlRowMark = L.RowMark), 0)
    FROM TBC035 L
    INNER JOIN TBC034 M ON M.AssembleBN = L.AssembleBN
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.InclusivePrdNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo
    WHERE M.BlProcStateNo = 'REA' AND M.BlActStateNo = 'Active'
    UNION ALL
    SELECT M.BlKindNo, M.SplitBN, M.ComNo, M.DepotNo, 1, 1, M.SplitPrdNo, P.PrdNm, P.MainMeasUnitNo, U.MeasUnitName, NULL, NULL, M.Num,
           M.Num - COALESCE((SELECT SUM(O.Num) FROM TBC016 O WHERE O.ShiftToBlKindNo = M.BlKindNo AND O.ShiftToBN = M.SplitBN
                             AND O.ShiftToBlRowMark = 1), 0),
           COALESCE((SELECT SUM(O.Num) FROM TBC016 O WHERE O.ShiftToBlKindNo = M.BlKindNo AND O.ShiftToBN = M.SplitBN
                     AND O.ShiftToBlRowMark = 1), 0)
    FROM TBC036 M
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = M.SplitPrdNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo
    WHERE M.BlProcStateNo = 'REA' AND M.BlActStateNo = 'Active'
)";
    // The literal starts with a line break, which leaves an empty line between the end of
    // VBC015_05 and the next view. It stops right after "as" because the generated SELECT follows.
    t += R"(
view VBC015_04  source bills with quantities still to issue
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(30)
  DeptNo              text(30)
  EmpNo               text(30)
  SquareManTypeNo     text(10)
  CAUnitNo            text(30)
  DepotNo             text(30)
  ContractNo          text(50)
  Batch               text(50)
  Memo                text(500)
  BlActStateNo        text(10)
  BlProcStateNo       text(10)
  Num                 float
  UnOutNum            float
  DeptNm              text(100)
  EmpNm               text(50)
  SquareManTypeName   text(20)
  CAUnitNm            text(100)
  DepotName           text(50)
  RecManName          text(50)
  as
)";
    // Bill level for VBC015_04, from the four sources only; assemblies and splits appear just in
    // VBC015_05. Neither state is tested and bills with UnOutNum 0 are kept, so the reader has to
    // filter on BlActStateNo, BlProcStateNo and UnOutNum. For TBC028 the test $T = 'GS' becomes
    // 'WLDW' = 'GS', which is never true, so its party name comes from TAF071. Both sums are null
    // for a bill without lines.
    t += unionOf(R"(    SELECT M.BlKindNo, M.BlNo, M.OperationDt, M.ComNo, M.DeptNo, M.EmpNo, $T AS SquareManTypeNo, $P AS CAUnitNo, M.DepotNo,
           M.ContractNo, $J AS Batch, M.Memo, M.BlActStateNo, M.BlProcStateNo,
           (SELECT SUM(L.Num) FROM $L L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) AS Num,
           (SELECT SUM(L.Num - COALESCE(L.$A, 0)) FROM $L L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) AS UnOutNum,
           D.DeptNm, E.EmpNm, CASE WHEN $T = 'GS' THEN '公司' ELSE '往来单位' END AS SquareManTypeName,
           CASE WHEN $T = 'GS' THEN G.ComNm ELSE U.CAUnitNm END AS CAUnitNm, W.DepotName, R.EmpNm AS RecManName
    FROM $M M
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF022 G ON G.ComNo = $P
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = $P
    LEFT OUTER JOIN TAF062 W ON W.DepotNo = M.DepotNo
    WHERE M.BlKindNo IN ($K)$X
)");
    // The lines the stock-out statistics count.
    t += R"(
view VBC015_01  the stock-out lines with their bills and products, as the stock-out statistics count them
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  OperationDt         datetime      "业务日期"
  ComNo               text(30)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(30)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(30)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "结算人类型"
  SquareManTypeName   text(20)      "结算人类型"
  CAUnitNo            text(30)      "结算人"
  CAUnitNm            text(100)     "结算人"
  RecManName          text(50)      "制单人"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  DepositaryNo        text(30)      "库位"
  DepositaryName      text(100)     "库位"
  ContractNo          text(50)      "合同号"
  Batch               text(50)      "项目"
  ShiftToBlKindNo     text(30)      "转入单据种类"
  ShiftToBlKindName   text(50)      "转入单据种类"
  ShiftToBN           text(30)      "转入单号"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  AffirmManNm         text(50)      "确认人"
  AffirmTime          datetime      "确认时间"
  PrdWithinNo         text(30)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitName    text(50)      "单位"
  PrdBrdNo            text(20)      "商品品牌"
  PrdBrdNm            text(100)     "商品品牌"
  ClsNo               text(20)      "商品类别"
  ClsName             text(100)     "商品类别"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  PrdCatenaNo         text(20)      "商品系列"
  PrdCatenaName       text(100)     "商品系列"
  Num                 float         "数量"
  Memo                text(500)     "备注"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo, M.EmpNm,
           M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManName, M.DepotNo, M.DepotName, L.DepositaryNo,
           L.DepositaryName, M.ContractNo, M.Batch, M.ShiftToBlKindNo, M.ShiftToBlKindName, M.ShiftToBN, M.OperationTypeNo,
           M.OperationTypeName, M.BlProcStateNo, M.AffirmManName AS AffirmManNm, M.AffirmTime, L.PrdWithinNo, V.PrdCode, V.PrdNm,
           L.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
           V.PrdCatenaName, L.Num, M.Memo
    FROM VBC016 L
    INNER JOIN VBC015 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
)";
    // The statistics view added last reads VBC016 and VBC015 rather than the tables, so it shares
    // their names and captions. It has one row per line and includes unconfirmed bills; a query
    // that wants confirmed ones must test BlProcStateNo.
    return t;
}

} // namespace

// Unlike the functions that return a literal, this one has to build its text. The first call does
// so, and later calls return the same pointer.
const char* TBC015()
{
    // The string must be static: the pointer returned below refers to its buffer and would dangle
    // if the string ended with the call. C++ initialises such a local once, even when several
    // threads make the first call together. Since it is const, the buffer does not move afterwards
    // and the pointer holds until the program's static objects are destroyed.
    static const std::string t = text();
    return t.c_str();
}

} // namespace orvia::schema::account
