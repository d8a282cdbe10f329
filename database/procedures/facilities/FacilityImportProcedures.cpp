#include "database/procedures/facilities/FacilityImportProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/facilities/BatchedInsert.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QSet>

namespace orvia::procedures {

namespace {

struct Place {
    QString no;
    bool inUse = true;
    bool lent = false;
    int fresh = -1; // its place among the run's new numbers
};
struct Facility {
    QString no;
    bool inUse = true;
    int fresh = -1; // its place among the run's new facilities
};

// What the run adds, written once the sheet is read through: no one else
// knows these rows yet, so their counts and states are the run's own.
struct FreshFacility {
    QString no, name;
    int total = 0, used = 0;
};
struct FreshPlace {
    int facility; // among the fresh facilities, or -1
    QString facilityNo, no, name;
    bool lent = false;
};

QString placeKey(const QString& facility, const QString& place) { return facility + u'\t' + place; }

struct SheetRow {
    QString job, facility, place;
};

std::unique_ptr<db::Cursor> importFacilities(const ProcedureCall& call)
{
    requireHandleOnKind(call, QStringLiteral("TDG008"), 201);
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, QStringLiteral("TDG007"), 201);
    const QString handler = login ? login->handlerNo.trimmed() : QString();
    const QString kind = textParam(call, "@KindNo").trimmed();
    const QString cls = textParam(call, "@ClsNo").trimmed();
    const Variant start = call.param(QStringLiteral("@StartDt")).value;
    ProcSql sql(call.connection());
    const std::optional<Variant> numbered = sql.scalar(QStringLiteral("SELECT IfStartUsedNo FROM TDG001 WHERE EstablishmentKindNo = ?"), {Variant(kind)});
    if (!numbered) throw EDatabaseError(QStringLiteral("设施种类“%1”不存在。").arg(kind));
    const bool withNumbers = !numbered->isNull() && numbered->toBool();

    std::vector<SheetRow> rows;
    for (const QString& line : textParam(call, "@Rows").split(u'\n')) {
        if (line.isEmpty() && rows.empty()) continue;
        const QStringList cells = line.split(u'\t');
        rows.push_back({cells.value(0).trimmed(), cells.value(1).trimmed(), withNumbers ? cells.value(2).trimmed() : QString()});
    }
    while (!rows.empty() && rows.back().job.isEmpty() && rows.back().facility.isEmpty() && rows.back().place.isEmpty()) rows.pop_back();

    QHash<QString, QString> staff; // job number -> employee
    auto employees = sql.open(QStringLiteral("SELECT GH, EmpNo FROM TAF074 WHERE GH IS NOT NULL AND GH <> '' AND EmpNm <> '超级用户'"));
    while (employees->next()) staff.insert(employees->getString(0).trimmed(), employees->getString(1).trimmed());
    employees.reset();
    // The kind's facilities the sheet names, with their use numbers.
    QHash<QString, Facility> facilities; // by name
    QHash<QString, Place> places;        // by facility and use number name
    {
        QSet<QString> named;
        for (const SheetRow& r : rows)
            if (!r.facility.isEmpty()) named.insert(r.facility);
        const QStringList names(named.cbegin(), named.cend());
        for (qsizetype from = 0; from < names.size(); from += 500) {
            std::vector<Variant> args{Variant(kind)};
            const QStringList chunk = names.mid(from, 500);
            for (const QString& name : chunk) args.emplace_back(name);
            auto known = sql.open(QStringLiteral("SELECT F.EstablishmentName, F.EstablishmentNo, F.StartState, U.UsedNoName, U.UsedNoNo, U.StartState, "
                                                 "U.UsedStateNo FROM TDG003 F LEFT OUTER JOIN TDG005 U ON U.EstablishmentNo = F.EstablishmentNo "
                                                 "WHERE F.EstablishmentKindNo = ? AND F.EstablishmentName IN (%1)")
                                      .arg(QStringList(chunk.size(), QStringLiteral("?")).join(u',')),
                                  std::span<const Variant>(args));
            while (known->next()) {
                const QString name = known->getString(0).trimmed();
                Facility& f = facilities[name];
                f.no = known->getString(1).trimmed();
                f.inUse = known->isNull(2) || known->value(2).toBool();
                if (!known->isNull(4))
                    places.insert(placeKey(name, known->isNull(3) ? QString() : known->getString(3).trimmed()),
                                  {known->getString(4).trimmed(), known->isNull(5) || known->value(5).toBool(),
                                   !known->isNull(6) && known->getInt64(6) != 0});
            }
        }
    }

