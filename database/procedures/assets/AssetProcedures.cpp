/*
 * Keeps the register of units (TCD009) in step with the bills that create, move, adjust and
 * dispose of them, and runs the monthly depreciation. Saving a bill calls in here to make, trim or
 * claim units and to ask whether the bill may stand; the checks read the bill's stored rows, so
 * their place before or after the write matters. Day limits come from two dates per company, the
 * opening date and the last closed month. assetProcedures binds these functions to procedure names
 * and adds the ledger, report, scheme and photo procedures.
 */
#include "database/procedures/assets/AssetProcedures.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/assets/AssetFigures.h"
#include "database/procedures/assets/AssetLedger.h"
#include "database/procedures/assets/EquipmentLedger.h"
#include "database/procedures/assets/AssetNumberSchemes.h"
#include "database/procedures/assets/AssetPhotos.h"
#include "database/procedures/assets/AssetReports.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <QHash>

#include <algorithm>
#include <optional>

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
    // Nothing is asked when no WriteRights is current. When one is, it is told the bill kind, the
    // bill number and the operations of which the save may be part.
    if (WriteRights* rights = WriteRights::current()) rights->requireBillSave(kind, blNo, handles, QStringLiteral("TCD009"));
}

// Blank text becomes NULL, so that a unit without a source bill holds no empty strings in its
// ShiftTo columns.
Variant optionalText(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    return v.isEmpty() || v.toString().trimmed().isEmpty() ? Variant::null() : Variant(v.toString().trimmed());
}

// Takes a run of serials from the code's counter in TAD040, builds a system number from each and
// inserts one TCD009 row per unit. A unit can be asset and equipment at once; then both column
// groups name the same bill, row and sequence number. It opens no transaction of its own: a
// refusal part way through the loop leaves it to the caller's transaction to take back the counter
// and the rows already inserted.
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
    // A row without units takes no serial and is not an error, but the right has been asked by
    // then.
    if (num <= 0) return;
    if (firstSn <= 0) throw EDatabaseError(QStringLiteral("单元序号必须大于零。"));
    // The serials are taken by one increment: the code's row stays locked until the save ends.
    if (sql.execute(QStringLiteral("UPDATE TAD040 SET NowSn = COALESCE(NowSn, 0) + ? WHERE EquipmentNo = ?"), {num, code}) != 1)
        throw EDatabaseError(QStringLiteral("资产编码“%1”不存在。").arg(code));
    // Read after the increment, so NowSn is the last serial of this call's own run.
    auto c = sql.open(QStringLiteral("SELECT NowSn, BankrollEquipmentNoPrefix, SnDigit, EquipmentMark FROM TAD040 WHERE EquipmentNo = ?"), {code});
    c->next();
    // An equipment registration takes equipment codes only.
    if (!asset && (c->isNull(3) || c->getInt64(3) != 1)) throw EDatabaseError(QStringLiteral("编码“%1”不是设备编码，不能做设备登记。").arg(code));
    const int64_t last = c->getInt64(0);
    QString prefix = c->isNull(1) ? QString() : c->getString(1).trimmed();
    // A code without a prefix numbers its units under the code itself and a dash.
    if (prefix.isEmpty()) prefix = code + u'-';
    // The width is held to 1 to 10 digits; without one set, serials are not padded.
    const int digits = c->isNull(2) ? 1 : std::clamp(int(c->getInt64(2)), 1, 10);
    const Variant kind = optionalText(call, "@ShiftToBlKindNo"), no = optionalText(call, "@ShiftToBlNo");
    // A row mark is a number, so only a parameter left empty becomes NULL; 0 is kept as a value.
    const Variant mark = call.param(QStringLiteral("@ShiftToBlRowMark")).value.isEmpty() ? Variant::null()
                                                                                           : Variant(intParam(call, "@ShiftToBlRowMark"));
    for (int i = 0; i < num; ++i) {
        // With the counter raised from 7 to 10 for three units, last is 10 and the serials are 8,
        // 9 and 10; code A without prefix and with four digits gives A-0008 to A-0010. Padding
        // never shortens, so a serial longer than the width keeps all its digits.
        const QString sysNo = prefix + QString::number(last - num + 1 + i).rightJustified(digits, u'0');
        // An opening asset's number names depreciation rows too: the two registers never share one.
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TCD005 WHERE BankrollID = ?"), {sysNo}))
            throw EDatabaseError(QStringLiteral("系统号“%1”已被期初资产使用。").arg(sysNo));
        const Variant sn = firstSn + i;
        // The use state starts at 0, not issued; movementRefusal later sets it from the piece's
        // movements.
        sql.execute(QStringLiteral("INSERT INTO TCD009 (SysNo, BankrollBlNo, BankrollRowMark, BankrollSn, EquipmentBlNo, EquipmentRowMark, "
                                   "EquipmentSn, EquipmentUsedState, ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                    {sysNo, asset ? Variant(blNo) : Variant::null(), asset ? Variant(rowMark) : Variant::null(),
                     asset ? sn : Variant::null(), equipment ? Variant(blNo) : Variant::null(),
                     equipment ? Variant(rowMark) : Variant::null(), equipment ? sn : Variant::null(), kind, no, mark});
    }
}

