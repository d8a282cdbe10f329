/*
 * Lets a return be saved only when its master names an issue bill as the source, and carries the
 * returned quantities to that bill's lines. BeforeSave makes the test, and WriteBackSource sets up
 * the write-back from the lines.
 */
#include "modules/production/materials/TTEC001_1InputRule.h"

#include "framework/data/bills/TBillWriteBack.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

const QString& TTEC001_1InputRule::Kind()
{
    static const QString kind = QStringLiteral("TEC001_1");
    return kind;
}

TTEC001_1InputRule::TTEC001_1InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TMaterialBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTEC001_1InputRule::BeforeSave()
{
    TMaterialBillRule::BeforeSave();
    // A deletion needs no source test; only the shared checks above apply to it.
    if (SaveMode == SaveModes::Delete) return;
    if (Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != u"TEC001" ||
        Master().FieldByName(QStringLiteral("ShiftToBlNo")).AsString().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("生产退料单只能从生产领料单转入。"));
}

void TTEC001_1InputRule::WriteBackSource()
{
    bills::TBillWriteBack back(QStringLiteral("TEC001"), &Master(), &Lines());
    // Issue and return lines lie in one table, so detail and source are the same here.
    back.DetailTable = QStringLiteral("TEC002");
    back.SourceTable = QStringLiteral("TEC002");
    back.SourceNoField = QStringLiteral("ShiftToBlNo");
    back.RequireSourceRow = true;
    back.WriteBack();
}

} // namespace orvia::modules::production
