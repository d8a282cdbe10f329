/*
 * Wires the module's hooks and query texts in the constructor, opens the operator's data in
 * LoadUserData, and afterwards answers questions from it, mostly as filter text handed back
 * through a reference. The department and employee filters are built from datasets kept open,
 * while the depot list and the account right ask the server on each call. Hooks held as function
 * objects link the module to the code-table dispatcher and the stock check. TGetDataThread runs
 * LoadUserData on a thread of its own and publishes the end of it through an atomic flag.
 */
#include "framework/data/datamodules/TDM.h"

#include "framework/data/checks/DetailStock.h"
#include "platform/db/sql/SqlLiteral.h"

#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/registry/TTraceReportData.h"

#include "platform/db/Field.h"


namespace orvia {

TDM::TDM() : m_accountRightsQuery(std::make_unique<TADODataSet>())
{
    TraceReportData = std::make_unique<TTraceReportData>();
    // The hooks set here capture this, so the module must stay at its address for as long as
    // anyone can call them. Whoever replaces IsFunctionInUse also changes HasAccountRight and the
    // catalogue, which both go through it.
    IsFunctionInUse = [this](int n) { return FunctionInUse(n); };
    // The depot's stock of a row, read as the bill forms read it (quantity only, no cost written).
    FillDetailStock = [this](TDataSet& master, TDataSet& detail, const QString& depotField) {
        return checks::FillDetailStock(master, detail, depotField, QString(), QStringLiteral("Num"), true,
                                       QStringLiteral("PrdWithinNo"), QStringLiteral("OperationDt"), &DBConn);
    };
    CodeTableDispatch.OnCreateCodeDataSet = [this](const QString& code, QString& sqlText) {
        CodeTableDispatchCreateCodeDataSet(code, sqlText);
    };
    // These two datasets get only their text here; their connection follows in LoadUserData, so
    // they cannot be opened before it has run.
    DataSetTAF183.SetCommandText(QStringLiteral("select * from VAF183 where stopusestate=1"));
    DataSetTAF066.SetCommandText(QStringLiteral("select TAF183.EmpNo,TAF183.DeptNo,TAF183.StopUseState,TAF066.Nopath "
                                                "from TAF183\r\nLEFT OUTER JOIN\r\nTAF066 ON TAF183.DeptNo = "
                                                "TAF066.DeptNo\r\nwhere TAF183.StopUseState = 1 \r\n"));
    DataSetTAQ009.SetConnection(&DBConn);
    DataSetTAQ009.SetCommandText(QStringLiteral(
        "SELECT TAQ001.ObjectNo,TAQ001.HandleNo,VAQ007.BlFieldEnName, VAQ007.FieldDisplayName,\r\n"
        "TAQ008.LogicOpr,TAQ008.ChsExp,\r\n"
        "CondAreaValue = (CASE WHEN TAQ008.FieldType = 'D' THEN ''''+TAQ011.CondAreaValue+''''ELSE "
        "TAQ011.CondAreaValue END),\r\n"
        "TAQ008.FieldType,VAQ007.RelevancyTableName,\r\n"
        "VAQ007.RelevancyField,VAQ007.ListField,VAQ007.RelevancyFieldParentNo,VAQ007.RelevancyFieldNoPath\r\n"
        "FROM TAQ011 LEFT OUTER JOIN TAQ001\r\n"
        "ON TAQ001.LoginID = TAQ011.LoginID AND TAQ001.ObjectNo = TAQ011.ObjectNo LEFT OUTER JOIN VAQ007\r\n"
        "ON VAQ007.BlLeashFieldNo = TAQ011.BlLeashFieldNo LEFT OUTER JOIN TAQ008\r\n"
        "ON TAQ011.LogicCollateNo = TAQ008.LogicCollateNo\r\n"
        "WHERE VAQ007.StopUseState = 1 and \r\n"
        "TAQ001.LoginID=:LoginID"));
    HelpDataSetVAF301.SetConnection(&DBConn);
    // The condition is never true, so opening this gives the columns of VAF301 without any rows.
    HelpDataSetVAF301.SetCommandText(QStringLiteral("SELECT * FROM VAF301 WHERE 1=2"));
    m_accountRightsQuery->SetConnection(&DBConn);
}

TDM::~TDM() { TraceReportData.reset(); }

// Collected anew on each call, so the catalogue sees the lists and the login as they are at that
// moment, not as they were at construction.
TCatalogueValues TDM::catalogueValues() const
{
    TCatalogueValues v;
    v.StoppedObjects = StoppedObjects;
    v.EnabledObjects = EnabledObjects;
    v.ProductNoList = ProductNoList;
    v.HandlerNo = LoginInfo.HandlerNo;
    v.IsFunctionInUse = IsFunctionInUse;
    return v;
}

void TDM::CodeTableDispatchCreateCodeDataSet(const QString& CodeTableName, QString& SQLString)
{
    TCodeTableCatalogue::Find(CodeTableName, catalogueValues(), SQLString);
}

QString TDM::GetExpenseSubjectSQL() { return TCodeTableCatalogue::GetExpenseSubjectSQL(catalogueValues()); }

void TDM::LoadUserData()
{
    TvqDM::LoadUserData();
    DataSetTAF183.SetConnection(&DataConnection());
    DataSetTAF183.Open();
    // Only connected here; GetEmpFilterByDept opens it on first use.
    DataSetTAF066.SetConnection(&DataConnection());
}

// Walks a clone, so the caller's current row stays where it is. With rows E1/D1 and E1/D2, the
// value E1 gives "ID='D1' or ID='D2'". A null value is compared as empty text and so matches rows
// whose key field is blank.
QString TDM::BuildIdFilter(TDataSet& dataset, const QString& keyField, const Variant& value,
                           const QString& resultField)
{
    if (!dataset.Active()) dataset.Open();
    TDataSet view;
    view.Clone(dataset);
    QStringList terms;
    const QString wanted = value.isNull() ? QString() : value.toString();
    for (view.First(); !view.Eof(); view.Next())
        if (view.FieldByName(keyField).AsString() == wanted)
            terms << QStringLiteral("ID=") + sql::quotedLiteral(view.FieldByName(resultField).AsString());
    // An empty filter would let every row through, so a value without matches gets a condition on
    // a placeholder ID instead.
    if (terms.isEmpty()) return wanted.isEmpty() ? QStringLiteral("ID = '-1'") : QStringLiteral("ID = '-2'");
    return terms.join(QStringLiteral(" or "));
}

void TDM::GetDeptLinkEmpFilter(const Variant& EmpNo, QString& Filter)
{
    Filter = BuildIdFilter(DataSetTAF183, QStringLiteral("EmpNo"), EmpNo, QStringLiteral("Deptno"));
}

void TDM::GetDeptEmpFilter(const Variant& DeptNo, bool Reload, QString& Filter)
{
    if (Reload) {
        DataSetTAF183.Close();
        DataSetTAF183.Open();
    }
    TCustomADODataSet* staff = CodeTableDispatch.GetCodeDataSet(QStringLiteral("TAF074"));
    // Without the code table nothing can be matched, and the filter says so rather than staying
    // empty, which would lift the restriction.
    if (!staff) {
        Filter = QStringLiteral("ID = '-2'");
        return;
    }
    Filter = BuildIdFilter(*staff, QStringLiteral("DeptNo"), DeptNo, QStringLiteral("ID"));
}

void TDM::GetEmpFilterByDept(const QString& DeptFilter, QString& Filter)
{
    Filter.clear();
    if (!DataSetTAF066.Active()) DataSetTAF066.Open();
    if (DeptFilter.isEmpty()) return;
    // The filter is put on the shared dataset for the IsEmpty test and stays there after the
    // return; the next call with a non-empty DeptFilter replaces it.
    DataSetTAF066.SetFilter(DeptFilter);
    DataSetTAF066.SetFiltered(true);
    if (DataSetTAF066.IsEmpty()) {
        Filter = QStringLiteral("ID = -1");
        return;
    }
    TDataSet view;
    view.Clone(DataSetTAF066);
    view.SetFilter(DeptFilter);
    view.SetFiltered(true);
    for (view.First(); !view.Eof(); view.Next()) {
        if (!Filter.isEmpty()) Filter += QStringLiteral(" or ");
        // Two employees give "(ID = 'E1') or (ID = 'E2')".
        Filter += QStringLiteral("(ID = ") + sql::quotedLiteral(view.FieldByName(QStringLiteral("EmpNo")).AsString()) + u')';
    }
}

void TDM::ListToOrCondition(const QString& FieldName, const QString& List, QString& Condition)
{
    if (List.isEmpty()) {
        Condition.clear();
        return;
    }
    // DeptNo with "3,5" becomes "DeptNo=3 or DeptNo=5". The values go in as they are, so text
    // values must arrive already quoted.
    Condition = FieldName + u'=' + QString(List).replace(u',', QStringLiteral(" or ") + FieldName + u'=');
}

// The result has three forms: a list such as "2,7", "-1" for an operator who manages no depot, and
// empty text when login 1 manages none. Callers must keep "-1" and empty apart, since empty means
// no restriction.
void TDM::GetManagedDepots(QString& Depots)
{
    Depots.clear();
    TADODataSet ds;
    ds.SetConnection(&DBConn);
    ds.SetCommandText(QStringLiteral("Select * from TAF089 where ManageEmpNo = ") + sql::quotedLiteral(LoginInfo.HandlerNo));
    ds.Open();
    if (ds.IsEmpty()) {
        // The super user is not restricted.
        if (LoginInfo.LoginID != 1) Depots = QStringLiteral("-1");
        return;
    }
    QStringList list;
    for (ds.First(); !ds.Eof(); ds.Next()) list << ds.FieldByName(QStringLiteral("DepotNo")).AsString();
    Depots = list.join(u',');
}

bool TDM::HasAccountRight(const QString& AccountNo, const QString& EmpNo)
{
    // The right is granted without a query for an empty account, for login 1, and while function
    // 36 is not in use, which includes the case of an IsFunctionInUse hook that is not set.
    if (AccountNo.isEmpty() || !functionInUse(36) || LoginInfo.LoginID == 1) return true;
    TADODataSet& q = *m_accountRightsQuery;
    q.Close();
    q.SetCommandText(
        QStringLiteral("SELECT TAC009.AccountNo,TAC009.AccountCode,TAC009.AccountName,TAC009.AccountTypeNo,TAC009.ComNo, "
                       "TAC009.OpenAccountBank, TAC009.Accounts,TAC009.BankCashMark  ,TAC010.EmpNo, TAC010.ContlMark FROM "
                       "TAC009 INNER JOIN TAC010 ON TAC009.AccountNo = TAC010.AccountNo where TAC010.ContlMark = 1 and "
                       "TAC010.EmpNo = ")
        + sql::quotedLiteral(EmpNo) + QStringLiteral("order by TAC009.AccountCode,TAC009.AccountName"));
    q.Open();
    return q.Locate(QStringLiteral("AccountNo"), Variant(AccountNo), loCaseInsensitive);
}

TADODataSet& TDM::GetLeashConditionDataSet()
{
    // An open dataset is returned as it is, with the LoginID it was opened for. After a change of
    // login it has to be closed before this is called again.
    if (DataSetTAQ009.Active()) return DataSetTAQ009;
    DataSetTAQ009.Close();
    DataSetTAQ009.Parameters().ParamByName(QStringLiteral("LoginID")).SetValue(Variant(LoginInfo.LoginID));
    DataSetTAQ009.Open();
    return DataSetTAQ009;
}

void TDM::LoadStockMessageModes() { TStockCheck::LoadStockMessageModes(); }

// Built for each check, so a FillDetailStock or ShowMsg hook replaced in the meantime takes effect
// at the next one.
TStockCheck TDM::StockCheck() { return TStockCheck(FillDetailStock, ShowMsg, &CodeTableDispatch); }

bool TDM::CheckRowStock(TDataSet& Master, TDataSet& Detail, uint8_t Mode, const QString& QuantityField,
                        const QString& BillKind)
{
    return StockCheck().CheckRowStock(Master, Detail, Mode, QuantityField, BillKind);
}

void TDM::CheckBillStock(TDataSet& Master, TDataSet& Detail, const QString& QuantityField, const QString& BillKind)
{
    StockCheck().CheckBillStock(Master, Detail, QuantityField, BillKind);
}

// The thread starts while the members are being initialised. m_thread is declared last in the
// class so that m_done and m_error exist before the loader can touch them; keep that order. The
// module is held by reference and must outlive the loader.
TGetDataThread::TGetDataThread(TvqDM& dm)
    : m_thread([this, &dm] {
          try {
              dm.LoadUserData();
          } catch (const std::exception& e) {
              // The operator works on with default grids.
              m_error = QString::fromUtf8(e.what());
          } catch (...) {
              // An exception that left the thread function would end the whole program, so
              // anything not derived from std::exception is caught here too.
              m_error = QStringLiteral("unknown error");
          }
          // Stored last and with release order, so a reader that sees true through Done() also
          // sees m_error and the loaded data.
          m_done.store(true, std::memory_order_release);
      })
{
}

TGetDataThread::~TGetDataThread() { WaitFor(); }

void TGetDataThread::WaitFor()
{
    // A second call finds the thread already joined and does nothing. The destructor relies on
    // this, because destroying a thread that is still joinable ends the program.
    if (m_thread.joinable()) m_thread.join();
}

} // namespace orvia
