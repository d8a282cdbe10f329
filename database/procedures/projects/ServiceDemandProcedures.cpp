#include "database/procedures/projects/ServiceDemandProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <span>
#include <tuple>

namespace orvia::procedures {

namespace {

const QString DemandKind = QStringLiteral("TDF005");
constexpr int ModifyHandle = 203;
// The approval of the demands' work records and return visits.
constexpr int ServiceAuditHandle = 263;
// "该设备正在其它服务需求单中维修，不能取消结案！" in the account set's own wording.
constexpr int UnitInServicePhrase = 10026;

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

QString phrase(ProcSql& sql, int no, const char* fallback)
{
    const std::optional<Variant> text = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)});
    const QString own = text && !text->isNull() ? text->toString().trimmed() : QString();
    return own.isEmpty() ? QString::fromUtf8(fallback) : own;
}

QString handlerOf(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    return login ? login->handlerNo.trimmed() : QString();
}

Variant timeParam(const ProcedureCall& call, const char* name)
{
    const Variant v = call.param(QString::fromLatin1(name)).value;
    return v.isEmpty() ? Variant::null() : Variant(v.toDateTime());
}

std::unique_ptr<db::Cursor> closeServiceDemand(const ProcedureCall& call)
{
    requireHandleOnKind(call, DemandKind, ModifyHandle);
    const QString no = textParam(call, "@ProjNo").trimmed();
    if (no.isEmpty()) refuse(QStringLiteral("未选择服务需求单！"));
    const bool closing = intParam(call, "@Close") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    const std::optional<Variant> state = sql.scalar(
        QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = ? AND ProjTypeNo IN ('B', 'D')"), {Variant(no)});
    if (!state) refuse(QStringLiteral("服务需求单“%1”不存在。").arg(no));
    if (closing) {
        if (timeParam(call, "@StartDt").isNull()) refuse(QStringLiteral("请确认开始日期！"));
        if (timeParam(call, "@EndDt").isNull()) refuse(QStringLiteral("请确认结束日期！"));
        const int64_t moved = sql.execute(
            QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'END', StartDt = ?, StartTime = ?, EndDt = ?, EndTime = ? "
                           "WHERE ProjNo = ? AND BlProcStateNo = 'REA'"),
            {timeParam(call, "@StartDt"), timeParam(call, "@StartTime"), timeParam(call, "@EndDt"), timeParam(call, "@EndTime"), Variant(no)});
        if (moved != 1) refuse(QStringLiteral("服务需求单“%1”已不在服务中，不能结案！").arg(no));
    } else {
        // The units' other records are read in the statement that reopens, so that none slips in between.
        const int64_t moved = sql.execute(
            QStringLiteral("UPDATE TDF005 SET BlProcStateNo = 'REA', EndDt = NULL, EndTime = NULL "
                           "WHERE ProjNo = ? AND BlProcStateNo = 'END' AND NOT EXISTS (SELECT 1 FROM TAD020 A "
                           "INNER JOIN TAD020 B ON B.EquipmentSysNo = A.EquipmentSysNo AND B.ProjNo <> A.ProjNo "
                           "INNER JOIN TDF005 F ON F.ProjNo = B.ProjNo "
                           "WHERE A.ProjNo = ? AND A.EquipmentSysNo <> '' AND F.BlProcStateNo = 'REA')"),
            {Variant(no), Variant(no)});
        if (moved != 1) {
            if (state->toString().trimmed().toUpper() != u"END") refuse(QStringLiteral("服务需求单“%1”未结案，不能取消结案！").arg(no));
            refuse(phrase(sql, UnitInServicePhrase, "该服务需求单的设备正在其它服务需求单中维修，不能取消结案！"));
        }
    }
    tx.commit();
    return nullptr;
}


// A chosen stock-out line: its bill and mark.
struct StockOutRow {
    QString billNo;
    int rowMark = 0;
};

