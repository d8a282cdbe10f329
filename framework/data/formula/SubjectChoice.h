#pragma once
// The choice of accounting subjects for a get-data function: a subject may
// not be chosen with one of its ancestors or descendants (paths compared by
// whole numbers: /1001/ is no ancestor of /10011/), and in direction mode
// each chosen subject carries a debit mark (借方) and a credit mark (贷方).
// Chosen lists read and write as "JD|1001,J|1002,1003": marks, "|" and the
// subject number, or the number alone.
//
//     TSubjectChoice choice(subjects);          // number -> NoPath, name
//     choice.Refusal("100101", {"1001"});       // the ancestor message

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia {

class TSubjectChoice {
public:
    struct Subject {
        QString Id, Code, Name, NoPath;
    };
    struct Chosen {
        QString Id;
        bool Debit = false, Credit = false;
    };

    explicit TSubjectChoice(std::vector<Subject> subjects = {});
    const Subject* Find(const QString& id) const;
    // Why the candidate may not join the chosen subjects; nullopt when it may.
    std::optional<QString> Refusal(const QString& candidate, const QStringList& chosen) const;

    // A chosen list as the callers give it; in direction mode the marks count
    // (an entry of one character, or a bare number, has neither).
    static std::vector<Chosen> ParseList(const QString& list, bool directionMode);
    // The results after OK: numbers, and "1"/"0" per number for each mark.
    static QString SelectedIds(const std::vector<Chosen>& chosen);
    static QString DebitFlags(const std::vector<Chosen>& chosen);
    static QString CreditFlags(const std::vector<Chosen>& chosen);
    // The stored list of a direction-mode choice: "JD|1001,J|1002"; a subject without marks is left out.
    static QString DirectionList(const std::vector<Chosen>& chosen);

private:
    std::vector<Subject> m_subjects;
    QHash<QString, int> m_byId;
};

} // namespace orvia
