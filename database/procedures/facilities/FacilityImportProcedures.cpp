/*
 * Matches the lines of a sheet against the facilities of one kind, writes what is missing and
 * lends use numbers to employees. The employees and the kind's facilities are read into hashes
 * first; a counting pass over the rows then finds how many numbers to draw, and a second pass
 * writes the rows and reports on them. Both passes must skip and add by the same tests, or the
 * drawn blocks would not fit what is written. The second pass keeps the hashes in step with the
 * tables, so a later row sees what an earlier one added or lent. The two bills and the recount
 * come last.
 */
#include "database/procedures/facilities/FacilityImportProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QSet>

namespace orvia::procedures {

namespace {

// A use number as TDG005 holds it, read at the start or added by the run. `lent` also turns true
// during the run, which is how a second row for the same number comes to be refused.
struct Place {
    QString no;
    bool inUse = true;
    bool lent = false;
};
// A facility with its use numbers; `places` stays empty for one that has none yet. The defaults
// suit a facility the run adds: in use, without numbers.
struct Facility {
    QString no;
    bool inUse = true;
    QHash<QString, Place> places; // by name
};

// A sheet line's cells, trimmed. `place` is empty throughout for a kind that does not work with
// use numbers.
struct SheetRow {
    QString job, facility, place;
};

// A row that cannot be imported gets a report line and the run goes on; an unknown kind ends the
// whole call with an exception.
std::unique_ptr<db::Cursor> importFacilities(const ProcedureCall& call)
{
    // The run writes a TDG008 bill and a TDG007 bill, so the operator needs the right on both
    // kinds. The login of the second check supplies the handler of both bills, left empty when
    // there is none.
    requireHandleOnKind(call, QStringLiteral("TDG008"), 201);
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, QStringLiteral("TDG007"), 201);
    const QString handler = login ? login->handlerNo.trimmed() : QString();
    const QString kind = textParam(call, "@KindNo").trimmed();
    const QString cls = textParam(call, "@ClsNo").trimmed();
    const Variant start = call.param(QStringLiteral("@StartDt")).value;
    ProcSql sql(call.connection());
    // No row means the kind does not exist, while a row with NULL means a kind without use
    // numbers; the two cases must stay apart.
    const std::optional<Variant> numbered = sql.scalar(QStringLiteral("SELECT IfStartUsedNo FROM TDG001 WHERE EstablishmentKindNo = ?"), {Variant(kind)});
    if (!numbered) throw EDatabaseError(QStringLiteral("设施种类“%1”不存在。").arg(kind));
    const bool withNumbers = !numbered->isNull() && numbered->toBool();

    std::vector<SheetRow> rows;
    for (const QString& line : textParam(call, "@Rows").split(u'\n')) {
        // An empty @Rows still splits into one empty line, which is dropped here. A blank line
        // further down is kept, so that the rows after it keep their place in the count.
        if (line.isEmpty() && rows.empty()) continue;
        const QStringList cells = line.split(u'\t');
        // value() answers an empty string for a cell the line does not have, so short lines do no
        // harm. Without use numbers the third cell is ignored, and the rows of a facility all mean
        // its one number with the empty name.
        rows.push_back({cells.value(0).trimmed(), cells.value(1).trimmed(), withNumbers ? cells.value(2).trimmed() : QString()});
    }
    while (!rows.empty() && rows.back().job.isEmpty() && rows.back().facility.isEmpty() && rows.back().place.isEmpty()) rows.pop_back();

    QHash<QString, QString> staff; // job number -> employee
    auto employees = sql.open(QStringLiteral("SELECT GH, EmpNo FROM TAF074 WHERE GH IS NOT NULL AND GH <> '' AND EmpNm <> '超级用户'"));
    while (employees->next()) staff.insert(employees->getString(0).trimmed(), employees->getString(1).trimmed());
    employees.reset();
    QHash<QString, Facility> facilities; // by name
    // The outer join brings a facility without use numbers as one row with NULLs, and one with
    // several numbers as several rows, which operator[] gathers under the same name.
    auto known = sql.open(QStringLiteral("SELECT F.EstablishmentName, F.EstablishmentNo, F.StartState, U.UsedNoName, U.UsedNoNo, U.StartState, "
                                         "U.UsedStateNo FROM TDG003 F LEFT OUTER JOIN TDG005 U ON U.EstablishmentNo = F.EstablishmentNo "
                                         "WHERE F.EstablishmentKindNo = ?"),
                          {Variant(kind)});
    while (known->next()) {
        Facility& f = facilities[known->getString(0).trimmed()];
        f.no = known->getString(1).trimmed();
        // A NULL StartState counts as in use, here and for the use numbers below.
        f.inUse = known->isNull(2) || known->value(2).toBool();
        if (!known->isNull(4))
            f.places.insert(known->isNull(3) ? QString() : known->getString(3).trimmed(),
                            {known->getString(4).trimmed(), known->isNull(5) || known->value(5).toBool(), !known->isNull(6) && known->getInt64(6) != 0});
    }
    known.reset();

