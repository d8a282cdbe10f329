/*
 * Checks a trip and its legs before a save, then brings the trip's TCA025 rows in line with the
 * legs the form holds. BeforeSave refuses a bad route or, on a delete, a trip that a claim or a
 * receipt names. After the trip is posted, writePaths matches the legs against the stored rows,
 * reuses their numbers, inserts or removes rows and hands the numbers back to the form. Legs must
 * be set before a save; checkLegs demands at least one leg, and writePaths counts on that.
 */
#include "modules/expenses/travel/TTCA024Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

namespace orvia::modules::expenses {

namespace {

const QString UsedRefusal = QStringLiteral("当前差旅路径已报销，不能删除！");

struct Leg {
    QString pathNo, start, end;
    DateTime departs, arrives;
};

// A TCA025 row as it was before the save; stay tells a stop in a city from a leg.
struct StoredRow {
    QString pathNo;
    int listSn;
    bool stay;
};

// To the minute: seconds and milliseconds 0.
DateTime minute(const DateTime& t)
{
    // Legs are compared by these values, so an arrival at 10:30:40 and a departure at 10:30:10
    // both become 10:30 and count as meeting.
    const QDate d = t.date();
    const QTime h = t.time();
    return DateTime::fromParts(d.year(), d.month(), d.day(), h.hour(), h.minute(), 0);
}

// Gives an empty string for an unknown number. The name only serves the messages of checkLegs, so
// a missing one does not stop the save.
QString areaName(TADOConnection& c, const QString& no)
{
    auto r = bills::openRows(c, QStringLiteral("SELECT AdminAreaName FROM TAD004 WHERE AdminAreaNo = :No"), {{QStringLiteral("No"), Variant(no)}});
    return r->IsEmpty() ? QString() : r->Fields(0).AsString().trimmed();
}

std::vector<Leg> legsOf(TDataSet& legs)
{
    std::vector<Leg> out;
    // A row still being edited is posted first, so that the walk reads it as a finished row.
    if (legs.State() == dsEdit || legs.State() == dsInsert) legs.Post();
    TDataSet walk;
    // The loop moves the clone, not the form's own dataset.
    walk.Clone(legs);
    const auto text = [&walk](const char* f) { return walk.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    for (walk.First(); !walk.Eof(); walk.Next())
        out.push_back({text("TravelPathNo"), text("StartCity"), text("EndCity"), minute(walk.FieldByName(QStringLiteral("StartTime")).AsDateTime()),
                       minute(walk.FieldByName(QStringLiteral("EndTime")).AsDateTime())});
    return out;
}

// An absent time is stored as null; the final stay, which has no end, needs this.
Variant timeValue(const std::optional<DateTime>& t) { return t ? Variant(*t) : Variant::null(); }

} // namespace

QString TTCA024Rule::travelNo() const
{
    return GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("TravelNo")).AsString().trimmed();
}

QString TTCA024Rule::FindOtherClaimOfItinerary(TADOConnection& connection, const QString& claimNo, const QString& travelNo)
{
    // When several claims name the trip, the one that sorts first by ChargeExpenseNo answers.
    auto r = bills::openRows(connection,
                             QStringLiteral("SELECT E.EmpNm FROM TCA004 C LEFT OUTER JOIN TAF074 E ON E.EmpNo = C.EmpNo WHERE C.TravelNo = :Travel AND "
                                            "C.ChargeExpenseNo <> :Claim ORDER BY C.ChargeExpenseNo"),
                             {{QStringLiteral("Travel"), Variant(travelNo)}, {QStringLiteral("Claim"), Variant(claimNo)}});
    return r->IsEmpty() ? QString() : r->Fields(0).AsString().trimmed();
}

void TTCA024Rule::BeforeSave()
{
    if (SaveMode == SaveModes::Delete) {
        // Two ways of being claimed are tested: a claim that names the trip itself, and a receipt
        // that names one of its path rows.
        const QString no = travelNo();
        // A trip a claim is made for stays, with every row of it.
        if (!bills::openRows(*Connection(), QStringLiteral("SELECT 1 FROM TCA004 WHERE TravelNo = :No"), {{QStringLiteral("No"), Variant(no)}})->IsEmpty() ||
            !bills::openRows(*Connection(),
                             QStringLiteral("SELECT 1 FROM TCA026 R INNER JOIN TCA025 P ON P.TravelPathNo = R.TravelPathNo WHERE P.AscrpTravelNo = :No"),
                             {{QStringLiteral("No"), Variant(no)}})
                 ->IsEmpty())
            throw EDatabaseError(UsedRefusal);
    } else {
        TDataSet& trip = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // The name can be rewritten below only while the record is in an edit state.
        if (trip.State() == dsBrowse) trip.Edit();
        // A name of blanks becomes null before checkLegs asks for it as a required field.
        if (TField& name = trip.FieldByName(QStringLiteral("TravelName")); !name.IsNull())
            name.SetValue(name.AsString().trimmed().isEmpty() ? Variant::null() : Variant(name.AsString().trimmed()));
        checkLegs();
    }
    TDescribedRule::BeforeSave();
}

void TTCA024Rule::checkLegs()
{
    if (!Legs) throw EDatabaseError(QStringLiteral("差旅路径不允许为空。"));
    const std::vector<Leg> legs = legsOf(*Legs);
    // Blank cities pass here, or two empty ones would be reported as equal; the required-field
    // check below deals with them.
    for (const Leg& l : legs)
        if (!l.start.isEmpty() && l.start == l.end) throw EDatabaseError(QStringLiteral("结束城市不能与开始城市相同。"));
    checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("TravelName,TravelManNo"));
    // Asked after the trip's own fields, so a missing name or traveller is reported before a
    // missing route.
    if (legs.empty()) throw EDatabaseError(QStringLiteral("差旅路径不允许为空。"));
    {
        TDataSet walk;
        walk.Clone(*Legs);
        for (walk.First(); !walk.Eof(); walk.Next()) checks::CheckRequiredFields(walk, QStringLiteral("StartCity,StartTime,EndCity,EndTime"));
    }
    TADOConnection& c = *Connection();
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& l = legs[i];
        const QString route = areaName(c, l.start) + QStringLiteral("→") + areaName(c, l.end);
        // Leaving at the very minute of arrival is allowed: after an arrival at 10:30, a start at
        // 10:30 passes and one at 10:29 is refused. The first leg has no predecessor to compare
        // with.
        if (i > 0 && l.departs < legs[i - 1].arrives) throw EDatabaseError(route + QStringLiteral("开始时间小于上一条差旅路径的结束时间！"));
        if (l.arrives <= l.departs) throw EDatabaseError(route + QStringLiteral("开始时间大于等于结束时间！"));
        // Rows are counted from 1 in the message: for i = 1 it names row 2 and the row before it,
        // 1.
        if (i > 0 && l.start != legs[i - 1].end)
            throw EDatabaseError(QStringLiteral("第%1行开始城市不等于第%2行结束城市！").arg(i + 1).arg(i));
    }
}