std::vector<StockOutRow> stockOutRows(const QString& text)
{
    std::vector<StockOutRow> out;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        bool ok = false;
        const int mark = cells.size() == 2 ? cells[1].trimmed().toInt(&ok) : 0;
        if (!ok || cells[0].trimmed().isEmpty()) refuse(QStringLiteral("出库单行“%1”无法识别。").arg(line.trimmed()));
        out.push_back({cells[0].trimmed(), mark});
    }
    return out;
}

// A day as the ledger keeps it: its date at midnight.
Variant dayOf(const Variant& v) { return v.isEmpty() ? Variant::null() : Variant(DateTime::fromQDate(v.toDateTime().toQDateTime(Qt::UTC).date())); }

// The ledger of an installation bill made from stock-out lines, in the bill's save: a link per line;
// a registration for the bill's customer when at least one unit is new; per line an equipment line
// dated by its own stock-out bill and a unit per piece (⌈quantity⌉), each with its serial number
// by position (none when the line has more serial numbers than pieces) and a system number drawn
// for it. A serial number the ledger holds already names that unit. The bill's equipment rows, in
// their order, name the units in the order of the lines and pieces.
std::unique_ptr<db::Cursor> ledgerFromStockOut(const ProcedureCall& call)
{
    requireRightOnKind(call, DemandKind);
    const QString no = textParam(call, "@ProjNo").trimmed();
    const std::vector<StockOutRow> rows = stockOutRows(textParam(call, "@Rows"));
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    auto demand = sql.open(QStringLiteral("SELECT ExteriorUnitNo FROM TDF005 WHERE ProjNo = ? AND ProjTypeNo = 'D'"), {Variant(no)});
    if (!demand->next()) refuse(QStringLiteral("安装调试单“%1”不存在。").arg(no));
    const QString customer = demand->getString(0).trimmed();
    demand.reset();
    const QString handler = handlerOf(call);
    sql.execute(QStringLiteral("DELETE FROM TAD044 WHERE FixingDebugBN = ?"), {Variant(no)});

    struct Unit {
        int line, piece;
        QString serial, systemNo;
    };
    struct Line {
        StockOutRow row;
        QString cls, product, contact;
        double num = 0;
        Variant day;
        std::vector<Unit> units;
    };
    std::vector<Line> lines;
    std::vector<QString> systemNos; // per unit, in order
    int fresh = 0;
    for (const StockOutRow& r : rows) {
        auto found = sql.open(QStringLiteral("SELECT P.PrdClsNo, L.PrdWithinNo, L.Num, M.OperationDt, M.CustContactMan FROM TBC016 L "
                                             "INNER JOIN TBC015 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo "
                                             "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                                             "WHERE L.BlKindNo = 'TBC015' AND L.BlNo = ? AND L.RowMark = ?"),
                              {Variant(r.billNo), Variant(r.rowMark)});
        if (!found->next()) refuse(QStringLiteral("出库单“%1”没有第%2行。").arg(r.billNo).arg(r.rowMark));
        Line line{r, found->getString(0).trimmed(), found->getString(1).trimmed(), found->getString(4).trimmed(), found->getDouble(2),
                  dayOf(found->value(3)), {}};
        found.reset();
        sql.execute(QStringLiteral("INSERT INTO TAD044 (FixingDebugBN, OutStBN, OutStRowMark) VALUES (?, ?, ?)"),
                    {Variant(no), Variant(r.billNo), Variant(r.rowMark)});
        QStringList serials;
        auto listed = sql.open(QStringLiteral("SELECT ListNo FROM TBC025 WHERE BlKindNo = 'TBC015' AND BlNo = ? AND RowMark = ? ORDER BY ID"),
                               {Variant(r.billNo), Variant(r.rowMark)});
        while (listed->next())
            if (const QString s = listed->getString(0).trimmed(); !s.isEmpty()) serials << s;
        listed.reset();
        const int pieces = std::max(0, int(std::ceil(line.num - 1e-9)));
        const bool bySerial = serials.size() <= pieces;
        for (int piece = 0; piece < pieces; ++piece) {
            Unit unit{int(lines.size()) + 1, piece + 1, bySerial && piece < serials.size() ? serials[piece] : QString(), {}};
            if (!unit.serial.isEmpty())
                if (auto held = sql.scalar(QStringLiteral("SELECT EquipmentSysNo FROM TBD009 WHERE PrdListNo = ?"), {Variant(unit.serial)}))
                    unit.systemNo = held->toString().trimmed();
            if (unit.systemNo.isEmpty()) ++fresh;
            line.units.push_back(unit);
        }
        lines.push_back(std::move(line));
    }
    // The numbers of the new units, in one draw.
    int64_t next = fresh ? drawCounter(call.connection(), QStringLiteral("inc|tbd009"), fresh) - fresh + 1 : 0;
    const QString regNo = fresh ? nextBillNumber(call.connection(), QStringLiteral("TBD007")) : QString();
    if (fresh)
        sql.execute(QStringLiteral("INSERT INTO TBD007 (EquipmentRegNo, UserNo, RegDt, RegManNo, SplTypeNo, SplNo) "
                                   "SELECT ?, ?, ?, ?, 'GS', MIN(ComNo) FROM TBC015 WHERE BlKindNo = 'TBC015' AND BlNo = ?"),
                    {Variant(regNo), customer.isEmpty() ? Variant::null() : Variant(customer),
                     Variant(DateTime::fromQDate(BusinessClock::today().date())), handler.isEmpty() ? Variant::null() : Variant(handler),
                     Variant(rows.front().billNo)});
    for (Line& line : lines) {
        bool any = false;
        for (Unit& unit : line.units) {
            if (!unit.systemNo.isEmpty()) continue;
            unit.systemNo = QString::number(next++);
            any = true;
            sql.execute(QStringLiteral("INSERT INTO TBD009 (EquipmentRegNo, TBD008RowMark, RowNo, EquipmentSysNo, PrdListNo, UsedMan, StopUseState) "
                                       "VALUES (?, ?, ?, ?, ?, ?, 1)"),
                        {Variant(regNo), Variant(unit.line), Variant(unit.piece), Variant(unit.systemNo),
                         unit.serial.isEmpty() ? Variant::null() : Variant(unit.serial), line.contact.isEmpty() ? Variant::null() : Variant(line.contact)});
        }
        if (any) {
            const Variant end = line.day.isNull() ? Variant::null() : Variant(DateTime::fromQDate(line.day.toDateTime().date().addYears(1)));
            sql.execute(QStringLiteral("INSERT INTO TBD008 (EquipmentRegNo, EquipmentNo, RowNo, RowMark, Num, GuaranteeStartDt, GuaranteeCourse, "
                                       "PrdWithinNo, StockDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {Variant(regNo), line.cls.isEmpty() ? Variant::null() : Variant(line.cls), Variant(line.units.front().line),
                         Variant(line.units.front().line), Variant(line.num), line.day, end,
                         line.product.isEmpty() ? Variant::null() : Variant(line.product), line.day});
        }
        for (const Unit& unit : line.units) systemNos.push_back(unit.systemNo);
    }
    // Each equipment row names the unit made from it.
    std::vector<int64_t> ids;
    auto equipment = sql.open(QStringLiteral("SELECT ID FROM TAD020 WHERE ProjNo = ? ORDER BY EquipmentSn, ID"), {Variant(no)});
    while (equipment->next()) ids.push_back(equipment->getInt64(0));
    equipment.reset();
    if (systemNos.size() > ids.size())
        refuse(QStringLiteral("所选出库单行共有%1台设备，安装调试单只有%2行设备，请重新导入。").arg(systemNos.size()).arg(ids.size()));
    for (size_t i = 0; i < systemNos.size(); ++i)
        sql.execute(QStringLiteral("UPDATE TAD020 SET EquipmentSysNo = ? WHERE ID = ?"), {Variant(systemNos[i]), Variant(ids[i])});
    tx.commit();
    return nullptr;
}

// A registration made from sales deliveries keeps what they gave: every line is a delivery's,
// of its product and the quantity of the delivery lines linked to it, and the supplier is the
// delivering company. Only dates and remarks change.
void requireDeliveryLinesKept(ProcSql& sql, const QString& reg)
{
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAD041 WHERE EquipmentRegNo = ?"), {Variant(reg)})) return;
    const QString kept = QStringLiteral("该设备台帐由销货单转入，只能修改保修日期、出库日期和备注！");
    auto lines = sql.open(QStringLiteral("SELECT L.Num, (SELECT SUM(D.Num) FROM TAD041 K INNER JOIN TBC004 D ON D.BlKindNo = 'TBC003' "
                                         "AND D.BlNo = K.SellBN AND D.RowMark = K.SellBillRowMark WHERE K.EquipmentRegNo = L.EquipmentRegNo "
                                         "AND K.EquipmentRegRowMark = L.RowMark AND D.PrdWithinNo = L.PrdWithinNo) FROM TBD008 L "
                                         "WHERE L.EquipmentRegNo = ?"),
                          {Variant(reg)});
    while (lines->next())
        if (lines->isNull(1) || std::abs(lines->getDouble(0) - lines->getDouble(1)) > 1e-9) refuse(kept);
    lines.reset();
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAD041 K WHERE K.EquipmentRegNo = ? AND NOT EXISTS (SELECT 1 FROM TBD008 L "
                                  "WHERE L.EquipmentRegNo = K.EquipmentRegNo AND L.RowMark = K.EquipmentRegRowMark)"),
                   {Variant(reg)}) ||
        sql.scalar(QStringLiteral("SELECT 1 FROM TBD007 R WHERE R.EquipmentRegNo = ? AND (COALESCE(R.SplTypeNo, '') <> 'GS' OR NOT EXISTS "
                                  "(SELECT 1 FROM TAD041 K INNER JOIN TBC003 B ON B.BlKindNo = 'TBC003' AND B.BlNo = K.SellBN "
                                  "WHERE K.EquipmentRegNo = R.EquipmentRegNo AND B.ComNo = R.SplNo))"),
                   {Variant(reg)}))
        refuse(kept);
}

