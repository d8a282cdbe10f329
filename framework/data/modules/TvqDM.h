#pragma once
// The data module of a run: the account set's connection and its two
// companions (report queries, background data), the code-table dispatcher,
// the catalogue of objects and bill kinds, and the operator's grid layouts,
// read after login and written back when a form closes and at exit. One
// instance exists; forms and routines reach it through Instance().

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/modules/TCodeTableDispatch.h"
#include "framework/data/modules/TPhrase.h"
#include "framework/forms/TTraceReportData.h"
#include "platform/ui/grid/GridLayout.h"

#include <functional>
#include <memory>

namespace orvia {

// The logged-in operator as the login gives him.
struct TLoginRecord {
    int LoginID = 0;
    QString HandlerNo;
};

class TvqDM {
public:
    TvqDM();
    // Writes the layouts back; a failure goes to OnLayoutWriteFailed.
    virtual ~TvqDM();
    TvqDM(const TvqDM&) = delete;
    TvqDM& operator=(const TvqDM&) = delete;

    // The module of the run, or none.
    static TvqDM* Instance();

    TADOConnection DBConn{QStringLiteral("DBConn")};
    TADOConnection& ReportConnection() { return *m_reportConnection; }
    TADOConnection& DataConnection() { return *m_dataConnection; }
    TCodeTableDispatch CodeTableDispatch;

    TADODataSet DatasetTAF050;
    TADODataSet DataSetTAF001;
    TADODataSet DataSetTAF001Admin;
    TADODataSet DataSetRowHeight;
    TADODataSet DataSetTAS115;
    TADODataSet DMDataSetTAS142;

    TLoginRecord LoginInfo;
    // The message phrases, made anew at each login.
    std::shared_ptr<IPhrase> Phrases;
    // The bill-trace service of the modules that trace bills; the main module
    // creates it and frees it.
    std::unique_ptr<TTraceReportData> TraceReportData;
    QString ProductNoList;
    QString EnabledObjects;
    QString StoppedObjects;
    QString MenuProductNo;
    QString MenuProductName;
    QString ServerName;
    QString SuiteName;

    // After a login or a change of the product's objects: new phrases, the
    // product's menu names and its stopped objects.
    void InitAfterLogin();
    // Whether a function is in use, from the function states read once per run.
    bool FunctionInUse(int functionNo);

    // Reads the operator's layouts and row heights on the data connection.
    virtual void LoadUserData();
    // Sends the layout and row-height changes; raises when the server refuses them.
    void SaveUserData();
    // Called by a form when it closes: its layout changes are sent at once.
    void FormClosed();
    // (message) where a write-back that no caller can see failing is reported.
    std::function<void(const QString&)> OnLayoutWriteFailed;

    // The operator's layouts as the grids read and write them.
    IGridLayoutStore& LayoutStore() { return *m_layoutStore; }

    // Catalogue of objects (-1 or empty when not found).
    int GetObjectTypeNo(int objectNo);
    int GetObjectNoOfBillKind(const QString& blKindNo);
    int GetObjectTypeOfBillKind(const QString& blKindNo);
    QString GetBillKindOfObject(int objectNo);
    QString GetBillKindName(const QString& blKindNo);
    QString GetProductSysCondition(const QString& fieldName) const;
    // The system of an object for the product; "-1" when none.
    QString GetSysNoOfObject(int objectNo);
    // The title of a form, read once per run; the identifier when none is stored.
    QString GetFormTitle(const QString& formId);

    void SetLastBillKindNo(const QString& code);
    const QString& GetLastBillKindNo() const { return m_lastBillKindNo; }

protected:
    void DBConnAfterConnect();

private:
    Variant lookupTAF050(const QString& keyField, const Variant& key, const QString& resultField);
    void openLayout(TADODataSet& ds, const QString& columns, const QString& inner, const QString& condition);

    std::unique_ptr<TADOConnection> m_reportConnection;
    std::unique_ptr<TADOConnection> m_dataConnection;
    std::unique_ptr<IGridLayoutStore> m_layoutStore;
    Event<TADOConnection&>::Connection m_afterConnect;
    QString m_lastBillKindNo;
};

// A text as a quoted SQL literal, inner quotes doubled.
QString quotedSql(const QString& text);

} // namespace orvia
