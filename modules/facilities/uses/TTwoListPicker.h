#pragma once
// The base of the registration's pickers: a tree to narrow the candidates on
// the left, the candidates in the middle, the chosen rows on the right, and
// four buttons between them that move the marked rows (or the current one),
// or all of them, across; a double click moves its row. Nothing is written:
// the caller reads the chosen rows, in their order, after OK.

#include "framework/forms/TvqDialog.h"

#include <QHash>
#include <QStringList>

#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia::modules::facilities {

class TTwoListPicker : public TvqDialog {
    Q_OBJECT
public:
    // One row of a list: its values by column name.
    using Row = QHash<QString, QString>;

    // The plain tree at the left; none where the picker put a navigation of its own there.
    QTreeWidget* Navigation() const { return m_tree; }
    QTreeWidget* Candidates() const { return m_candidates; }
    QTreeWidget* Chosen() const { return m_chosen; }
    QLabel* NavigationCaption() const { return m_treeCaption; }
    QLabel* CandidateCaption() const { return m_candidateCaption; }
    QLabel* ChosenCaption() const { return m_chosenCaption; }

    // Moves the marked rows (the current one when none is marked), or all, across.
    void MoveToChosen(bool all = false);
    void MoveToCandidates(bool all = false);
    void AddChosen(const Row& row);
    void ClearChosen();
    std::vector<Row> ChosenRows() const;
    void ShowListCounts();
    // "确定": refused with the picker's message while nothing is chosen.
    bool Confirm();

protected:
    // The tree's caption, the columns shown (name, caption), the list captions ("待选…:", "已选…:"), the unit counted and the
    // refusal of an empty choice.
    TTwoListPicker(const QString& navigationCaption, const std::vector<std::pair<QString, QString>>& columns, const QString& candidates,
                   const QString& chosen, const QString& unit, const QString& emptyRefusal, QWidget* parent);
    void SetCandidates(const std::vector<Row>& rows);
    // Puts the picker's own navigation at the left, in the plain tree's place.
    void PlaceNavigation(QWidget* navigation);

private:
    void move(QTreeWidget* from, QTreeWidget* to, bool all);
    QTreeWidgetItem* item(const Row& row) const;

    std::vector<std::pair<QString, QString>> m_columns;
    QString m_candidateText, m_chosenText, m_unit, m_emptyRefusal;
    QTreeWidget *m_tree = nullptr, *m_candidates = nullptr, *m_chosen = nullptr;
    QLabel *m_treeCaption = nullptr, *m_candidateCaption = nullptr, *m_chosenCaption = nullptr;
};

} // namespace orvia::modules::facilities
