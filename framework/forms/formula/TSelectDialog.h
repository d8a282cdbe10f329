#pragma once
// The multiple choice of accounting subjects from the tree of their types
// and paths: the candidates under the chosen tree node that pass the typed
// filter (number, code or name) are chosen into the list on the right; a
// subject is refused while one of its ancestors or descendants is chosen.
// Heirs refuse more (CheckSelection), keep chosen rows (AllowParentNodes) or
// give the chosen rows marks. OK gives the chosen numbers and the numbers of
// the candidates listed at that moment.

#include "framework/data/formula/SubjectChoice.h"
#include "framework/forms/TvqDialog.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace orvia {

class TADOConnection;

class TSelectDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TSelectDialog(QWidget* parent = nullptr);

    // The subjects in use (TAF134), in the order of their paths, under their types ("/-1/" + type + path).
    static std::vector<TSubjectChoice::Subject> SubjectsInUse(TADOConnection& connection);
    // The subjects in use, their types named in the tree by code and name (TAF135).
    void ShowSubjectsInUse(TADOConnection& connection, const QString& chosenList);
    // Names of the tree's nodes that are no subjects (the subject types), by number.
    QHash<QString, QString> NodeNames;

    // The subjects to choose from (NoPath "/-1/" + type + the subject's path) and the chosen list.
    virtual void ShowSelected(std::vector<TSubjectChoice::Subject> subjects, const QString& chosenList);
    // The candidates under a tree node ("-1" the root: all).
    void SelectNode(const QString& nodeId);
    // The candidates whose number, code or name holds the text (any letter case).
    void SetFilterText(const QString& text);
    // Choosing and giving back, as the arrow buttons do; a refusal is shown.
    bool Choose(const QString& id);
    void ChooseAll();
    void GiveBack(const QString& id);
    void GiveBackAll();
    // The tree beside the candidates, shown or hidden.
    void ShowTree(bool on);
    // OK: false while the dialog stays open.
    virtual bool Accept();

    QString SelectedIds, UnselectedIds;
    QStringList CandidateIds() const;
    const std::vector<TSubjectChoice::Chosen>& ChosenRows() const { return m_chosen; }

    QTreeWidget* TreeView1 = nullptr;
    QTableWidget* CandidateGrid = nullptr;
    QTableWidget* ChosenGrid = nullptr;
    QLabel* ChosenLabel = nullptr;
    QLineEdit* FilterEdit = nullptr;
    QPushButton *btnShowSub = nullptr, *btnHideSub = nullptr;

protected:
    // May the candidate join the chosen subjects? Refusals are shown here.
    virtual bool CheckSelection(const QString& id);
    // May the chosen row be given back?
    virtual bool AllowParentNodes(const QString& /*id*/) { return true; }
    // The row a newly chosen subject gets.
    virtual TSubjectChoice::Chosen NewChosen(const QString& id) { return {id, false, false}; }
    // A chosen row about to be given back.
    virtual void GivingBack(const TSubjectChoice::Chosen& /*row*/) {}
    void showChosen();
    void refilter();
    std::vector<TSubjectChoice::Chosen> m_chosen;
    TSubjectChoice m_choice;

private:
    std::vector<TSubjectChoice::Subject> m_subjects;
    QString m_node = QStringLiteral("-1");
    QString m_filter;
    bool m_settingUp = true;
};

} // namespace orvia