// The first of these units that other records name, with what names it; empty when none.
// An equipment piece is named by its issues and returns and by a disposal.
QString unitInUse(ProcSql& sql, const QString& where, const std::vector<Variant>& args, bool equipment)
{
    struct Use {
        const char* table;
        const char* column;
        const char* what;
    };
    // Each entry names a table, its column holding the system number, and the word shown in the
    // refusal. A new table that refers to units has to be entered here, or trimUnits will delete
    // units it still names.
    static const Use assetUses[] = {{"TCD006", "BankrollID", "折旧"},       {"TCD011", "BankrollSysNo", "原值调整"},
                                    {"TCD013", "BankrollSysNo", "累计折旧调整"}, {"TCD015", "BankrollSysNo", "处置"},
                                    {"TCD017", "BankrollSysNo", "折旧参数调整"}, {"TCD021", "SysNo", "相片"}};
    static const Use equipmentUses[] = {{"TCD008", "EquipmentSysNo", "领用还入"}, {"TCD015", "BankrollSysNo", "处置"},
                                        {"TCD021", "SysNo", "相片"}};
    const auto check = [&](const auto& uses, const char* noun) -> QString {
        for (const Use& u : uses) {
            // The condition must address TCD009 as U, and its markers must match args in order.
            // trimUnits deletes by the same condition and arguments, so the units tested are the
            // units removed.
            auto c = sql.open(QStringLiteral("SELECT U.SysNo FROM TCD009 U WHERE %1 AND EXISTS (SELECT 1 FROM %2 X WHERE X.%3 = U.SysNo)")
                                  .arg(where, QString::fromLatin1(u.table), QString::fromLatin1(u.column)),
                              args);
            if (c->next())
                return QStringLiteral("%1“%2”已有%3记录，不能删除或减少。").arg(QString::fromUtf8(noun), c->getString(0), QString::fromUtf8(u.what));
        }
        return {};
    };
    return equipment ? check(equipmentUses, "设备") : check(assetUses, "资产");
}

// The units of a registration row beyond the count it keeps, or of the rows a bill no longer has;
// the asset bill names its units by the Bankroll triple, the equipment bill by the Equipment one.
void trimUnits(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString blNo = textParam(call, "@BlNo").trimmed();
    const int rowMark = intParam(call, "@RowMark");
    const bool equipment = intParam(call, "@EquipmentMark") != 0;
    const QString bl = equipment ? QStringLiteral("EquipmentBlNo") : QStringLiteral("BankrollBlNo");
    const QString mark = equipment ? QStringLiteral("EquipmentRowMark") : QStringLiteral("BankrollRowMark");
    requireOwnSave(registrationKind(!equipment), blNo, {AppendHandle, ModifyHandle, DeleteHandle});
    QString where;
    std::vector<Variant> args{blNo};
    // A row mark of 0 or more trims that one row to @Keep units; a negative one works on the whole
    // bill through @KeptMarks.
    if (rowMark >= 0) {
        // The newest units of the row beyond the count it keeps.
        const int keep = std::max(0, intParam(call, "@Keep"));
        where = QStringLiteral("U.%2 = ? AND U.%3 = ? AND U.ID NOT IN (SELECT TOP %1 K.ID FROM TCD009 K "
                               "WHERE K.%2 = ? AND K.%3 = ? ORDER BY K.ID)").arg(keep).arg(bl, mark);
        // These follow the bill number already in args, giving bill, row, bill, row for the four
        // markers. With unit IDs 11, 12, 13 and 14 and a count of 2, the inner query keeps 11 and
        // 12, and 13 and 14 go; a count of 0 removes the row's units altogether.
        args.insert(args.end(), {Variant(rowMark), Variant(blNo), Variant(rowMark)});
    } else {
        // The units of every row the bill no longer has.
        where = QStringLiteral("U.%1 = ?").arg(bl);
        // Marks "1,3" leave the units of rows 1 and 3 and take those of the others. An empty list
        // excludes nothing, so every unit of the bill goes, as when the bill is deleted.
        for (const QString& m : textParam(call, "@KeptMarks").split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int kept = m.trimmed().toInt(&ok);
            if (!ok) throw EDatabaseError(QStringLiteral("行标记“%1”无效。").arg(m.trimmed()));
            where += QStringLiteral(" AND U.%1 <> ?").arg(mark);
            args.push_back(kept);
        }
    }
    // One unit in use refuses the whole trim; nothing is deleted in part.
    if (const QString refusal = unitInUse(sql, where, args, equipment); !refusal.isEmpty()) throw EDatabaseError(refusal);
    sql.execute(QStringLiteral("DELETE FROM TCD009 WHERE ID IN (SELECT U.ID FROM TCD009 U WHERE %1)").arg(where), args);
}

// Whether the day lies in or before the company's last closed fixed-asset month.
bool inClosedMonth(ProcSql& sql, const QString& comNo, const QDate& day)
{
    // The closed month is kept as its first day, so with March closed each day before 1 April
    // counts as closed. A company that has closed no month has no closed days.
    const QDate last = lastClosedAssetMonth(sql, comNo);
    return last.isValid() && day < last.addMonths(1);
}

struct DisposalBill {
    QString kind;
    QString comNo;
    QDate on;
    bool equipment() const { return kind.compare(u"TCD014_1", Qt::CaseInsensitive) == 0; }
};

std::optional<DisposalBill> disposalBill(ProcSql& sql, const QString& blNo)
{
    auto c = sql.open(QStringLiteral("SELECT BlKindNo, ComNo, ChangeDt FROM TCD014 WHERE BlNo = ?"), {blNo});
    if (!c->next()) return std::nullopt;
    // A bill without a kind counts as an asset disposal, and one without a date carries an invalid
    // day.
    return DisposalBill{c->isNull(0) ? QStringLiteral("TCD014") : c->getString(0).trimmed(), c->isNull(1) ? QString() : c->getString(1).trimmed(),
                        c->isNull(2) ? QDate() : c->getDateTime(2).date()};
}

