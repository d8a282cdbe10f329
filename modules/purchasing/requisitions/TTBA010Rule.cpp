/*
 * Refuses to save a requisition with missing fields, lines wanted too early or lines without a
 * name, and queues the taken check before an edit or a delete. BeforeSave checks the fields first
 * and then passes over the lines twice; the first failure throws an EDatabaseError carrying the
 * refusal text.
 */
#include "modules/purchasing/requisitions/TTBA010Rule.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDate>

namespace orvia::modules::purchasing {

namespace {

bool blank(const TField& f) { return f.IsNull() || f.AsString().trimmed().isEmpty(); }

// Drops the time: a request made at 15:00 on the 10th and goods wanted at 00:00 on the 10th fall
// on the same day and pass.
QDate dayOf(const TField& f) { return f.AsDateTime().toQDateTime(Qt::UTC).date(); }

} // namespace

const QString& TTBA010Rule::Kind()
{
    static const QString kind = QStringLiteral("TBA010");
    return kind;
}

TTBA010Rule::TTBA010Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBA010Rule::BeforeSave()
{
    CheckBillFields(QStringLiteral("BlKindNo,BlNo,OperationDt,ComNo,DeptNo,OperationEmpNo,RecManNo,RecDt,OperationTypeNo"),
                    QStringLiteral("BlKindNo,BlNo,MainMeasUnitNo,Num"), false);
    const TField& asked = Master().FieldByName(QStringLiteral("OperationDt"));
    TADODataSet& lines = Lines();
    // All days are checked before any name, so a day refusal comes first even when an earlier line
    // has no name. A line without a wanted day passes.
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const TField& wanted = lines.FieldByName(QStringLiteral("ExpecArriveDt"));
        if (!asked.IsNull() && !wanted.IsNull() && dayOf(asked) > dayOf(wanted))
            throw EDatabaseError(QStringLiteral("期望到货日期不能小于请购日期"));
    }
    for (lines.First(); !lines.Eof(); lines.Next())
        if (blank(lines.FieldByName(QStringLiteral("PrdWithinNo"))) && blank(lines.FieldByName(QStringLiteral("PrdTempName"))))
            throw EDatabaseError(QStringLiteral("商品名称和商品临时名称不能同时为空"));
}

// A requisition a plan or an order took stays as it is.
void TTBA010Rule::BeforeEditPost() { QueueNotTakenCheck(); }

void TTBA010Rule::BeforeDeleteBill()
{
    QueueNotTakenCheck();
    TPurchaseBillRule::BeforeDeleteBill();
}

} // namespace orvia::modules::purchasing
