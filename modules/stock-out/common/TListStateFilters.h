#pragma once
// Choices in a strip above a bill list that narrow the loaded bills without a
// new query: "全部" first, then the states, each choice passing the rows its
// test accepts. A disabled choice passes every row; a hidden one keeps what
// the query panel gave it.

#include "platform/db/Event.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QFrame;

namespace orvia {
class TDataSet;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::stock_out {

class TListStateFilters : public QObject {
public:
    // `refreshList` filters the loaded list again (the form's RefreshFilterState).
    TListStateFilters(TvqQueryInputForm& form, std::function<void()> refreshList);
    ~TListStateFilters() override;

    // Whether a row passes the choice at `index` (above 0).
    using Test = std::function<bool(TDataSet& row, int index)>;
    QComboBox* Add(const QString& caption, const QString& name, const QStringList& states, Test accepts);
    // A row passes the choice at index n when its integer `field` (null as 0) is n − 1.
    static Test ByState(const QString& field);
    // The choice and its caption.
    void SetShown(QComboBox* choice, bool shown);
    void SetEnabled(QComboBox* choice, bool enabled);
    // Hooks the filter into the list once (after the framework's quick filter is in place).
    void Hook();

private:
    struct Choice {
        QComboBox* box;
        Test accepts;
    };
    TvqQueryInputForm& m_form;
    std::function<void()> m_refreshList;
    QFrame* m_strip = nullptr;
    std::vector<Choice> m_choices;
    Event<TDataSet&, bool&>::Connection m_filter;
    bool m_hooked = false;
};

} // namespace orvia::modules::stock_out