// What the user typed on the units of a registration (a JSON list of objects: line mark, piece,
// serial number, department, person, configuration), written once the units are there. A serial
// number stands once in the whole ledger: twice among the typed, or already another unit's, the save
// is refused naming it (and the customer using it).
void writeTypedSerials(ProcSql& sql, const QString& reg, const QString& typed)
{
    if (typed.trimmed().isEmpty()) return;
    const QJsonDocument doc = QJsonDocument::fromJson(typed.toUtf8());
    if (!doc.isArray()) refuse(QStringLiteral("序列号数据格式不正确。"));
    struct Typed {
        int mark, piece;
        QString serial, dept, man, cfg;
    };
    std::vector<Typed> rows;
    QSet<QString> seen;
    const auto text = [](const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString().trimmed(); };
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        Typed row{o.value(QStringLiteral("mark")).toInt(), o.value(QStringLiteral("piece")).toInt(), text(o, "serial"), text(o, "dept"),
                  text(o, "man"), o.value(QStringLiteral("cfg")).toString()};
        if (!row.serial.isEmpty()) {
            if (seen.contains(row.serial)) refuse(QStringLiteral("序列号“%1”在本单据中重复，不能重复录入！").arg(row.serial));
            seen.insert(row.serial);
            auto other = sql.open(QStringLiteral("SELECT COALESCE(U.CAUnitNm, R.UserNo) FROM TBD009 S INNER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo "
                                                 "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = R.UserNo WHERE S.PrdListNo = ? AND S.EquipmentRegNo <> ?"),
                                  {Variant(row.serial), Variant(reg)});
            if (other->next()) refuse(QStringLiteral("序列号“%1”已被客户“%2”使用，不能重复录入！").arg(row.serial, other->getString(0).trimmed()));
        }
        rows.push_back(std::move(row));
    }
    const auto orNull = [](const QString& s) { return s.isEmpty() ? Variant::null() : Variant(s); };
    // Numbers move between units of the registration: they are cleared before any is set again.
    for (const Typed& row : rows)
        sql.execute(QStringLiteral("UPDATE TBD009 SET PrdListNo = NULL WHERE EquipmentRegNo = ? AND TBD008RowMark = ? AND RowNo = ?"),
                    {Variant(reg), Variant(row.mark), Variant(row.piece)});
    for (const Typed& row : rows)
        sql.execute(QStringLiteral("UPDATE TBD009 SET PrdListNo = ?, UsedDept = ?, UsedMan = ?, CfgExp = ? WHERE EquipmentRegNo = ? "
                                   "AND TBD008RowMark = ? AND RowNo = ?"),
                    {orNull(row.serial), orNull(row.dept), orNull(row.man), row.cfg.isEmpty() ? Variant::null() : Variant(row.cfg), Variant(reg),
                     Variant(row.mark), Variant(row.piece)});
}

