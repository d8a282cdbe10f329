/*
 * Checks a rebate promise before it is saved and stamps the bill kind and number on its lines,
 * then lets the common purchase rule do its part.
 */
#include "modules/purchasing/promises/TTBA022Rule.h"

#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

TTBA022Rule::TTBA022Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, QStringLiteral("TBA022"))
{
}

void TTBA022Rule::BeforeSave()
{
    // A deletion skips both the checks and the stamping.
    if (SaveMode != SaveModes::Delete) {
        CheckBillFields(QStringLiteral("ComNo,CAUnitNo,OperationTypeNo,OperationDt"), QStringLiteral("RtnKindNo,RtnAcceptanceSum"), false);
        Master().FieldByName(QStringLiteral("BlKindNo")).SetValue(QStringLiteral("TBA022"));
        // Every line carries its promise's kind and number.
        const Variant no = Master().FieldByName(QStringLiteral("BlNo")).Value();
        // Lines added in the grid may lack these keys, so each is rewritten. The loop leaves the
        // cursor past the last line.
        for (Lines().First(); !Lines().Eof(); Lines().Next()) {
            Lines().Edit();
            Lines().FieldByName(QStringLiteral("BlKindNo")).SetValue(QStringLiteral("TBA022"));
            Lines().FieldByName(QStringLiteral("BlNo")).SetValue(no);
            Lines().Post();
        }
    }
    // The base runs last and so meets lines already stamped.
    TPurchaseBillRule::BeforeSave();
}

} // namespace orvia::modules::purchasing
