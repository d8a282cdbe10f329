#include "database/procedures/assets/AssetProcedures.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/assets/AssetFigures.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace assets {

namespace {

constexpr int AppendHandle = 201;
constexpr int ModifyHandle = 203;
constexpr int DeleteHandle = 204;

DateTime dayStart(const QDate& d) { return DateTime::fromDate(d.year(), d.month(), d.day()); }

QString registrationKind(bool asset) { return asset ? QStringLiteral("TCD003") : QStringLiteral("TCD003_1"); }

// Units are made and removed only by the save or the deletion of their own bill.
void requireOwnSave(const QString& kind, const QString& blNo, const QList<int>& handles)
{
    if (WriteRights* rights = WriteRights::current()) rights->requireBillSave(kind, blNo, handles, QStringLiteral("TCD009"));
}

Variant optionalText(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    return v.isEmpty() || v.toString().trimmed().isEmpty() ? Variant::null() : Variant(v.toString().trimmed());
}

void createUnits(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString code = textParam(call, "@EquipmentNo").trimmed();
    const QString blNo = textParam(call, "@BlNo").trimmed();
    const int rowMark = intParam(call, "@RowMark");
    const int firstSn = intParam(call, "@Sn");
    const int num = intParam(call, "@Num");
    const bool asset = intParam(call, "@BankrollMark") != 0;
    const bool equipment = intParam(call, "@EquipmentMark") != 0;
    requireOwnSave(registrationKind(asset), blNo, {AppendHandle, ModifyHandle});
    if (num <= 0) return;
    if (firstSn <= 0) throw EDatabaseError(QStringLiteral("单元序号必须大于零。"));
    // The serials are taken by one increment: the code's row stays locked until the save ends.
    if (sql.execute(QStringLiteral("UPDATE TAD040 SET NowSn = COALESCE(NowSn, 0) + ? WHERE EquipmentNo = ?"), {num, code}) != 1)
        throw EDatabaseError(QStringLiteral("资产编码“%1”不存在。").arg(code));
    auto c = sql.open(QStringLiteral("SELECT NowSn, BankrollEquipmentNoPrefix, SnDigit FROM TAD040 WHERE EquipmentNo = ?"), {code});
    c->next();
    const int64_t last = c->getInt64(0);
    QString prefix = c->isNull(1) ? QString() : c->getString(1).trimmed();
    if (prefix.isEmpty()) prefix = code + u'-';
    const int digits = c->isNull(2) ? 1 : std::clamp(int(c->getInt64(2)), 1, 10);
    const Variant kind = optionalText(call, "@ShiftToBlKindNo"), no = optionalText(call, "@ShiftToBlNo");
    const Variant mark = call.param(QStringLiteral("@ShiftToBlRowMark")).value.isEmpty() ? Variant::null()
                                                                                           : Variant(intParam(call, "@ShiftToBlRowMark"));
    for (int i = 0; i < num; ++i) {
        const QString sysNo = prefix + QString::number(last - num + 1 + i).rightJustified(digits, u'0');
        // An opening asset's number names depreciation rows too: the two registers never share one.
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TCD005 WHERE BankrollID = ?"), {sysNo}))
            throw EDatabaseError(QStringLiteral("系统号“%1”已被期初资产使用。").arg(sysNo));
        const Variant sn = firstSn + i;
        sql.execute(QStringLiteral("INSERT INTO TCD009 (SysNo, BankrollBlNo, BankrollRowMark, BankrollSn, EquipmentBlNo, EquipmentRowMark, "
                                   "EquipmentSn, EquipmentUsedState, ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                    {sysNo, asset ? Variant(blNo) : Variant::null(), asset ? Variant(rowMark) : Variant::null(),
                     asset ? sn : Variant::null(), equipment ? Variant(blNo) : Variant::null(),
                     equipment ? Variant(rowMark) : Variant::null(), equipment ? sn : Variant::null(), kind, no, mark});
    }
}

// The first of these units that other records name, with what names it; empty when none.
QString unitInUse(ProcSql& sql, const QString& where, const std::vector<Variant>& args)
{
    static const struct {
        const char* table;
        const char* column;
        const char* what;
    } uses[] = {{"TCD006", "BankrollID", "折旧"},       {"TCD011", "BankrollSysNo", "原值调整"},
                {"TCD013", "BankrollSysNo", "累计折旧调整"}, {"TCD015", "BankrollSysNo", "处置"},
                {"TCD017", "BankrollSysNo", "折旧参数调整"}};
    for (const auto& u : uses) {
        auto c = sql.open(QStringLiteral("SELECT U.SysNo FROM TCD009 U WHERE %1 AND EXISTS (SELECT 1 FROM %2 X WHERE X.%3 = U.SysNo)")
                              .arg(where, QString::fromLatin1(u.table), QString::fromLatin1(u.column)),
                          args);
        if (c->next()) return QStringLiteral("资产“%1”已有%2记录，不能删除或减少。").arg(c->getString(0), QString::fromUtf8(u.what));
    }
    return {};
}

void trimUnits(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString blNo = textParam(call, "@BlNo").trimmed();
    const int rowMark = intParam(call, "@RowMark");
    requireOwnSave(QStringLiteral("TCD003"), blNo, {AppendHandle, ModifyHandle, DeleteHandle});
    QString where;
    std::vector<Variant> args{blNo};
    if (rowMark >= 0) {
        // The newest units of the row beyond the count it keeps.
        const int keep = std::max(0, intParam(call, "@Keep"));
        where = QStringLiteral("U.BankrollBlNo = ? AND U.BankrollRowMark = ? AND U.ID NOT IN (SELECT TOP %1 K.ID FROM TCD009 K "
                               "WHERE K.BankrollBlNo = ? AND K.BankrollRowMark = ? ORDER BY K.ID)").arg(keep);
        args.insert(args.end(), {Variant(rowMark), Variant(blNo), Variant(rowMark)});
    } else {
        // The units of every row the bill no longer has.
        where = QStringLiteral("U.BankrollBlNo = ?");
        for (const QString& m : textParam(call, "@KeptMarks").split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int mark = m.trimmed().toInt(&ok);
            if (!ok) throw EDatabaseError(QStringLiteral("行标记“%1”无效。").arg(m.trimmed()));
            where += QStringLiteral(" AND U.BankrollRowMark <> ?");
            args.push_back(mark);
        }
    }
    if (const QString refusal = unitInUse(sql, where, args); !refusal.isEmpty()) throw EDatabaseError(refusal);
    sql.execute(QStringLiteral("DELETE FROM TCD009 WHERE ID IN (SELECT U.ID FROM TCD009 U WHERE %1)").arg(where), args);
}

} // namespace