// A disposal takes its units: each one only while no other disposal holds it, by one conditional
// update whose row count tells; two bills on one unit cannot both pass, whatever their timing.
// An asset disposal ("TCD014") takes the units of asset registrations, an equipment disposal
// ("TCD014_1") the pieces of equipment registrations; both mark the same column.
void claimUnits(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString blNo = textParam(call, "@BlNo").trimmed();
    const bool release = intParam(call, "@Release") != 0;
    // Read before the rights are asked because the kind decides which right is needed; a missing
    // bill is asked for as an asset disposal and refused only after that.
    const std::optional<DisposalBill> bill = disposalBill(sql, blNo);
    if (WriteRights* rights = WriteRights::current())
        rights->requireBillSave(bill && bill->equipment() ? QStringLiteral("TCD014_1") : QStringLiteral("TCD014"), blNo,
                                release ? QList<int>{ModifyHandle, DeleteHandle} : QList<int>{AppendHandle, ModifyHandle},
                                QStringLiteral("TCD015"));
    if (!bill) throw EDatabaseError(QStringLiteral("处置单“%1”不存在。").arg(blNo));
    const bool equipment = bill->equipment();
    const QString noun = equipment ? QStringLiteral("设备") : QStringLiteral("资产");
    if (release) {
        // The bill as stored: one lying in a closed month stays as it is.
        if (bill->on.isValid() && inClosedMonth(sql, bill->comNo, bill->on))
            throw EDatabaseError(QStringLiteral("处置单“%1”已资产结账，不能修改或删除！").arg(blNo));
        // Units are freed by the bill number they carry, not by the bill's rows, so this works
        // whatever has become of those rows.
        sql.execute(QStringLiteral("UPDATE TCD009 SET BankrollTransactNo = NULL WHERE BankrollTransactNo = ?"), {blNo});
        return;
    }
    const QDate opening = assetOpeningDate(sql, bill->comNo);
    if (!opening.isValid()) throw EDatabaseError(QStringLiteral("公司未开账，不能保存数据！"));
    if (bill->on < opening) throw EDatabaseError(QStringLiteral("处置日期不能小于开账日期！"));
    if (inClosedMonth(sql, bill->comNo, bill->on)) throw EDatabaseError(QStringLiteral("处置日期不能小于最后结账日期！"));
    // A unit listed twice would be updated once but counted twice below, and would then look as if
    // another bill had taken it.
    auto twice = sql.open(QStringLiteral("SELECT BankrollSysNo FROM TCD015 WHERE BlNo = ? GROUP BY BankrollSysNo HAVING COUNT(*) > 1"), {blNo});
    if (twice->next()) throw EDatabaseError(QStringLiteral("存在重复记录“%1”，不能保存数据！").arg(twice->getString(0)));
    // The outer joins keep a row whose unit is missing, so that it can be named in the refusal.
    // The join to TCD003 also asks for the matching registration kind: an equipment-only piece on
    // an asset disposal finds no registration and is refused as not existing.
    auto units = sql.open(QStringLiteral("SELECT R.BankrollSysNo, U.SysNo, B.ComNo, B.OperationDt, U.EquipmentUsedState FROM TCD015 R "
                                         "LEFT OUTER JOIN TCD009 U ON U.SysNo = R.BankrollSysNo "
                                         "LEFT OUTER JOIN TCD003 B ON B.BlNo = U.%1 AND B.BlKindNo = ? "
                                         "WHERE R.BlNo = ? ORDER BY R.RowNo")
                              .arg(equipment ? QStringLiteral("EquipmentBlNo") : QStringLiteral("BankrollBlNo")),
                          {equipment ? QStringLiteral("TCD003_1") : QStringLiteral("TCD003"), blNo});
    int64_t count = 0;
    while (units->next()) {
        ++count;
        const QString sysNo = units->getString(0).trimmed();
        if (units->isNull(1) || units->isNull(2)) throw EDatabaseError(QStringLiteral("%1系统号“%2”不存在。").arg(noun, sysNo));
        if (units->getString(2).trimmed().compare(bill->comNo, Qt::CaseInsensitive) != 0)
            throw EDatabaseError(QStringLiteral("%1“%2”不属于处置单的公司。").arg(noun, sysNo));
        const QDate registered = units->isNull(3) ? QDate() : units->getDateTime(3).date();
        // Disposal on the day of registration is allowed; only an earlier day is refused.
        if (registered.isValid() && registered > bill->on)
            throw EDatabaseError(QStringLiteral("%1\"%2\"的登记日期为:%3,处置日期不能小于%1登记日期!")
                                     .arg(noun, sysNo, registered.toString(QStringLiteral("yyyy-MM-dd"))));
        // State 1 means the piece is issued to an employee; it has to be returned before it can be
        // disposed of.
        if (!units->isNull(4) && units->getInt64(4) == 1) throw EDatabaseError(QStringLiteral("%1\"%2\"当前在领用状态,不能处置!").arg(noun, sysNo));
    }
    // Units this bill already holds match as well, so saving the bill again still reaches the full
    // count. Units taken off the bill since are not freed here; that is the release branch's work.
    const int64_t claimed = sql.execute(QStringLiteral("UPDATE TCD009 SET BankrollTransactNo = ? WHERE SysNo IN (SELECT BankrollSysNo FROM TCD015 "
                                                       "WHERE BlNo = ?) AND (BankrollTransactNo IS NULL OR BankrollTransactNo = ?)"),
                                        {blNo, blNo, blNo});
    // Three rows with one unit held by another bill give 2 against 3, and the claim fails; the
    // throw below leaves it to the caller's transaction to undo the two marks. A bill without rows
    // passes with 0 against 0.
    if (claimed == count) return;
    // This only finds a unit to name in the message; the refusal is already decided, so an empty
    // result still throws.
    auto taken = sql.open(QStringLiteral("SELECT U.SysNo FROM TCD009 U INNER JOIN TCD015 R ON R.BankrollSysNo = U.SysNo WHERE R.BlNo = ? "
                                         "AND U.BankrollTransactNo <> ? ORDER BY R.RowNo"),
                          {blNo, blNo});
    throw EDatabaseError(QStringLiteral("%1系统号“%2”已被处置过，不能重复处置！").arg(noun, taken->next() ? taken->getString(0) : QString()));
}

