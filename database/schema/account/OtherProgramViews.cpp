/*
 * Composes the text of the import views over bills and vouchers and hands it out by module code.
 * The goods, service, transfer and requisition views go through view(), which wraps a fixed head
 * of columns, select list and joins around what a Part adds; the rebate and voucher views are
 * written out whole. allViews() strings everything together, and OtherProgramViews() cuts that
 * text into its views once, on the first call, and serves lookups from the resulting map. In the
 * composed views M is the bill and L its line.
 */
#include "database/schema/account/OtherProgramViews.h"

#include <map>

namespace orvia::schema::account {

namespace {

// The names of a bill's head every view of it carries; `m` is the master's alias.
const char* const HeadColumns = R"(
  BlNo                text(30)
  ComNm               text(100)
  DeptNm              text(100)
  EmpNm               text(50)
  CAUnitNm            text(200)
  OperationDt         datetime)";

// A unit named by the head: a company when the bill is settled with one.
const char* const HeadSelect = R"(M.BlNo, C.ComNm, D.DeptNm, E.EmpNm,
           CASE WHEN M.SquareManTypeNo = 'GS' THEN G.ComNm ELSE U.CAUnitNm END AS CAUnitNm, M.OperationDt)";

// U and G are both looked up by the same CAUnitNo, and the CASE in HeadSelect picks one of them by
// SquareManTypeNo. Left joins keep a bill whose company, department, person or unit is not found,
// with a null name. The joins of a Part must not reuse the aliases C, D, E, U and G.
const char* const HeadJoins = R"(
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAF022 G ON G.ComNo = M.CAUnitNo)";

// What one view adds to the common head. The columns and the select list must name the same things
// in the same order. Columns and joins begin with a line break, as they are appended straight
// after the head's text.
struct Part {
    std::string columns, select, joins;
};

// Builds one complete view block. The text in from has to supply the alias M with the columns the
// head reads, which are BlKindNo, BlNo, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo and
// OperationDt, and for a view over lines the alias L as well.
std::string view(const char* name, const char* caption, const Part& part, const std::string& from, const char* kind,
                 const char* line = nullptr)
{
    std::string out = std::string("view ") + name + "  " + caption + HeadColumns + part.columns + "\n  as\n    SELECT " + HeadSelect;
    // The comma goes in only when something follows it, so a Part with an empty select still gives
    // valid SQL.
    if (!part.select.empty()) out += ",\n           " + part.select;
    out += "\n    FROM " + from + HeadJoins + part.joins + "\n    WHERE M.BlKindNo = '" + kind + "'";
    // Only whether line is given matters here; the name itself is not written out. It marks a view
    // over lines, whose L is then held to the same kind as M.
    if (line) out += std::string(" AND L.BlKindNo = '") + kind + "'";
    // The line breaks put the next block's opening word at the start of a line, where
    // OtherProgramViews looks for it.
    return out + "\n\n";
}

// Opens the FROM of a view over lines: TBC004 becomes "TBC004 L INNER JOIN ", and the caller
// completes it with the master and the join condition.
std::string lines(const char* table) { return std::string(table) + " L INNER JOIN "; }

// The lines of the goods bills of TBC001 and TBC003 (their heads are the installations' views).
std::string goodsLines(const char* line, const char* table, const char* lineTable, const char* kind, bool saleCost)
{
    Part body{"\n  DepotNm             text(100)" R"(
  PrdNm               text(200)
  Num                 decimal(18,4)
  TxSum               money
  Tax                 money
  UnTxSum             money)",
              "W.DepotName AS DepotNm, P.PrdNm, L.Num, L.TxSum, L.Tax, L.UnTxSum",
              "\n    LEFT OUTER JOIN TAF062 W ON W.DepotNo = M.DepotNo\n    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo"};
    // Appended at the end of both lists, so columns and select stay in step. allViews asks for it
    // on the TBC003 kinds and not on the TBC001 kinds.
    if (saleCost) {
        body.columns += "\n  SaleCost            money";
        body.select += ", L.SaleCost";
    }
    return view(line, "the lines another installation offers of its bills", body,
                lines(lineTable) + table + " M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo", kind, line);
}