    // What the sheet adds, to draw its numbers at once.
    int newFacilities = 0, newPlaces = 0;
    {
        QSet<QString> seenFacilities;
        QSet<QString> seenPlaces;
        // Counts each new name once, however often the sheet repeats it. For a new facility A, the
        // rows A/1, A/1 and A/2 give one facility and two use numbers.
        for (const SheetRow& r : rows) {
            if (r.facility.isEmpty() || (withNumbers && r.place.isEmpty())) continue;
            const bool exists = facilities.contains(r.facility);
            if (!exists && !seenFacilities.contains(r.facility)) {
                seenFacilities.insert(r.facility);
                ++newFacilities;
            }
            // The second pass refuses rows of a stopped facility, so nothing is drawn for them.
            if (exists && !facilities.value(r.facility).inUse) continue;
            // Cells were split at tabs and cannot contain one, so two different pairs cannot give
            // the same key.
            const QString key = r.facility + u'\t' + r.place;
            if ((!exists || !facilities.value(r.facility).places.contains(r.place)) && !seenPlaces.contains(key)) {
                seenPlaces.insert(key);
                ++newPlaces;
            }
        }
    }
    // The counter's answer is taken as the last number of the block: 3 drawn with the answer 12
    // gives 10, 11 and 12. With nothing new, no draw is made.
    int64_t nextFacility = newFacilities ? drawCounter(call.connection(), QStringLiteral("inc|tdg003"), newFacilities) - newFacilities + 1 : 0;
    int64_t nextPlace = newPlaces ? drawCounter(call.connection(), QStringLiteral("inc|tdg005"), newPlaces) - newPlaces + 1 : 0;
    // The bill numbers are needed before the loop, as the rows it writes already carry them.
    const QString useBill = drawBillNumbers(call.connection(), QStringLiteral("TDG007"), 1).value(0);
    const QString registration = drawBillNumbers(call.connection(), QStringLiteral("TDG008"), 1).value(0);

    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("RowNo", ftInteger), column("Imported", ftInteger),
                                                                        column("Report", ftString, 500)});
    // The reference returned points into the facility's hash, so use it before another number is
    // added there.
    const auto addPlace = [&](Facility& f, const QString& name) -> Place& {
        const QString no = QString::number(nextPlace++);
        sql.execute(QStringLiteral("INSERT INTO TDG005 (EstablishmentNo, UsedNoNo, UsedNoName, StartState, ListSn, UsedStateNo) VALUES (?, ?, ?, 1, ?, 0)"),
                    {Variant(f.no), Variant(no), Variant(name), Variant(no.toLongLong())});
        return f.places[name] = Place{no, true, false};
    };
    // An empty answer means no employee was found, and `refusal` then holds the reason; otherwise
    // `refusal` is left as it was.
    const auto employeeOf = [&](const QString& job, QString& refusal) -> QString {
        if (job.isEmpty()) {
            refusal = QStringLiteral("工号为空,增加使用情况失败。");
            return {};
        }
        const QString emp = staff.value(job);
        if (emp.isEmpty()) refusal = QStringLiteral("工号:%1对应的员工不存在,增加使用情况失败。").arg(job);
        return emp;
    };
    // Writes the use row and marks the number as lent both in the table and in memory. Without a
    // start date the use row gets NULL.
    const auto lend = [&](Place& p, const QString& emp) {
        sql.execute(QStringLiteral("INSERT INTO TDG006 (BlNo, BlKindNo, UsedManNo, UsedNoNo, UsedState, StartDtTime) VALUES (?, 'TDG007', ?, ?, 1, ?)"),
                    {Variant(useBill), Variant(emp), Variant(p.no), start.isEmpty() ? Variant::null() : Variant(start.toDateTime())});
        sql.execute(QStringLiteral("UPDATE TDG005 SET UsedStateNo = 1 WHERE UsedNoNo = ?"), {Variant(p.no)});
        p.lent = true;
    };
    // The facilities the run added numbers or uses to: theirs are the counts it changes.
    QSet<QString> touched;
    int rowNo = 1;
    for (const SheetRow& r : rows) {
        // Counted up before any `continue` can leave the pass, so refused rows count too. The
        // first row reports as 2.
        ++rowNo;
        const QString at = QStringLiteral("第%1行").arg(rowNo);
        // Every path through the loop body calls this once, which gives one answer row per sheet
        // row.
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
        // The new facility starts with counts of 0, which the recount at the end puts right.
        // `found` must be set again from the insert, since the old iterator was the end of the
        // hash.
        if (found == facilities.end()) {
            Facility f;
            f.no = QString::number(nextFacility++);
            sql.execute(QStringLiteral("INSERT INTO TDG003 (BlKindNo, BlNo, EstablishmentKindNo, EstablishmentNo, EstablishmentCode, EstablishmentName, "
                                       "StartState, TotalNum, UsedNum, StopUseNum, ListSn) VALUES ('TDG008', ?, ?, ?, ?, ?, 1, 0, 0, 0, ?)"),
                        {Variant(registration), Variant(kind), Variant(f.no), Variant(r.facility), Variant(r.facility), Variant(f.no.toLongLong())});
            if (!cls.isEmpty())
                sql.execute(QStringLiteral("INSERT INTO TDG004 (EstablishmentClsNo, EstablishmentNo) VALUES (?, ?)"), {Variant(cls), Variant(f.no)});
            found = facilities.insert(r.facility, f);
        } else if (const auto place = found->places.find(r.place); place != found->places.end()) {
            // For a known number the tests run from stopped to lent to employee, and the first
            // that fails gives the report. Nothing has been written by then, so the row counts as
            // not imported.
            if (!place->inUse) {
                report(false, QStringLiteral("导入失败!使用号:%1处于'停用' 状态。").arg(r.place));
            } else if (place->lent) {
                report(false, QStringLiteral("导入失败!设施:%1,使用号:%2 处于'使用中' 状态。工号:%3 不能使用！").arg(r.facility, r.place, r.job));
            } else if (const QString emp = employeeOf(r.job, refusal); emp.isEmpty()) {
                report(false, QStringLiteral("导入失败!") + refusal);
            } else {
                touched.insert(found->no);
                lend(*place, emp);
                report(true, QStringLiteral("导入成功！"));
            }
            continue;
        }
        // A new use number of a new or known facility; lent when the row names a known employee.
        touched.insert(found->no);
        // The number is added before the employee is looked up, so a row with a missing or unknown
        // job number still counts as imported, with the reason added to its text.
        Place& place = addPlace(*found, r.place);
        if (const QString emp = employeeOf(r.job, refusal); emp.isEmpty()) {
            report(true, QStringLiteral("导入成功！增加设施及其使用号成功；") + refusal);
        } else {
            lend(place, emp);
            report(true, QStringLiteral("导入成功！"));
        }
    }
    // The run's bills, and the counts of the facilities it changed from their numbers and uses.
    const Variant day = start.isEmpty() ? Variant::null() : Variant(DateTime::fromQDate(start.toDateTime().date()));
    // Both bills are written even when no row was imported. Their date is the day alone, while the
    // use rows keep the time of @StartDt as well.
    sql.execute(QStringLiteral("INSERT INTO TDG007 (BlNo, BlKindNo, RegManNo, RegDt, Memo) VALUES (?, 'TDG007', ?, ?, '')"),
                {Variant(useBill), Variant(handler), day});
    sql.execute(QStringLiteral("INSERT INTO TDG008 (BlNo, BlKindNo, RegManNo, RegDt, Memo, BlProcStateNo, BlActStateNo) VALUES "
                               "(?, 'TDG008', ?, ?, '', 'REA', 'Active')"),
                {Variant(registration), Variant(handler), day});
    const QStringList changed(touched.cbegin(), touched.cend());
    // Works in groups of 500 to bound the parameters of a statement: 1200 facilities go as 500,
    // 500 and 200.
    for (qsizetype from = 0; from < changed.size(); from += 500) {
        const QStringList chunk = changed.mid(from, 500);
        std::vector<Variant> args;
        for (const QString& no : chunk) args.emplace_back(no);
        const QString list = QStringList(chunk.size(), QStringLiteral("?")).join(u',');
        // This must come before the next update, whose UsedNum counts the UsedStateNo set here.
        sql.execute(QStringLiteral("UPDATE TDG005 SET UsedStateNo = CASE WHEN EXISTS (SELECT 1 FROM TDG006 R WHERE R.UsedNoNo = TDG005.UsedNoNo AND "
                                   "R.UsedState = 1) THEN 1 ELSE 0 END WHERE EstablishmentNo IN (%1)")
                        .arg(list),
                    args);
        // A NULL StartState is not counted as stopped, in keeping with how the facilities were
        // read above.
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
    // importFacilities reads these parameters by name, so a name changed here must change there
    // too.
    out.push_back({QStringLiteral("FacilityImport"),
                   {returnValue(), input("@KindNo", ftString, 30), input("@ClsNo", ftString, 30), input("@Rows", ftMemo), input("@StartDt", ftDateTime)},
                   importFacilities});
    return out;
}

} // namespace orvia::procedures