// Draws a number from the TCA025 sequence for a leg or stay that has no stored row to take over.
QString TTCA024Rule::nextPathNo()
{
    TBillNumber numbers(Connection(), QStringLiteral("TCA025"), 2);
    Variant v;
    numbers.GetSaveBillNo(1, v);
    return v.toString().trimmed();
}

// Rewrites the route as numbered rows. Legs A→B, B→C, C→D get ListSn 1, 3, 5, the stays in B and C
// get 2 and 4, and a final stay in D gets 6 because the trip does not end in A.
void TTCA024Rule::writePaths()
{
    TADOConnection& c = *Connection();
    const QString no = travelNo();
    if (no.isEmpty()) throw EDatabaseError(QStringLiteral("差旅路径编码不允许为空。"));
    const std::vector<Leg> legs = legsOf(*Legs);
    // The rows as they were before this save, in route order, and those a claim's receipt names.
    std::vector<StoredRow> stored;
    auto rows = bills::openRows(c, QStringLiteral("SELECT TravelPathNo, ListSn, EndCity FROM TCA025 WHERE AscrpTravelNo = :No ORDER BY ListSn"),
                                {{QStringLiteral("No"), Variant(no)}});
    // A blank EndCity marks a stay: write stores null there for stays, while checkLegs requires an
    // end city of each leg.
    for (rows->First(); !rows->Eof(); rows->Next())
        stored.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsInteger(), rows->Fields(2).IsNull() || rows->Fields(2).AsString().trimmed().isEmpty()});
    QSet<QString> used;
    // Read before any row is deleted, as the join reaches the receipts through the trip's path
    // rows.
    auto receipts = bills::openRows(c,
                                    QStringLiteral("SELECT DISTINCT R.TravelPathNo FROM TCA026 R INNER JOIN TCA025 P ON P.TravelPathNo = R.TravelPathNo "
                                                   "WHERE P.AscrpTravelNo = :No"),
                                    {{QStringLiteral("No"), Variant(no)}});
    for (receipts->First(); !receipts->Eof(); receipts->Next()) used.insert(receipts->Fields(0).AsString().trimmed());
    // The stored stay right after a stored leg, which a stay after that leg takes again.
    const auto stayAfter = [&stored](const QString& legNo) -> QString {
        // Writing the bound as i + 1 keeps it from wrapping when nothing is stored. With stored
        // rows L1, S1, L2, S2, L3 and L2 removed, L1 still finds S1, which then leads to L3; S2 is
        // left over.
        for (size_t i = 0; i + 1 < stored.size(); ++i)
            if (stored[i].pathNo == legNo && !stored[i].stay && stored[i + 1].stay) return stored[i + 1].pathNo;
        return {};
    };
    QSet<QString> kept;
    const auto write = [&](QString pathNo, int listSn, const QString& start, const QString& end, const std::optional<DateTime>& from,
                           const std::optional<DateTime>& to) {
        // A stored row serves once.
        if (kept.contains(pathNo)) pathNo.clear();
        // A number among the stored rows means an update, any other an insert. A leg without a
        // number, or with one already used in this save, draws a new one first.
        const bool known = !pathNo.isEmpty() && std::any_of(stored.begin(), stored.end(), [&](const StoredRow& r) { return r.pathNo == pathNo; });
        if (pathNo.isEmpty()) pathNo = nextPathNo();
        kept.insert(pathNo);
        // The null written for an empty end city is what the next save recognises a stay by.
        const bills::SqlArgs args{{QStringLiteral("Path"), Variant(pathNo)}, {QStringLiteral("No"), Variant(no)},
                                  {QStringLiteral("Sn"), Variant(listSn)}, {QStringLiteral("Start"), Variant(start)},
                                  {QStringLiteral("End"), end.isEmpty() ? Variant::null() : Variant(end)}, {QStringLiteral("From"), timeValue(from)},
                                  {QStringLiteral("To"), timeValue(to)}};
        if (known)
            bills::execute(c, QStringLiteral("UPDATE TCA025 SET AscrpTravelNo = :No, ListSn = :Sn, StartCity = :Start, EndCity = :End, StartTime = :From, "
                                             "EndTime = :To WHERE TravelPathNo = :Path"),
                           args);
        else
            bills::execute(c, QStringLiteral("INSERT INTO TCA025 (TravelPathNo, AscrpTravelNo, ListSn, StartCity, EndCity, StartTime, EndTime) "
                                             "VALUES (:Path, :No, :Sn, :Start, :End, :From, :To)"),
                           args);
        return pathNo;
    };
    std::vector<QString> legNos;
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& l = legs[i];
        // Leg i takes the odd place 2i + 1, which leaves the even place 2i free for the stay
        // before it.
        legNos.push_back(write(l.pathNo, int(2 * i + 1), l.start, l.end, l.departs, l.arrives));
        if (i > 0) {
            const Leg& before = legs[i - 1];
            // The stay lasts from the earlier leg's arrival to this leg's departure. It is written
            // even when both are the same minute.
            write(stayAfter(before.pathNo), int(2 * i), before.end, QString(), before.arrives, l.departs);
        }
    }
    // A trip that does not return to its first city ends in a stay with no end city and no end
    // time. Both front and back need a leg to exist.
    if (legs.front().start != legs.back().end)
        write(stayAfter(legs.back().pathNo), int(2 * legs.size()), legs.back().end, QString(), legs.back().arrives, std::nullopt);
    // What the route no longer has goes, unless a claim's receipt names it.
    for (const StoredRow& r : stored) {
        // Runs after all legs and stays are written, since only then does kept hold every number
        // still in use.
        if (kept.contains(r.pathNo)) continue;
        if (used.contains(r.pathNo)) throw EDatabaseError(UsedRefusal);
        bills::execute(c, QStringLiteral("DELETE FROM TCA025 WHERE TravelPathNo = :Path"), {{QStringLiteral("Path"), Variant(r.pathNo)}});
    }
    // The form's legs take their numbers.
    TDataSet& form = *Legs;
    int i = 0;
    // Row i of the form belongs to legNos[i], as both follow the order legsOf read. Without the
    // numbers, a further save from the same form would take these legs for new ones and drop their
    // stored rows.
    for (form.First(); !form.Eof() && i < int(legNos.size()); form.Next(), ++i) {
        form.Edit();
        form.FieldByName(QStringLiteral("TravelPathNo")).SetValue(Variant(legNos[size_t(i)]));
        form.FieldByName(QStringLiteral("ListSn")).SetValue(Variant(2 * i + 1));
        form.Post();
    }
}

// The path rows come after the inherited step, because writePaths needs the trip's number and
// refuses to go on without it.
void TTCA024Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    writePaths();
}

// Here stored rows usually exist, so writePaths updates those the route still uses and removes the
// others.
void TTCA024Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    writePaths();
}

// Legs and stays go together by the trip's number; the check for claims has its place in
// BeforeSave, not here.
void TTCA024Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCA025 WHERE AscrpTravelNo = :No"), {{QStringLiteral("No"), Variant(travelNo())}});
}

} // namespace orvia::modules::expenses
