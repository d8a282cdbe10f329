/*
 * Merges several payment rows of TCB002 into one and undoes it. Both procedures check the client's
 * login, then run one function over the call's connection. The tie lives in two columns: a merged
 * payment has UniteSplitMark 'T' and an empty UniteSplitBlNo, a source has 'T' and the merged
 * payment's number there, and cancelling finds the sources by that number. The merged payment's
 * row must exist before the merge, which reads and updates it but does not insert it. Refusals are
 * thrown, so rows already changed go back only with the transaction's rollback.
 */
#include "database/procedures/cash/PaymentMerges.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

QString cell(const std::unique_ptr<db::Cursor>& row, int column) { return row->isNull(column) ? QString() : row->getString(column).trimmed(); }

void merge(ProcSql& sql, const ProcedureCall& call)
{
    const QString no = textParam(call, "@PayBN").trimmed();
    // Blanks and repeats are dropped first, so "A1, A1," counts as one source and fails the test
    // for two below, and no amount is added twice.
    QStringList sources;
    for (const QString& s : textParam(call, "@Sources").split(u',', Qt::SkipEmptyParts))
        if (const QString t = s.trimmed(); !t.isEmpty() && !sources.contains(t)) sources << t;
    if (sources.size() < 2) throw EDatabaseError(QStringLiteral("请至少选择两张付款单合并！"));
    auto head = sql.open(QStringLiteral("SELECT BlKindNo, ComNo, SquareManTypeNo, SquareManNo, AccountNo, MoneyKindNo FROM TCB002 WHERE PayBN = ?"),
                         {Variant(no)});
    if (!head->next()) throw EDatabaseError(QStringLiteral("付款单%1不存在！").arg(no));
    // The same six columns in the same order as the source query below; the loop compares them by
    // position, so both lists change together.
    const QStringList merged{cell(head, 0), cell(head, 1), cell(head, 2), cell(head, 3), cell(head, 4), cell(head, 5)};
    head.reset();
    Currency sum, foreign;
    QStringList origins;
    for (const QString& source : sources) {
        if (source == no) throw EDatabaseError(QStringLiteral("付款单不能合并自身！"));
        auto row = sql.open(QStringLiteral("SELECT BlKindNo, ComNo, SquareManTypeNo, SquareManNo, AccountNo, MoneyKindNo, SquareSum, "
                                           "COALESCE(ExteriorMoneySum, SquareSum), OriginBlNo FROM TCB002 WHERE PayBN = ?"),
                            {Variant(source)});
        if (!row->next()) throw EDatabaseError(QStringLiteral("付款单%1不存在！").arg(source));
        // A null cell reads as empty, so two payments that both lack an account still match;
        // letter case is ignored.
        for (int c = 0; c < 6; ++c)
            if (cell(row, c).compare(merged[c], Qt::CaseInsensitive) != 0)
                throw EDatabaseError(QStringLiteral("付款单%1与合并单的公司、收款单位、付款账户或币种不同，不能合并！").arg(source));
        sum += row->isNull(6) ? Currency() : row->getCurrency(6);
        // Through the query's COALESCE a source without a foreign amount adds its home amount to
        // the foreign total.
        foreign += row->isNull(7) ? Currency() : row->getCurrency(7);
        if (const QString origin = cell(row, 8); !origin.isEmpty() && !origins.contains(origin)) origins << origin;
        row.reset();
        // Taken only while in effect and free: one merged or split meanwhile refuses the save.
        if (sql.execute(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'END', UniteSplitMark = 'T', UniteSplitBlNo = ? WHERE PayBN = ? "
                                       "AND UPPER(BlProcStateNo) = 'REA' AND COALESCE(UniteSplitMark, '') = '' AND UniteSplitBlNo IS NULL"),
                        {Variant(no), Variant(source)}) != 1)
            throw EDatabaseError(QStringLiteral("对应的付款单%1已被导入或不是已生效状态！").arg(source));
    }
    // The joining commas count towards the 30: two numbers of 14 characters make 29 and pass,
    // three of 10 make 32 and are refused.
    const QString origin = origins.join(u',');
    if (origin.size() > 30) throw EDatabaseError(QStringLiteral("所选付款单的源单号合计超过30个字符，不能合并！"));
    // The empty UniteSplitBlNo sets the merged payment apart from its sources, which carry its
    // number; cancelMerge tests for exactly this.
    sql.execute(QStringLiteral("UPDATE TCB002 SET UniteSplitMark = 'T', UniteSplitBlNo = NULL, SquareSum = ?, ExteriorMoneySum = ?, OriginBlNo = ? "
                               "WHERE PayBN = ?"),
                {Variant(sum), Variant(foreign), origin.isEmpty() ? Variant::null() : Variant(origin), Variant(no)});
}

void cancelMerge(ProcSql& sql, const ProcedureCall& call)
{
    const QString no = textParam(call, "@PayBN").trimmed();
    auto row = sql.open(QStringLiteral("SELECT BlProcStateNo, UniteSplitMark, UniteSplitBlNo, COALESCE(NetBankUniteMark, 0) FROM TCB002 WHERE PayBN = ?"),
                        {Variant(no)});
    if (!row->next()) throw EDatabaseError(QStringLiteral("付款单%1不存在！").arg(no));
    // A source carries 'T' too, but with a number beside it, so cancelling must name the merged
    // payment and not one of its sources.
    if (cell(row, 1) != u"T" || !cell(row, 2).isEmpty()) throw EDatabaseError(QStringLiteral("付款单%1不是合并单！").arg(no));
    if (cell(row, 0).toUpper() == u"END") throw EDatabaseError(QStringLiteral("该合并单已付款，不能取消合并！"));
    // The bank's batch file paid it as one: it stays one.
    if (!row->isNull(3) && row->getInt64(3) != 0) throw EDatabaseError(QStringLiteral("该单据由网银生成，不能取消合并"));
    row.reset();
    // The sources were REA when merge took them, so that is the state they return to. The merged
    // payment's own row is left as it is.
    sql.execute(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'REA', UniteSplitMark = NULL, UniteSplitBlNo = NULL WHERE UniteSplitBlNo = ? "
                               "AND UniteSplitMark = 'T'"),
                {Variant(no)});
}

} // namespace

std::vector<ProcedureDefinition> paymentMergeProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("MergePayments;1"), {returnValue(), input("@PayBN", ftString, 30), input("@Sources", ftString, 8000)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireClientLogin(call);
                       ProcSql sql(call.connection());
                       merge(sql, call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("CancelPaymentMerge;1"), {returnValue(), input("@PayBN", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireClientLogin(call);
                       ProcSql sql(call.connection());
                       cancelMerge(sql, call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    for (ProcedureDefinition& d : out) d.confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
