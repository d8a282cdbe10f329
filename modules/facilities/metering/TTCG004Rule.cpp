/*
 * Checks a metering bill before it is saved and brings the server's own checks into the save.
 * BeforeSave throws on a gap in the head or the lines and stamps the bill kind on lines that lack
 * it. The post hooks then call two stored procedures with the trimmed bill number: one ahead of a
 * change or deletion, the other once a new or changed bill has been posted.
 */
#include "modules/facilities/metering/TTCG004Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::facilities {

namespace {

// A required field of a line: a text not blank, any other not null (a reading of 0 is a reading).
void requireFilled(TDataSet& rows, const QString& fieldList)
{
    // The names go to FieldByName exactly as split, so the list must hold no blanks around its
    // commas. The first empty field ends the check, and the message names that one.
    for (const QString& name : fieldList.split(u',')) {
        const TField& f = rows.FieldByName(name);
        const bool empty = f.IsNull() || f.AsString().trimmed().isEmpty();
        if (empty) throw EDatabaseError(QStringLiteral("属性“%1”，不能为空。").arg(f.DisplayLabel()));
    }
}

} // namespace

const QString& TTCG004Rule::Kind()
{
    static const QString kind = QStringLiteral("TCG004");
    return kind;
}

TTCG004Rule::TTCG004Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

TADODataSet& TTCG004Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TTCG004Rule::lines() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

void TTCG004Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // A deletion is let through here without the field checks, so an incomplete bill can still be
    // removed.
    if (SaveMode == SaveModes::Delete) return;
    requireFilled(master(), QStringLiteral("ComNo,OperationDt"));
    TADODataSet& rows = lines();
    if (rows.IsEmpty()) throw EDatabaseError(QStringLiteral("明细记录不能为空。"));
    // The walk moves the cursor; the user's row is restored once all lines have passed.
    const TBookmark at = rows.GetBookmark();
    // A refused line is left current.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        requireFilled(rows, QStringLiteral("MeasEquipmentNo,MeasUnitNo,InLayNum,BookLayNum,ConsumeNum,Price,IncomeSum"));
        // A line that already has the kind is not put into edit, which keeps it from counting as
        // changed.
        if (rows.FieldByName(QStringLiteral("BlKindNo")).AsString() != Kind()) {
            rows.Edit();
            rows.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind()));
            rows.Post();
        }
    }
    rows.GotoBookmark(at);
}

void TTCG004Rule::queueNotTaken(const char* mode)
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckBillNotTaken;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(Kind())},
                          {QStringLiteral("@BlNo"), Variant(master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed())},
                          {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))}});
}

// The flag goes over as 1 for a newly appended bill and 0 for an edited one.
void TTCG004Rule::queueLineChecks(bool fresh)
{
    bills::callProcedure(*Connection(), QStringLiteral("MeteringBillCheck;1"),
                         {{QStringLiteral("@BlNo"), Variant(master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed())},
                          {QStringLiteral("@New"), Variant(fresh ? 1 : 0)}});
}

void TTCG004Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    queueNotTaken("MODIFY");
}

// The procedure gets no line data, just the number, so the call follows the base class's append
// step.
void TTCG004Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queueLineChecks(true);
}

void TTCG004Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    queueLineChecks(false);
}

// The check is placed ahead of the base class's deletion work, so it comes first in order.
void TTCG004Rule::BeforeDeleteBill()
{
    queueNotTaken("DELETE");
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::facilities
