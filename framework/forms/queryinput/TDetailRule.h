#pragma once
// The small rule of a detail tab: records of another table that point at the
// owner's bill through a bill-kind and a bill-number field (the invoice lines
// of a delivery bill, the payment plan of a contract). It reads the tab's
// list and its editable rows, and writes the changed rows back in one
// transaction: a failure writes none of them, so saving again after a
// correction neither doubles nor loses rows. Deleted rows go by their keys,
// each a parameter.
//
// Descriptions by kind: 1 the editable rows (table, key, bill-number and
// bill-kind fields, the fields written), 5 the tab's list (select SQL, fields
// read, order, sum SQL in AggregateText).

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TDBReader.h"
#include "framework/data/rights/TSqlCondition.h"

#include <memory>
#include <vector>

namespace orvia {

namespace DetailRuleKind {
inline constexpr uint8_t Rows = 1;
inline constexpr uint8_t List = 5;
} // namespace DetailRuleKind

class TDetailRule {
public:
    explicit TDetailRule(TADOConnection* connection);
    virtual ~TDetailRule();
    TDetailRule(const TDetailRule&) = delete;
    TDetailRule& operator=(const TDetailRule&) = delete;

    // The rule keeps its own copy of the description.
    void AddDataSet(const Variant& key, const TDatasetInfo& description);
    // The usual pair: the editable rows of `table` and the list read from `view`
    // ("SELECT * FROM view", in ID order), both keyed by ID and tied to the
    // owner's bill by the same two fields; keys `table` and table + "RESULT".
    void AddRowsAndList(TADODataSet& rows, const QString& table, TADODataSet& list, const QString& view, const QString& numberField,
                        const QString& kindField);
    // The first description of the kind in the order registered, or none.
    TDatasetInfo* GetDatasetInfo(uint8_t kind) const;

    // The owner bill's rows: bill kind and number as parameters.
    TSqlCondition BillCondition(const TDatasetInfo& description) const;
    // Reopens the list (nothing without a list description).
    void QueryResult(const TSqlCondition& condition);
    // Reopens the editable rows on DetailSQL (nothing without a rows
    // description or with DetailSQL empty).
    void QueryDetail(const TSqlCondition& condition);
    // 0 append, 1 modify, 2 delete: fills empty bill kinds and numbers (not
    // when deleting), then writes inserted, changed and deleted rows together.
    void Save(int mode);

    TADOConnection* Connection() const { return m_connection; }
    uint8_t Mode = 0;
    TDataSet* CurrentDataSet = nullptr;
    QString BillKind, BillNo;
    // The inner SQL of the editable rows.
    QString DetailSQL;

protected:
    virtual void BeforeSave() {}
    virtual void BeforeWrite() {}
    // First inside the save's transaction, before its rows are written.
    virtual void BeginWrite() {}
    virtual void AfterSave() {}

private:
    void open(TDatasetInfo& description, const QString& innerSql, const QString& fields, const TSqlCondition& condition);
    void fillOwnerBill(TDatasetInfo& rows);

    TADOConnection* m_connection;
    std::vector<std::pair<Variant, std::unique_ptr<TDatasetInfo>>> m_dataSets;
};

} // namespace orvia