// Sales between own companies: the seller's depot, and the buyer's from the related purchase.
std::string relatedViews(const char* master, const char* line, const char* kind)
{
    // The related purchase is the TBC001 bill that points back at this sale through
    // ShiftToBlKindNo and ShiftToBN. TOP 1 holds the subquery to a single value, and a sale
    // without such a purchase gets a null InDepotNm.
    const Part head{"\n  OutDepotNm          text(100)\n  InDepotNm           text(100)",
                    "W.DepotName AS OutDepotNm, (SELECT TOP 1 Y.DepotName FROM TBC001 R INNER JOIN TAF062 Y ON Y.DepotNo = R.DepotNo "
                    "WHERE R.ShiftToBlKindNo = M.BlKindNo AND R.ShiftToBN = M.BlNo) AS InDepotNm",
                    "\n    LEFT OUTER JOIN TAF062 W ON W.DepotNo = M.DepotNo"};
    const Part body{R"(
  PrdNm               text(200)
  Num                 decimal(18,4)
  UnTxSum             money
  Tax                 money)",
                    "P.PrdNm, L.Num, L.UnTxSum, L.Tax", "\n    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo"};
    // Both views are filtered by the same kind, so the lines offered belong to the bills offered.
    return view(master, "the sales between own companies another installation offers", head, "TBC003 M", kind) +
           view(line, "the lines of those bills", body, lines("TBC004") + "TBC003 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo",
                kind, line);
}

// The bills are TBC003 rows of kind TBC003_4 but their lines come from TBC027, so the two views
// end up under different codes, TBC003 and TBC027.
std::string serviceViews()
{
    // A type other than GS, a null one included, falls to the ELSE branch and reads as an outside
    // unit.
    const Part head{"\n  SquareManTypeName   text(20)",
                    "CASE WHEN M.SquareManTypeNo = 'GS' THEN '公司' ELSE '外部单位' END AS SquareManTypeName", ""};
    Part body{R"(
  SquareManTypeName   text(20)
  ServiceChargeName   text(200)
  Num                 decimal(18,4)
  UnTxSum             money
  Tax                 money)",
              "CASE WHEN M.SquareManTypeNo = 'GS' THEN '公司' ELSE '外部单位' END AS SquareManTypeName, S.ServiceChargeName, L.Num, "
              "L.UnTxSum, L.Tax",
              "\n    LEFT OUTER JOIN TAF070 S ON S.ServiceChargeNo = L.ServiceChargeNo"};
    return view("VBC003_4Import", "the service income bills another installation offers", head, "TBC003 M", "TBC003_4") +
           view("VBC027_Import", "the service lines of those bills", body,
                lines("TBC027") + "TBC003 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo", "TBC003_4", "VBC027_Import");
}

std::string transferViews()
{
    const Part head{R"(
  InAffirmDt          datetime
  OutDepotNm          text(100)
  InDepotNm           text(100)
  BlProcStateNo       text(10))",
                    "M.InAffirmDt, O.DepotName AS OutDepotNm, I.DepotName AS InDepotNm, M.BlProcStateNo",
                    "\n    LEFT OUTER JOIN TAF062 O ON O.DepotNo = M.OutDepotNo\n    LEFT OUTER JOIN TAF062 I ON I.DepotNo = M.InDepotNo"};
    const Part body{R"(
  PrdNm               text(200)
  Num                 decimal(18,4)
  MovCost             money
  MainMeasUnitName    text(50))",
                    "P.PrdNm, L.Num, L.MovCost, N.MeasUnitName AS MainMeasUnitName",
                    "\n    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo\n    LEFT OUTER JOIN TAF184 N ON N.MeasUnitNo = L.MainMeasUnitNo"};
    // A transfer names no outside unit.
    const std::string from = "(SELECT BlKindNo, BlNo, ComNo, DeptNo, EmpNo, CAST(NULL AS VARCHAR(20)) AS CAUnitNo, CAST(NULL AS "
                             "VARCHAR(10)) AS SquareManTypeNo, OutDepotNo, InDepotNo, OperationDt, InAffirmDt, BlProcStateNo FROM TBC007)";
    // The subselect takes the place of plain TBC007 so that M has the CAUnitNo and SquareManTypeNo
    // the head reads; as both are null, CAUnitNm comes out null.
    return view("VBC007_Import", "the transfers another installation offers", head, from + " M", "TBC007") +
           view("VBC008_Import", "the lines of those transfers", body,
                lines("TBC008") + from + " M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo", "TBC007", "VBC008_Import");
}