// The change bills, by kind: their master and row tables and the amount a row adds.
struct ChangeKind {
    const char* kind;
    const char* master;
    const char* rows;
    const char* increase;
};
// The last column is what changeBillRefusal reads from each row. A kind added here also needs its
// own limit there, since a kind that is neither TCD010 nor TCD016 is judged as a change of
// accumulated depreciation.
const ChangeKind ChangeKinds[] = {{"TCD010", "TCD010", "TCD011", "IncreasePrimalValue"},
                                  {"TCD012", "TCD012", "TCD013", "IncreaseDepreci"},
                                  {"TCD016", "TCD016", "TCD017", "RemainderRate"}};

// The refusal of a saved change bill, empty when it may stand: its day within the open months of
// the company's books, its units the company's and not disposed of, and its figures within their
// limits at the bill's day (the values in force before it, this bill's rows added).
// A registration: its day within the company's books on append, not moved into a closed month by a
// change (asked before the change is written, with the day it will have), not deleted from one.
QString registrationRefusal(ProcSql& sql, const QString& blNo, int mode, const Variant& newDay)
{
    if (WriteRights* rights = WriteRights::current())
        rights->requireBillSave(QStringLiteral("TCD003"), blNo, {AppendHandle, ModifyHandle, DeleteHandle}, QStringLiteral("TCD004"));
    // The kind is part of the condition, so an equipment registration's number is not found here.
    auto m = sql.open(QStringLiteral("SELECT ComNo, OperationDt FROM TCD003 WHERE BlNo = ? AND BlKindNo = 'TCD003'"), {blNo});
    if (!m->next() || m->isNull(1)) return QStringLiteral("资产登记单“%1”不存在。").arg(blNo);
    const QString comNo = m->isNull(0) ? QString() : m->getString(0).trimmed();
    const QDate stored = m->getDateTime(1).date();
    const bool storedClosed = inClosedMonth(sql, comNo, stored);
    // A deletion depends on the stored day alone; the opening date is not asked.
    if (mode == 2) return storedClosed ? QStringLiteral("资产登记单“%1”已资产结账，不能删除！").arg(blNo) : QString();
    // Mode 1 runs before the change is written, so the new day comes from the caller; without one
    // the stored day stands.
    const QDate day = mode == 1 && !newDay.isEmpty() ? newDay.toDateTime().date() : stored;
    const QDate opening = assetOpeningDate(sql, comNo);
    if (!opening.isValid()) return QStringLiteral("该公司没有设置资产开账日期，不能登记资产！");
    if (day < opening) return QStringLiteral("登记日期不能小于开账日期!");
    // With March closed, a bill moved from 5 April to 30 March is refused, and so is a new bill
    // dated 30 March. A bill already lying in February may still be changed, even to another
    // February day, because it was not moved into a closed month.
    if (inClosedMonth(sql, comNo, day) && (mode == 0 || !storedClosed)) return QStringLiteral("登记日期不能小于最后结账日期!");
    return {};
}

// An equipment registration: never one of the asset bill's masters; its time not before the
// company's fixed-asset opening (on append and modify, the time it will have); once one of its
// pieces was issued or returned it is neither changed nor deleted (asked before the change is written).
QString equipmentRegistrationRefusal(ProcSql& sql, const QString& blNo, int mode, const Variant& newTime)
{
    if (WriteRights* rights = WriteRights::current())
        rights->requireBillSave(QStringLiteral("TCD003_1"), blNo, {AppendHandle, ModifyHandle, DeleteHandle}, QStringLiteral("TCF002"));
    auto m = sql.open(QStringLiteral("SELECT ComNo, OperationDt, BankrollMark FROM TCD003 WHERE BlNo = ? AND BlKindNo = 'TCD003_1'"), {blNo});
    if (!m->next()) return QStringLiteral("设备登记单“%1”不存在。").arg(blNo);
    const bool write = mode == 0 || mode == 1;
    // A new bill is not tested for the asset mark; a change or deletion is refused when the mark
    // is set, since those units belong to the asset bill.
    if (mode != 0 && !m->isNull(2) && m->getInt64(2) != 0)
        return mode == 2 ? QStringLiteral("该设备属于资产，不能在设备登记单删除！") : QStringLiteral("该设备属于资产，不能在设备登记单编辑！");
    if (mode != 0) {
        // One movement of one piece is enough, whether or not the piece has been returned since.
        const bool moved = sql.scalar(QStringLiteral("SELECT 1 FROM TCD008 R INNER JOIN TCD009 U ON U.SysNo = R.EquipmentSysNo "
                                                     "WHERE U.EquipmentBlNo = ?"),
                                      {blNo}).has_value();
        if (moved) return mode == 2 ? QStringLiteral("存在被领用还入设备，不能删除！") : QStringLiteral("存在被领用还入设备，不能编辑！");
    }
    if (!write) return {};
    const QString comNo = m->isNull(0) ? QString() : m->getString(0).trimmed();
    // The opening is read with its time of day, and the test below compares times, not days: with
    // an opening at 08:00, a registration at 07:00 on the same day is refused.
    auto c = sql.open(QStringLiteral("SELECT BankrollStartAccountDt FROM TAF022 WHERE ComNo = ? AND BankrollStartAccountDt IS NOT NULL"), {comNo});
    if (!c->next()) return QStringLiteral("该公司未设置开账日期，不能执行设备登记操作！");
    const DateTime opening = c->getDateTime(0);
    // An append uses the time just stored, a change the time it is to have, or the stored one when
    // none is given. No time at all is refused.
    const Variant time = mode == 1 && !newTime.isEmpty() ? newTime : (m->isNull(1) ? Variant() : Variant(m->getDateTime(1)));
    if (time.isEmpty() || time.toDateTime() < opening) return QStringLiteral("设备登记日期不能小于开账日期!");
    return {};
}