// The serial rows of a registration follow its lines, in the registration's save: a line of
// quantity q has ⌈q⌉ units (none below zero); missing units are added with system numbers drawn
// once, surplus ones go from the last; units of lines no longer there go too. A unit a service
// demand names stays: the change, or the registration's delete (@Delete 1), is refused.
std::unique_ptr<db::Cursor> ledgerSerialRows(const ProcedureCall& call)
{
    requireRightOnKind(call, QStringLiteral("TBD007"));
    const QString reg = textParam(call, "@EquipmentRegNo").trimmed();
    const bool deleting = intParam(call, "@Delete") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    const QString named = QStringLiteral("该单据的设备已存在维修记录，不能删除！");
    const auto dropUnits = [&](const QString& where, std::initializer_list<Variant> args) {
        std::vector<Variant> all(args);
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TBD009 S WHERE ") + where +
                           QStringLiteral(" AND EXISTS (SELECT 1 FROM TAD020 A WHERE A.EquipmentSysNo = S.EquipmentSysNo)"),
                       args))
            refuse(named);
        sql.execute(QStringLiteral("DELETE FROM TBD009 WHERE ID IN (SELECT S.ID FROM TBD009 S WHERE ") + where + QStringLiteral(")"),
                    std::span<const Variant>(all));
    };
    if (deleting) {
        dropUnits(QStringLiteral("S.EquipmentRegNo = ?"), {Variant(reg)});
        // Its delivery lines are offered to the import again.
        sql.execute(QStringLiteral("DELETE FROM TAD041 WHERE EquipmentRegNo = ?"), {Variant(reg)});
        tx.commit();
        return nullptr;
    }
    requireDeliveryLinesKept(sql, reg);
    dropUnits(QStringLiteral("S.EquipmentRegNo = ? AND NOT EXISTS (SELECT 1 FROM TBD008 L WHERE L.EquipmentRegNo = S.EquipmentRegNo "
                             "AND L.RowMark = S.TBD008RowMark)"),
              {Variant(reg)});
    struct Missing {
        int mark, from, to;
    };
    std::vector<Missing> missing;
    int fresh = 0;
    auto lines = sql.open(QStringLiteral("SELECT L.RowMark, L.Num, (SELECT COUNT(*) FROM TBD009 S WHERE S.EquipmentRegNo = L.EquipmentRegNo "
                                         "AND S.TBD008RowMark = L.RowMark) FROM TBD008 L WHERE L.EquipmentRegNo = ? ORDER BY L.RowNo"),
                          {Variant(reg)});
    std::vector<std::tuple<int, int, int>> counts;
    while (lines->next())
        counts.emplace_back(int(lines->getInt64(0)), std::max(0, int(std::ceil(lines->getDouble(1) - 1e-9))), int(lines->getInt64(2)));
    lines.reset();
    for (const auto& [mark, target, have] : counts) {
        if (have > target)
            dropUnits(QStringLiteral("S.EquipmentRegNo = ? AND S.TBD008RowMark = ? AND S.RowNo > ?"), {Variant(reg), Variant(mark), Variant(target)});
        if (have < target) {
            missing.push_back({mark, have + 1, target});
            fresh += target - have;
        }
    }
    int64_t next = fresh ? drawCounter(call.connection(), QStringLiteral("inc|tbd009"), fresh) - fresh + 1 : 0;
    // The new units go in a statement of many rows at a time: a registration of hundreds of pieces is one of a few exchanges.
    constexpr int RowsPerInsert = 100;
    std::vector<Variant> values;
    const auto flush = [&] {
        if (values.empty()) return;
        QStringList rows;
        for (size_t i = 0; i < values.size() / 4; ++i) rows << QStringLiteral("(?, ?, ?, ?, 1)");
        sql.execute(QStringLiteral("INSERT INTO TBD009 (EquipmentRegNo, TBD008RowMark, RowNo, EquipmentSysNo, StopUseState) VALUES ") +
                        rows.join(QStringLiteral(", ")),
                    std::span<const Variant>(values));
        values.clear();
    };
    for (const Missing& m : missing)
        for (int row = m.from; row <= m.to; ++row) {
            values.insert(values.end(), {Variant(reg), Variant(m.mark), Variant(row), Variant(QString::number(next++))});
            if (values.size() == 4 * RowsPerInsert) flush();
        }
    flush();
    writeTypedSerials(sql, reg, textParam(call, "@Serials"));
    tx.commit();
    return nullptr;
}