    // What the sheet adds, to draw its numbers at once.
    int newFacilities = 0, newPlaces = 0;
    {
        QSet<QString> seenFacilities;
        QSet<QString> seenPlaces;
        for (const SheetRow& r : rows) {
            if (r.facility.isEmpty() || (withNumbers && r.place.isEmpty())) continue;
            const bool exists = facilities.contains(r.facility);
            if (!exists && !seenFacilities.contains(r.facility)) {
                seenFacilities.insert(r.facility);
                ++newFacilities;
            }
            if (exists && !facilities.value(r.facility).inUse) continue;
            const QString key = placeKey(r.facility, r.place);
            if (!places.contains(key) && !seenPlaces.contains(key)) {
                seenPlaces.insert(key);
                ++newPlaces;
            }
        }
    }
    int64_t nextFacility = newFacilities ? drawCounter(call.connection(), QStringLiteral("inc|tdg003"), newFacilities) - newFacilities + 1 : 0;
    int64_t nextPlace = newPlaces ? drawCounter(call.connection(), QStringLiteral("inc|tdg005"), newPlaces) - newPlaces + 1 : 0;
    const QString useBill = drawBillNumbers(call.connection(), QStringLiteral("TDG007"), 1).value(0);
    const QString registration = drawBillNumbers(call.connection(), QStringLiteral("TDG008"), 1).value(0);

    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("RowNo", ftInteger), column("Imported", ftInteger),
                                                                        column("Report", ftString, 500)});
    std::vector<FreshFacility> freshFacilities;
    std::vector<FreshPlace> freshPlaces;
    BatchedInsert useRows(sql, QStringLiteral("TDG006"), QStringLiteral("BlNo, BlKindNo, UsedManNo, UsedNoNo, UsedState, StartDtTime"),
                          QStringLiteral("(?, 'TDG007', ?, ?, 1, ?)"));
    const Variant started = start.isEmpty() ? Variant::null() : Variant(start.toDateTime());
    const auto addPlace = [&](const Facility& facility, const QString& facilityName, const QString& name) -> Place& {
        const QString no = QString::number(nextPlace++);
        freshPlaces.push_back({facility.fresh, facility.no, no, name});
        return places[placeKey(facilityName, name)] = Place{no, true, false, int(freshPlaces.size()) - 1};
    };
    const auto employeeOf = [&](const QString& job, QString& refusal) -> QString {
        if (job.isEmpty()) {
            refusal = QStringLiteral("工号为空,增加使用情况失败。");
            return {};
        }
        const QString emp = staff.value(job);
        if (emp.isEmpty()) refusal = QStringLiteral("工号:%1对应的员工不存在,增加使用情况失败。").arg(job);
        return emp;
    };
    // A known number's state follows from its use in the recount below.
    const auto lend = [&](Place& p, const QString& emp) {
        useRows.add({Variant(useBill), Variant(emp), Variant(p.no), started});
        p.lent = true;
        if (p.fresh >= 0) freshPlaces[size_t(p.fresh)].lent = true;
    };
    // The known facilities the run added numbers or uses to: theirs are the counts recounted.
    QSet<QString> touched;
    int rowNo = 1;
    for (const SheetRow& r : rows) {
        ++rowNo;
        const QString at = QStringLiteral("第%1行").arg(rowNo);
        const auto report = [&](bool ok, const QString& text) {
            out->addRow({Variant(rowNo), Variant(ok ? 1 : 0), Variant(at + text)});
        };
        if (r.facility.isEmpty()) {
            report(false, withNumbers ? QStringLiteral("导入失败!设施名称为空!") : QStringLiteral("导入失败,设施名称为空!"));
            continue;
        }
        if (withNumbers && r.place.isEmpty()) {
            report(false, QStringLiteral("导入失败!使用号名称为空!"));
            continue;
        }
        auto found = facilities.find(r.facility);
        if (found != facilities.end() && !found->inUse) {
            report(false, QStringLiteral("导入失败!设施：%1处于'停用'状态。").arg(r.facility));
            continue;
        }
        QString refusal;
        if (found == facilities.end()) {
            Facility f;
            f.no = QString::number(nextFacility++);
            f.fresh = int(freshFacilities.size());
            freshFacilities.push_back({f.no, r.facility});
            found = facilities.insert(r.facility, f);
        } else if (const auto place = places.find(placeKey(r.facility, r.place)); place != places.end()) {
            if (!place->inUse) {
                report(false, QStringLiteral("导入失败!使用号:%1处于'停用' 状态。").arg(r.place));
            } else if (place->lent) {
                report(false, QStringLiteral("导入失败!设施:%1,使用号:%2 处于'使用中' 状态。工号:%3 不能使用！").arg(r.facility, r.place, r.job));
            } else if (const QString emp = employeeOf(r.job, refusal); emp.isEmpty()) {
                report(false, QStringLiteral("导入失败!") + refusal);
            } else {
                if (found->fresh < 0) touched.insert(found->no);
                lend(*place, emp);
                report(true, QStringLiteral("导入成功！"));
            }
            continue;
        }
        // A new use number of a new or known facility; lent when the row names a known employee.
        if (found->fresh < 0) touched.insert(found->no);
        Place& place = addPlace(*found, r.facility, r.place);
        if (const QString emp = employeeOf(r.job, refusal); emp.isEmpty()) {
            report(true, QStringLiteral("导入成功！增加设施及其使用号成功；") + refusal);
        } else {
            lend(place, emp);
            report(true, QStringLiteral("导入成功！"));
        }
    }
    // The new rows, many a statement.
    BatchedInsert placeRows(sql, QStringLiteral("TDG005"), QStringLiteral("EstablishmentNo, UsedNoNo, UsedNoName, StartState, ListSn, UsedStateNo"),
                            QStringLiteral("(?, ?, ?, 1, ?, ?)"));
    for (const FreshPlace& p : freshPlaces) {
        placeRows.add({Variant(p.facilityNo), Variant(p.no), Variant(p.name), Variant(p.no.toLongLong()), Variant(p.lent ? 1 : 0)});
        if (p.facility < 0) continue;
        FreshFacility& f = freshFacilities[size_t(p.facility)];
        ++f.total;
        if (p.lent) ++f.used;
    }
    placeRows.flush();
    BatchedInsert facilityRows(sql, QStringLiteral("TDG003"),
                               QStringLiteral("BlKindNo, BlNo, EstablishmentKindNo, EstablishmentNo, EstablishmentCode, EstablishmentName, StartState, "
                                              "TotalNum, UsedNum, StopUseNum, ListSn"),
                               QStringLiteral("('TDG008', ?, ?, ?, ?, ?, 1, ?, ?, 0, ?)"));
    BatchedInsert linkRows(sql, QStringLiteral("TDG004"), QStringLiteral("EstablishmentClsNo, EstablishmentNo"), QStringLiteral("(?, ?)"));
    for (const FreshFacility& f : freshFacilities) {
        facilityRows.add({Variant(registration), Variant(kind), Variant(f.no), Variant(f.name), Variant(f.name), Variant(f.total), Variant(f.used),
                          Variant(f.no.toLongLong())});
        if (!cls.isEmpty()) linkRows.add({Variant(cls), Variant(f.no)});
    }
    for (BatchedInsert* rowsOf : {&facilityRows, &linkRows, &useRows}) rowsOf->flush();
    // The run's bills, and the counts of the facilities it changed from their numbers and uses.
    const Variant day = start.isEmpty() ? Variant::null() : Variant(DateTime::fromQDate(start.toDateTime().date()));
    sql.execute(QStringLiteral("INSERT INTO TDG007 (BlNo, BlKindNo, RegManNo, RegDt, Memo) VALUES (?, 'TDG007', ?, ?, '')"),
                {Variant(useBill), Variant(handler), day});
    sql.execute(QStringLiteral("INSERT INTO TDG008 (BlNo, BlKindNo, RegManNo, RegDt, Memo, BlProcStateNo, BlActStateNo) VALUES "
                               "(?, 'TDG008', ?, ?, '', 'REA', 'Active')"),
                {Variant(registration), Variant(handler), day});
    const QStringList changed(touched.cbegin(), touched.cend());
    for (qsizetype from = 0; from < changed.size(); from += 500) {
        const QStringList chunk = changed.mid(from, 500);
        std::vector<Variant> args;
        for (const QString& no : chunk) args.emplace_back(no);
        const QString list = QStringList(chunk.size(), QStringLiteral("?")).join(u',');
        sql.execute(QStringLiteral("UPDATE TDG005 SET UsedStateNo = CASE WHEN EXISTS (SELECT 1 FROM TDG006 R WHERE R.UsedNoNo = TDG005.UsedNoNo AND "
                                   "R.UsedState = 1) THEN 1 ELSE 0 END WHERE EstablishmentNo IN (%1)")
                        .arg(list),
                    args);
        sql.execute(QStringLiteral("UPDATE TDG003 SET TotalNum = (SELECT COUNT(*) FROM TDG005 U WHERE U.EstablishmentNo = TDG003.EstablishmentNo), "
                                   "UsedNum = (SELECT COUNT(*) FROM TDG005 U WHERE U.EstablishmentNo = TDG003.EstablishmentNo AND U.UsedStateNo = 1), "
                                   "StopUseNum = (SELECT COUNT(*) FROM TDG005 U WHERE U.EstablishmentNo = TDG003.EstablishmentNo AND U.StartState <> 1) "
                                   "WHERE EstablishmentNo IN (%1)")
                        .arg(list),
                    args);
    }
    return out;
}

} // namespace

std::vector<ProcedureDefinition> facilityImportProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("FacilityImport"),
                   {returnValue(), input("@KindNo", ftString, 30), input("@ClsNo", ftString, 30), input("@Rows", ftMemo), input("@StartDt", ftDateTime)},
                   importFacilities});
    return out;
}

} // namespace orvia::procedures
