#pragma once
// The query templates of an object behind its condition panel: one condition
// group per registered condition, bound to the panel's designed controls; the
// operator's stored templates; the object's layout. It lays a template out in
// two columns, turns the groups into field conditions and the WHERE condition
// (values as parameters, rebuilt from the groups every time), and writes and
// reads templates in their stored form.

#include "framework/data/query/TFieldCond.h"
#include "framework/data/query/TQueryTemplateStore.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/query/TCondGroupItem.h"

#include <QDateTime>
#include <QPointer>
#include <QSize>
#include <memory>
#include <vector>

class QToolButton;
class QWidget;

namespace orvia {

class TADOConnection;
class TDatePickerBetween;

class TQueryTemplate {
public:
    TQueryTemplate(TADOConnection& connection, const QString& objectNo, const QString& handlerNo, QWidget* panel);
    ~TQueryTemplate();

    const QString& ObjectNo() const { return m_objectNo; }
    QWidget* Panel() const { return m_panel; }
    TQueryTemplateStore& Store() { return m_store; }

    // Conditions, templates and groups read again (groups lose their bindings).
    void Reload();
    void LoadTemplateList();
    void LoadLayout();
    const QStringList& Layout() const { return m_layout; }
    const std::vector<QueryTemplateRow>& Templates() const { return m_templates; }
    const QueryTemplateRow* FindTemplate(const QString& templateNo) const;

    std::vector<std::unique_ptr<TCondGroupItem>>& Groups() { return m_groups; }
    TCondGroupItem* GroupOfNo(const QString& condNo) const;
    TCondGroupItem* GroupOfName(const QString& condName) const;
    QString CondNoOfName(const QString& condName) const;

    // The form registers one condition by its field (ignoring case).
    void BindCondition(const QString& condField, const QString& value1Name, const QString& otherNames,
                       const QString& value2Name);
    // After binding: remembers every control's place, state and value; drops
    // groups without controls.
    void TakeSnapshot();
    void RestoreSnapshot(bool withValues);
    // Whether no group's lead lies more than 300 pixels from the panel's left.
    bool NarrowDesign = true;

    QString CurrentTemplateNo = QStringLiteral("0");
    QString SavedTemplateNo;
    QString ExtraCondition;
    int MinFormWidth = -1;

    // Lays a template ("-1" the general query) out; returns the height used.
    int ShowTemplate(const QString& templateNo);
    // The template's columns (condition numbers, or names when not byCondNo).
    void LoadTemplateState(bool byCondNo, const QString& templateNo, QStringList& right, QStringList& left,
                           QString* name = nullptr, QString* description = nullptr);
    void SplitByLayout(QStringList& left, QStringList& right) const;
    int LayoutColumns(bool byCondNo, const QStringList& left, const QStringList& right);

    // Widens or narrows the form holding the panel so that `extra` pixels of
    // the panel show: never below MinFormWidth or 400; above 400, 15 more.
    void FitFormWidth(int extra);
    // Every group whose two values are date pickers gets the period button
    // (TDatePickerBetween) counted from the date given, as a rule the server's.
    void LinkDateRanges(const QDateTime& today);
    void LinkDateRanges();
    const std::vector<std::unique_ptr<TDatePickerBetween>>& DateRanges() const { return m_dateRanges; }

    TFieldConds BuildFieldConds() const;
    // Empty when no group gives a condition.
    TSqlCondition BuildCondition(const QString& listTable, const QString& keyField) const;
    // The text that refuses a template reaching data the operator may not see; empty when it does not.
    QString CheckConstraints(const QString& templateNo) const;
    QString DescribeCondition(const QString& condName, bool withPrefix) const;

    // For the editors.
    // The panel laid out with these columns (condition names) from the
    // design places, the values as they are; the height used.
    int Preview(const QStringList& leftNames, const QStringList& rightNames);
    // The groups chosen together (type 3) under a grouping number; none for an empty number.
    std::vector<TCondGroupItem*> GroupMembers(const QString& groupNo) const;
    // The value window of the editors: the condition's controls, with those of
    // the groups chosen together with it, move onto `panel` 8 pixels in from
    // their common top-left, visible and enabled; `size` is what the window's
    // panel needs, `dateType` the largest period of the members with a date
    // (-1 without one), `enable` the last member's. Restoring puts them back
    // where they were on the condition panel and gives every member the
    // window's choice; a member with dates whose condition holds takes the
    // period (counted from `today`), the others none.
    struct EditPlacement {
        QSize size{30, 50};
        int dateType = -1;
        bool enable = true;
    };
    EditPlacement PlaceGroupForEdit(const QString& condName, QWidget* panel);
    void RestoreGroupFromEdit(const QString& condName, bool enable, int dateType, const QDate& today);
    void ApplySelection(const QStringList& left, const QStringList& right);
    bool HasNoEditableGroup() const;
    // The other members of a condition's grouping (types 2 and 3) and its type.
    QStringList GroupMates(const QString& condName, int* groupType = nullptr) const;
    // The template's stored form for these columns (names).
    QString BuildCondListXml(const QStringList& left, const QStringList& right);
    void ApplyCondListXml(const QString& text);

    // Writes a template ("-1" new); SavedTemplateNo holds the number written.
    void SaveTemplate(const QString& templateNo, const QString& name, bool directRun, const QString& keyField,
                      const QString& listTable, const QString& listSql, const QStringList& right, const QStringList& left,
                      const QString& description);
    void DeleteTemplate(const QString& templateNo);

private:
    static bool holdsDate(const TCondGroupItem& g);
    static void clearDates(const TCondGroupItem& g);
    static void runRadioGroups(const TCondGroupItem& g);
    std::vector<TCondGroupItem*> editMembers(const QString& condName) const;

    struct Placed {
        QPointer<QWidget> control;
        QPoint pos;
        bool visible, enabled;
        QString value;
    };

    TADOConnection& m_connection;
    QString m_objectNo;
    QPointer<QWidget> m_panel;
    TQueryTemplateStore m_store;
    std::vector<RegisteredCondition> m_conditions;
    std::vector<QueryTemplateRow> m_templates;
    QStringList m_layout;
    std::vector<std::unique_ptr<TCondGroupItem>> m_groups;
    std::vector<Placed> m_snapshot;
    std::vector<std::unique_ptr<TDatePickerBetween>> m_dateRanges;
    std::vector<QPointer<QToolButton>> m_rangeButtons;
    QPoint m_editOrigin{-1, -1};
};

} // namespace orvia