// The serial numbers of a saved registration's units changed outside its edit ("序列号编辑界面"),
// under the same rule as in its save.
std::unique_ptr<db::Cursor> ledgerSerialEdits(const ProcedureCall& call)
{
    requireRightOnKind(call, QStringLiteral("TBD007"));
    const QString reg = textParam(call, "@EquipmentRegNo").trimmed();
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TBD007 WHERE EquipmentRegNo = ?"), {Variant(reg)}))
        refuse(QStringLiteral("设备台帐“%1”不存在。").arg(reg));
    writeTypedSerials(sql, reg, textParam(call, "@Serials"));
    tx.commit();
    return nullptr;
}

// The approval of a demand's work record or return visit switched (@Audit 1 approves, 0 takes it
// back), by the approval operation of the demands: only from the other state, only while the demand
// is open. An approved row names its approver and the day.
std::unique_ptr<db::Cursor> switchServiceAudit(const ProcedureCall& call)
{
    requireHandleOnKind(call, DemandKind, ServiceAuditHandle);
    const QString handler = handlerOf(call);
    const QString table = textParam(call, "@Table").trimmed().toUpper();
    const char* owner = table == u"TDF006" ? "ProjNo" : table == u"TBD004" ? "ServiceDemandNo" : nullptr;
    if (!owner) refuse(QStringLiteral("表“%1”的行不能这样审定。").arg(table));
    const int64_t id = intParam(call, "@ID");
    const bool approve = intParam(call, "@Audit") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    const std::optional<Variant> demand =
        sql.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QLatin1String(owner), table), {Variant(id)});
    if (!demand) refuse(QStringLiteral("该行已不存在。"));
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TDF005 WHERE ProjNo = ? AND BlProcStateNo = 'END'"), {Variant(demand->toString().trimmed())}))
        refuse(QStringLiteral("当前单据已结案，不能执行操作！"));
    const DateTime today = DateTime::fromQDate(BusinessClock::today().date());
    if (sql.execute(QStringLiteral("UPDATE %1 SET AuditState = ?, AuditManNo = ?, AuditTime = ? WHERE ID = ? AND COALESCE(AuditState, 0) = ?")
                        .arg(table),
                    {Variant(approve), approve && !handler.isEmpty() ? Variant(handler) : Variant::null(), approve ? Variant(today) : Variant::null(),
                     Variant(id), Variant(!approve)}) != 1)
        refuse(approve ? QStringLiteral("该行已审定。") : QStringLiteral("该行未审定。"));
    tx.commit();
    return nullptr;
}

