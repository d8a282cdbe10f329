#pragma once
// What one stored layout of a report holds, as the upkeep window's overview
// and description show it: the chosen query and filter conditions in order
// with their values and fixed marks, the chosen summary items with their
// levels, and the shown columns. Read from the layout's stored settings; the
// values are those the layout sets (the report's own values come back
// before Read returns, whichever way it is left).
//
//     const TLayoutOverview overview = TLayoutOverview::Read(sources, number);
//     overview.Describe(*richEdit);

#include <QString>
#include <QStringList>

#include <vector>

class QTextEdit;

namespace orvia {

struct TLayoutSources;

struct TOverviewCondition {
    QString Caption;
    QString Value;
    bool Fixed = false;
};

struct TOverviewSummary {
    QString Caption;
    bool Fixed = false;
    // The checked levels by name ("一级", "二级", ...); empty for an item without levels.
    QStringList Levels;
};

class TLayoutOverview {
public:
    // Layout `number` of the report; an empty overview when it is not found (or 0 and below).
    static TLayoutOverview Read(const TLayoutSources& sources, int number);

    int Number = 0;
    QString Note;
    // Which of the three settings the layout stores.
    bool HasConditions = false;
    bool HasSummary = false;
    bool HasListFields = false;
    std::vector<TOverviewCondition> Query;
    std::vector<TOverviewCondition> Filter;
    std::vector<TOverviewSummary> Summary;
    // The shown columns' titles in order.
    QStringList Columns;

    // The summary items of one kind as the description lists them: each item, or an item
    // with levels once per checked level (caption + level name).
    QStringList SummaryTexts(bool fixed) const;
    // The description: its sections, each a heading, a line break, four blanks and its text.
    QString Description() const;
    // The description into a read-only rich edit: black text, blue headings.
    void Describe(QTextEdit& edit) const;

private:
    struct TSection {
        QString Heading;
        QString Text;
    };
    std::vector<TSection> sections() const;
};

} // namespace orvia
