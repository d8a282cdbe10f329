#pragma once
// The save of a sales order: its goods lines, product total rows, service
// lines, clauses and instalment plan with the master in one transaction. The
// rule checks the order before every save (lines present, required fields,
// tax rates, the opening date, the instalment plan adding up to the order),
// stamps the kind on new rows and keeps only clauses with text.
//
// The order never writes what other bills executed or stopped of its lines
// (AddupTurnNum, AddupTurnTxSum, StopUseMark, AddupTurnInNum): their field
// lists leave them out. What a change may not do to an executed line, and
// whether another company delivered against an ordinary order, the data
// server decides inside the save's batch ("CheckSalesOrderLines;1").

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::sales {

// The keys under which the order's datasets are registered.
namespace OrderKeys {
inline constexpr int Master = 1;
inline constexpr int Goods = 2;
inline constexpr int List = 3;
inline constexpr int Clauses = 5;
inline constexpr int Totals = 6;
inline constexpr int Services = 7;
inline constexpr int Plan = 9;
inline constexpr int ExecutionPlan = 10;
inline constexpr int PeriodicIncome = 11;
} // namespace OrderKeys

class TTBB001InputRuleEx : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    static inline const QString Kind = QStringLiteral("TBB001");

    // The order's further datasets (any may be null): registered as details
    // of the order, written with it under its number.
    void AttachOrderDataSets(TADODataSet* clauses, TADODataSet* totals, TADODataSet* services, TADODataSet* plan);
    // The periodic income settings of the service lines (TBF005, by RowMark), written with the order.
    void AttachPeriodicIncome(TADODataSet* settings);

    // The instalment plan's refusal, empty when the plan passes: its amounts
    // add up to the goods and service lines' TxSum, every row is filled, and no
    // two rows fall due on the same day.
    static QString PlanRefusal(TDataSet* goods, TDataSet* services, TDataSet& plan);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

    static void post(TDataSet* ds);
    static bool hasRows(TDataSet* ds);
    TADODataSet* dataSet(int key) const;
    void markNewRowsKind(int key);
    void cleanContractClauses();
    void queueLineCheck(const QString& mode);
    // The instalment plan's refusal over the lines, raised.
    void checkInstalments(TDataSet* goods, TDataSet* services);
    void registerDetail(int key, TADODataSet* ds, const char* table, const char* fields, const char* order);
};

} // namespace orvia::modules::sales
