#pragma once
// "科目选择窗": accounting subjects chosen from their tree for a get-data
// function. A subject is refused while one of its ancestors or descendants
// is chosen; in direction mode (DPN11, DPN12) each chosen subject carries a
// debit and a credit mark, which a subject given back keeps when it is
// chosen again. OK gives the chosen numbers and their marks.

#include "framework/data/formula/SubjectChoice.h"
#include "framework/forms/TvqDialog.h"

#include <QHash>

class QLabel;
class QTableWidget;
class QTreeWidget;

namespace orvia {

class TADOConnection;

class TSubSelectDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TSubSelectDialog(QWidget* parent = nullptr);
    // The subjects in use (TAF134), in the order of their paths, as the formula dialogs offer them.
    static std::vector<TSubjectChoice::Subject> SubjectsInUse(TADOConnection& connection);

    bool DirectionMode = false;
    // The subjects to choose from (NoPath "/-1/" + type + the subject's path) and the chosen list ("JD|1001,1002").
    void ShowSelected(std::vector<TSubjectChoice::Subject> subjects, const QString& chosenList);
    // The candidates under a tree node ("-1" the root: all).
    void SelectNode(const QString& nodeId);
    // Choosing and giving back, as the arrow buttons do; a refusal is shown.
    bool Choose(const QString& id);
    void ChooseAll();
    void GiveBack(const QString& id);
    void SetMarks(const QString& id, bool debit, bool credit);
    // OK: false while the dialog stays open.
    bool Accept();

    QString SelectedIds, UnselectedIds, DebitFlags, CreditFlags;
    QStringList CandidateIds() const;
    const std::vector<TSubjectChoice::Chosen>& ChosenRows() const { return m_chosen; }

    QTreeWidget* TreeView1 = nullptr;
    QTableWidget* CandidateGrid = nullptr;
    QTableWidget* ChosenGrid = nullptr;
    QLabel* ChosenLabel = nullptr;

private:
    void refilter();
    void showChosen();
    TSubjectChoice m_choice;
    std::vector<TSubjectChoice::Subject> m_subjects;
    std::vector<TSubjectChoice::Chosen> m_chosen;
    QHash<QString, TSubjectChoice::Chosen> m_removedMarks;
    QString m_node = QStringLiteral("-1");
};

} // namespace orvia
