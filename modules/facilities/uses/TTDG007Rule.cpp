/*
 * Checks the detail rows of a use bill before it is saved and tells the data server which use
 * numbers change hands. BeforeSave compares the rows with the stored ones and fills m_moves with
 * (old, new) pairs; the append and edit hooks then run queueMoves, which sends one FacilityUse
 * call per pair and empties the list. So BeforeSave has to come before either post hook. Deleting
 * a bill goes round the list and makes a single call for the whole bill.
 */
#include "modules/facilities/uses/TTDG007Rule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QHash>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

const QString& TTDG007Rule::Kind()
{
    static const QString kind = QStringLiteral("TDG007");
    return kind;
}

TTDG007Rule::TTDG007Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

void TTDG007Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // Emptied before the checks, so pairs left by an earlier save that threw halfway are not sent
    // with this one.
    m_moves.clear();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    if (rows.IsEmpty()) throw EDatabaseError(QStringLiteral("您还没有填选使用人和设施！"));
    // What the bill lent as stored: its rows' numbers and states by row.
    QHash<qint64, std::pair<QString, int>> stored;
    // Other modes leave the map empty, and each row then counts as new.
    if (SaveMode == SaveModes::Modify) {
        auto kept = bills::openRows(*Connection(), QStringLiteral("SELECT ID, UsedNoNo, UsedState FROM TDG006 WHERE BlNo = :No"),
                                    {{field("No"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("BlNo")).Value()}});
        for (kept->First(); !kept->Eof(); kept->Next())
            stored.insert(kept->Fields(0).AsInteger(), {kept->Fields(1).AsString().trimmed(), kept->Fields(2).AsInteger()});
    }
    const QString returned = QStringLiteral("你要修改的设施已使用完，不能修改！");
    const TBookmark at = rows.GetBookmark();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(field("UsedManNo")).AsString().trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("请填选使用人！"));
        const QString number = rows.FieldByName(field("UsedNoNo")).AsString().trimmed();
        if (number.isEmpty()) throw EDatabaseError(QStringLiteral("请填选设施！"));
        const TField& start = rows.FieldByName(field("StartDtTime"));
        const TField& end = rows.FieldByName(field("EndDtTime"));
        if (start.IsNull()) throw EDatabaseError(QStringLiteral("请填选开始日期！"));
        if (!end.IsNull() && end.AsDateTime().date() < start.AsDateTime().date()) throw EDatabaseError(QStringLiteral("开始日期不能大于结束日期！"));
        const TField& id = rows.FieldByName(field("ID"));
        // A row without an ID, or with an ID that is not among the stored rows, is new: it gets
        // state 1 and a pair with an empty old number.
        const auto found = id.IsNull() ? stored.end() : stored.find(id.AsInteger());
        if (found == stored.end()) {
            rows.Edit();
            rows.FieldByName(field("BlKindNo")).SetValue(Variant(Kind()));
            rows.FieldByName(field("UsedState")).SetValue(Variant(1));
            rows.Post();
            m_moves.push_back({QString(), number});
            continue;
        }
        // A stored row whose state is not 1 may be saved again but not given another number. Row 5
        // stored as ("A1", 1) and now holding "B2" queues ("A1", "B2"); an unchanged number queues
        // nothing.
        if (found->first != number) {
            if (found->second != 1) throw EDatabaseError(returned);
            m_moves.push_back({found->first, number});
        }
        // Matched rows leave the map, so what remains after the loop is what was removed from the
        // bill.
        stored.erase(found);
    }
    // Undoes the walk's cursor moves. A check that throws never gets here, which leaves the cursor
    // on the row it complains about.
    rows.GotoBookmark(at);
    // The rows that go.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it->second != 1) throw EDatabaseError(returned);
        m_moves.push_back({it->first, QString()});
    }
}

void TTDG007Rule::queueMoves()
{
    const Variant bill = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("BlNo")).Value();
    // Frees first, then takes: a number handed from one row to another within the bill is free when taken.
    std::vector<std::pair<QString, QString>> ordered;
    // The pairs ("", "A1"), ("A1", "") are sent as ("A1", ""), then ("", "A1"). Within each group
    // the order of m_moves is kept.
    for (const auto& m : m_moves)
        if (m.second.isEmpty()) ordered.push_back(m);
    for (const auto& m : m_moves)
        if (!m.second.isEmpty()) ordered.push_back(m);
    for (const auto& [old, number] : ordered)
        bills::callProcedure(*Connection(), QStringLiteral("FacilityUse;1"),
                             {{field("@Mode"), Variant(QStringLiteral("move"))},
                              {field("@UsedNoNo"), Variant(number)},
                              {field("@OldUsedNoNo"), Variant(old)},
                              {field("@BlNo"), bill},
                              {field("@EndDt"), Variant::null()}});
    // Once sent, the pairs must not go out again with a later post.
    m_moves.clear();
}

void TTDG007Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    queueMoves();
}

void TTDG007Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    queueMoves();
}

void TTDG007Rule::BeforeDeleteBill()
{
    // The server gets the bill number alone, with both use numbers empty, and is called before the
    // base class does its part.
    bills::callProcedure(*Connection(), QStringLiteral("FacilityUse;1"),
                         {{field("@Mode"), Variant(QStringLiteral("delete"))},
                          {field("@UsedNoNo"), Variant(QString())},
                          {field("@OldUsedNoNo"), Variant(QString())},
                          {field("@BlNo"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("BlNo")).Value()},
                          {field("@EndDt"), Variant::null()}});
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::facilities
