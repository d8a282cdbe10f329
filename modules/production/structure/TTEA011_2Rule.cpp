/*
 * Checks a bill of materials before it is saved and queues the server's part of the work around
 * the write. BeforeSave looks at the product and its component lines on the client. The hooks
 * before an edit or a delete queue the audit check, and those after a write queue the refresh of
 * the layers.
 */
#include "modules/production/structure/TTEA011_2Rule.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::production {

TTEA011_2Rule::TTEA011_2Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* detail, TADODataSet* list)
    : TProductionRule(connection, descriptor, master, detail, list, QStringLiteral("TEA011"))
{
}

// A failed check throws, which stops the save. Deleting skips the line checks, since the lines are
// going anyway.
void TTEA011_2Rule::BeforeSave()
{
    CheckBillFields(QStringLiteral("PrdWithinNo"), QStringLiteral("InclusivePrdNo,RationNum"), QStringLiteral("RationNum"));
    if (SaveMode == SaveModes::Delete) return;
    // The plain case said at once; the database's unique index and the server's walk hold the rest.
    const QString product = Master().FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    // Numbers are compared trimmed, so "A1" and "A1 " count as the same component; upper and lower
    // case stay different.
    QSet<QString> seen;
    TADODataSet& lines = Lines();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString component = lines.FieldByName(QStringLiteral("InclusivePrdNo")).AsString().trimmed();
        if (component == product) throw EDatabaseError(QStringLiteral("BOM的组件不能是产品本身！"));
        if (seen.contains(component)) throw EDatabaseError(QStringLiteral("组件“%1”在BOM中重复！").arg(component));
        seen.insert(component);
    }
}

// Queued ahead of the change itself, so an audited bill is refused before it is touched. A new
// bill needs no such check.
void TTEA011_2Rule::queueUnaudited()
{
    Queue(QStringLiteral("CheckBomChangeable;1"), {{QStringLiteral("@BOMNo"), Master().FieldByName(QStringLiteral("BOMNo")).AsString()}});
}

void TTEA011_2Rule::BeforeEditPost() { queueUnaudited(); }

void TTEA011_2Rule::AfterAppendPost() { Queue(QStringLiteral("RefreshBomLayers;1")); }

void TTEA011_2Rule::AfterEditPost() { Queue(QStringLiteral("RefreshBomLayers;1")); }

void TTEA011_2Rule::BeforeDeleteBill()
{
    // Must come before the base class's own delete work, or the check would follow it.
    queueUnaudited();
    TProductionRule::BeforeDeleteBill();
}

void TTEA011_2Rule::AfterDeleteSave() { Queue(QStringLiteral("RefreshBomLayers;1")); }

} // namespace orvia::modules::production
