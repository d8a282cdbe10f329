/*
 * Holds the client's main connection, the datasets shared on it and the state of the logged-in
 * session. The constructor only configures the datasets; the login later opens DBConn, whose
 * AfterConnect event passes the connection string to two companion connections, and InitAfterLogin
 * then reads what depends on the account set. Questions about objects, field settings and grid
 * layouts are handed to helper objects that work on the same datasets. Grid layouts are saved when
 * a form closes and once more on destruction.
 */
#include "framework/data/datamodules/TvqDM.h"
#include "domain/switches/FunctionStates.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "database/schema/DataDictionary.h"
#include "platform/db/FlagColumns.h"
#include "platform/db/sql/SqlLiteral.h"

#include "framework/data/datamodules/FieldListXml.h"
#include "framework/data/datamodules/ProductObjectLists.h"
#include "framework/data/datamodules/TDataDictionary.h"
#include "framework/data/datamodules/TGridLayoutService.h"
#include "framework/data/datamodules/TPhrase.h"
#include "platform/interfaces/ValueListViewer.h"
#include "framework/data/datamodules/TObjectCatalogue.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/Workstation.h"
#include "framework/registry/BillClassRegistry.h"
#include "domain/switches/StartSwitches.h"
#include "framework/registry/TTraceReportData.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDebug>

