#pragma once
// The user layouts of one standard report (rows of TAF225) and the state of
// the report window they keep. A layout stores three XML fragments:
//   conditions  <FilterStr> the condition controls of the query page and the
//               filter panel with place, visibility and value </FilterStr>
//               <ListSn> the chosen condition captions in order (hex) </ListSn>
//   groups      <TatolField> the chosen group items with Fixed and levels
//   columns     <VisibleField> the grid's columns (Selected = not shown)
// The window as it was first shown is the standard layout (number 0): a
// layout restores controls to their first places whatever it stored.
//
//     TReportTemplate layouts(connection, objectNo);
//     layouts.ConditionSheet = page; layouts.RefreshPanel = filters;
//     layouts.GroupItems = &items; layouts.ReportGrid = grid;
//     layouts.SnapshotInitial();
//     layouts.ApplyTemplateToGrid(number);   // 0: back to the standard layout

#include <QDate>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QDomElement;
class QWidget;

namespace orvia {

class TADOConnection;
class TDBGrid;
class TSelectItems;

struct TLayoutRow {
    int No = 0;
    QString Name;
    QString Note;
    QString HandlerNo;
    QString HandlerName;
    QString Viewers;
    int ListNo = 0;
};

class TReportTemplate {
public:
    TReportTemplate(TADOConnection& connection, int objectNo);

    QWidget* ConditionSheet = nullptr;
    QWidget* RefreshPanel = nullptr;
    TSelectItems* GroupItems = nullptr;
    // The column chooser's model (a selected column is one not shown); the
    // grid variant of the applies uses ReportGrid instead.
    TSelectItems* ColumnItems = nullptr;
    TDBGrid* ReportGrid = nullptr;
    // Group fields never offered (",A,B").
    QString ExcludedGroupFields;
    // The operator's employee number: every write names him the layout's maker.
    QString HandlerNo;
    // The chosen condition entries in their order (captions, "空格", "换行"):
    // written by a capture, read back by each apply.
    QStringList ConditionOrder;
    // A capture writes the chosen group fields as fixed: they stay chosen
    // when the layout is applied (its other offered fields are not chosen).
    bool ChosenGroupsFixed = false;

    // Date controls that stand for a period of today ("本日" 1, "本周" 2, "本月" 3,
    // "本季" 4, "本年" 5) by control name: kind and control index (1 the first
    // day of the period, else today). A layout keeps and brings back the kind.
    QHash<QString, std::pair<int, int>> DateKinds;
    static QDate RelativeDate(int kind, int controlIndex, const QDate& today);

    int ObjectNo() const { return m_objectNo; }

    // --- the list -----------------------------------------------------------------
    // Every complete layout of the object in list order (read again once stale).
    const std::vector<TLayoutRow>& Layouts();
    const TLayoutRow* FindLayout(int number);
    // The note of any layout of the object, complete or not; none when there is no such layout.
    std::optional<QString> NoteOf(int number);
    void Reload();
    void Invalidate() { m_stale = true; }
    bool HasCompleteTemplates();

    // --- snapshots ----------------------------------------------------------------
    // The window as first shown: its controls' places and the fixed group fields.
    void SnapshotInitial();
    void CaptureState();
    QString GetFilterComponentsXml() const { return m_filterXml; }
    QString GetTotalFieldXml() const { return m_totalXml; }
    QString GetListFieldXml() const { return m_listXml; }

    // The state the defaults stand for (number 0 of ApplyTemplate).
    void SnapshotDefaults();

    // --- applying -------------------------------------------------------------------
    // A layout onto the conditions, group items and the column chooser's
    // model; number 0 or below: the defaults snapshot. False when the object
    // has no complete layout of that number (nothing changes).
    bool ApplyTemplate(int number);
    // Only the values of the conditions (number 0 or below: the initial ones).
    bool ApplyFilterComponents(int number);
    // The conditions' values as they stand, and those values back (places, visibility and
    // enabled states left alone): what a step changed goes when it is given up.
    QString ConditionValues();
    void RestoreConditionValues(const QString& fragment);
    // The window as first shown, the column chooser's model included.
    void RestoreInitial();
    // A layout (number above 0) or the standard layout onto the window; false
    // when the object has no complete layout of that number (nothing changes).
    bool ApplyTemplateToGrid(int number);
    // The group fields and the shown columns of the last apply (comma lists).
    QString CheckedGroupFields;
    QString ShownColumns;
    // The group fields the standard layout chooses.
    QString InitialGroupFields() const;
    // The group fields the report itself fixes (",A,B"), as first shown.
    QString InitialFixedGroupFields() const { return m_fixedGroupFields; }

    // --- offering the group items ------------------------------------------------------
    // The report's own list of shown summary fields (empty: all): the others are left out.
    void SetSummarySetup(const QStringList& fields);
    QString SummaryLeftOut() const { return m_summaryLeftOut; }
    // 0: the unselected items are not offered (the layout decides); 1: every
    // item neither excluded nor left out is offered, unselected ones not fixed.
    void SetSummaryItemsOffered(int kind);

    // --- writes (each in one transaction; the list is read again) ----------------------
    int InsertTemplate(const QString& name, const QString& viewers, const QString& note);
    void SaveHeader(int number, const QString& name, const QString& viewers, const QString& note);
    // The window's present state into the layout.
    void SaveSettings(int number);
    void DeleteTemplate(int number);
    // The object's layouts numbered 1, 2, ... in the given order.
    void SetListOrder(const std::vector<int>& numbers);
    // A copy of a layout under a new number (0 when the source or name is missing).
    int CopyTemplate(int source, const QString& name, const QString& note);

    // The three stored fragments of a complete layout (conditions, groups, columns); none when
    // the object has no complete layout of that number.
    std::optional<std::vector<QString>> StoredFragments(int number) { return readFragments(number); }
    // The fragments' parts, for the window's own use.
    static QString EncodeEntry(const QString& entry);
    static QString DecodeEntry(const QString& name);

private:
    struct TInitialPlace {
        QPointer<QWidget> Control;
        QPoint Place;
    };
    void captureContainer(QWidget* container, QDomElement& parent, bool recordPlaces);
    void restoreContainer(QWidget* container, const QDomElement& element);
    void restoreFilterComponents(const QString& fragment);
    void restoreConditionOrder(const QString& fragment);
    void restoreTotalFields(const QString& fragment);
    void restoreGridColumns(const QString& fragment);
    void restoreListFields(const QString& fragment);
    // A stored layout's three fragments onto the window, the columns by `restoreColumns`.
    bool applyStored(int number, void (TReportTemplate::*restoreColumns)(const QString&));
    std::optional<std::vector<QString>> readFragments(int number);
    bool ownsLayout(int number);
    QDate serverToday();

    TADOConnection& m_connection;
    int m_objectNo;
    std::vector<TLayoutRow> m_rows;
    bool m_stale = true;
    QString m_filterXml, m_totalXml, m_listXml;
    QString m_initialFilter, m_initialTotal, m_initialList;
    QString m_defaultFilter, m_defaultTotal, m_defaultList;
    // 0: layout and values; 2: values only.
    int m_restoreMode = 0;
    bool m_restoringDefaults = false;
    QString m_fixedGroupFields;
    QString m_summaryLeftOut;
    QStringList m_summarySetup;
    bool m_recording = true;
    int m_treeCounter = 0;
    QHash<QWidget*, TInitialPlace> m_initialPlaces;
};

} // namespace orvia
