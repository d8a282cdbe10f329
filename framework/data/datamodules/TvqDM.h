#pragma once
// The data module of a run: the account set's connection and its two
// companions (report queries, background data), the code-table dispatcher,
// the operator's rights, the catalogue of objects and bill kinds, the data
// dictionary, the operator's grid layouts (read after login and written back
// when a form closes and at exit), the registry of the live grid column
// fitters, the fields of the current row that a form shows in a value list,
// and the facts of the workstation. One instance exists; forms and routines
// reach it through Instance().

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/datamodules/TLoginInfo.h"
#include "platform/interfaces/ColumnFitRegistry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;
struct QMetaObject;

namespace orvia {

class IGridLayoutStore;
class TADODataSet;
class TCodeTableDispatch;
class TDataSet;
class TPermission;
class IPhrase;
class IValueListViewer;
class TDataDictionary;
class TGridLayoutService;
class TObjectCatalogue;
class TTraceReportData;

// An optional extension of the data module; none is made in this system.
class IExtObject {
public:
    virtual ~IExtObject() = default;
    virtual int Call(const QString& text) = 0;
};

class TvqDM : public IColumnFitRegistry {
public:
    TvqDM();
    // Writes the layouts back; a failure goes to OnLayoutWriteFailed.
    ~TvqDM() override;
    TvqDM(const TvqDM&) = delete;
    TvqDM& operator=(const TvqDM&) = delete;

    // The module of the run, or none.
    static TvqDM* Instance();

    TADOConnection DBConn{QStringLiteral("DBConn")};

private:
    // The dispatcher and the datasets below live here, so that this header
    // needs none of their headers; made before and freed after what follows.
    struct Storage;
    std::unique_ptr<Storage> m_storage;

public:
    TADOConnection& ReportConnection() { return *m_reportConnection; }
    TADOConnection& DataConnection() { return *m_dataConnection; }
    TCodeTableDispatch& CodeTableDispatch;

    TADODataSet& DatasetTAF050;
    TADODataSet& DataSetTAF001;
    TADODataSet& DataSetTAF001Admin;
    TADODataSet& DataSetRowHeight;
    TADODataSet& DataSetTAS115;
    TADODataSet& DMDataSetTAS142;
    TADODataSet& DataSetTAS142Ex;
    // The data dictionary of tables and of views: field captions and default
    // widths, opened on first use (openFieldSettings).
    TADODataSet& DataSetTas002;
    TADODataSet& DataSetTas005;
    // The cache of system switches, filled by the switch reader.
    TADODataSet& DataSetTAS114;
    // The operator's object list, handed over by the first form that reads it.
    TADODataSet& DatasetModule;

    // The operator's login and rights; forms share it as IPermission, so it
    // lives as long as its last holder.
    std::shared_ptr<TPermission> Permission;
    // The login record of the rights object.
    TLoginInfo& LoginInfo;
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
    // Read when the module is created.
    QString ComputerName;
    QString LocalIP;
    QString OSVersion;
    // Set by the help centre's maintenance login: forms offer help editing.
    bool HelpEditMode = false;
    // The client's font size (9, 10 or 11).
    int FontSize = 9;

    // The extension object: the one set here, else CreateExtObject's, asked
    // once after construction (at the first GetExtObject or CallExtObject), so
    // that a heir's answer is the one that counts.
    std::shared_ptr<IExtObject> ExtObject;
    std::shared_ptr<IExtObject> GetExtObject();
    // None: this system has no extension.
    virtual std::shared_ptr<IExtObject> CreateExtObject() { return nullptr; }
    // The extension's answer to the text; 0 without an extension.
    int CallExtObject(const QString& text);

    // The fields of a form's current row, shown in FieldValueViewer:
    // FieldList text with attributes from and count and one child per field
    // (name, caption, value). An empty text clears the list. Without a
    // viewer only FieldCount is reset. Raises EFormatError for malformed
    // XML, after the list was cleared and its update ended.
    virtual void LoadParamXML(const QString& text);
    // The name of the form whose field list is shown.
    const QString& GetFieldListSource() const { return FieldListSource; }
    QString FieldListSource;
    int FieldCount = 0;
    QStringList FieldNames;
    // Not owned; the owner detaches it before freeing it.
    IValueListViewer* FieldValueViewer = nullptr;
    // Told when the list comes from another form, or is cleared.
    std::function<void()> OnFieldListSourceChange;

    // The live column fitters, in registration order (not owned).
    void RegisterAutoFit(IGridColumnFitter* fitter) override;
    // Removes the last registration of the fitter.
    void UnregisterAutoFit(IGridColumnFitter* fitter) override;
    const std::vector<IGridColumnFitter*>& AutoFits() const { return m_autoFits; }
    // Refits, from the last registered to the first, the fitters of the
    // grids showing the dataset (or of the grid); a table name that is not
    // empty becomes theirs first.
    void RefitDataSetGrids(const TDataSet* dataSet, const QString& tableName);
    void RefitGrid(const QObject* grid, const QString& tableName);
    // The dictionary of a table (a trimmed name beginning with "T") or of a
    // view; opened by openFieldSettings on first use.
    TADODataSet& FieldSettingsOf(const QString& tableName);
    // The same filtered to that table's rows; null for an empty name.
    TDataSet* GetFieldSettings(const QString& tableName) override;
    // The dispatcher's shared dataset of a code table.
    TDataSet* GetCodeDataSet(const QString& codeTable) override;

    // (form class, code) the code table's maintenance form, checked against
    // the operator's rights, or none; installed by the windows layer.
    std::function<QWidget*(const QMetaObject*, const QString&)> CreateCodeEntryForm;
    // The dispatcher's maintenance form of a code table: the class registered
    // for the code (raises when there is none) through CreateCodeEntryForm.
    void CodeTableDispatchCreateCodeNewForm(const QString& code, QWidget*& newForm);

    // After a login or a change of the product's objects: new phrases, the
    // product's objects in use and stopped, and its menu names.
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
    IGridLayoutStore& LayoutStore();

    // The narrow parts the module hands out: callers that need one of them
    // take the part, not the whole module.
    TObjectCatalogue& Catalogue() { return *m_catalogue; }
    TDataDictionary& Dictionary() { return *m_dictionary; }
    TGridLayoutService& Layouts() { return *m_layouts; }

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
    // The create step: the connection closed until the login, the workstation's facts read.
    void DataModuleCreate();
    void DBConnAfterConnect();

private:
    void refit(const std::function<bool(const IGridColumnFitter&)>& matches, const QString& tableName);

    std::unique_ptr<TADOConnection> m_reportConnection;
    std::unique_ptr<TADOConnection> m_dataConnection;
    std::unique_ptr<TObjectCatalogue> m_catalogue;
    std::unique_ptr<TDataDictionary> m_dictionary;
    std::unique_ptr<TGridLayoutService> m_layouts;
    Event<TADOConnection&>::Connection m_afterConnect;
    QString m_lastBillKindNo;
    std::vector<IGridColumnFitter*> m_autoFits;
    bool m_extObjectAsked = false;
};

} // namespace orvia
