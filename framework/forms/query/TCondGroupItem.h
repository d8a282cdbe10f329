#pragma once
// One condition group of a query template: a registered condition and the
// designed controls of the form's condition panel that show it. The group
// moves, shows, hides, fills and reads its controls together; its values are
// read and written in the template's value forms.

#include "framework/data/query/TRegisteredConditions.h"
#include "platform/core/Variant.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

namespace orvia {

class TCondGroupItem {
public:
    TCondGroupItem(QWidget* panel, const RegisteredCondition& condition);

    RegisteredCondition Condition;
    const QString& CondNo() const { return Condition.CondNo; }
    const QString& CondName() const { return Condition.CondName; }

    // Binds the panel's direct children of these names (names not found are
    // skipped); the controls are kept ordered by Left, then Top.
    void BindControls(const QStringList& names);
    void SetValueControls(const QString& first, const QString& second);
    // Empties the group (a first value control hidden at design drops it).
    void Unbind();
    const std::vector<QPointer<QWidget>>& Controls() const { return m_controls; }
    QWidget* ValueControl1() const { return m_value1; }
    QWidget* ValueControl2() const { return m_value2; }
    QWidget* Lead() const;
    void Recalc();
    int LeadLeft = 0, LeadTop = 0, LeadWidth = 0, LeadHeight = 0, TotalWidth = 0, Rows = 1;

    bool Visible() const { return m_visible; }
    void SetVisible(bool on);
    bool Enable = true;   // a default the user may change (else a fixed value)
    int SelectType = 0;   // 0 not shown, 1 left column, 2 right column
    int RowNum = 0;
    int DateType = 0;     // 0/-1 no period; 1 today ... 5 this year

    // Values as the condition builder takes them (dates, numbers, booleans
    // typed); a lookup's chosen keys as a quoted list with "@#@" for commas.
    Variant GetValue1() const { return valueOf(m_value1); }
    Variant GetValue2() const { return valueOf(m_value2); }
    // Sets a value from its stored text (empty: no value).
    void SetValue1(const QString& text) { setValueOf(m_value1, text); }
    void SetValue2(const QString& text) { setValueOf(m_value2, text); }
    // The stored text of a value.
    static QString ValueText(const Variant& v);
    // The current period's days into the two value controls.
    void ApplyDateType(int dateType, const QDate& today);

    void MoveTo(const QPoint& point);
    int RightEdge() const;
    // The width a control takes in a column: a radio group's width per item column.
    static int ColumnWidth(const QWidget* control);
    // No radio button, or the first one checked.
    bool AllowsCondition() const;
    // What the group's values say in words.
    QString DescribeValues() const;

private:
    static Variant valueOf(QWidget* control);
    static void setValueOf(QWidget* control, const QString& text);

    QWidget* m_panel;
    std::vector<QPointer<QWidget>> m_controls;
    QPointer<QWidget> m_value1, m_value2;
    bool m_visible = true;
};

} // namespace orvia