namespace orvia {

namespace {

// The module constructed last; its destructor clears the pointer, so Instance can return null.
TvqDM* g_instance = nullptr;

} // namespace

// The dispatcher and the datasets, in the order the header names them.
struct TvqDM::Storage {
    TCodeTableDispatch CodeTableDispatch;
    TADODataSet DatasetTAF050;
    TADODataSet DataSetTAF001;
    TADODataSet DataSetTAF001Admin;
    TADODataSet DataSetRowHeight;
    TADODataSet DataSetTAS115;
    TADODataSet DMDataSetTAS142;
    TADODataSet DataSetTAS142Ex;
    TADODataSet DataSetTas002;
    TADODataSet DataSetTas005;
    TADODataSet DataSetTAS114;
    TADODataSet DatasetModule;
};

// The dataset members are bound to those inside m_storage, so the storage has to be built before
// them. The helpers receive these datasets before they are configured, which works because their
// constructors run no query here.
TvqDM::TvqDM()
    : m_storage(std::make_unique<Storage>()),
      CodeTableDispatch(m_storage->CodeTableDispatch),
      DatasetTAF050(m_storage->DatasetTAF050),
      DataSetTAF001(m_storage->DataSetTAF001),
      DataSetTAF001Admin(m_storage->DataSetTAF001Admin),
      DataSetRowHeight(m_storage->DataSetRowHeight),
      DataSetTAS115(m_storage->DataSetTAS115),
      DMDataSetTAS142(m_storage->DMDataSetTAS142),
      DataSetTAS142Ex(m_storage->DataSetTAS142Ex),
      DataSetTas002(m_storage->DataSetTas002),
      DataSetTas005(m_storage->DataSetTas005),
      DataSetTAS114(m_storage->DataSetTAS114),
      DatasetModule(m_storage->DatasetModule),
      Permission(std::make_shared<TPermission>(&DBConn)), LoginInfo(Permission->LoginInfo),
      m_reportConnection(std::make_unique<TADOConnection>(QStringLiteral("VQReportGetDataCon"))),
      m_dataConnection(std::make_unique<TADOConnection>(QStringLiteral("VQDBConnGetData"))),
      m_catalogue(std::make_unique<TObjectCatalogue>(DBConn, DatasetTAF050, DMDataSetTAS142, DataSetTAS142Ex,
                                                     ProductNoList)),
      m_dictionary(std::make_unique<TDataDictionary>(DataSetTas002, DataSetTas005)),
      m_layouts(std::make_unique<TGridLayoutService>(*m_dataConnection, Permission->LoginInfo, DataSetTAF001,
                                                     DataSetTAF001Admin, DataSetRowHeight))
{
    g_instance = this;
    // The grids show the account set's bit columns as tick boxes.
    FlagColumns::setSource([](const QString& table, const QString& column) {
        return schema::DataDictionary::isFlag(schema::Schema::accountSet(), table, column);
    });
    // A quoted blank keeps conditions of the form IN (...) valid SQL until InitAfterLogin puts in
    // the real list. The catalogue refers to this same string and sees the change.
    ProductNoList = QStringLiteral("' '");
    CodeTableDispatch.Connection = &DBConn;
    DatasetTAF050.SetConnection(&DBConn);
    // Joins three tables into one object list, with ObjectTypeNo 1 for tas030, 2 for tas051 and 3
    // for tas050. Rows without an object number are left out. ExamineFlowIfStart can be set only
    // for tas030 rows, and only while the start switch condition holds.
    DatasetTAF050.SetCommandText(QStringLiteral(
        "SELECT TAS030.ObjectNo,TAS030.BlKindNo,BlKindName,ObjectTypeNo = 1,convert(bit,CASE WHEN "
        ORVIA_START_SWITCH_ON_SQL("IFSTARTExamine") " THEN isnull(ExamineFlowIfStart,0) ELSE 0 END) "
        "ExamineFlowIfStart FROM tas030 where ObjectNo is not null UNION ALL SELECT TAS051.ObjectNo,TAS051.ReportKindNo "
        "AS BlKindNo,ReportKindName AS BlKindName, ObjectTypeNo = 2, convert(bit,0) AS ExamineFlowIfStart FROM tas051 "
        "where ObjectNo is not null UNION ALL SELECT TAS050.ObjectNo,TAS050.BasedDataKindNo AS "
        "BlKindNo,BasedDataKindName AS BlKindName,ObjectTypeNo = 3,convert(bit,0) AS ExamineFlowIfStart FROM tas050 "
        "where ObjectNo is not null"));
    for (TADODataSet* ds : {&DataSetTAF001, &DataSetTAF001Admin, &DataSetRowHeight}) {
        ds->SetConnection(&DBConn);
        // With batch locking, posted changes stay in the client's memory until a batch update
        // sends them.
        ds->SetLockType(ltBatchOptimistic);
    }
    DMDataSetTAS142.SetConnection(&DBConn);
    DMDataSetTAS142.SetLockType(ltBatchOptimistic);
    // The condition is never true, so the query brings the columns but no rows: the title cache
    // starts empty and GetFormTitle fills it.
    DMDataSetTAS142.SetCommandText(QStringLiteral("select FrmID,FrmTItle from tas142 WHERE 1=2"));
    DataSetTAS142Ex.SetConnection(&DBConn);
    DataSetTAS142Ex.SetLockType(ltBatchOptimistic);
    DataSetTAS142Ex.SetCommandText(QStringLiteral("select ID,FrmID,FrmTItle from tas142"));
    DataSetTAS115.SetConnection(&DBConn);
    DataSetTAS115.SetCommandText(QStringLiteral("select * from (" ORVIA_FUNCTION_STATE_SQL ") AS TAS115_1"));
    DataSetTAS114.SetConnection(&DBConn);
    DataSetTas002.SetName(QStringLiteral("DataSetTas002"));
    DataSetTas005.SetName(QStringLiteral("DataSetTas005"));
    DataSetTas002.SetConnection(&DBConn);
    DataSetTas002.SetCommandText(QStringLiteral(
        "select tablename,Upper(FieldName) as FieldName,Upper(FieldDisplayName) as FieldDisplayName,"
        "ISNULL(DefaultWidth,0)AS DefaultWidth from TAS002"));
    DataSetTas005.SetConnection(&DBConn);
    // The aliases give TAS005 the same column names as the TAS002 query above, so both results can
    // be read in the same way.
    DataSetTas005.SetCommandText(QStringLiteral(
        "select ViewName as TableName, Upper(FieldName) as FieldName,Upper(FieldChsName) as FieldDisplayName,"
        "ISNULL(DefaultWidth,0)AS DefaultWidth from TAS005"));
    m_afterConnect = DBConn.AfterConnect.connect([this](TADOConnection&) { DBConnAfterConnect(); });
    CodeTableDispatch.OnCreateCodeNewForm = [this](const QString& code, QWidget*& form) {
        CodeTableDispatchCreateCodeNewForm(code, form);
    };
    DataModuleCreate();
}

void TvqDM::DataModuleCreate()
{
    // The login opens the connection with the account set's connection string.
    DBConn.Close();
    DBConn.SetConnectionString(QString());
    ComputerName = CurrentComputerName();
    LocalIP = CurrentLocalIP();
    OSVersion = CurrentOSVersion();
}

std::shared_ptr<IExtObject> TvqDM::GetExtObject()
{
    // The flag is set before the attempt, so creation is tried at most once, even if it yields
    // nothing. An object assigned from outside beforehand is kept.
    if (!m_extObjectAsked) {
        m_extObjectAsked = true;
        if (!ExtObject) ExtObject = CreateExtObject();
    }
    return ExtObject;
}

int TvqDM::CallExtObject(const QString& text)
{
    const std::shared_ptr<IExtObject> ext = GetExtObject();
    // Without an extension object the result is 0.
    return ext ? ext->Call(text) : 0;
}

void TvqDM::LoadParamXML(const QString& text)
{
    // Reset first, so the count is 0 when there is no viewer, when the text is empty or when
    // parsing throws.
    FieldCount = 0;
    if (!FieldValueViewer) return;
    IValueListViewer& viewer = *FieldValueViewer;
    viewer.BeginUpdate();
    // Ends the viewer's update on every way out, including the early return and an exception from
    // the parser.
    struct EndUpdate {
        IValueListViewer& v;
        ~EndUpdate() { v.EndUpdate(); }
    } endUpdate{viewer};
    viewer.Clear();
    FieldNames.clear();
    if (text.isEmpty()) {
        FieldListSource.clear();
        if (OnFieldListSourceChange) OnFieldListSourceChange();
        return;
    }
    const TFieldList list = parseFieldList(text);
    for (const TFieldListEntry& field : list.fields) {
        viewer.AppendRow(field.caption, field.value);
        // Names are added in step with the viewer's rows, so the name at an index belongs to the
        // row added at that position.
        FieldNames << field.name;
    }
    FieldCount = list.count;
    if (list.from != FieldListSource) {
        // Stored before the handler runs, so the handler already sees the new source. An unchanged
        // source raises no call here, whereas an empty text above raises it each time.
        FieldListSource = list.from;
        if (OnFieldListSourceChange) OnFieldListSourceChange();
    }
}

void TvqDM::RegisterAutoFit(IGridColumnFitter* fitter)
{
    // The list keeps plain pointers and does not own them, so a fitter must unregister before it
    // is destroyed. One registered twice is listed twice.
    if (fitter) m_autoFits.push_back(fitter);
}

void TvqDM::UnregisterAutoFit(IGridColumnFitter* fitter)
{
    // Searches from the end, so the latest registration of a fitter goes first and an earlier one
    // stays.
    for (auto it = m_autoFits.rbegin(); it != m_autoFits.rend(); ++it)
        if (*it == fitter) {
            // A reverse iterator's base lies one element further on, hence the step: for the last
            // of three entries, base() is the end and std::next(it).base() is index 2.
            m_autoFits.erase(std::next(it).base());
            return;
        }
}

void TvqDM::RefitDataSetGrids(const TDataSet* dataSet, const QString& tableName)
{
    refit([dataSet](const IGridColumnFitter& f) { return f.DataSet() == dataSet; }, tableName);
}

void TvqDM::RefitGrid(const QObject* grid, const QString& tableName)
{
    refit([grid](const IGridColumnFitter& f) { return f.Grid() == grid; }, tableName);
}

void TvqDM::refit(const std::function<bool(const IGridColumnFitter&)>& matches, const QString& tableName)
{
    // By index: a fit may make or free fitters of its own.
    for (size_t i = m_autoFits.size(); i-- > 0;) {
        // A fit may have shortened the list. If it drops from 5 entries to 2 while index 4 is
        // fitted, indexes 3 and 2 are passed over and the loop goes on at 1.
        if (i >= m_autoFits.size()) continue;
        IGridColumnFitter* fitter = m_autoFits[i];
        if (!matches(*fitter)) continue;
        // The name has to be set before the fit that uses it; an empty name leaves the fitter's
        // own in place.
        if (!tableName.isEmpty()) fitter->SetTableName(tableName);
        fitter->AutoFit();
    }
}

TADODataSet& TvqDM::FieldSettingsOf(const QString& tableName) { return m_dictionary->FieldSettingsOf(tableName); }

TDataSet* TvqDM::GetFieldSettings(const QString& tableName) { return m_dictionary->GetFieldSettings(tableName); }

TDataSet* TvqDM::GetCodeDataSet(const QString& codeTable) { return CodeTableDispatch.GetCodeDataSet(codeTable); }

void TvqDM::CodeTableDispatchCreateCodeNewForm(const QString& code, QWidget*& newForm)
{
    const QMetaObject* formClass = GetBillClass(code);
    // If the code has no class or no form factory is set, newForm stays as the caller passed it.
    if (formClass && CreateCodeEntryForm) newForm = CreateCodeEntryForm(formClass, code);
}

TvqDM::~TvqDM()
{
    // An exception leaving a destructor would end the process, so a failed save is reported to the
    // handler, or to the log when there is none.
    try {
        SaveUserData();
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        if (OnLayoutWriteFailed)
            OnLayoutWriteFailed(message);
        else
            qCritical().noquote() << message;
    }
    // A newer module may have taken the pointer over, and then it must stay.
    if (g_instance == this) g_instance = nullptr;
}

TvqDM* TvqDM::Instance() { return g_instance; }

void TvqDM::DBConnAfterConnect()
{
    // The companions are connected by their datasets on first use.
    for (TADOConnection* c : {m_reportConnection.get(), m_dataConnection.get()}) {
        // ADO does not accept a new connection string on an open connection, so each companion is
        // closed first. This runs at every connect, so a login to another account set moves them
        // too.
        c->Close();
        c->SetConnectionString(DBConn.ConnectionString());
        c->ForceLocal = DBConn.ForceLocal;
    }
}

// Needs an open DBConn. The product lists come first because the menu query below is built from
// ProductNoList. The new TPhrase drops texts cached for an earlier login and reads nothing yet, so
// its first lookup can use the term pairs loaded at the end.
void TvqDM::InitAfterLogin()
{
    Phrases = std::make_shared<TPhrase>(DBConn);
    GetProductObjectLists(ProductNoList, EnabledObjects, StoppedObjects, DBConn);
    // The list holds quoted numbers while the configuration keys are plain: 'A' becomes A, and the
    // keys asked for are A菜单 and A菜单名称.
    const QString product = QString(ProductNoList).remove(u'\'');
    TADODataSet names;
    names.SetConnection(&DBConn);
    names.SetCommandText(QStringLiteral("SELECT CfgNo,CfgText FROM TAS007  WHERE CfgNo = %1 or CfgNo = %2 ")
                             .arg(sql::quotedLiteral(product + QStringLiteral("菜单")),
                                  sql::quotedLiteral(product + QStringLiteral("菜单名称"))));
    names.Open();
    // Cleared before the rows are read, so a key the table lacks leaves an empty value and not
    // that of an earlier login.
    MenuProductNo.clear();
    MenuProductName.clear();
    for (names.First(); !names.Eof(); names.Next()) {
        const QString key = names.FieldByName(QStringLiteral("CfgNo")).AsString();
        const QString text = names.FieldByName(QStringLiteral("CfgText")).AsString();
        if (key.endsWith(QStringLiteral("菜单名称")))
            MenuProductName = text;
        else if (key.endsWith(QStringLiteral("菜单")))
            MenuProductNo = text;
    }

    LoadIndividuationNames(DBConn);
}

// The rows are read on the first call and reused while the dataset stays open. The search runs on
// a clone, so the position of DataSetTAS115 does not move; a number without a row gives false.
bool TvqDM::FunctionInUse(int functionNo)
{
    if (!DataSetTAS115.Active()) DataSetTAS115.Open();
    TDataSet view;
    view.Clone(DataSetTAS115);
    const QString wanted = QString::number(functionNo);
    for (view.First(); !view.Eof(); view.Next())
        if (view.FieldByName(QStringLiteral("FunctionNo")).AsString().trimmed() == wanted)
            return view.FieldByName(QStringLiteral("StopUseState")).AsBoolean();
    return false;
}

void TvqDM::LoadUserData() { m_layouts->Load(); }

void TvqDM::SaveUserData() { m_layouts->Save(); }

void TvqDM::FormClosed() { SaveUserData(); }

IGridLayoutStore& TvqDM::LayoutStore() { return m_layouts->Store(); }

int TvqDM::GetObjectTypeNo(int objectNo) { return m_catalogue->GetObjectTypeNo(objectNo); }
int TvqDM::GetObjectNoOfBillKind(const QString& blKindNo) { return m_catalogue->GetObjectNoOfBillKind(blKindNo); }
int TvqDM::GetObjectTypeOfBillKind(const QString& blKindNo) { return m_catalogue->GetObjectTypeOfBillKind(blKindNo); }
QString TvqDM::GetBillKindOfObject(int objectNo) { return m_catalogue->GetBillKindOfObject(objectNo); }
QString TvqDM::GetBillKindName(const QString& blKindNo) { return m_catalogue->GetBillKindName(blKindNo); }
QString TvqDM::GetProductSysCondition(const QString& fieldName) const
{
    return m_catalogue->GetProductSysCondition(fieldName);
}
QString TvqDM::GetSysNoOfObject(int objectNo) { return m_catalogue->GetSysNoOfObject(objectNo); }
QString TvqDM::GetFormTitle(const QString& formId) { return m_catalogue->GetFormTitle(formId); }

void TvqDM::SetLastBillKindNo(const QString& code)
{
    // This one code is ignored, so the kind remembered before it remains.
    if (code != QLatin1String("TAS030_02")) m_lastBillKindNo = code;
}

} // namespace orvia