// Requisitions name their outside unit in ExteriorUnitNo; the head's joins read CAUnitNo, which they have not.
std::string requisitionViews(const char* master, const char* line, const char* kind, bool tax)
{
    const Part head{R"(
  RecManNm            text(50)
  DepotNm             text(100)
  OperationTypeName   text(100))",
                    "R.EmpNm AS RecManNm, W.DepotName AS DepotNm, T.OperationTypeName",
                    "\n    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo\n    LEFT OUTER JOIN TAF062 W ON W.DepotNo = M.DepotNo"
                    "\n    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = M.OperationTypeNo"};
    Part body{R"(
  PrdNm               text(200)
  Num                 decimal(18,4)
  CostSum             money)",
              "P.PrdNm, L.Num, L.CostSum", "\n    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo"};
    // Set for kind TBC028 and not for TBC028_1, so only the first kind's line view carries Tax.
    if (tax) {
        body.columns += "\n  Tax                 money";
        body.select += ", L.Tax";
    }
    // ExteriorUnitNo is renamed to CAUnitNo, and the null SquareManTypeNo sends the CASE in
    // HeadSelect to its ELSE branch, so the unit's name comes from TAF071 and not from the
    // companies in TAF022.
    const std::string from = "(SELECT BlKindNo, BlNo, ComNo, DeptNo, EmpNo, ExteriorUnitNo AS CAUnitNo, CAST(NULL AS VARCHAR(10)) AS "
                             "SquareManTypeNo, RecManNo, DepotNo, OperationTypeNo, OperationDt FROM TBC028)";
    return view(master, "the requisitions another installation offers", head, from + " M", kind) +
           view(line, "the lines of those requisitions", body, lines("TBC029") + from + " M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo",
                kind, line);
}