QDate nextDepreciationMonth(ProcSql& sql, const QString& comNo)
{
    if (const QDate last = lastClosedAssetMonth(sql, comNo); last.isValid()) return last.addMonths(1);
    const QDate opening = assetOpeningDate(sql, comNo);
    return opening.isValid() ? QDate(opening.year(), opening.month(), 1) : QDate();
}

QString depreciationMonthRefusal(ProcSql& sql, const QString& comNo, const QDate& month)
{
    const QDate last = lastClosedAssetMonth(sql, comNo);
    if (last.isValid()) {
        const QDate next = last.addMonths(1);
        if (month < next) return QStringLiteral("本月己结账，不能进行折旧计算！");
        if (month > next) return QStringLiteral("上月还没有结账，不能进行折旧计算！");
        return {};
    }
    const QDate opening = assetOpeningDate(sql, comNo);
    // Without an opening date the month is compared with none: every month is refused.
    if (!opening.isValid()) return QStringLiteral("上月还没有结账，不能进行折旧计算！");
    const QDate first(opening.year(), opening.month(), 1);
    if (month < first) return QStringLiteral("不能在开账月之前进行折旧计算！");
    if (month > first) return QStringLiteral("上月还没有结账，不能进行折旧计算！");
    return {};
}

void runDepreciation(ProcSql& sql, const QString& comNo, const QDate& given)
{
    const QDate month(given.year(), given.month(), 1);
    if (const QString refusal = depreciationMonthRefusal(sql, comNo, month); !refusal.isEmpty()) throw EDatabaseError(refusal);
    const DateTime from = dayStart(month), to = dayStart(month.addMonths(1));
    // A rerun replaces the month's rows of the company's units.
    sql.execute(QStringLiteral("DELETE FROM TCD006 WHERE DepreciMonth >= ? AND DepreciMonth < ? AND BankrollID IN "
                               "(SELECT U.SysNo FROM TCD009 U INNER JOIN TCD003 B ON B.BlNo = U.BankrollBlNo AND B.BlKindNo = 'TCD003' "
                               "WHERE B.ComNo = ?)"),
                {from, to, comNo});
    FiguresQuery q;
    q.comNo = comNo;
    q.registeredBefore = from;
    q.at = to;
    std::vector<Variant> batch;
    int pending = 0;
    const auto flush = [&] {
        if (pending == 0) return;
        QStringList rows;
        for (int i = 0; i < pending; ++i) rows << QStringLiteral("(?, ?, ?)");
        sql.execute(QStringLiteral("INSERT INTO TCD006 (BankrollID, DepreciMonth, DepreciSum) VALUES ") + rows.join(u','), batch);
        batch.clear();
        pending = 0;
    };
    for (const UnitFigures& u : unitFigures(sql, q)) {
        if (u.disposedOn.isValid() && u.disposedOn < month) continue;
        const int before = monthsUsedBeforeRegistration(u.purchased, u.registered, u.registeredLife);
        const int k = before + monthsBetween(u.registered, month) - 1;
        const Scaled amount = monthDepreciation(u.basis, k, u.accumulated);
        if (amount <= 0) continue;
        batch.insert(batch.end(), {Variant(u.sysNo), Variant(from), Variant(Currency::fromScaled(amount))});
        if (++pending == 300) flush();
    }
    flush();
}

} // namespace assets

