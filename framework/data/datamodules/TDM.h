#pragma once
// The main data module: on top of the base module it answers the code-table
// dispatcher from the catalogue, keeps the employee and department
// assignments with the filters built from them, the operator's data-rights
// conditions, the cash and bank account right, the managed depots, and runs
// the background loader of the operator's data.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/TStockCheck.h"
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TvqDM.h"

#include "framework/data/datamodules/THelpHintCache.h"

#include <atomic>
#include <thread>

namespace orvia {

class TDM : public TvqDM {
public:
    TDM();
    ~TDM() override;

    TADODataSet DataSetTAF183;
    TADODataSet DataSetTAF066;
    TADODataSet DataSetTAQ009;
    TADODataSet HelpDataSetVAF301;
    // The help texts the hover hints have read (VAF301), for the run.
    THelpHintCache HelpHints{DBConn};

    // Whether a function of the product is in use; by default from the
    // function states of the account set.
    std::function<bool(int)> IsFunctionInUse;

    void CodeTableDispatchCreateCodeDataSet(const QString& CodeTableName, QString& SQLString);
    QString GetExpenseSubjectSQL();
    void LoadUserData() override;

    void GetDeptLinkEmpFilter(const Variant& EmpNo, QString& Filter);
    void GetDeptEmpFilter(const Variant& DeptNo, bool Reload, QString& Filter);
    void GetEmpFilterByDept(const QString& DeptFilter, QString& Filter);
    static void ListToOrCondition(const QString& FieldName, const QString& List, QString& Condition);
    void GetManagedDepots(QString& Depots);
    bool HasAccountRight(const QString& AccountNo, const QString& EmpNo);
    TADODataSet& GetLeashConditionDataSet();

    // The stock rule of bills (TStockCheck) with this module's hooks and its
    // code tables, and the two checks through it.
    TStockCheck StockCheck();
    bool CheckRowStock(TDataSet& Master, TDataSet& Detail, uint8_t Mode, const QString& QuantityField,
                       const QString& BillKind);
    void CheckBillStock(TDataSet& Master, TDataSet& Detail, const QString& QuantityField, const QString& BillKind);
    static void LoadStockMessageModes();
    static uint8_t StockMessageModes() { return TStockCheck::StockMessageModes(); }
    // (master, detail, depot field): what the depot holds of the detail row's
    // product; the stock routines refresh the row's stock fields as they read.
    TStockCheck::FillDetailStockFn FillDetailStock;
    TStockCheck::ShowMsgFn ShowMsg;

    // "ID='a' or ID='b'" of the result field of the rows whose key field holds
    // the value; "ID = '-1'" for an empty value without rows, "ID = '-2'" for
    // a value that no row holds.
    static QString BuildIdFilter(TDataSet& dataset, const QString& keyField, const Variant& value,
                                 const QString& resultField);

private:
    TCatalogueValues catalogueValues() const;
    bool functionInUse(int n) const { return IsFunctionInUse && IsFunctionInUse(n); }
    std::unique_ptr<TADODataSet> m_accountRightsQuery;
};

// Loads the operator's data in the background once the main window shows.
// The window opens no module form before Done() reads true.
class TGetDataThread {
public:
    explicit TGetDataThread(TvqDM& dm);
    ~TGetDataThread();
    TGetDataThread(const TGetDataThread&) = delete;
    TGetDataThread& operator=(const TGetDataThread&) = delete;

    // Set when the loader ends, also after an error; what it loaded is then
    // visible to the reader of the flag.
    bool Done() const { return m_done.load(std::memory_order_acquire); }
    // Waits until the loader has ended.
    void WaitFor();
    // The error the loader ended with, empty when none; read after Done().
    QString Error() const { return Done() ? m_error : QString(); }

private:
    std::atomic<bool> m_done{false};
    QString m_error;
    std::thread m_thread;
};

} // namespace orvia