// An equipment issue ("TCD007") or return ("TCD007_2"). A piece's movements, ordered by time and
// then by row, alternate issue, return, issue...; each return comes from the employee and company
// of the issue before it, and the piece's use state is that of its latest movement.
// Before a change or a deletion (modes 3 and 2) the bill's stored pieces must have moved on no
// later bill, and they take the state their other movements give; after a write (modes 0 and 1)
// the pieces now on the bill are tested and take the state all their movements give.
QString movementRefusal(ProcSql& sql, const QString& kind, const QString& blNo, int mode)
{
    const bool issue = kind.compare(u"TCD007", Qt::CaseInsensitive) == 0;
    const QString ownKind = issue ? QStringLiteral("TCD007") : QStringLiteral("TCD007_2");
    if (WriteRights* rights = WriteRights::current())
        rights->requireBillSave(ownKind, blNo, {AppendHandle, ModifyHandle, DeleteHandle}, QStringLiteral("TCD008"));
    auto m = sql.open(QStringLiteral("SELECT OperationDt FROM TCD007 WHERE BlNo = ? AND BlKindNo = ?"), {blNo, ownKind});
    if (!m->next() || m->isNull(0)) return QStringLiteral("单据“%1”不存在。").arg(blNo);
    const DateTime at = m->getDateTime(0);
    // A value for the TCD009 row being updated: 1 when its latest movement is an issue, 0 when it
    // is a return, NULL when it has none. The open %1 takes a further condition, used below to
    // leave this bill out; movements at the same time are ordered by row ID.
    const QString latestOther =
        QStringLiteral("(SELECT TOP 1 CASE WHEN M.BlKindNo = 'TCD007' THEN 1 ELSE 0 END FROM TCD008 X INNER JOIN TCD007 M ON M.BlNo = X.BlNo "
                       "WHERE X.EquipmentSysNo = TCD009.SysNo%1 ORDER BY M.OperationDt DESC, X.ID DESC)");
    if (mode == 2 || mode == 3) {
        // Another bill at exactly the same time counts as later, so neither of two such bills
        // sharing a piece can be changed or deleted.
        auto later = sql.open(QStringLiteral("SELECT R.EquipmentSysNo FROM TCD008 R WHERE R.BlNo = ? AND EXISTS (SELECT 1 FROM TCD008 X "
                                             "INNER JOIN TCD007 M ON M.BlNo = X.BlNo WHERE X.EquipmentSysNo = R.EquipmentSysNo "
                                             "AND X.BlNo <> ? AND M.OperationDt >= ?) ORDER BY R.RowNo"),
                              {blNo, blNo, at});
        if (later->next()) return QStringLiteral("设备“%1”在本单之后已有领用或还入，不能修改或删除本单！").arg(later->getString(0));
        // This must run while the bill's rows are still stored, since they tell which pieces to
        // update. If bill A issued a piece and bill B returned it, deleting B leaves A as the
        // latest and sets the state to 1; a piece with no other movement gets 0. The first marker
        // is the bill left out, the second the bill whose pieces are updated.
        sql.execute(QStringLiteral("UPDATE TCD009 SET EquipmentUsedState = COALESCE(%1, 0) WHERE SysNo IN "
                                   "(SELECT EquipmentSysNo FROM TCD008 WHERE BlNo = ?)")
                        .arg(latestOther.arg(QStringLiteral(" AND X.BlNo <> ?"))),
                    {blNo, blNo});
        return {};
    }
    auto pieces = sql.open(QStringLiteral("SELECT R.EquipmentSysNo, U.SysNo, U.BankrollTransactNo FROM TCD008 R "
                                          "LEFT OUTER JOIN TCD009 U ON U.SysNo = R.EquipmentSysNo WHERE R.BlNo = ? ORDER BY R.RowNo"),
                           {blNo});
    QStringList seen;
    while (pieces->next()) {
        const QString sysNo = pieces->isNull(0) ? QString() : pieces->getString(0).trimmed();
        // The outer join leaves the unit's number NULL when the piece is not in TCD009.
        if (pieces->isNull(1)) return QStringLiteral("设备“%1”不存在或已删除").arg(sysNo);
        if (seen.contains(sysNo, Qt::CaseInsensitive)) return QStringLiteral("存在重复记录“%1”，不能保存数据！").arg(sysNo);
        seen << sysNo;
        // A disposed piece cannot be issued; the mark is not tested for a return.
        if (issue && !pieces->isNull(2)) return QStringLiteral("设备“%1”已处置，不能领用！").arg(sysNo);
        // The piece's whole history: whoever holds it after each movement.
        auto history = sql.open(QStringLiteral("SELECT M.BlKindNo, M.OperationEmpNo, M.ComNo, M.BlNo FROM TCD008 X INNER JOIN TCD007 M "
                                               "ON M.BlNo = X.BlNo WHERE X.EquipmentSysNo = ? ORDER BY M.OperationDt, X.ID"),
                                {sysNo});
        // Empty while nobody has the piece; otherwise the employee and company of the open issue.
        std::optional<std::pair<QString, QString>> holder;
        while (history->next()) {
            const bool isIssue = history->getString(0).trimmed().compare(u"TCD007", Qt::CaseInsensitive) == 0;
            const QString emp = history->isNull(1) ? QString() : history->getString(1).trimmed();
            const QString com = history->isNull(2) ? QString() : history->getString(2).trimmed();
            const bool thisBill = history->getString(3).trimmed() == blNo;
            if (isIssue) {
                // An issue while someone holds the piece breaks the alternation, and the row where
                // it breaks decides the message. If this bill issues on 5 January and another bill
                // on 10 January, the walk fails at the other bill's row, so the text speaks of a
                // later issue. If the earlier issue is the other bill's, it fails at this bill's
                // row.
                if (holder) return thisBill ? QStringLiteral("设备“%1”已被领用，不能重复领用！").arg(sysNo)
                                            : QStringLiteral("设备“%1”已在本单日期之后领用，不能加入本单！").arg(sysNo);
                holder = std::pair{emp, com};
            } else {
                // Both employee and company must match the open issue. A return put in before an
                // existing one passes at its own row and fails at the later return, which then
                // finds no holder.
                if (!holder || holder->first.compare(emp, Qt::CaseInsensitive) != 0 || holder->second.compare(com, Qt::CaseInsensitive) != 0)
                    return thisBill ? QStringLiteral("设备“%1”不在该员工名下，不能还入！").arg(sysNo)
                                    : QStringLiteral("设备“%1”已在本单日期之后还入，不能加入本单！").arg(sysNo);
                holder.reset();
            }
        }
    }
    // Reached only when every piece passed, so a refused bill changes no state. No bill is left
    // out this time, and this bill's own movement counts.
    sql.execute(QStringLiteral("UPDATE TCD009 SET EquipmentUsedState = COALESCE(%1, 0) WHERE SysNo IN "
                               "(SELECT EquipmentSysNo FROM TCD008 WHERE BlNo = ?)")
                    .arg(latestOther.arg(QString())),
                {blNo});
    return {};
}