std::string allViews()
{
    // Each block has to begin with the word view at the start of a line, followed by a name of one
    // letter and a five-character code, or the split in OtherProgramViews would file it wrongly.
    // In VCC002_Import the three joins behind SquareManName each test SquareManTypeNo, so only the
    // table for that type can match and COALESCE returns its name: type YG looks in TAF074 alone.
    // CalcProjName is a typed null that keeps the column in place.
    return goodsLines("VBC002_Import", "TBC001", "TBC002", "TBC001", false) + goodsLines("VBC002_2Import", "TBC001", "TBC002", "TBC001_2", false) +
           goodsLines("VBC004_Import", "TBC003", "TBC004", "TBC003", true) + goodsLines("VBC004_2Import", "TBC003", "TBC004", "TBC003_2", true) +
           relatedViews("VBC003_3Import", "VBC004_3Import", "TBC003_3") + relatedViews("VBC003_5Import", "VBC004_5Import", "TBC003_5") +
           serviceViews() + transferViews() + requisitionViews("VBC028_Import", "VBC029_Import", "TBC028", true) +
           requisitionViews("VBC028_1Import", "VBC029_2Import", "TBC028_1", false) + R"(view VBC022_IMPORT  the rebates another installation offers of its sales
  BlKindNo            text(20)
  BlNo                text(30)
  TxSum               money
  as
    SELECT BlKindNo, BlNo, TxSum FROM TBC022 WHERE BlKindNo IN ('TBC003', 'TBC003_2')

view VCC001_Import  the vouchers another installation offers
  VoucherID           int
  ComNm               text(100)
  VoucherDt           datetime
  VoucherTypeNo       text(20)
  VoucherTypeName     text(50)
  VoucherSn           int
  CheckManName        text(50)
  RecManName          text(50)
  BlNum               int
  RecDt               datetime
  EnterManName        text(50)
  as
    SELECT V.VoucherID, C.ComNm, V.VoucherDt, V.VoucherTypeNo, T.VoucherTypeName, V.VoucherSn, K.EmpNm AS CheckManName,
           R.EmpNm AS RecManName, V.BlNum, V.RecDt, N.EmpNm AS EnterManName
    FROM TCC001 V
    LEFT OUTER JOIN TAF022 C ON C.ComNo = V.ComNo
    LEFT OUTER JOIN TAF133 T ON T.VoucherTypeNo = V.VoucherTypeNo
    LEFT OUTER JOIN TAF074 K ON K.EmpNo = V.CheckManNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = V.RecManNo
    LEFT OUTER JOIN TAF074 N ON N.EmpNo = V.EnterManNo

view VCC002_Import  the lines of those vouchers
  VoucherID           int
  ComNm               text(100)
  VoucherDt           datetime
  VoucherTypeNo       text(20)
  VoucherSn           int
  SubjectName         text(100)
  JDOrientation       int
  Sum                 money
  SquareManTypeName   text(20)
  SquareManName       text(200)
  OperationDeptName   text(100)
  OperationEmpName    text(50)
  CalcProjName        text(100)
  ExchangeRate        float
  ExteriorMoneySum    money
  Brief               text(500)
  as
    SELECT V.VoucherID, C.ComNm, V.VoucherDt, V.VoucherTypeNo, V.VoucherSn, S.SubjectName, L.JDOrientation, L.Sum,
           CASE WHEN L.SquareManTypeNo = 'GS' THEN '公司' WHEN L.SquareManTypeNo = 'YG' THEN '员工' ELSE '外部单位' END AS SquareManTypeName,
           COALESCE(U.CAUnitNm, G.ComNm, Y.EmpNm) AS SquareManName, D.DeptNm AS OperationDeptName, E.EmpNm AS OperationEmpName,
           CAST(NULL AS VARCHAR(100)) AS CalcProjName, L.ExchangeRate, L.ExteriorMoneySum, L.Brief
    FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID
    LEFT OUTER JOIN TAF022 C ON C.ComNo = V.ComNo
    LEFT OUTER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo
    LEFT OUTER JOIN TAF071 U ON L.SquareManTypeNo = 'WLDW' AND U.CAUnitNo = L.SquareManNo
    LEFT OUTER JOIN TAF022 G ON L.SquareManTypeNo = 'GS' AND G.ComNo = L.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON L.SquareManTypeNo = 'YG' AND Y.EmpNo = L.SquareManNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.OperationDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.OperationEmpNo
)";
}

} // namespace

// Returns the blocks for a module code such as TBC004, or an empty string for a code without views
// here. The code must not be null, as a std::string key is built from it.
std::string OtherProgramViews(const char* code)
{
    // Each view goes with the code it is named after ("VBC004_3Import" with TBC004).
    static const std::map<std::string, std::string> byCode = [] {
        std::map<std::string, std::string> out;
        const std::string text = allViews();
        size_t at = text.find("view ");
        while (at != std::string::npos) {
            // Searching with the line break in front means that the word view inside a caption
            // does not cut a block. The break itself stays with the block before it, through the +
            // 1 below.
            size_t next = text.find("\nview ", at);
            const std::string block = text.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
            // For "view VBC004_3Import" the five characters from position 6 are BC004, which makes
            // the key TBC004. Views that share a code are appended in text order, so VBC004_Import
            // comes before VBC004_3Import.
            out["T" + block.substr(6, 5)] += "\n" + block;
            // The end marker is passed on unchanged to stop the loop; adding 1 to npos would wrap
            // to 0 and start over.
            at = next == std::string::npos ? next : next + 1;
        }
        return out;
    }();
    const auto it = byCode.find(code);
    return it == byCode.end() ? std::string() : it->second;
}

} // namespace orvia::schema::account
