#pragma once
// The print template of one bill kind (or report): it loads a stored
// template by name from TAF200, opens the master view for the bills to print
// (one record each) and the data tables of its detail area for their lines,
// fills the cells before each record is drawn, and builds a first template
// from a bill form's controls and grids. The print fields are the fields the
// designer offers per table.

#include "framework/print/TPrintTemplate.h"
#include "platform/db/Event.h"

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace orvia {
class ISelectSource;
class TADOConnection;
class TADODataSet;
class TDBGrid;
class TField;
} // namespace orvia

namespace orvia::print {

class TCellElement;
class TDataTableElement;
class TDesignSwitchElement;
class TRectElement;

// A lookup field the bill form's selection controls give its data: the
// table or view whose data set gets it, where its names come from (the
// source's second or third field list) and the code field they go with.
struct TLookupItem {
    QString TableName;
    ISelectSource* Source = nullptr;
    int UseThirdList = 0;
    QString KeyField;
};

struct TPrintRecord {
    QString TableName;
    QString Fields; // comma text
};

class TBillPrintTemplate : public TPrintTemplate {
public:
    explicit TBillPrintTemplate(TADOConnection* connection);
    ~TBillPrintTemplate() override;

    QString BlStyle, PKName, MasterName;
    QString MasterFieldList;
    QString SuiteName;
    QString StateField, StateNameField;
    bool EffectiveStateCheck = false;
    // The form's text of the bill's processing state (the state-name field's get-text handler).
    std::function<QString(const TField&)> StateNameText;
    // Fired with kind 0 when the master data are open and kind 1 by NotifyDataDone.
    std::function<void(const QVariant& argument, int kind)> OnData;

    TADOConnection* Connection() const { return m_connection; }
    TADODataSet& MasterDataSet() const { return *m_master; }

    virtual QString GetBlStyle() const { return BlStyle; }
    virtual QString GetKeyField() const { return PKName; }
    virtual QString GetViewName() const { return MasterName; }
    virtual void NotifyData(const QVariant& argument);
    virtual void NotifyDataDone(const QVariant& argument);
    virtual void DetailTableAdded(TDataTableElement*) {}
    virtual void SetDefaultBorder(TElement* element);
    // Opens the master records of the keys (comma text) and the lines of the
    // detail tables, and fills the cells for the first record.
    virtual void OpenData(const QString& keys, const QString& keyList = QString());
    // Cells for the panel's visible controls (labels, data-aware edits, date
    // pickers, memos, images), placed at (x, y) in units; the last argument
    // is the static templates' (whether panels inside are walked).
    virtual void AddControlElements(QWidget* panel, int x, int y, bool recurse = true);
    // A data table for the grid in the detail area, its columns the grid's visible ones.
    virtual TDataTableElement* AddGridTable(TDBGrid* grid, int x, int y, const QString& description);

protected:
    // The one builder of a grid's table in the detail area (made when the
    // template has none, as high as the grid): with `gridColumns`, over the
    // grid's own data set with the grid's visible columns and titles in its
    // order; else over `rows` (none: no columns yet) with their fields as columns.
    TDataTableElement* addGridTableOver(TDBGrid* grid, TDataSet* rows, bool gridColumns, int x, int y, const QString& description);

public:
    void AddDefaultBorder();
    // The lookup fields of the master view and the detail tables: each time
    // OpenData opens them, the items of their table add their fields.
    void SetLookupItems(std::vector<TLookupItem> items) { m_lookupItems = std::move(items); }
    const std::vector<TLookupItem>& LookupItems() const { return m_lookupItems; }
    TRectElement* CreateBorderRect();

    // The names of the TAF200 templates of the bill style, by Ord: the bill
    // print ones (IfBillPrint 1) or the ordinary ones.
    QStringList GetTemplateNames(bool billTemplates) const;
    // Loads the stored template of that name; false when there is none (the template is then unchanged).
    bool LoadFromTable(const QString& name);
    // Every template name of the bill style, by Ord.
    QStringList GetAllTemplateNames() const;
    // Stores the template under its BlStyle and the name (a new row or the
    // existing one) with its effective-bills flag; the bill-print flag is
    // set when given (1 or 0) and left as it is otherwise (-1).
    // A kind of template whose rows are written by a procedure of its own overrides these.
    virtual void SaveToTable(const QString& name, int billTemplate = -1, bool effectiveOnly = false);
    virtual void DeleteFromTable(const QString& name);
    // The stored XML of the template of that name (empty when none).
    QString StoredXml(const QString& name) const;
    // Whether a template of that name is stored under any bill style.
    bool NameStoredAnywhere(const QString& name) const;
    // Stores the XML under the name: the row of that name (in any bill style)
    // moves to this style, or a new row is made.
    void ImportXml(const QString& name, const QString& xml);
    // The stored template of that name prints effective bills only.
    bool IsEffectiveOnly(const QString& name) const;
    void LoadFromEntity(TEntity& entity) override;
    TDesignSwitchElement* GetDetailArea() const;
    TDataTableElement* GetDetailTable() const;
    void CheckDetailTable();
    void SetDetailTablesMaxRows(int n);

    // The print fields: per table, the fields the designer offers.
    void AddTableFieldList(const QString& table, const QString& fields);
    void AddPrintFields(const QString& table, const QString& fields) { AddTableFieldList(table, fields); }
    QString GetTableFieldList(const QString& table) const;
    const std::vector<TPrintRecord>& PrintRecords() const { return m_printRecords; }

    void BeforeDrawPage(TDrawMode mode) override;
    void WriteProperties(TEntity& entity) override;
    void ReadProperties(TEntity& entity) override;
    bool NextRecord() override;
    void Prepare(QPainter& canvas, TDrawMode mode) override;

protected:
    void fillRecord();
    void hookLookupFields();
    std::vector<TDataTableElement*> detailTables() const;
    TADOConnection* m_connection;
    std::unique_ptr<TADODataSet> m_master;
    TRectElement* m_border = nullptr;
    QString m_currentKey, m_lastKeyList;
    bool m_hasCurrentKey = false;
    std::vector<TPrintRecord> m_printRecords;
    std::vector<TLookupItem> m_lookupItems;
    // The after-open handlers that add the lookup fields, one a data set.
    std::vector<Event<TDataSet&>::Connection> m_lookupHooks;
};

} // namespace orvia::print
