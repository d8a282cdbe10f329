#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/sql/SqlLiteral.h"

#include "framework/data/datamodules/FieldListXml.h"
#include "framework/data/datamodules/ProductObjectLists.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/Workstation.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDebug>

namespace orvia {

namespace {

TvqDM* g_instance = nullptr;

const char* const LayoutColumns = " ID,UserName,FrmName,GRIDName,FieldName,FieldOrder,ListIf,colwidth ";
const char* const LayoutSelect = "select ID,UserName,FrmName,GRIDName,FieldName,FieldOrder,ListIf,colwidth from TAF001";

// The layouts over the operator's rows of TAF001, with operator "0"'s rows as
// the default; nothing is sent until the module writes the rows back.
class TAF001LayoutStore : public IGridLayoutStore {
public:
    explicit TAF001LayoutStore(TvqDM& dm) : m_dm(dm) {}

    std::vector<TGridLayoutEntry> load(const QString& userName, const QString& frmName,
                                       const QString& gridName) override
    {
        std::vector<TGridLayoutEntry> out;
        TADODataSet* ds = source(userName);
        if (!ds || !ds->Active()) return out;
        TDataSet view;
        view.Clone(*ds);
        for (view.First(); !view.Eof(); view.Next()) {
            if (!matches(view, frmName, gridName)) continue;
            TGridLayoutEntry e;
            e.FieldName = view.FieldByName(QStringLiteral("FieldName")).AsString();
            e.FieldOrder = view.FieldByName(QStringLiteral("FieldOrder")).AsInteger();
            e.ListIf = view.FieldByName(QStringLiteral("ListIf")).AsBoolean();
            e.ColWidth = view.FieldByName(QStringLiteral("colwidth")).AsInteger();
            out.push_back(e);
        }
        return out;
    }