// Answers CheckAssetBill for the bill kinds handled here, returning the text of the first refusal
// or an empty string. Registrations and movements go to their own functions; the change bills
// TCD010, TCD012 and TCD016 are judged below. For these, modes 2 and 3 test only the closed month
// of the stored bill, while the other modes expect the rows to be written already and test the
// days, the units and the resulting figures.
QString changeBillRefusal(ProcSql& sql, const ProcedureCall& call)
{
    const QString kind = textParam(call, "@Kind").trimmed(), blNo = textParam(call, "@BlNo").trimmed();
    const int mode = intParam(call, "@Mode");
    if (kind.compare(u"TCD003", Qt::CaseInsensitive) == 0) return registrationRefusal(sql, blNo, mode, call.param(QStringLiteral("@Date")).value);
    if (kind.compare(u"TCD003_1", Qt::CaseInsensitive) == 0)
        return equipmentRegistrationRefusal(sql, blNo, mode, call.param(QStringLiteral("@Date")).value);
    if (kind.compare(u"TCD007", Qt::CaseInsensitive) == 0 || kind.compare(u"TCD007_2", Qt::CaseInsensitive) == 0)
        return movementRefusal(sql, kind, blNo, mode);
    const ChangeKind* ck = nullptr;
    for (const ChangeKind& k : ChangeKinds)
        if (kind.compare(QLatin1String(k.kind), Qt::CaseInsensitive) == 0) ck = &k;
    if (!ck) return QStringLiteral("未知的资产变动单据“%1”。").arg(kind);
    if (WriteRights* rights = WriteRights::current())
        rights->requireBillSave(QString::fromLatin1(ck->kind), blNo, {AppendHandle, ModifyHandle, DeleteHandle}, QString::fromLatin1(ck->rows));
    auto m = sql.open(QStringLiteral("SELECT ComNo, ChangeDt FROM %1 WHERE BlNo = ?").arg(QLatin1String(ck->master)), {blNo});
    if (!m->next() || m->isNull(1)) return QStringLiteral("变动单“%1”不存在。").arg(blNo);
    const QString comNo = m->isNull(0) ? QString() : m->getString(0).trimmed();
    const DateTime at = m->getDateTime(1);
    // A stored bill of a closed month is neither deleted (2) nor changed (3), asked before its rows are written.
    if (mode == 2 || mode == 3)
        return inClosedMonth(sql, comNo, at.date()) ? QStringLiteral("变动单“%1”已资产结账，不能修改或删除！").arg(blNo) : QString();
    const QDate opening = assetOpeningDate(sql, comNo);
    if (!opening.isValid()) return QStringLiteral("公司未开账，不能保存数据！");
    if (at.date() < opening) return QStringLiteral("变动日期不能小于开账日期！");
    if (inClosedMonth(sql, comNo, at.date())) return QStringLiteral("变动日期不能小于最后结账日期！");
    // The third column counts the unit's disposal rows; a single one, whatever its date, bars the
    // adjustment.
    auto r = sql.open(QStringLiteral("SELECT R.BankrollSysNo, R.%1, (SELECT COUNT(*) FROM TCD015 D WHERE D.BankrollSysNo = R.BankrollSysNo) "
                                     "FROM %2 R WHERE R.BlNo = ? ORDER BY R.RowNo")
                          .arg(QLatin1String(ck->increase), QLatin1String(ck->rows)),
                      {blNo});
    const bool parameters = kind.compare(u"TCD016", Qt::CaseInsensitive) == 0;
    // Keyed by system number, so a unit on several rows is judged once, with its rows added
    // together.
    QHash<QString, Scaled> increase;
    FiguresQuery q;
    q.at = at;
    // A far date lets in units registered after the bill's day, so that they are refused for their
    // date below and not reported as missing.
    q.registeredBefore = DateTime::fromDate(9999, 12, 31);
    while (r->next()) {
        const QString sysNo = r->getString(0).trimmed();
        if (r->getInt64(2) > 0) return QStringLiteral("资产\"%1\"已被处置,不能进行调整操作!").arg(sysNo);
        // A parameter change names the new residual rate, the others an amount.
        increase[sysNo] += r->isNull(1) ? 0 : parameters ? scaledRate(r->getDouble(1)) : r->getCurrency(1).scaled();
        q.sysNos << sysNo;
    }
    const std::vector<UnitFigures> figures = unitFigures(sql, q);
    // The map holds each listed unit once, so fewer figures mean that some unit was not found; the
    // loop looks for the first such unit in row order.
    if (figures.size() != size_t(increase.size())) {
        for (const QString& s : q.sysNos) {
            const bool found = std::any_of(figures.begin(), figures.end(), [&](const UnitFigures& u) { return u.sysNo == s; });
            if (!found) return QStringLiteral("资产系统号“%1”不存在。").arg(s);
        }
    }
    const bool value = kind.compare(u"TCD010", Qt::CaseInsensitive) == 0;
    for (const UnitFigures& u : figures) {
        if (u.comNo.compare(comNo, Qt::CaseInsensitive) != 0) return QStringLiteral("资产“%1”不属于变动单的公司。").arg(u.sysNo);
        if (u.registered > at.date()) return QStringLiteral("资产“%1”的登记日期晚于变动日期。").arg(u.sysNo);
        const Scaled add = increase.value(u.sysNo);
        if (parameters) {
            // The new residual value never exceeds what is not depreciated yet.
            const Scaled residual = roundHalfEven(__int128(u.basis.primal) * add, One);
            // The rate must lie between 0 and 1. A residual of 50 is refused against a net value
            // of 40 and accepted against 50.
            if (add < 0 || add > One || residual > u.net())
                return QStringLiteral("资产“%1”的残值大于净值，不能保存！").arg(u.sysNo);
        } else if (value) {
            // What is left to depreciate never falls below the residual value of the new original value.
            const Scaled after = u.basis.primal + add;
            // Take an original value of 1000, 600 accumulated and a rate of 0.05. A cut of 300
            // leaves 700, less 600, less a residual of 35, which is 65 and passes; a cut of 400
            // leaves 600, less 600, less 30, which is below zero and is refused.
            const Scaled residual = roundHalfEven(__int128(after) * u.basis.rate, One);
            if (after - u.accumulated - residual < 0)
                return QStringLiteral("资产“%1”调整后的净值小于残值，不能保存！").arg(u.sysNo);
        } else {
            const Scaled after = u.accumulated + add;
            // An original value of 1000 at a rate of 0.05 can be depreciated to 950 at most: 900
            // accumulated plus 50 passes, plus 60 is refused. A reduction below zero is refused as
            // well.
            const Scaled limit = roundHalfEven(__int128(One - u.basis.rate) * u.basis.primal, One);
            if (after < 0 || after > limit) return QStringLiteral("资产“%1”调整后的累计折旧不能小于零，也不能大于原值减去残值！").arg(u.sysNo);
        }
    }
    return {};
}

} // namespace

