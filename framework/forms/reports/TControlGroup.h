#pragma once
// The condition groups of a report form's query page or filter panel, found
// from where the designer put the controls: each caption (a label, a long
// check box, a captioned radio group) opens a cell of its row, and the
// controls below and right of it up to the next caption belong to it. The
// groups describe the chosen conditions as text, hide, show, disable and
// clear conditions by index, follow a user layout's order and its blank cells,
// and couple "from" and "to" date pickers.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QWidget;

namespace orvia {

// One condition: its controls in order, each under a position key; entry 0 is the caption control.
using TConditionControls = std::vector<std::pair<QString, QWidget*>>;

class TControlGroup {
public:
    struct Group {
        QString Caption;
        TConditionControls Controls;
    };

    TControlGroup() = default;
    ~TControlGroup();
    TControlGroup(const TControlGroup&) = delete;
    TControlGroup& operator=(const TControlGroup&) = delete;

    QWidget* Container() const { return m_container; }
    // Scans the container when it is another one.
    void SetContainer(QWidget* container);
    void Rebuild();
    // Appends the groups found in the container.
    void ScanContainer(QWidget* container);

    int GetGroupCount() const { return int(m_groups.size()); }
    // Null outside the groups.
    const TConditionControls* GetGroup(int index) const;
    // The caption after the user's term replacements; empty outside the groups.
    QString GetCaption(int index) const;
    // 0: "caption: value" lines of every condition; 1: ",caption" of the
    // enabled ones; 2: the lines of the disabled ones; 3: the value of one.
    QString GetConditionText(int mode, int index = -1) const;

    // Index lists are comma texts of group numbers.
    void HideGroups(const QString& indexList);
    void ShowGroups(const QString& indexList);
    void DisableGroups(const QString& indexList);
    void ClearGroups(const QString& indexList);
    // Moves groups forward to the order of the captions (one pass).
    void ReorderByList(const QStringList& captions);
    // The blank cells ("空格") and line breaks ("换行") of a layout as
    // placeholder groups in front of the conditions that follow them.
    void InsertLayoutCells(QWidget* form, const QStringList& layoutList, bool threeColumns);
    void AddGroup(const QString& caption, TConditionControls controls);
    void ClearAll();

    static void CompactGroupBoxes(QWidget* container);
    void HideGroupControls(const QStringList& indexes);
    static bool IsPlaceholder(const QString& caption);

private:
    void removePlaceholders();
    QWidget* m_container = nullptr;
    std::vector<Group> m_groups;
};

// The decimal text of max(n, 0), padded with "0" to ten characters.
QString PadPosition(int n);
// A condition's values as text: a range of two dates reads "从 a 到 b".
QString GetGroupValueText(const TConditionControls& group);
void ClearGroupValues(const TConditionControls& group);
bool IsFirstOfClass(const TConditionControls& group, const QWidget* control, int index);
// A control parked out of sight, further left or right than its parent is wide.
bool IsBeyondParent(const QWidget* control);
bool HasVisibleChild(const QWidget* container);
// Re-orders each run of entries with nearly the same top by left.
void SortRowsByLeft(TConditionControls& controls);
// The first two date pickers of a condition get the period button, based on the server's date.
void PairDatePickers(QWidget* form, const TControlGroup& groups);
// Length in the program's double-byte text: two for a character outside ASCII.
int DoubleByteLength(const QString& text);

} // namespace orvia