    void save(const QString& userName, const QString& frmName, const QString& gridName,
              const std::vector<TGridLayoutEntry>& entries) override
    {
        // Only the operator's own rows are written; the defaults stay as they are.
        if (userName != m_dm.LoginInfo.HandlerNo) return;
        TADODataSet& ds = m_dm.DataSetTAF001;
        if (!ds.Active()) return;
        ds.SetFiltered(false);
        ds.First();
        while (!ds.Eof()) {
            if (matches(ds, frmName, gridName))
                ds.Delete();
            else
                ds.Next();
        }
        for (const TGridLayoutEntry& e : entries) {
            ds.Append();
            ds.FieldByName(QStringLiteral("UserName")).SetValue(Variant(userName));
            ds.FieldByName(QStringLiteral("FrmName")).SetValue(Variant(frmName));
            ds.FieldByName(QStringLiteral("GRIDName")).SetValue(Variant(gridName));
            ds.FieldByName(QStringLiteral("FieldName")).SetValue(Variant(e.FieldName));
            ds.FieldByName(QStringLiteral("FieldOrder")).SetValue(Variant(e.FieldOrder));
            ds.FieldByName(QStringLiteral("ListIf")).SetValue(Variant(e.ListIf));
            ds.FieldByName(QStringLiteral("colwidth")).SetValue(Variant(int(e.ColWidth)));
            ds.Post();
        }
    }

private:
    TADODataSet* source(const QString& userName)
    {
        if (userName == m_dm.LoginInfo.HandlerNo) return &m_dm.DataSetTAF001;
        if (userName == defaultLayoutUser()) return &m_dm.DataSetTAF001Admin;
        return nullptr;
    }
    static bool matches(TDataSet& ds, const QString& frmName, const QString& gridName)
    {
        return ds.FieldByName(QStringLiteral("FrmName")).AsString() == frmName
               && ds.FieldByName(QStringLiteral("GRIDName")).AsString() == gridName;
    }
    TvqDM& m_dm;
};

} // namespace

TvqDM::TvqDM()
    : Permission(std::make_shared<TPermission>(&DBConn)), LoginInfo(Permission->LoginInfo),
      m_reportConnection(std::make_unique<TADOConnection>(QStringLiteral("VQReportGetDataCon"))),
      m_dataConnection(std::make_unique<TADOConnection>(QStringLiteral("VQDBConnGetData"))),
      m_layoutStore(std::make_unique<TAF001LayoutStore>(*this))
{
    g_instance = this;
    ProductNoList = QStringLiteral("' '");
    CodeTableDispatch.Connection = &DBConn;
    DatasetTAF050.SetConnection(&DBConn);
    DatasetTAF050.SetCommandText(QStringLiteral(
        "SELECT TAS030.ObjectNo,TAS030.BlKindNo,BlKindName,ObjectTypeNo = 1,convert(bit,isnull(ExamineFlowIfStart,0)) "
        "ExamineFlowIfStart FROM tas030 where ObjectNo is not null UNION ALL SELECT TAS051.ObjectNo,TAS051.ReportKindNo "
        "AS BlKindNo,ReportKindName AS BlKindName, ObjectTypeNo = 2, convert(bit,0) AS ExamineFlowIfStart FROM tas051 "
        "where ObjectNo is not null UNION ALL SELECT TAS050.ObjectNo,TAS050.BasedDataKindNo AS "
        "BlKindNo,BasedDataKindName AS BlKindName,ObjectTypeNo = 3,convert(bit,0) AS ExamineFlowIfStart FROM tas050 "
        "where ObjectNo is not null"));
    for (TADODataSet* ds : {&DataSetTAF001, &DataSetTAF001Admin, &DataSetRowHeight}) {
        ds->SetConnection(&DBConn);
        ds->SetLockType(ltBatchOptimistic);
    }
    DMDataSetTAS142.SetConnection(&DBConn);
    DMDataSetTAS142.SetLockType(ltBatchOptimistic);
    DMDataSetTAS142.SetCommandText(QStringLiteral("select FrmID,FrmTItle from tas142 WHERE 1=2"));
    DataSetTAS142Ex.SetConnection(&DBConn);
    DataSetTAS142Ex.SetLockType(ltBatchOptimistic);
    DataSetTAS142Ex.SetCommandText(QStringLiteral("select ID,FrmID,FrmTItle from tas142"));
    DataSetTAS115.SetConnection(&DBConn);
    DataSetTAS115.SetCommandText(QStringLiteral("select FunctionNo,StopUseState from TAS115"));
    DataSetTAS114.SetConnection(&DBConn);
    DataSetTas002.SetName(QStringLiteral("DataSetTas002"));
    DataSetTas005.SetName(QStringLiteral("DataSetTas005"));
    DataSetTas002.SetConnection(&DBConn);
    DataSetTas002.SetCommandText(QStringLiteral(
        "select tablename,Upper(FieldName) as FieldName,Upper(FieldDisplayName) as FieldDisplayName,"
        "ISNULL(DefaultWidth,0)AS DefaultWidth from TAS002"));
    DataSetTas005.SetConnection(&DBConn);
    DataSetTas005.SetCommandText(QStringLiteral(
        "select ViewName as TableName, Upper(FieldName) as FieldName,Upper(FieldChsName) as FieldDisplayName,"
        "ISNULL(DefaultWidth,0)AS DefaultWidth from TAS005"));
    m_afterConnect = DBConn.AfterConnect.connect([this](TADOConnection&) { DBConnAfterConnect(); });
    CodeTableDispatch.OnCreateCodeNewForm = [this](const QString& code, QWidget*& form) {
        CodeTableDispatchCreateCodeNewForm(code, form);
    };
    ExtObject = CreateExtObject();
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

int TvqDM::CallExtObject(const QString& text) { return ExtObject ? ExtObject->Call(text) : 0; }

void TvqDM::LoadParamXML(const QString& text)
{
    FieldCount = 0;
    if (!FieldValueViewer) return;
    IValueListViewer& viewer = *FieldValueViewer;
    viewer.BeginUpdate();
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
        FieldNames << field.name;
    }
    FieldCount = list.count;
    if (list.from != FieldListSource) {
        FieldListSource = list.from;
        if (OnFieldListSourceChange) OnFieldListSourceChange();
    }
}

void TvqDM::RegisterAutoFit(IGridColumnFitter* fitter)
{
    if (fitter) m_autoFits.push_back(fitter);
}

void TvqDM::UnregisterAutoFit(IGridColumnFitter* fitter)
{
    for (auto it = m_autoFits.rbegin(); it != m_autoFits.rend(); ++it)
        if (*it == fitter) {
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
        if (i >= m_autoFits.size()) continue;
        IGridColumnFitter* fitter = m_autoFits[i];
        if (!matches(*fitter)) continue;
        if (!tableName.isEmpty()) fitter->SetTableName(tableName);
        fitter->AutoFit();
    }
}

TADODataSet& TvqDM::FieldSettingsOf(const QString& tableName)
{
    return tableName.trimmed().toUpper().startsWith(u'T') ? DataSetTas002 : DataSetTas005;
}

TDataSet* TvqDM::GetFieldSettings(const QString& tableName)
{
    if (tableName.trimmed().isEmpty()) return nullptr;
    TADODataSet& ds = FieldSettingsOf(tableName);
    openFieldSettings(ds);
    filterFieldSettings(ds, tableName);
    return &ds;
}

void openFieldSettings(TDataSet& settings)
{
    if (settings.Active()) return;
    settings.Open();
    // Captions in the installation's own terms; the program's main window owns the renaming.
    AttachIndividuationNames(QStringLiteral("MainForm"), settings, QStringLiteral("FieldDisplayName"));
}

void filterFieldSettings(TDataSet& settings, const QString& tableName)
{
    settings.SetFilter(QStringLiteral("tablename=") + sql::quotedLiteral(tableName.trimmed()));
    settings.SetFiltered(true);
}

void TvqDM::CodeTableDispatchCreateCodeNewForm(const QString& code, QWidget*& newForm)
{
    const QMetaObject* formClass = GetBillClass(code);
    if (formClass && CreateCodeEntryForm) newForm = CreateCodeEntryForm(formClass, code);
}

TvqDM::~TvqDM()
{
    try {
        SaveUserData();
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        if (OnLayoutWriteFailed)
            OnLayoutWriteFailed(message);
        else
            qCritical().noquote() << message;
    }
    if (g_instance == this) g_instance = nullptr;
}

TvqDM* TvqDM::Instance() { return g_instance; }

void TvqDM::DBConnAfterConnect()
{
    // The companions are connected by their datasets on first use.
    for (TADOConnection* c : {m_reportConnection.get(), m_dataConnection.get()}) {
        c->Close();
        c->SetConnectionString(DBConn.ConnectionString());
        c->ForceLocal = DBConn.ForceLocal;
    }
}

void TvqDM::InitAfterLogin()
{
    Phrases = std::make_shared<TPhrase>(DBConn);
    GetProductObjectLists(ProductNoList, EnabledObjects, StoppedObjects, DBConn);
    const QString product = QString(ProductNoList).remove(u'\'');
    TADODataSet names;
    names.SetConnection(&DBConn);
    names.SetCommandText(QStringLiteral("SELECT CfgNo,CfgText FROM TAS007  WHERE CfgNo = %1 or CfgNo = %2 ")
                             .arg(sql::quotedLiteral(product + QStringLiteral("菜单")),
                                  sql::quotedLiteral(product + QStringLiteral("菜单名称"))));
    names.Open();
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

void TvqDM::openLayout(TADODataSet& ds, const QString& columns, const QString& inner, const QString& condition)
{
    ds.SetConnection(m_dataConnection.get());
    ds.Close();
    ds.SetCommandText(QStringLiteral("Select %1 from (%2) T1 Where %3").arg(columns, inner, condition));
    ds.Open();
}

void TvqDM::LoadUserData()
{
    const QString op = sql::quotedLiteral(LoginInfo.HandlerNo);
    const QString columns = QString::fromLatin1(LayoutColumns);
    const QString inner = QString::fromLatin1(LayoutSelect);
    openLayout(DataSetTAF001, columns, inner, QStringLiteral("UserName=") + op);
    if (LoginInfo.HandlerNo != defaultLayoutUser())
        openLayout(DataSetTAF001Admin, columns, inner, QStringLiteral("UserName='0'"));
    openLayout(DataSetRowHeight, QStringLiteral(" ID,UserName,FrmName,GRIDName,IndividuationText,IndividuationType "),
               QStringLiteral("select ID,HandlerNo UserName,FormsMark FrmName,TableMark GRIDName,IndividuationText,"
                              "IndividuationType from TAS068"),
               QStringLiteral(" IndividuationType = 15 and UserName=") + op);
}

void TvqDM::SaveUserData()
{
    // Each set is written as one batch; the defaults are never written.
    QStringList failures;
    for (TADODataSet* ds : {&DataSetTAF001, &DataSetRowHeight}) {
        if (!ds->Active()) continue;
        ds->SetFiltered(false);
        try {
            ds->UpdateBatch(arAll);
        } catch (const std::exception& e) {
            failures << QString::fromUtf8(e.what());
        }
    }
    if (!failures.isEmpty())
        throw EDatabaseError(QStringLiteral("表格布局保存失败：") + failures.join(QStringLiteral("；")));
}

void TvqDM::FormClosed() { SaveUserData(); }

Variant TvqDM::lookupTAF050(const QString& keyField, const Variant& key, const QString& resultField)
{
    if (!DatasetTAF050.Active()) DatasetTAF050.Open();
    TDataSet view;
    view.Clone(DatasetTAF050);
    for (view.First(); !view.Eof(); view.Next()) {
        const Variant v = view.FieldByName(keyField).Value();
        if (!v.isNull() && v.toString() == key.toString()) return view.FieldByName(resultField).Value();
    }
    return Variant::null();
}

int TvqDM::GetObjectTypeNo(int objectNo)
{
    const Variant v = lookupTAF050(QStringLiteral("ObjectNO"), Variant(objectNo), QStringLiteral("ObjectTypeNo"));
    return v.isNull() ? -1 : v.toInt();
}

int TvqDM::GetObjectNoOfBillKind(const QString& blKindNo)
{
    const Variant v = lookupTAF050(QStringLiteral("BlKindNO"), Variant(blKindNo), QStringLiteral("ObjectNO"));
    return v.isNull() ? -1 : v.toInt();
}

int TvqDM::GetObjectTypeOfBillKind(const QString& blKindNo)
{
    const Variant v = lookupTAF050(QStringLiteral("BlKindNo"), Variant(blKindNo), QStringLiteral("ObjectTypeNo"));
    return v.isNull() ? -1 : v.toInt();
}

QString TvqDM::GetBillKindOfObject(int objectNo)
{
    const Variant v = lookupTAF050(QStringLiteral("ObjectNo"), Variant(objectNo), QStringLiteral("BlkindNo"));
    return v.isNull() ? QString() : v.toString();
}

QString TvqDM::GetBillKindName(const QString& blKindNo)
{
    const Variant v = lookupTAF050(QStringLiteral("BlKindNO"), Variant(blKindNo), QStringLiteral("BlkindName"));
    return v.isNull() ? QString() : v.toString();
}

QString TvqDM::GetProductSysCondition(const QString& fieldName) const
{
    return QStringLiteral("%1 IN (SELECT SysNo From TAF201 WHERE PrdNo IN (%2)) ").arg(fieldName, ProductNoList);
}

QString TvqDM::GetSysNoOfObject(int objectNo)
{
    TADODataSet ds;
    ds.SetConnection(&DBConn);
    ds.SetCommandText(QStringLiteral("Select * from vas030_01 where ObjectNo=%1 and PrdNo = %2")
                          .arg(QString::number(objectNo), ProductNoList));
    ds.Open();
    return ds.IsEmpty() ? QStringLiteral("-1") : ds.FieldByName(QStringLiteral("SysNo")).AsString();
}

QString TvqDM::GetFormTitle(const QString& formId)
{
    // Titles are kept in memory only; the cache rows are never sent.
    if (!DMDataSetTAS142.Active()) DMDataSetTAS142.Open();
    if (DMDataSetTAS142.Locate(QStringLiteral("FrmID"), Variant(formId)))
        return DMDataSetTAS142.FieldByName(QStringLiteral("FrmTItle")).AsString();
    TADODataSet& ds = DataSetTAS142Ex;
    ds.Close();
    ds.SetCommandText(QStringLiteral("select ID,FrmID,FrmTItle from tas142 WHERE FrmID=%1 ").arg(sql::quotedLiteral(formId)));
    ds.Open();
    const QString id = ds.IsEmpty() ? formId : ds.FieldByName(QStringLiteral("FrmID")).AsString();
    const QString title = ds.IsEmpty() ? formId : ds.FieldByName(QStringLiteral("FrmTItle")).AsString();
    DMDataSetTAS142.AppendRecord({Variant(id), Variant(title)});
    return title;
}

void TvqDM::SetLastBillKindNo(const QString& code)
{
    if (code != QLatin1String("TAS030_02")) m_lastBillKindNo = code;
}

} // namespace orvia