// A work record's save takes its task over for its performer: only from the state and taker the
// choice was made on, never a finished task nor one of a closed record, in the save's transaction.
std::unique_ptr<db::Cursor> takeOverTask(const ProcedureCall& call)
{
    requireRightOnKind(call, QStringLiteral("TDF006"));
    const QString task = textParam(call, "@TaskNo").trimmed();
    const QString performer = textParam(call, "@Performer").trimmed();
    if (task.isEmpty() || performer.isEmpty()) refuse(QStringLiteral("未选择任务或承担人！"));
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    const int64_t moved = sql.execute(
        QStringLiteral("UPDATE TDF003 SET TakeOnManNo = ? WHERE TaskNo = ? AND COALESCE(TaskState, '') = ? AND COALESCE(TaskState, '') <> '4' "
                       "AND COALESCE(TakeOnManNo, '') = ? AND NOT EXISTS (SELECT 1 FROM TDF005 F WHERE F.ProjNo = TDF003.ProjNo "
                       "AND UPPER(F.BlProcStateNo) = 'END')"),
        {Variant(performer), Variant(task), Variant(textParam(call, "@State").trimmed()), Variant(textParam(call, "@Taker").trimmed())});
    if (moved != 1) refuse(QStringLiteral("任务“%1”已被他人改变、已完成或其项目已结案，不能分派！").arg(task));
    tx.commit();
    return nullptr;
}