std::vector<ProcedureDefinition> assetProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCD009"),
                   {returnValue(), input("@value", ftString, 20), input("@EquipmentNo", ftString, 20), input("@BlNo", ftString, 20),
                    input("@RowMark", ftInteger), input("@Sn", ftInteger), input("@Num", ftInteger), input("@BankrollMark", ftInteger),
                    input("@EquipmentMark", ftInteger), input("@ShiftToBlKindNo", ftString, 20), input("@ShiftToBlNo", ftString, 20),
                    input("@ShiftToBlRowMark", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       assets::createUnits(call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("RCD009_Trim"),
                   {returnValue(), input("@BlNo", ftString, 20), input("@RowMark", ftInteger), input("@Keep", ftInteger),
                    input("@KeptMarks", ftString, 4000)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       assets::trimUnits(call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Nothing the client relies on is left to do once a registration's units are in place.
    out.push_back({QStringLiteral("RCD009_01"), {returnValue(), input("@BlNo", ftString, 20), input("@OperationStyle", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("RCD006;1"), {returnValue(), input("@ComNo", ftString, 20), input("@Month", ftDateTime)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireRightOnKind(call, QStringLiteral("TCD006_2"));
                       const Variant& month = call.param(QStringLiteral("@Month")).value;
                       if (month.isEmpty()) throw EDatabaseError(QStringLiteral("没有指定折旧月份。"));
                       ProcSql sql(call.connection());
                       assets::runDepreciation(sql, textParam(call, "@ComNo").trimmed(), month.toDateTime().date());
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // What the depreciation dialog proposes and would be told: the next open month of the company and
    // the refusal of the month asked for (empty when it may be run).
    out.push_back({QStringLiteral("RCD006_Month;1"), {returnValue(), input("@ComNo", ftString, 20), input("@Month", ftDateTime)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString company = textParam(call, "@ComNo").trimmed();
                       const QDate next = assets::nextDepreciationMonth(sql, company);
                       const Variant& asked = call.param(QStringLiteral("@Month")).value;
                       const QDate month = asked.isEmpty() ? next : asked.toDateTime().date();
                       auto rows = std::make_unique<RowsCursor>(
                           std::vector<db::ColumnInfo>{column("NextMonth", ftDateTime), column("Refusal", ftString, 200)});
                       rows->addRow({next.isValid() ? Variant(DateTime::fromDate(next.year(), next.month(), 1)) : Variant::null(),
                                     Variant(assets::depreciationMonthRefusal(sql, company, QDate(month.year(), month.month(), 1)))});
                       call.setReturnValue(0);
                       return rows;
                   }});
    return out;
}

} // namespace orvia::procedures
