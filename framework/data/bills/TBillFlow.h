#pragma once
// Bill kinds and the two states every bill keeps in its main table: the
// process state (whose order every comparison uses) and the action state.
// A process-state change that crosses the state at which the bill's kind
// enters the receivables-and-payables pool hands the bill to the pool or takes
// it back out, on the same connection and inside the owner's transaction.

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/BillSql.h"
#include "domain/bills/BillStates.h"
#include "platform/db/DataSet.h"

#include <QString>

namespace orvia::bills {

class TBillObject {
public:
    virtual ~TBillObject() = default;

    QString BlNo;
    QString KeyField;
    TADOConnection* Connection = nullptr;
    QString TableName;

    const QString& BlKindNo() const { return m_blKindNo; }
    // Reads the kind's main table; raises when there is not exactly one.
    void SetBillKind(const QString& kind);

protected:
    TADOConnection& connection() const;

private:
    QString m_blKindNo;
};

class TBillFlow : public TBillObject {
public:
    TDataSet* DataSet = nullptr;
    QString StateField = QStringLiteral("BlProcStateNo");
    QString ActionStateField = QStringLiteral("BlActStateNo");
    QString GathPayTypeNo;

    QString GetBillState();
    void SetBillState(const QString& state);
    QString GetTextMark();
    void SetTextMarkActive() { setTextMark(QStringLiteral("Active")); }
    void SetTextMarkPause() { setTextMark(QStringLiteral("Pause")); }

    bool NeedsCAMark(const QString& kind, const QString& billNo);
    bool GetCAMark(const QString& gathPayTypeNo);
    QString LookupFieldValue(const QString& table, const QString& keyField, const QString& keyValue,
                             const QString& fieldName);
    void CheckSwitchToPool(int oldOrder, int newOrder);
    void SwitchToPool();
    void SwitchBackFromPool();

private:
    QString readOne(const QString& field);
    bool tableSharedByKinds();
    // The condition that finds this bill; its arguments are appended to `args`.
    QString billCondition(SqlArgs& args);
    QString m_kindColumnTable;
    bool m_tableHasKind = false;
    void setTextMark(const QString& mark);
    bool boundStateField() const;
};

} // namespace orvia::bills