// The delivery lines a registration was imported from (@Links: delivery number, line mark and
// product, three by three, comma separated), in the registration's save after its units: each
// line is linked to the first equipment line of its product, once and for good, and the units of
// that line take the serial numbers the goods left the depot with, in order, past those a unit
// already has. Only an approved, active delivery's line of service equipment that no registration
// holds yet; one refused line refuses them all.
std::unique_ptr<db::Cursor> ledgerSalesLinks(const ProcedureCall& call)
{
    requireRightOnKind(call, QStringLiteral("TBD007"));
    const QString reg = textParam(call, "@EquipmentRegNo").trimmed();
    const QStringList parts = textParam(call, "@Links").split(u',');
    if (parts.size() % 3 != 0) refuse(QStringLiteral("销货单明细的格式不正确。"));
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    for (qsizetype i = 0; i + 2 < parts.size(); i += 3) {
        const QString billNo = parts[i].trimmed(), product = parts[i + 2].trimmed();
        bool ok = false;
        const int rowMark = parts[i + 1].trimmed().toInt(&ok);
        if (billNo.isEmpty() || !ok) refuse(QStringLiteral("销货单明细的格式不正确。"));
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TBC004 L INNER JOIN TBC003 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo "
                                       "INNER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo LEFT OUTER JOIN TAF075 BC ON BC.BrdClsNo = P.BrdClsNo "
                                       "INNER JOIN TAF067 C ON C.ClsNo = COALESCE(BC.ClsNo, P.PrdClsNo) "
                                       "WHERE L.BlKindNo = 'TBC003' AND L.BlNo = ? AND L.RowMark = ? AND L.PrdWithinNo = ? "
                                       "AND B.BlActStateNo = 'Active' AND B.BlProcStateNo = 'REA' AND C.ServiceEquipmentMark = 1"),
                        {Variant(billNo), Variant(rowMark), Variant(product)}))
            refuse(QStringLiteral("销货单“%1”的明细已不能转入设备台帐。").arg(billNo));
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TAD041 WHERE SellBN = ? AND SellBillRowMark = ?"), {Variant(billNo), Variant(rowMark)}))
            refuse(QStringLiteral("销货单“%1”的明细已登记到设备台帐。").arg(billNo));
        const std::optional<Variant> line =
            sql.scalar(QStringLiteral("SELECT MIN(RowMark) FROM TBD008 WHERE EquipmentRegNo = ? AND PrdWithinNo = ?"), {Variant(reg), Variant(product)});
        if (!line || line->isNull()) refuse(QStringLiteral("设备台帐中没有销货单“%1”的商品。").arg(billNo));
        const int mark = int(line->toInt());
        sql.execute(QStringLiteral("INSERT INTO TAD041 (SellBN, SellBillRowMark, EquipmentRegNo, EquipmentRegRowMark) VALUES (?, ?, ?, ?)"),
                    {Variant(billNo), Variant(rowMark), Variant(reg), Variant(mark)});
        // The serial numbers of the stock-outs made from this delivery line, none a unit already holds.
        QStringList serials;
        {
            auto listed = sql.open(QStringLiteral("SELECT DISTINCT S.ListNo FROM TBC025 S INNER JOIN TBC016 O ON O.BlKindNo = S.BlKindNo "
                                                  "AND O.BlNo = S.BlNo AND O.RowMark = S.RowMark INNER JOIN TBC015 H ON H.BlKindNo = O.BlKindNo "
                                                  "AND H.BlNo = O.BlNo WHERE H.ShiftToBlKindNo = 'TBC003' AND H.ShiftToBN = ? "
                                                  "AND COALESCE(O.ShiftToBlRowMark, ?) = ? AND O.PrdWithinNo = ? AND COALESCE(S.ListNo, '') <> '' "
                                                  "AND NOT EXISTS (SELECT 1 FROM TBD009 U WHERE U.PrdListNo = S.ListNo) ORDER BY S.ListNo"),
                                   {Variant(billNo), Variant(rowMark), Variant(rowMark), Variant(product)});
            while (listed->next()) serials << listed->getString(0).trimmed();
        }
        std::vector<int64_t> units;
        {
            auto free = sql.open(QStringLiteral("SELECT ID FROM TBD009 WHERE EquipmentRegNo = ? AND TBD008RowMark = ? "
                                                "AND COALESCE(PrdListNo, '') = '' ORDER BY RowNo"),
                                 {Variant(reg), Variant(mark)});
            while (free->next()) units.push_back(free->getInt64(0));
        }
        // More numbers than units: the rest stay with the delivery.
        for (size_t n = 0; n < serials.size() && n < units.size(); ++n)
            sql.execute(QStringLiteral("UPDATE TBD009 SET PrdListNo = ? WHERE ID = ?"), {Variant(serials[qsizetype(n)]), Variant(units[n])});
    }
    tx.commit();
    return nullptr;
}

