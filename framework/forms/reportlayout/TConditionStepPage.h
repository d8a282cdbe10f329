#pragma once
// The query- or filter-condition step of a new or changed layout: which of
// the report's conditions the layout shows, in which order, with which value,
// and which of them are fixed (shown with their value, not to be changed).
// The available conditions are on the left, the chosen ones in the grid;
// "空格" and "换行" are cells the report's condition layout understands (a
// blank cell, a new line). Values are set in the report's own controls,
// which the value window borrows. Nothing reaches the report until Apply.

#include <QString>
#include <QStringList>

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;
class QTableWidget;

namespace orvia {

class TControlGroup;
class TvqDialog;
class TConditionValueWindow;

struct TConditionEntry {
    QString Caption;
    int Group = -1; // -1: a "空格" or "换行" cell
    bool Fixed = false;
    QString Value;
    // Given a value in the value window: an empty one then reads "全部".
    bool ValueSet = false;
    bool IsMarker() const { return Group < 0; }
};

class TConditionStepPage : public QWidget {
    Q_OBJECT
public:
    TConditionStepPage(TControlGroup& group, bool queryKind, QWidget* parent = nullptr);
    ~TConditionStepPage() override;

    // The conditions the report's condition choice offers, by the names of their first
    // controls (empty: all); the others are neither available nor chosen. Set before Load.
    void SetOffered(const QStringList& firstControlNames);
    // The choice changed while the step is open: what was chosen stays chosen and what was
    // available stays available, as far as it is still offered; newly offered ones are available.
    void Reoffer(const QStringList& firstControlNames);
    // fromReport: the conditions the report shows are chosen (a disabled one fixed), in the
    // order `order` names (with its cells); else every condition is available.
    void Load(bool fromReport, const QStringList& order = {});
    const std::vector<TConditionEntry>& Chosen() const { return m_chosen; }
    // The lists as they stand, to be put back when a step is left without OK.
    struct TState {
        std::vector<int> Available;
        std::vector<TConditionEntry> Chosen;
    };
    TState State() const { return {m_available, m_chosen}; }
    void SetState(const TState& state);
    QStringList Available() const;
    // The chosen captions in grid order, cells included.
    QStringList Order() const;
    // The chosen conditions shown (fixed ones disabled), the others hidden; an unchosen
    // condition that had no value when the step was loaded loses the value given since.
    void Apply();

    // The commands; each does nothing where it does not apply.
    void MoveRight();
    void MoveAllRight();
    void MoveLeft();
    void MoveAllLeft();
    void MoveUp();
    void MoveDown();
    void InsertMarker(const QString& marker);
    void DeleteMarker();
    // The value window for the grid's current condition; false when the row is a cell.
    bool SetValue();
    int CurrentRow() const;
    void SetCurrentRow(int row);

    QListWidget* SrcList;
    QTableWidget* ResultGrid;
    QPushButton* BtnSetValue;
    QPushButton* BtnRight;
    QPushButton* BtnAllRight;
    QPushButton* BtnLeft;
    QPushButton* BtnAllLeft;
    QPushButton* BtnUp;
    QPushButton* BtnDown;
    QPushButton* BtnBlank;
    QPushButton* BtnNewLine;
    QPushButton* BtnDeleteMark;
    // "配置报表查询条件" (query conditions only, and only with ConfigureConditions).
    QPushButton* CfgQueryConBtn;
    // Runs the report's condition choice; the new choice after OK, nothing otherwise.
    std::function<std::optional<QStringList>()> ConfigureConditions;
    // The date kinds the value window sets, by date picker name: kind (0 a range, 1-5 本日..本年)
    // and the picker's order (1 first, 2 second). Shared with the layout object.
    std::function<std::pair<int, int>*(const QString& picker)> DateKind;
    std::function<void(const QString& picker, int kind, int order)> SetDateKind;
    // Runs the value window; tests answer in its place.
    std::function<int(TConditionValueWindow&)> RunValueWindow;

private:
    void configure();
    bool offered(int group) const;
    // Drops what is no longer offered; offered conditions in neither list become available.
    void reconcile();
    void refill(int currentRow);
    void updateActions();
    QString valueText(int group) const;
    int dateKindOf(int group) const;

    TControlGroup& m_group;
    bool m_query;
    std::vector<int> m_available;
    std::vector<TConditionEntry> m_chosen;
    std::vector<bool> m_valuedAtLoad;
    QStringList m_offered;
};

} // namespace orvia
