#pragma once
// The candidate and chosen expense subjects of the subject choosers: two
// read-only grids, the chosen ones kept in the order they were added and
// left out of the candidates, locked ones neither added nor removed.

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QTableWidget;
class QWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::budgets {

struct SubjectRow {
    QString id, code, name;
    QString path;     // the subject's numbers from the top, "/A/B/"; under its payout kind in the choosers' trees
    QString namePath; // the names from the top, "管理费用/办公费"
    QString parent, payoutType;
};

// Every expense subject, in tree order, with its name path; enabled ones only when asked.
std::vector<SubjectRow> loadSubjects(TADOConnection& connection, bool enabledOnly);
// The subjects linked to the kind, in their stored order.
QStringList kindSubjectIds(TADOConnection& connection, const QString& kindNo);
// Stores the kind's subjects, departments or one department's preparers ("subjects", "departments",
// "preparers") through the server, in one step; true when anything changed.
bool setKindLinks(TADOConnection& connection, const QString& kindNo, const QString& what, const QString& deptNo, const QStringList& list);
// Fills the kind box with an empty entry and the kinds (number as data, name as text) that pass.
void fillKinds(QComboBox& box, TADOConnection& connection, const std::function<bool(const QString&)>& offered = {});
// The first pair of the ids whose paths are ancestor and descendant; empty when none.
std::pair<QString, QString> firstRelatedPair(const std::vector<SubjectRow>& subjects, const QStringList& ids);

class SubjectChoiceLists : public QObject {
    Q_OBJECT
public:
    explicit SubjectChoiceLists(QWidget* parent);

    QTableWidget* UnSelGrid() const { return m_unsel; }
    QTableWidget* SelGrid() const { return m_sel; }

    void SetCandidates(std::vector<SubjectRow> rows);
    const std::vector<SubjectRow>& Candidates() const { return m_candidates; }
    // The chosen ids in their order; ids no candidate has are dropped.
    void SetSelectedIds(const QStringList& ids);
    QStringList GetSelectedIds() const { return m_chosen; }
    void SetLockedIds(const QStringList& ids);
    // A further test a shown candidate must pass (tree branch, filter text).
    void SetCandidateFilter(std::function<bool(const SubjectRow&)> accept);
    void SetShowNamePath(bool on);

    bool IsChosen(const QString& id) const;
    bool Add(const QString& id);
    void AddAllShown();
    bool Remove(const QString& id);
    void RemoveAll();
    // The ids of the shown candidates, in order.
    QStringList ShownCandidates() const;
    QString CurrentCandidate() const;
    QString CurrentChosen() const;
    void Refresh();

signals:
    void Changed();

private:
    const SubjectRow* find(const QString& id) const;
    void fill(QTableWidget* grid, const std::vector<const SubjectRow*>& rows);

    QTableWidget *m_unsel, *m_sel;
    std::vector<SubjectRow> m_candidates;
    QStringList m_chosen;
    QSet<QString> m_locked;
    std::function<bool(const SubjectRow&)> m_accept;
    bool m_namePath = false;
};

} // namespace orvia::modules::budgets
