/*
 * Writes confirmed prices and one supplier onto purchase plan lines, sent as packed text in
 * "@Rows". The procedure registered at the end runs confirmPlanPrices, which checks the right and
 * the supplier first, then takes the rows in order. A plan is checked when its number first
 * appears, a line each time it appears, and the line is updated straight after its own checks.
 */
#include "database/procedures/purchasing/PlanPrices.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <optional>
#include <set>

namespace orvia::procedures {

namespace {

const QString PlanKind = QStringLiteral("TBA013");

// The refusal text comes from TAS001; the built-in sentence serves only when the row is missing or
// its text is null.
QString phrase8188(ProcSql& sql)
{
    auto text = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 8188"));
    return text && !text->isNull() ? text->toString().trimmed() : QStringLiteral("计划已审核或已被采购，不能确认价格！");
}

// Blank text becomes null, so an empty price clears the column, while "0" is stored as zero. Text
// that does not parse is refused.
Variant moneyOrNull(const QString& text)
{
    if (text.trimmed().isEmpty()) return Variant::null();
    const std::optional<Currency> value = Currency::parse(text.trimmed());
    if (!value) throw EDatabaseError(QStringLiteral("价格“%1”不是数字。").arg(text.trimmed()));
    return Variant(*value);
}

std::unique_ptr<db::Cursor> confirmPlanPrices(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, PlanKind, ConfirmPlanPriceHandle);
    ProcSql sql(call.connection());
    const QString supplier = textParam(call, "@SquareManNo").trimmed();
    if (supplier.isEmpty()) throw EDatabaseError(QStringLiteral("请选择供应商！"));
    auto unit = sql.open(QStringLiteral("SELECT CAUnitTypeNo FROM TAF071 WHERE CAUnitNo = ?"), {Variant(supplier)});
    if (!unit->next()) throw EDatabaseError(QStringLiteral("供应商“%1”不存在。").arg(supplier));
    const Variant supplierType = unit->value(0);
    // The object number is needed only for the restriction check below, which runs only with a
    // login.
    const int object = login ? objectOfKind(call.connection(), PlanKind) : -1;
    std::set<QString> plans;
    // Rows look like "P1|2|3.50|": plan, line mark, price, consulted price. A trailing ";" is
    // harmless, but empty fields inside a row are kept, so this example still has four parts and a
    // null consulted price.
    for (const QString& row : textParam(call, "@Rows").split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = row.split(u'|');
        if (parts.size() != 4) throw EDatabaseError(QStringLiteral("计划行“%1”的格式不对。").arg(row));
        const QString plan = parts[0].trimmed();
        bool markOk = false;
        const int mark = parts[1].trimmed().toInt(&markOk);
        if (plan.isEmpty() || !markOk) throw EDatabaseError(QStringLiteral("计划行“%1”的格式不对。").arg(row));
        // insert reports true only for a number not seen before, so several lines of one plan
        // share these checks.
        if (plans.insert(plan).second) {
            if (!sql.scalar(QStringLiteral("SELECT BlNo FROM TBA013 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(PlanKind), Variant(plan)}))
                throw EDatabaseError(QStringLiteral("采购计划“%1”不存在。").arg(plan));
            if (login) requireBillInRestriction(call.connection(), login->loginId, PlanKind, object, PlanKind, QStringLiteral("BlNo"), plan);
            // Checked or audited since the list was read.
            if (sql.scalar(QStringLiteral("SELECT BlNo FROM TAS034 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(PlanKind), Variant(plan)}))
                throw EDatabaseError(phrase8188(sql));
        }
        auto line = sql.open(QStringLiteral("SELECT COALESCE(AddupTurnNum, 0) FROM TBA014 WHERE BlKindNo = ? AND BlNo = ? AND RowMark = ?"),
                             {Variant(PlanKind), Variant(plan), Variant(mark)});
        if (!line->next()) throw EDatabaseError(QStringLiteral("采购计划“%1”的第%2行不存在。").arg(plan).arg(mark));
        // Ordered from since the list was read.
        if (line->getDouble(0) > 0) throw EDatabaseError(phrase8188(sql));
        const Variant price = moneyOrNull(parts[2]);
        // The price is bound twice because SQL evaluates Num * Price with the old Price. With Num
        // 10 and 3.50, TxSum becomes 35; a null price makes it null.
        sql.execute(QStringLiteral("UPDATE TBA014 SET Price = ?, ConsultPrc = ?, SquareManNo = ?, SquareManTypeNo = ?, TxSum = Num * ? "
                                   "WHERE BlKindNo = ? AND BlNo = ? AND RowMark = ?"),
                    {price, moneyOrNull(parts[3]), Variant(supplier), supplierType, price, Variant(PlanKind), Variant(plan),
                     Variant(mark)});
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> planConfirmationProcedures()
{
    return {{QStringLiteral("ConfirmPlanPrices"),
             {returnValue(), input("@Rows", ftString, 8000), input("@SquareManNo", ftString, 20)},
             confirmPlanPrices}};
}

} // namespace orvia::procedures
