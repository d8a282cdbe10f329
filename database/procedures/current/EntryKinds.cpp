#include "database/procedures/current/EntryKinds.h"

#include <array>

namespace orvia::procedures::current {

namespace {

// A sale's amount is the net its list shows (VBC003's TxSum): its goods and
// service lines less its rebates. It is summed for the one bill here, since
// the list's view would total every bill's lines to give one of them.
const char* const SalesBill =
    "SELECT M.ComNo, COALESCE(M.SquareManTypeNo, 'WLDW'), M.CAUnitNo, M.DeptNo, M.EmpNo, M.OperationDt, M.ContractNo, M.Memo, "
    "NULL, NULL, "
    "COALESCE((SELECT SUM(L.TxSum) FROM TBC004 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo), 0) "
    "+ COALESCE((SELECT SUM(S.TxSum) FROM TBC027 S WHERE S.BlKindNo = M.BlKindNo AND S.BlNo = M.BlNo), 0) "
    "- COALESCE((SELECT SUM(R.TxSum) FROM TBC022 R WHERE R.BlKindNo = M.BlKindNo AND R.BlNo = M.BlNo), 0) "
    "FROM TBC003 M WHERE M.BlKindNo = ? AND M.BlNo = ?";
const char* const GoodsReceipt =
    "SELECT M.ComNo, COALESCE(M.SquareManTypeNo, 'WLDW'), M.CAUnitNo, M.DeptNo, M.EmpNo, M.OperationDt, M.ContractNo, M.Memo, "
    "NULL, NULL, V.TxSum FROM TBC001 M LEFT OUTER JOIN VBC001 V ON V.BlKindNo = M.BlKindNo AND V.BlNo = M.BlNo "
    "WHERE M.BlKindNo = ? AND M.BlNo = ?";
const char* const CashReceipt =
    "SELECT M.ComNo, M.SquareManTypeNo, M.SquareManNo, M.OperationDeptNo, M.OperationEmpNo, COALESCE(M.SquareDt, M.RecDt), "
    "M.ContractNo, M.Memo, M.GathPayTypeNo, M.OtherGathPayClsNo, M.SquareSum FROM TCB001 M WHERE M.BlKindNo = ? AND M.GathBN = ?";
const char* const CashPayment =
    "SELECT M.ComNo, M.SquareManTypeNo, M.SquareManNo, M.DeptNo, M.EmpNo, COALESCE(M.SquareDt, M.RecDt), M.ContractNo, M.Memo, "
    "M.GathPayTypeNo, NULL, M.SquareSum FROM TCB002 M WHERE M.BlKindNo = ? AND M.PayBN = ?";
// An expense claim: what the company owes its settlement party for it, as of its reporting day.
const char* const ExpenseClaim =
    "SELECT M.ComNo, COALESCE(M.SquareManTypeNo, 'YG'), M.SquareManNo, M.DeptNo, M.EmpNo, COALESCE(M.RenderAccountDt, M.pDt), "
    "M.ContractNo, M.Memo, '3', NULL, M.ExpenseSum FROM TCA004 M WHERE ? = 'TCA004' AND M.ChargeExpenseNo = ?";

// An internal settlement: the receiving company owes the paying company of the group what it received.
const char* const InternalSettlement =
    "SELECT M.GathComNo, 'GS', M.PayComNo, NULL, NULL, COALESCE(M.GathAffirmDt, M.RecTime), NULL, M.Memo, M.GathPayTypeNo, "
    "M.OtherGathPayTypeNo, M.Sum FROM TCB017 M WHERE ? = 'TCB017' AND M.BlNo = ?";

const std::array<EntryKind, 15> Kinds{{
    {"TBC003", 1, 1, false, SalesBill},
    {"TBC003_3", 1, 1, false, SalesBill},
    {"TBC003_4", 1, 1, false, SalesBill},
    {"TBC003_2", 1, -1, true, SalesBill},
    {"TBC003_5", 1, -1, true, SalesBill},
    {"TBC001", 2, -1, false, GoodsReceipt},
    {"TBC001_3", 2, -1, false, GoodsReceipt},
    {"TBC001_2", 2, 1, true, GoodsReceipt},
    {"TBC001_4", 2, 1, true, GoodsReceipt},
    {"TCB001_1", 1, -1, false, CashReceipt},
    {"TCB001_2", 1, -1, false, CashReceipt},
    {"TCB002_1", 2, 1, false, CashPayment},
    {"TCB002_2", 2, 1, false, CashPayment},
    {"TCA004", 3, -1, false, ExpenseClaim},
    {"TCB017", 1, -1, false, InternalSettlement},
}};

} // namespace

const EntryKind* entryKindOf(const QString& blKindNo)
{
    for (const EntryKind& k : Kinds)
        if (blKindNo.compare(QLatin1String(k.kind), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

} // namespace orvia::procedures::current