// Gives the first day of the one month that may be run: the month after the last closed one or,
// when none is closed, the opening month, so an opening on 17 May gives 1 May. Without either date
// the result is invalid, which callers must test.
QDate nextDepreciationMonth(ProcSql& sql, const QString& comNo)
{
    if (const QDate last = lastClosedAssetMonth(sql, comNo); last.isValid()) return last.addMonths(1);
    const QDate opening = assetOpeningDate(sql, comNo);
    return opening.isValid() ? QDate(opening.year(), opening.month(), 1) : QDate();
}

// Accepts exactly the month nextDepreciationMonth proposes; the two must be changed together. The
// month has to be given as its first day, since it is compared by equality in effect: any other
// day of the right month would be refused as too late.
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

// Computes and stores one month's depreciation for a company's units. Any day of the month will
// do. It refuses all but the next open month, clears the month's earlier rows, takes the units'
// figures as of the month's end and inserts one row for each unit with an amount. The clearing
// must come before the figures are read, or a rerun would count the month's old rows as
// depreciation already taken.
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
    // Only units registered before the month began are taken; one registered on 10 March is first
    // depreciated in April.
    q.registeredBefore = from;
    q.at = to;
    std::vector<Variant> batch;
    int pending = 0;
    // Writes the collected rows with one insert and empties the batch; called with nothing pending
    // it does nothing, since an insert without rows would be invalid SQL.
    const auto flush = [&] {
        if (pending == 0) return;
        QStringList rows;
        for (int i = 0; i < pending; ++i) rows << QStringLiteral("(?, ?, ?)");
        sql.execute(QStringLiteral("INSERT INTO TCD006 (BankrollID, DepreciMonth, DepreciSum) VALUES ") + rows.join(u','), batch);
        batch.clear();
        pending = 0;
    };
    for (const UnitFigures& u : unitFigures(sql, q)) {
        // A unit disposed of during the month still bears that month; one disposed of earlier is
        // left out.
        if (u.disposedOn.isValid() && u.disposedOn < month) continue;
        const int before = monthsUsedBeforeRegistration(u.purchased, u.registered, u.registeredLife);
        // The months already used before this one: those before registration and those since, less
        // one because the month of registration is not depreciated. With 12 months used before,
        // registered in March and run for June, this is 12 + 3 - 1 = 14.
        const int k = before + monthsBetween(u.registered, month) - 1;
        const Scaled amount = monthDepreciation(u.basis, k, u.accumulated);
        // Units with nothing left to depreciate get no row, so a missing row for a month means
        // zero.
        if (amount <= 0) continue;
        batch.insert(batch.end(), {Variant(u.sysNo), Variant(from), Variant(Currency::fromScaled(amount))});
        // Three values a row keep a statement to 900 bound parameters at most.
        if (++pending == 300) flush();
    }
    // The last, partly filled batch is written here; without this call up to 299 units would be
    // lost.
    flush();
}

} // namespace assets

