/*
 * Guards and accompanies the save of a ticket: the quantity is checked first, then server
 * procedures are queued around the write of the master record, with the base class's own steps
 * kept in each hook. An edit queues TEB004Saving before the post and TEB004Saved after it; a
 * delete queues TEB004Removed alone.
 */
#include "modules/production/tickets/TTEB004Rule.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

// Static, so the constructor can hand it to the base class before this object exists; the string
// is built once and returned by reference.
const QString& TTEB004Rule::Kind()
{
    static const QString kind = QStringLiteral("TEB004");
    return kind;
}

TTEB004Rule::TTEB004Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TProductionRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTEB004Rule::BeforeSave()
{
    // A delete skips the quantity check, so a ticket can be deleted whatever its quantity is.
    if (SaveMode == SaveModes::Delete) return;
    if (QuantityOf(Master().FieldByName(QStringLiteral("Num"))) <= Currency()) throw EDatabaseError(QStringLiteral("数量不能小于或等于零！"));
}

// Read from the master record at each call, so both procedures of an edit get the number and
// quantity the record holds at that moment.
bills::SqlArgs TTEB004Rule::ticketArgs() const
{
    return {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()},
            {QStringLiteral("@Num"), QuantityOf(Master().FieldByName(QStringLiteral("Num"))).toString()}};
}

// Before the ticket is written: the write-back reads the quantity as stored.
void TTEB004Rule::BeforeEditPost()
{
    TProductionRule::BeforeEditPost();
    Queue(QStringLiteral("TEB004Saving;1"), ticketArgs());
}

void TTEB004Rule::AfterEditPost()
{
    TProductionRule::AfterEditPost();
    Queue(QStringLiteral("TEB004Saved;1"), ticketArgs());
}

void TTEB004Rule::BeforeDeleteBill()
{
    // Queued ahead of the base class's delete steps, the reverse of the edit hooks, which let the
    // base class go first.
    Queue(QStringLiteral("TEB004Removed;1"), {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
    TProductionRule::BeforeDeleteBill();
}

} // namespace orvia::modules::production