// A task's short message went out to its taker: the task says so, so that sending it again asks
// first. Only a task of a demand the caller may work on.
std::unique_ptr<db::Cursor> markTaskSent(const ProcedureCall& call)
{
    requireRightOnKind(call, DemandKind);
    const QString task = textParam(call, "@TaskNo").trimmed();
    ProcSql sql(call.connection());
    if (sql.execute(QStringLiteral("UPDATE TDF003 SET IfAlSend = ? WHERE TaskNo = ?"), {Variant(true), Variant(task)}) != 1)
        refuse(QStringLiteral("任务“%1”已不存在。").arg(task));
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> serviceDemandProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("ServiceDemandClose"),
                   {returnValue(), input("@ProjNo", ftString, 20), input("@Close", ftInteger), input("@StartDt", ftDateTime),
                    input("@StartTime", ftDateTime), input("@EndDt", ftDateTime), input("@EndTime", ftDateTime)},
                   closeServiceDemand});
    out.push_back({QStringLiteral("LedgerFromStockOut"), {returnValue(), input("@ProjNo", ftString, 20), input("@Rows", ftString, 1000000)},
                   ledgerFromStockOut});
    out.push_back({QStringLiteral("SwitchServiceAudit"), {returnValue(), input("@Table", ftString, 30), input("@ID", ftInteger), input("@Audit", ftInteger)},
                   switchServiceAudit});
    out.push_back({QStringLiteral("LedgerSerialRows"), {returnValue(), input("@EquipmentRegNo", ftString, 20), input("@Delete", ftInteger),
                    input("@Serials", ftString, 1000000)},
                   ledgerSerialRows});
    out.push_back({QStringLiteral("LedgerSerialEdits"),
                   {returnValue(), input("@EquipmentRegNo", ftString, 20), input("@Serials", ftString, 1000000)}, ledgerSerialEdits});
    out.push_back({QStringLiteral("TakeOverTask"),
                   {returnValue(), input("@TaskNo", ftString, 20), input("@Performer", ftString, 20), input("@State", ftString, 1),
                    input("@Taker", ftString, 20)},
                   takeOverTask});
    out.push_back({QStringLiteral("LedgerSalesLinks"),
                   {returnValue(), input("@EquipmentRegNo", ftString, 20), input("@Links", ftString, 1000000)}, ledgerSalesLinks});
    out.push_back({QStringLiteral("MarkTaskSent"), {returnValue(), input("@TaskNo", ftString, 20)}, markTaskSent});
    return out;
}

} // namespace orvia::procedures
