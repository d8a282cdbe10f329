#pragma once
// "自定义报表管理": the users' layouts of every standard report. The systems
// that hold reports on the left, their report objects below, the layouts of
// the chosen objects (those the operator may use) on the right. Layouts are
// deleted, exported as a script, imported from such a script, handed to
// operators' "my reports", and a double click opens the report on one.
//
// The import reads only the lines the export writes: each line must be the
// export's upsert of TAF225 with its columns and literals, character for
// character; the values are bound and written by the server's layout
// procedure. Anything else in the file refuses the whole import.

#include "framework/forms/TvqDialog.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {

class TADOConnection;

class TVQGovernReportForm : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQGovernReportForm(QWidget* parent = nullptr);
    ~TVQGovernReportForm() override;

    struct TReportObject {
        int No = 0;
        QString Name;
        QString BlKindNo;
        QString ParentSysNo; // the number path of its system
    };
    struct TTemplateRow {
        int ObjectNo = 0;
        int No = 0;
        QString Name, Note, BlKindNo, HandlerNo, HandlerName;
    };

    // The systems and report objects read again, the tree built, all objects listed.
    void LoadSystems();
    // The object list filtered to the systems below a number path (empty: all).
    void SetFilterPath(const QString& noPath);
    void ApplyObjectFilter();
    // The layouts of the checked objects, or of the current one when none is checked.
    void ReloadTemplates();
    void LoadTemplates(const QList<int>& objects);

    const std::vector<TReportObject>& Objects() const { return m_shownObjects; }
    const std::vector<TTemplateRow>& Templates() const { return m_templates; }

    // The check-box choice of the two lists.
    void SetObjectChecked(int row, bool on);
    void SetTemplateChecked(int row, bool on);
    QList<int> CheckedObjects() const;
    QList<int> CheckedTemplates() const;

    // "删除", "导出", "导入", "设为我的报表"; a double click on a layout.
    void DeleteTemplates();
    void ExportTemplates();
    void ImportTemplates();
    void SetMyReports();
    void OpenTemplate(int row);

    // The script of the layouts: one upsert line per row.
    QString BuildExportScript(const QList<int>& templates);
    // Writes the layouts of a script in one transaction through the server's
    // writer rule; false (nothing written, ImportError naming the line) when
    // a line is not exactly one the export writes.
    bool RunImportScript(const QString& script);
    QString ImportError;

    // The file to write or read (empty: cancelled); tests answer in its place.
    std::function<QString(bool save)> AskFileName;
    // Runs the "my reports" window with its lines; tests answer in its place.
    std::function<int(const QStringList& lines)> RunMyReports;

    QTreeWidget* ReportTreeView = nullptr;
    QTableWidget* ObjectGrid = nullptr;
    QTableWidget* TemplateGrid = nullptr;
    QCheckBox* IfCheckAllObjects = nullptr;
    QCheckBox* IfCheckAllTemplates = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnExport = nullptr;
    QPushButton* BtnImport = nullptr;
    QPushButton* BtnMyReport = nullptr;
    QPushButton* BtnHideTree = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TADOConnection& connection();
    QList<int> chosenTemplates() const;
    void fillObjectGrid();
    void fillTemplateGrid();
    void checkAll(QTableWidget* grid, bool on);
    QTreeWidgetItem* addSystem(const QString& sysNo);

    struct TSystem {
        QString No, Name, Parent, NoPath;
    };
    std::vector<TSystem> m_systems;
    QHash<QString, std::vector<TReportObject>> m_objectsOfSystem;
    QSet<QString> m_placedSystems;
    std::vector<TReportObject> m_allObjects;
    std::vector<TReportObject> m_shownObjects;
    std::vector<TTemplateRow> m_templates;
    QString m_filterPath;
    QTimer* m_filterTimer = nullptr;
    bool m_filling = false;
};

} // namespace orvia
