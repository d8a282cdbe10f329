/*
 * Decides whether an adjustment bill of a budget may be saved or deleted, and completes the bill
 * once its rows stand. The check locks the budget's row, works out how far each subject's adjusted
 * amount moves, and hands each decrease, then a net decrease of the whole bill, to coversUsed; the
 * first refusal text ends it. The finishing step reads the stored bill, so header and lines must
 * be written before it runs. Both demand the right on the same bill kind and take the same TCA002
 * row, so work on one budget queues up.
 */
#include "database/procedures/expenses/BudgetAdjustments.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/expenses/BudgetUsage.h"
#include "platform/core/Exceptions.h"

#include <map>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TCA010");

// A null column reads as empty text, so callers compare states and numbers without a null test of
// their own.
QString text(const std::unique_ptr<db::Cursor>& c, int i) { return c->isNull(i) ? QString() : c->getString(i).trimmed(); }

// Why the budget may not be adjusted, empty when it may.
QString budgetRefusal(ProcSql& sql, const QString& budget)
{
    // Assigning BlNo to itself changes no data but takes the row's write lock until the
    // transaction ends. The affected count doubles as the existence test, so the read below has
    // its row.
    if (sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(budget)}) != 1)
        return QStringLiteral("找不到该单据关联的预算单信息,不能执行此操作！");
    auto b = sql.open(QStringLiteral("SELECT BlProcStateNo, BlActStateNo, ParentBudgetNo FROM TCA002 WHERE BlNo = ?"), {Variant(budget)});
    b->next();
    if (text(b, 0).toUpper() != u"REA") return QStringLiteral("只能对已生效的预算单进行调整！");
    if (text(b, 1).compare(u"Pause", Qt::CaseInsensitive) == 0) return QStringLiteral("只能对未关闭的预算单进行调整！");
    if (!text(b, 2).isEmpty()) return QStringLiteral("只能对顶级预算单进行调整！");
    return {};
}

// Sums the amounts by lower-cased subject: "A01=100;a01=50" gives the single entry a01 = 150. An
// empty text gives an empty map.
std::map<QString, Currency> packedLines(const QString& packed)
{
    std::map<QString, Currency> out;
    for (const QString& item : packed.split(u';', Qt::SkipEmptyParts)) {
        // The last "=" divides, so a subject may hold one itself. The test at > 0 turns away a
        // missing "=" (-1) as well as an empty subject (0).
        const int at = item.lastIndexOf(u'=');
        const auto amount = at > 0 ? Currency::parse(item.mid(at + 1).trimmed()) : std::nullopt;
        if (!amount) throw EDatabaseError(QStringLiteral("调整明细格式不正确。"));
        out[item.left(at).trimmed().toLower()] += *amount;
    }
    return out;
}

// Returns the first reason against the save, or an empty text. For a delete (mode 2) a missing
// bill or a budget that could not be adjusted is no obstacle, so both pass.
QString adjustmentRefusal(ProcSql& sql, const ProcedureCall& call)
{
    requireRightOnKind(call, Kind);
    const QString no = textParam(call, "@BlNo").trimmed();
    const int mode = intParam(call, "@Mode");
    QString budget = textParam(call, "@ShiftToBN").trimmed();
    // What this adjustment has in force now; a stored one names its own budget.
    std::map<QString, Currency> stored;
    std::map<QString, QString> names;
    // A new adjustment is measured as if in force at once, a stored one only while its state is
    // REA; otherwise the amount checks are skipped.
    bool inForce = mode == 0;
    if (mode != 0) {
        auto head = sql.open(QStringLiteral("SELECT ShiftToBN, BlProcStateNo FROM TCA010 WHERE BlNo = ?"), {Variant(no)});
        if (!head->next()) return mode == 2 ? QString() : QStringLiteral("调整单%1不存在！").arg(no);
        budget = text(head, 0);
        inForce = text(head, 1).toUpper() == u"REA";
        if (inForce) {
            // The keys are lower-cased as in packedLines, or the subtraction below would treat one
            // subject as two.
            auto rows = sql.open(QStringLiteral("SELECT PayOutChargeSubjectNo, AdjSum FROM TCA011 WHERE BlNo = ?"), {Variant(no)});
            while (rows->next()) stored[text(rows, 0).toLower()] += rows->isNull(1) ? Currency() : rows->getCurrency(1);
        }
    }
    if (budget.isEmpty()) return QStringLiteral("请选择要调整的预算单！");
    if (const QString refusal = budgetRefusal(sql, budget); !refusal.isEmpty()) return mode == 2 ? QString() : refusal;
    if (!inForce) return {};
    const std::map<QString, Currency> lines = mode == 2 ? std::map<QString, Currency>{} : packedLines(textParam(call, "@Lines"));
    std::map<QString, Currency> changes = lines;
    // New minus stored: stored 100 and new 60 give -40, a line left out gives -100, and a line
    // that is only new keeps its whole amount.
    for (const auto& [subject, amount] : stored) changes[subject] -= amount;
    const BudgetMarks marks = budgetMarks(sql, budget);
    const std::vector<BudgetFigure> figures = budgetSubjectFigures(sql, budget);
    Currency total;
    for (const auto& [subject, change] : changes) {
        total += change;
        if (change >= Currency()) continue;
        // A subject without a figure in the budget is tested with empty figures instead of being
        // passed over.
        BudgetFigure figure{subject, {}, {}, {}, {}};
        for (const BudgetFigure& f : figures)
            if (f.subject.toLower() == subject) figure = f;
        if (!coversUsed(marks, figure, change))
            return QStringLiteral("细表科目") + budgetSubjectName(sql, figure.subject) +
                   (mode == 2 ? QStringLiteral("删除后，可执行值将小于已执行值！") : QStringLiteral("调整后，可执行值将小于已执行值！"));
    }
    // The bill is tested on the net of its changes: -40 on one subject and +40 on another make 0
    // and skip this test, though the -40 was tested on its own above.
    if (total < Currency() && !coversUsed(marks, budgetBillFigure(sql, budget), total))
        return mode == 2 ? QStringLiteral("删除单据后，预算单的可执行值将小于已执行值！")
                         : QStringLiteral("保存数据失败：调整单的调整金额合计过低，将会导致预算的可执行值小于已执行值！");
    return {};
}

