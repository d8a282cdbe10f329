#pragma once
// "报表仓库": the systems that hold report objects on the left; on the right
// the reports of the chosen system (each report object's standard report and
// the layouts of it the operator may use), to be added to or removed from his
// "my reports". The view shows the reports not yet his, or his; a double click
// opens the layout maintenance of the report.

#include "framework/forms/TvqDialog.h"

#include <QHash>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {

class TADOConnection;
class TReportEditForm;
class TvqReportFormExtend;

class TReportStorageForm : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportStorageForm(QWidget* parent = nullptr);
    ~TReportStorageForm() override;

    // One listed report: a report object's standard report (kind 5) or a layout of it (kind 6).
    struct TReportRow {
        int ReportNo = 0;    // the object's number, or the layout's
        QString ReportName;  // a layout's is indented by two blanks
        QString BlKindNo;    // the code of the report's form
        bool IsCommonReport = true;
        int RelateReport = 0; // the report object
        QString ReportExp;
        int Kind() const { return IsCommonReport ? 5 : 6; }
    };

    void BuildTree();
    // The reports below a system node (or of a report's system), listed and filtered.
    void ShowNodeReports(QTreeWidgetItem* node);
    void ReloadMyReports();
    // The marked rows set or unset as my reports; false when none was marked.
    bool SetMarked();
    bool UnsetMarked();
    void SetMyReportsView(bool mine);
    void OpenLayoutMaintenance(int row);

    // The listed reports, after the view's filter.
    const std::vector<TReportRow>& Shown() const { return m_shown; }
    void SetMark(int row, bool on);

    QTreeWidget* ReportTreeView = nullptr;
    QTableWidget* gridResult = nullptr;
    QCheckBox* IfCheckAll = nullptr;
    QCheckBox* chkUnSelect = nullptr;
    QCheckBox* chkSelect = nullptr;
    QCheckBox* chkPope = nullptr;
    QPushButton* SetBtn = nullptr;
    QPushButton* UnSetBtn = nullptr;
    // One repaint of the tree after the list changed.
    QTimer Timer;
    // Runs the layout maintenance window; tests answer in its place.
    std::function<int(TReportEditForm&)> RunEditWindow;

protected:
    void FormShow() override;

private:
    struct TSystem {
        QString No, Name, Parent, NoPath;
    };
    TADOConnection& connection() const;
    void loadCatalogue();
    QTreeWidgetItem* addSystem(const TSystem& system, const QSet<QString>& myPaths);
    void appendReports(int objectNo);
    void applyFilter();
    TvqReportFormExtend* reportForm(const TReportRow& row);
    // The report of the row after the current one (0 at the end), to stand on again after a change.
    int nextReportNo() const;
    void goToReport(int reportNo);
    // The mark-all box sits on the title of the mark column, centred.
    void placeCheckAll();

    std::vector<TSystem> m_systems;
    QHash<QString, std::vector<TReportRow>> m_objectsOfSystem; // standard rows by system number
    std::vector<TReportRow> m_listed;
    std::vector<TReportRow> m_shown;
    QSet<QPair<int, int>> m_mine; // (kind, number)
    QSet<int> m_permitted;
    bool m_allPermitted = false;
    QTreeWidgetItem* m_currentNode = nullptr;
    QHash<int, TvqReportFormExtend*> m_reportForms;
    bool m_filling = false;
};

} // namespace orvia
