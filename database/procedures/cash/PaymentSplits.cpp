/*
 * Splits one TCB002 payment into pieces and undoes it. Both procedures first let heldSource find
 * and lock the payment behind the number given, then check the operator's right on its kind, then
 * delete, insert and update rows. A piece carries UniteSplitMark 'F' and its source's number in
 * UniteSplitBlNo; the source carries 'F' without a number. A piece in state END counts as paid and
 * is never deleted here, so a split can be done again over its unpaid rest.
 */
#include "database/procedures/cash/PaymentSplits.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

constexpr int ModifyHandle = 203;

// Serves the messages only; the checks compare the full Currency values.
QString plain(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

// The payment being split as read under the lock; null texts become empty and null amounts zero,
// and the state is in capitals for the comparisons.
struct Source {
    QString no, kind, mark, state;
    Currency sum, foreign;
};

// The payment a split acts on, held until the commit: the row's own, or the one a piece was split from.
Source heldSource(ProcSql& sql, const QString& payBn)
{
    auto row = sql.open(QStringLiteral("SELECT PayBN, UniteSplitMark, UniteSplitBlNo FROM TCB002 WHERE PayBN = ?"), {Variant(payBn)});
    if (!row->next()) throw EDatabaseError(QStringLiteral("付款单%1不存在！").arg(payBn));
    const QString mark = row->isNull(1) ? QString() : row->getString(1).trimmed();
    const QString into = row->isNull(2) ? QString() : row->getString(2).trimmed();
    row.reset();
    Source s;
    // Source and piece both carry 'F'; a filled UniteSplitBlNo tells the piece and names its
    // source. Called with piece P2 of payment P1, the work goes on with P1.
    s.no = mark == u"F" && !into.isEmpty() ? into : payBn;
    // Writing the number onto itself takes the row's lock. The state and amounts are read after
    // it, so what the checks see cannot be changed by another client before the commit.
    sql.execute(QStringLiteral("UPDATE TCB002 SET PayBN = PayBN WHERE PayBN = ?"), {Variant(s.no)});
    auto src = sql.open(QStringLiteral("SELECT BlKindNo, UniteSplitMark, BlProcStateNo, SquareSum, COALESCE(ExteriorMoneySum, SquareSum) FROM TCB002 "
                                       "WHERE PayBN = ?"),
                        {Variant(s.no)});
    if (!src->next()) throw EDatabaseError(QStringLiteral("付款单%1不存在！").arg(s.no));
    s.kind = src->getString(0).trimmed();
    s.mark = src->isNull(1) ? QString() : src->getString(1).trimmed();
    s.state = src->isNull(2) ? QString() : src->getString(2).trimmed().toUpper();
    s.sum = src->isNull(3) ? Currency() : src->getCurrency(3);
    s.foreign = src->isNull(4) ? Currency() : src->getCurrency(4);
    return s;
}

// Takes the source's number as its one parameter; a null state counts as unpaid.
const char* const Unpaid = "UniteSplitBlNo = ? AND UPPER(COALESCE(BlProcStateNo, '')) <> 'END'";

// The columns a piece takes from the payment it is split from.
const char* const Copied =
    "BlKindNo, GathPayTypeNo, OtherGathPayClsNo, ComNo, AccountNo, DeptNo, EmpNo, RecManNo, AffirmManNo, AffirmDt, RecDt, SquareDt, CashBankMark, "
    "BankSquareNo, SquareManTypeNo, SquareManNo, SquareManAccountNo, SquareManTempName, Memo, OriginBlKindNo, OriginBlNo, MoneyGathPayTypeNo, "
    "BlActStateNo, AdmissPrintPages, PrintAddupNum, SquareTypeNo, ProjNo, MoneyKindNo, Rate, DutyCenterNo, ContractNo, BudgetBlNo";

void split(ProcSql& sql, const ProcedureCall& call)
{
    const QString payBn = textParam(call, "@PayBN").trimmed();
    const Source s = heldSource(sql, payBn);
    requireHandleOnKind(call, s.kind, ModifyHandle);
    if (s.mark == u"T") throw EDatabaseError(QStringLiteral("合并单据不能进行拆分"));
    // A payment already split stands at END itself, so the state is tested only for one that is
    // split for the first time.
    if (s.mark != u"F" && s.state != u"REA") throw EDatabaseError(QStringLiteral("该单据不是已生效状态，不能拆分！"));
    std::vector<Currency> pieces;
    for (const QString& text : textParam(call, "@Sums").split(u',', Qt::SkipEmptyParts)) {
        const std::optional<Currency> sum = Currency::parse(text.trimmed());
        if (!sum) throw EDatabaseError(QStringLiteral("拆分金额“%1”不是数字！").arg(text.trimmed()));
        if (*sum < Currency()) throw EDatabaseError(QStringLiteral("拆分金额不能为负数！"));
        // A zero amount is dropped, so it neither becomes a piece nor counts towards the two that
        // are needed.
        if (*sum != Currency()) pieces.push_back(*sum);
    }
    Currency paid, paidForeign;
    int paidCount = 0;
    // Pieces already paid stay as they are; their amounts are taken off what the new pieces have
    // to cover.
    auto rows = sql.open(QStringLiteral("SELECT SquareSum, COALESCE(ExteriorMoneySum, SquareSum) FROM TCB002 WHERE UniteSplitBlNo = ? "
                                        "AND UPPER(BlProcStateNo) = 'END'"),
                         {Variant(s.no)});
    while (rows->next()) {
        ++paidCount;
        paid += rows->getCurrency(0);
        paidForeign += rows->getCurrency(1);
    }
    rows.reset();
    if (paidCount + int(pieces.size()) < 2) throw EDatabaseError(QStringLiteral("拆分后至少要有两笔金额！"));
    Currency total = paid;
    for (const Currency& c : pieces) total += c;
    // Exact, without tolerance: a payment of 1000 with a paid piece of 300 needs new pieces of 700
    // together.
    if (total != s.sum) throw EDatabaseError(QStringLiteral("拆分金额的合计(%1)不等于单据金额(%2)").arg(plain(total), plain(s.sum)));
    // Must come before the inserts: the new pieces are REA under the same source number and would
    // match this condition too.
    sql.execute(QStringLiteral("DELETE FROM TCB002 WHERE ") + QLatin1String(Unpaid), {Variant(s.no)});
    // The foreign amount in proportion; the last piece takes what is left of it, so the pieces add up exactly.
    const QStringList numbers = pieces.empty() ? QStringList() : drawBillNumbers(sql.connection(), s.kind, int(pieces.size()));
    Currency foreignLeft = s.foreign - paidForeign;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A payment of 300 with 100 foreign in three pieces of 100 gives 33.33, 33.33 and then the
        // 33.34 left; rounding the last one as well would lose a cent.
        const Currency foreign = i + 1 == pieces.size() ? foreignLeft : (s.foreign * pieces[i] / s.sum).rounded(2);
        foreignLeft -= foreign;
        // The copied columns fill both %1 places, so target and source lists stay in step. The
        // source's number is passed twice, first as the piece's UniteSplitBlNo, then to find the
        // row copied from.
        sql.execute(QStringLiteral("INSERT INTO TCB002 (PayBN, SquareSum, ExteriorMoneySum, BlProcStateNo, UniteSplitMark, UniteSplitBlNo, %1) "
                                   "SELECT ?, ?, ?, 'REA', 'F', ?, %1 FROM TCB002 WHERE PayBN = ?")
                        .arg(QLatin1String(Copied)),
                    {Variant(numbers.at(int(i))), Variant(pieces[i]), Variant(foreign), Variant(s.no), Variant(s.no)});
    }
    sql.execute(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'END', UniteSplitMark = 'F' WHERE PayBN = ?"), {Variant(s.no)});
}

void cancelSplit(ProcSql& sql, const ProcedureCall& call)
{
    const Source s = heldSource(sql, textParam(call, "@PayBN").trimmed());
    requireHandleOnKind(call, s.kind, ModifyHandle);
    // After heldSource the mark is that of the source, so a piece's number may be given here as
    // well.
    if (s.mark != u"F") throw EDatabaseError(QStringLiteral("付款单%1没有拆分！").arg(s.no));
    // Tested before anything is deleted: with a paid piece left behind, putting the source back to
    // REA would let the same money be paid again.
    if (sql.scalar(QStringLiteral("SELECT PayBN FROM TCB002 WHERE UniteSplitBlNo = ? AND UPPER(BlProcStateNo) = 'END'"), {Variant(s.no)}))
        throw EDatabaseError(QStringLiteral("存在已付款的拆分单据，不能取消拆分。"));
    sql.execute(QStringLiteral("DELETE FROM TCB002 WHERE ") + QLatin1String(Unpaid), {Variant(s.no)});
    // The mark becomes an empty text here; merging treats empty and null marks alike, so such a
    // payment can be taken as a source again.
    sql.execute(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'REA', UniteSplitMark = '' WHERE PayBN = ?"), {Variant(s.no)});
}

} // namespace

std::vector<ProcedureDefinition> paymentSplitProcedures()
{
    std::vector<ProcedureDefinition> out;
    // Both share one wrapper and differ in the function run and in @Sums, which the split alone
    // takes.
    for (const auto& [name, work] : {std::pair{"SplitPayment;1", &split}, std::pair{"CancelPaymentSplit;1", &cancelSplit}}) {
        std::vector<ProcedureParameter> parameters{returnValue(), input("@PayBN", ftString, 30)};
        if (work == &split) parameters.push_back(input("@Sums", ftString, 4000));
        // The function pointer is copied into the lambda, since the definition outlives this loop.
        out.push_back({QString::fromLatin1(name), std::move(parameters), [work = work](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                           requireClientLogin(call);
                           ProcSql sql(call.connection());
                           work(sql, call);
                           call.setReturnValue(0);
                           return nullptr;
                       }});
    }
    for (ProcedureDefinition& d : out) d.confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