std::unique_ptr<db::Cursor> finishAdjustment(const ProcedureCall& call)
{
    requireRightOnKind(call, Kind);
    const QString no = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    // No row and a null budget end in the same error, so the statements below have a budget number
    // to work with.
    const auto budgetValue = sql.scalar(QStringLiteral("SELECT ShiftToBN FROM TCA010 WHERE BlNo = ?"), {Variant(no)});
    if (!budgetValue || budgetValue->isNull()) throw EDatabaseError(QStringLiteral("调整单%1不存在！").arg(no));
    const QString budget = budgetValue->toString().trimmed();
    // Under the budget row's lock a second adjustment of the budget waits and numbers after this one.
    sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(budget)});
    // The condition AdjSn IS NULL keeps a number once it is given, so a later save does not
    // renumber the bill. With 1 and 2 taken the next bill gets 3; the first of a budget gets 1
    // through COALESCE.
    sql.execute(QStringLiteral("UPDATE TCA010 SET AdjSn = (SELECT COALESCE(MAX(O.AdjSn), 0) + 1 FROM TCA010 O WHERE O.ShiftToBN = ?) "
                               "WHERE BlNo = ? AND AdjSn IS NULL"),
                {Variant(budget), Variant(no)});
    // Copies the budget number onto the lines; the delete check of a budget finds its adjustments
    // by this column.
    sql.execute(QStringLiteral("UPDATE TCA011 SET ShiftToBN = ? WHERE BlNo = ?"), {Variant(budget), Variant(no)});
    auto missing = sql.open(QStringLiteral("SELECT DISTINCT A.PayOutChargeSubjectNo FROM TCA011 A WHERE A.BlNo = ? AND A.PayOutChargeSubjectNo IS NOT NULL "
                                           "AND NOT EXISTS (SELECT 1 FROM TCA003 L WHERE L.BlNo = ? AND L.BudgetSubjectNo = A.PayOutChargeSubjectNo) "
                                           "ORDER BY A.PayOutChargeSubjectNo"),
                            {Variant(no), Variant(budget)});
    // The result is read to its end before the first insert, because the query looks at the same
    // TCA003 that the loop writes to.
    QStringList subjects;
    while (missing->next()) subjects << text(missing, 0);
    for (const QString& subject : subjects) {
        // The maximum is read afresh in each round, so the row just inserted pushes the next one
        // up: after row 4 come 5 and 6.
        const auto last = sql.scalar(QStringLiteral("SELECT COALESCE(MAX(RowNo), 0) FROM TCA003 WHERE BlNo = ?"), {Variant(budget)});
        const int64_t row = (last ? last->toInt64() : 0) + 1;
        sql.execute(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum, AdjSum) VALUES (?, ?, ?, ?, 0, 0)"),
                    {Variant(budget), Variant(row), Variant(row), Variant(subject)});
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> budgetAdjustmentProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckBudgetAdjustment"),
                               {returnValue(), input("@BlNo", ftString, 30), input("@ShiftToBN", ftString, 30), input("@Mode", ftInteger),
                                input("@Lines", ftString, 64000)},
                               adjustmentRefusal));
    out.push_back({QStringLiteral("FinishBudgetAdjustment;1"), {returnValue(), input("@BlNo", ftString, 30)}, finishAdjustment});
    return out;
}

} // namespace orvia::procedures
