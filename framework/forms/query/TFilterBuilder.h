#pragma once
// The quick-filter bar above a list grid: for each field the operator chose,
// a caption and its filter controls (an edit, a combo of the column's values,
// two number edits or two date pickers with "至" between them, or a three-way
// radio group). What is typed or picked filters the grid's dataset in memory
// through the record rule TQuickFilter; no query is sent. The chosen fields
// are kept per operator, form and grid and changed in the field-choice dialog.

#include "framework/data/query/TQuickFilter.h"
#include "platform/db/Event.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace orvia {

class TADOConnection;
class TDataSet;
class TDBGrid;

class TFilterBuilder : public QObject {
    Q_OBJECT
public:
    // The field list is read at once (without a connection it starts empty
    // and is kept in memory only); no control is built yet.
    TFilterBuilder(const QString& operatorKey, TADOConnection* connection, TDBGrid* grid, const QString& formName,
                   QObject* parent = nullptr);
    ~TFilterBuilder() override;

    // Builds the controls on the panel; 0 columns: as many as its width holds.
    void BuildOnPanel(QWidget* panel, int fixedColumns);
    // Panel width div 320 when that is more than 1, else 2.
    static int GetColumnCount(const QWidget* panel);
    // The working values again from the dataset's rows (after rows changed).
    void RefreshFilter();
    // Filters again with the values the controls hold now.
    void Refilter();

    QString FieldList() const { return m_fieldList; }
    // Rebuilds the controls for another comma list of fields.
    void SetFields(const QString& fieldList);
    void LoadFilterFields();
    void SaveFilterFields();
    // The field-choice dialog; true when a new list was taken.
    bool ShowFilterSetDialog();

    // Asked first for every record; the bar's own rule follows when it accepts.
    std::function<void(TDataSet&, bool&)> PreFilter;
    std::function<void()> OnFiltered;

    const TQuickFilter& Filter() const { return m_filter; }
    QWidget* Panel() const { return m_panel; }
    int ColumnCount() const { return m_columns; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Group;
    void bindDataSet();
    void buildGroups();
    void layout();
    void readControls();
    void fillLists();
    void saveValues();
    void restoreValues();

    QString m_operatorKey;
    TADOConnection* m_connection;
    QPointer<TDBGrid> m_grid;
    QString m_formName;
    QString m_fieldList;
    QPointer<QWidget> m_panel;
    int m_fixed = 0;
    int m_columns = 2;
    bool m_built = false;
    bool m_filtering = false;
    std::vector<std::unique_ptr<Group>> m_groups;
    std::vector<std::pair<QString, std::pair<QString, QString>>> m_saved; // field -> values
    TQuickFilter m_filter;
    TDataSet* m_dataSet = nullptr;
    Event<TDataSet&>::Connection m_beforeOpen, m_afterOpen;
    Event<TDataSet&, bool&>::Connection m_filterHook;
};

} // namespace orvia
