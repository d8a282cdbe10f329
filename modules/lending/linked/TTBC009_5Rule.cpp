/*
 * Carries a linked lend-out's save over to its mirror bill. BeforeSave refuses equal companies
 * and, on a change, quantities below what was already taken. The posting hooks let the base rule
 * act first and then give the mirror the same save handle, a change passing through Unbook before
 * the post and Changed after it. AppendSave and EditSave end by bringing the mirror's state into
 * line.
 */
#include "modules/lending/linked/TTBC009_5Rule.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace orvia::modules::lending {

namespace {

const QString CompaniesRefusal = QStringLiteral("借出公司不能等于借入公司");

} // namespace

const stock_receipts::TMirrorBillShape& TTBC009_5Rule::MirrorShape()
{
    // Built on the first call and kept, so the reference stays valid for the rule and for the
    // form's SyncStates.
    static const stock_receipts::TMirrorBillShape shape = TLinkedMirror::Shape(QStringLiteral("TBC005_3"), QStringLiteral("TBC009_5"));
    return shape;
}

TTBC009_5Rule::TTBC009_5Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* detail, TADODataSet* list)
    : TTBC009InputRule(connection, descriptor, master, detail, list, TLendOutKind::Linked())
{
}

// Each hook gets a new object over the current master and lines; nothing set in one carries over
// to the next.
TLinkedMirror TTBC009_5Rule::mirror() { return {*Connection(), MirrorShape(), Master(), Lines()}; }

void TTBC009_5Rule::BeforeSave()
{
    TADODataSet& master = Master();
    // Both numbers are trimmed before comparing, and an empty lending company passes this test.
    const QString lending = master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    if (!lending.isEmpty() && lending == master.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed())
        throw EDatabaseError(CompaniesRefusal);
    TTBC009InputRule::BeforeSave();
    if (SaveMode == SaveModes::Modify) checkTakenLines();
}

void TTBC009_5Rule::checkTakenLines()
{
    // What returns took of a line, or later bills of its mirror line, stays: the line keeps at least that.
    stock_receipts::TMirrorBill pair(*Connection(), MirrorShape(), Master(), Lines());
    pair.Find();
    TDataSet lines;
    // Walking a clone leaves the cursor of Lines() where it was.
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const auto num = [&](const char* f) {
            TField& field = lines.FieldByName(QString::fromLatin1(f));
            return field.IsNull() ? 0.0 : field.AsFloat();
        };
        // The floor is the largest of the three figures, not their sum: with 3, 5 and 4 it is 5,
        // so a Num of 5 passes and 4 is refused. Null counts as 0.
        const double taken = std::max({num("AddupTurnNum"), num("AddupOutInNum"), pair.MovedOf(lines.FieldByName(QStringLiteral("RowMark")).AsInteger())});
        if (num("Num") < taken) throw EDatabaseError(QStringLiteral("数量不能小于被导出数！"));
    }
}

void TTBC009_5Rule::AppendSave()
{
    TTBC009InputRule::AppendSave();
    mirror().SyncState();
}

void TTBC009_5Rule::EditSave()
{
    TTBC009InputRule::EditSave();
    mirror().SyncState();
}

void TTBC009_5Rule::AfterAppendPost()
{
    TTBC009InputRule::AfterAppendPost();
    mirror().Appended(SaveHandle(SaveMode));
}

void TTBC009_5Rule::BeforeEditPost()
{
    TTBC009InputRule::BeforeEditPost();
    mirror().Unbook(SaveHandle(SaveMode));
}

void TTBC009_5Rule::AfterEditPost()
{
    TTBC009InputRule::AfterEditPost();
    mirror().Changed(SaveHandle(SaveMode));
}

void TTBC009_5Rule::BeforeDeleteBill()
{
    // The companies check is queued ahead of the base's delete work, and the mirror's deletion
    // follows both.
    mirror().QueueCompaniesCheck();
    TTBC009InputRule::BeforeDeleteBill();
    mirror().Deleted(SaveHandle(SaveMode));
}

} // namespace orvia::modules::lending
