/*
 * Saves a linked return together with its mirror return-out. Each posting hook runs the base rule
 * first and then passes the step to the mirror under the current save handle. On a change the
 * mirror is unbooked before the post and rewritten after it, and the quantities are checked
 * through a callback at that later point. The state is synchronised at the end of AppendSave and
 * EditSave.
 */
#include "modules/lending/linked/TTBC009_6InputRule.h"

#include "modules/lending/common/TLendReturnKind.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::lending {

const stock_receipts::TMirrorBillShape& TTBC009_6InputRule::MirrorShape()
{
    // One shape serves all callers for the life of the program, so it can be returned by
    // reference.
    static const stock_receipts::TMirrorBillShape shape = TLinkedMirror::Shape(QStringLiteral("TBC005_4"), QStringLiteral("TBC009_6"));
    return shape;
}

TTBC009_6InputRule::TTBC009_6InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TTBC009_2InputRule(connection, descriptor, master, detail, list, TLendReturnKind::Linked())
{
}

TLinkedMirror TTBC009_6InputRule::mirror() { return {*Connection(), MirrorShape(), Master(), Lines()}; }

void TTBC009_6InputRule::BeforeSave()
{
    TTBC009_2InputRule::BeforeSave();
    // A deletion skips the company comparison, so the companies on the bill cannot block it here.
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& master = Master();
    const QString returning = master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    if (!returning.isEmpty() && returning == master.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed())
        throw EDatabaseError(QStringLiteral("\"还入公司\"不能与\"还出公司\"相同!"));
}

// Runs on a clone so the walk does not disturb the bill's own row position; the first line that is
// too small stops the save by exception.
void TTBC009_6InputRule::checkMovedLines(const stock_receipts::TMirrorBill& pair)
{
    TDataSet lines;
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next()) {
        TField& moved = lines.FieldByName(QStringLiteral("AddupOutInNum"));
        const double num = lines.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0);
        const double own = moved.IsNull() ? 0.0 : moved.AsFloat();
        // Both limits must hold separately: with 3 moved by the own depot and 6 by the mirror's, a
        // Num of 5 passes the first test and fails the second. A null Num or moved figure counts
        // as 0.
        if (num < own || num < pair.MovedOf(lines.FieldByName(QStringLiteral("RowMark")).AsInteger()))
            throw EDatabaseError(QStringLiteral("数量应大于或等于已入数和已出数！"));
    }
}

void TTBC009_6InputRule::AppendSave()
{
    TTBC009_2InputRule::AppendSave();
    mirror().SyncState();
}

void TTBC009_6InputRule::EditSave()
{
    TTBC009_2InputRule::EditSave();
    mirror().SyncState();
}

void TTBC009_6InputRule::AfterAppendPost()
{
    TTBC009_2InputRule::AfterAppendPost();
    mirror().Appended(SaveHandle(SaveMode));
}

void TTBC009_6InputRule::BeforeEditPost()
{
    TTBC009_2InputRule::BeforeEditPost();
    mirror().Unbook(SaveHandle(SaveMode));
}

void TTBC009_6InputRule::AfterEditPost()
{
    TTBC009_2InputRule::AfterEditPost();
    // The check needs the mirror that Changed hands to it, so it is passed in rather than called
    // from BeforeSave.
    mirror().Changed(SaveHandle(SaveMode), [this](const stock_receipts::TMirrorBill& pair) { checkMovedLines(pair); });
}

void TTBC009_6InputRule::BeforeDeleteBill()
{
    TTBC009_2InputRule::BeforeDeleteBill();
    mirror().Deleted(SaveHandle(SaveMode));
}

} // namespace orvia::modules::lending
