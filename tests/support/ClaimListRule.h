#pragma once
// A business rule over the account set's expense claim rows, for tests of
// the conditions its list is read under.

#include "framework/data/bills/TBillNumber.h"
#include "framework/forms/TRule.h"
#include "platform/db/Field.h"

namespace orvia::testing {

// A rule whose list is the rows of TCA004 (the expense claim rows) of a bill
// kind, ordered by bill number.
class ClaimListRule : public TRule {
public:
    ClaimListRule(TADOConnection& connection, const QString& kind, const QString& fields) : TRule(&connection)
    {
        SetBlKindNo(kind);
        list.SetConnection(&connection);
        TDatasetInfo info;
        info.DataSet = &list;
        info.Kind = DatasetKind::List;
        info.TableName = QStringLiteral("TCA004");
        info.KeyField = QStringLiteral("ID");
        info.NumberField = QStringLiteral("BlNo");
        info.FieldList = fields;
        info.SelectSQL = QStringLiteral("SELECT * FROM TCA004");
        info.OrderField = QStringLiteral("BlNo");
        AddDataSet(1, info);
    }
    QStringList bills()
    {
        QStringList out;
        if (!list.Active()) return out;
        for (list.First(); !list.Eof(); list.Next()) out << list.FieldByName(QStringLiteral("BlNo")).AsString();
        return out;
    }
    TADODataSet list;
};

} // namespace orvia::testing
