#pragma once
// The fields of an object's bills the approval definitions may test: the
// object's condition fields (TAQ013) as the field dictionary (TAW013) of its
// kind's registered approval view (TAS089 type 3) describes them; how a
// condition value text reads to the administrator; and whether a bill's value
// meets one.

#include "domain/approval/ConditionValueText.h"
#include "platform/core/Variant.h"
#include "platform/db/drivers/Driver.h"

#include <QHash>
#include <QString>
#include <vector>

namespace orvia::procedures {

struct ConditionField {
    QString field;     // the view's column (TAQ013.CondField)
    QString chsName;   // its Chinese name
    QString type;      // R, D, N, B or C
    QString relTable;  // a reference's code table, its key, name, parent, path
    QString relField;  // and stop columns
    QString listField;
    QString parentNoField;
    QString noPathField;
    QString stopUseField;
    bool inUse = false;
    int sn = 0;
};

// The bill kind of the object; empty when it has none.
QString kindOfObject(db::Connection& connection, int objectNo);
// The view the kind registered for approval (TAS089 type 3), checked as a plain
// name; empty when it registered none.
QString approvalViewOfKind(db::Connection& connection, const QString& kind);

// The object's condition fields that the dictionary describes, in-use ones
// first and then by Sn (only the in-use ones when asked).
std::vector<ConditionField> conditionFields(db::Connection& connection, int objectNo, bool inUseOnly);
// The field of that name among them; raises "审批条件“F”不存在。" when there is none.
const ConditionField& conditionField(const std::vector<ConditionField>& fields, const QString& name);

// The comparison operators (TAQ008): code -> (operator, Chinese name).
struct ComparisonOperator {
    QString op;
    QString name;
};
QHash<QString, ComparisonOperator> comparisonOperators(db::Connection& connection);

// "全部" for an empty text, else each test as the operator's name and the value
// (a reference's codes by their names), joined by " 且 " or " 或 ".
QString conditionValueName(db::Connection& connection, const ConditionField& field, const QString& valueText,
                           const QHash<QString, ComparisonOperator>& operators);

// Whether the bill's value of the field meets the condition value text. A
// reference value lies in a chosen code or below it in the code tree (its
// path holds the chosen code as a whole key).
bool conditionHolds(db::Connection& connection, const ConditionField& field, const QString& valueText,
                    const Variant& billValue, const QHash<QString, ComparisonOperator>& operators);

} // namespace orvia::procedures