// Builds the list of procedures by name, each with its parameters and the function that runs it.
// The wrappers only read parameters, ask the right where one is needed and set the return value to
// 0; refusals leave as exceptions, or as text from the check procedures.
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
                    input("@KeptMarks", ftString, 4000), input("@EquipmentMark", ftInteger)},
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
                       // The right is asked before the parameters are looked at, so a caller
                       // without it learns nothing of the month.
                       requireRightOnKind(call, QStringLiteral("TCD006_2"));
                       const Variant& month = call.param(QStringLiteral("@Month")).value;
                       if (month.isEmpty()) throw EDatabaseError(QStringLiteral("没有指定折旧月份。"));
                       ProcSql sql(call.connection());
                       assets::runDepreciation(sql, textParam(call, "@ComNo").trimmed(), month.toDateTime().date());
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back(refusalCheck(QStringLiteral("CheckAssetBill;1"),
                               {returnValue(), input("@Kind", ftString, 20), input("@BlNo", ftString, 20), input("@Mode", ftInteger),
                                input("@Date", ftDateTime)},
                               assets::changeBillRefusal));
    out.push_back({QStringLiteral("RCD014_Claim"), {returnValue(), input("@BlNo", ftString, 20), input("@Release", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       assets::claimUnits(call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // The figures of units before a time: original value, accumulated depreciation and net value.
    out.push_back({QStringLiteral("RCD009_02;1"), {returnValue(), input("@SysNos", ftString, 4000), input("@Date", ftDateTime)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // The asset figures are read by whoever keeps assets: registrations or disposals.
                       try {
                           // Either right is enough: a refusal on registrations is swallowed and
                           // disposals are asked instead, whose refusal reaches the caller.
                           requireRightOnKind(call, QStringLiteral("TCD003"));
                       } catch (const EDatabaseError&) {
                           requireRightOnKind(call, QStringLiteral("TCD014"));
                       }
                       ProcSql sql(call.connection());
                       assets::FiguresQuery q;
                       for (const QString& s : textParam(call, "@SysNos").split(u',', Qt::SkipEmptyParts)) q.sysNos << s.trimmed();
                       const Variant& at = call.param(QStringLiteral("@Date")).value;
                       // Without a date the units are shown as they stand with all their changes
                       // counted.
                       q.at = at.isEmpty() ? DateTime::fromDate(9999, 12, 31) : at.toDateTime();
                       // Units registered after the date asked for are still listed, not dropped.
                       q.registeredBefore = DateTime::fromDate(9999, 12, 31);
                       // Besides the figures, what the unit stands under: its company and code, and its life, purchase,
                       // method and disposal as they are at the time.
                       auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
                           column("SysNo", ftString, 20), column("PrimalValue", ftCurrency), column("AddupDepreciSum", ftCurrency),
                           column("ClearValue", ftCurrency), column("RemainderRate", ftFloat), column("ComNo", ftString, 20),
                           column("BankrollNo", ftString, 20), column("UsedYear", ftInteger), column("UsedMonth", ftDateTime),
                           column("DepreciMeansNo", ftString, 20), column("Disposed", ftBoolean)});
                       const auto day = [](const QDate& d) { return d.isValid() ? Variant(DateTime::fromDate(d.year(), d.month(), d.day())) : Variant::null(); };
                       // An empty list must not reach unitFigures: runDepreciation leaves the list
                       // empty to get all of a company's units, so here it would ask for far more
                       // than nothing. In the last column a unit counts as disposed of only when
                       // the start of its disposal day lies before the time asked: for 10 May,
                       // midnight of that day says no and 08:00 says yes.
                       if (!q.sysNos.isEmpty())
                           for (const assets::UnitFigures& u : assets::unitFigures(sql, q))
                               rows->addRow({Variant(u.sysNo), Variant(Currency::fromScaled(u.basis.primal)),
                                             Variant(Currency::fromScaled(u.accumulated)), Variant(Currency::fromScaled(u.net())),
                                             Variant(double(u.basis.rate) / double(assets::One)), Variant(u.comNo), Variant(u.code),
                                             Variant(u.basis.life), day(u.purchased), Variant(u.basis.method),
                                             Variant(u.disposedOn.isValid() && DateTime::fromDate(u.disposedOn.year(), u.disposedOn.month(), u.disposedOn.day()) < q.at)});
                       call.setReturnValue(0);
                       return rows;
                   }});
    // What the depreciation dialog proposes and would be told: the next open month of the company and
    // the refusal of the month asked for (empty when it may be run).
    out.push_back({QStringLiteral("RCD006_Month;1"), {returnValue(), input("@ComNo", ftString, 20), input("@Month", ftDateTime)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString company = textParam(call, "@ComNo").trimmed();
                       const QDate next = assets::nextDepreciationMonth(sql, company);
                       const Variant& asked = call.param(QStringLiteral("@Month")).value;
                       // Without a month asked for, the proposed one is tested, so the dialog gets
                       // its opening proposal and the refusal in one call.
                       const QDate month = asked.isEmpty() ? next : asked.toDateTime().date();
                       auto rows = std::make_unique<RowsCursor>(
                           std::vector<db::ColumnInfo>{column("NextMonth", ftDateTime), column("Refusal", ftString, 200)});
                       // The month is brought to its first day, as depreciationMonthRefusal needs.
                       // A company without an opening date has no next month: the first column is
                       // then NULL and the second carries the refusal.
                       rows->addRow({next.isValid() ? Variant(DateTime::fromDate(next.year(), next.month(), 1)) : Variant::null(),
                                     Variant(assets::depreciationMonthRefusal(sql, company, QDate(month.year(), month.month(), 1)))});
                       call.setReturnValue(0);
                       return rows;
                   }});
    out.push_back(assets::ledgerSummaryProcedure());
    out.push_back(assets::equipmentCodesProcedure());
    out.push_back(assets::equipmentPiecesProcedure());
    out.push_back(assets::equipmentDetailProcedure());
    out.push_back(assets::pieceInfoProcedure());
    out.push_back(assets::depreciationDetailProcedure());
    out.push_back(assets::depreciationCostProcedure());
    out.push_back(assets::statisticsProcedure());
    out.push_back(assets::equipmentUseProcedure());
    out.push_back(assets::employeeEquipmentProcedure());
    out.push_back(assets::statisticsSumsProcedure());
    out.push_back(assets::numberSchemeProcedure());
    // The loop keeps the returned vector alive until it ends, so its definitions can be moved out
    // of it.
    for (ProcedureDefinition& def : assetPhotoProcedures()) out.push_back(std::move(def));
    return out;
}

} // namespace orvia::procedures
