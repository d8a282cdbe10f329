#pragma once
// The definition-driven Excel import window of an object: its template grid
// holds the sheet columns the object's definitions expect (typed rows may be
// saved from it), "选择导入数据" reads the first sheet of a workbook into the
// sheet grid, "选择导入字段" chooses the template columns, "导入格式说明"
// shows the notes, "导出数据格式" writes the template as a workbook, and
// "保存" imports the rows through TDefinitionImport: all checked first, then
// written in one transaction, the opener refreshed.
//
// The opener hands over the object, the table it imports into, its default
// columns (Extra) and its main table, then calls ShowHandOver.

#include "framework/forms/TvqDialog.h"
#include "framework/forms/import/DefinitionImport.h"
#include "platform/core/Variant.h"
#include "platform/db/DataSet.h"

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QStackedWidget;

namespace orvia {

class TAction;
class TActionList;
class TDBGrid;
class TDialogFilterColumnImport;

class TImportFromExcelFrmEx : public TvqDialog {
    Q_OBJECT
public:
    explicit TImportFromExcelFrmEx(QWidget* parent = nullptr);
    ~TImportFromExcelFrmEx() override;

    // What the opener hands over.
    int ObjectNo = 0;
    QString ImportTableName;
    QString Extra;       // the default columns, comma separated
    QString MasterTable; // the main table of the import
    std::function<void(const Variant&)> AfterImport;
    // False hides the column choice.
    void SetAppendMode(bool on);
    bool AppendMode() const { return m_appendMode; }
    TAction* ColumnChoiceAction() const { return ActColVisible; }
    // Reads the definitions and builds the template and the pickers.
    void ShowHandOver();
    // The import finished: the opener refreshes.
    void Imported(const Variant& value);

    // "field=title;field=title" renames template columns in this window.
    void SetColumnCaptions(const QString& text) { m_captions = text; }

    // "选择导入数据": the file from ChooseFile (the open dialog when unset).
    void actGetFromExcelExecute();
    std::function<QString()> ChooseFile;
    // Reads the first sheet of the workbook into the sheet grid.
    void ReadWorkbook(const QString& fileName);
    // "保存".
    void ActImportExecute();
    // "选择导入字段"; RunColumnDialog shows the dialog (modally when unset).
    void ActColVisibleExecute();
    std::function<int(TDialogFilterColumnImport&)> RunColumnDialog;
    // "导入格式说明"; RunNotes shows the notes window (modally when unset).
    void ActViewMemoExecute();
    std::function<void(TvqDialog&)> RunNotes;
    // "导出数据格式".
    void ActExportExecute();
    // "导出标准格式": the standard format's titles as the title row of a new
    // workbook, through ExportToExcelApp (titles, proposed name, filter; true
    // when written), by default an .xlsx workbook through the save window.
    void ActStandExportExecute();
    std::function<bool(const QStringList& titles, const QString& defaultName, const QString& filter)> ExportToExcelApp;

    TDefinitionImport& Definitions() { return *m_import; }
    TDataSet& Template() { return m_template; }
    TDataSet& Sheet() { return m_sheetRows; }
    bool SheetShown() const;
    QComboBox* Picker(const QString& title) const;
    // The item data of a tree picker's rows: the path of names from the root.
    static constexpr int PathRole = Qt::UserRole + 1;

    TActionList* Actions = nullptr;
    TAction* actGetFromExcel = nullptr;
    TAction* ActColVisible = nullptr;
    TAction* ActViewMemo = nullptr;
    TAction* ActExport = nullptr;
    TAction* ActStandExport = nullptr;
    TAction* ActImport = nullptr;
    TDBGrid* ImportGrid = nullptr;
    TDBGrid* GridResult = nullptr;
    QFrame* CommInfoPanel = nullptr;
    QLabel* TitlePan = nullptr;

private:
    void buildTemplateGrid();
    void buildPickers();
    // A picker of a tree table: its rows as a tree, only rows without rows below them chosen.
    void fillTreePicker(QComboBox& box, const TImportTableDef& table);
    void applyColumnChoice(const QStringList& candidates, const QStringList& chosen);
    void showGrid(bool sheet);
    QWidget* pageOf(QWidget* grid) const;
    TImportSheet currentRows();
    QString importName() const;

    bool m_appendMode = true;
    QString m_captions;
    std::unique_ptr<TDefinitionImport> m_import;
    TDataSet m_template;
    TDataSet m_sheetRows;
    TImportSheet m_sheet;
    QStackedWidget* m_pages = nullptr;
    QGridLayout* m_pickerGrid = nullptr;
    std::vector<std::pair<QString, QComboBox*>> m_pickers; // by sheet title
    TDialogFilterColumnImport* m_columnDialog = nullptr;
    bool m_loaded = false;
};

} // namespace orvia
