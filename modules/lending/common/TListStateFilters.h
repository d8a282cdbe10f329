#pragma once
// The quick filters above a bill list: drop-downs of a state ("全部" first,
// then one item per state number 0, 1, ...). A list row is shown while each
// visible box is on "全部" or on the item of the row's state.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QWidget;

namespace orvia {

class TDataSet;

namespace modules::lending {

class TListStateFilters {
public:
    struct Filter {
        const char* name;    // the box's object name
        const char* caption; // its label
        const char* field;   // the list's state number
        QStringList items;   // "全部" and one item per state
    };
    // The strip goes above the list grid (in its parent's box layout); a choice runs `changed`.
    TListStateFilters(QWidget* listGrid, std::vector<Filter> filters, std::function<void()> changed);

    bool Accepts(const TDataSet& row) const;
    // A hidden box and its label filter nothing.
    void SetVisible(const char* name, bool visible);
    QComboBox* Box(const char* name) const;

private:
    struct Shown {
        Filter filter;
        QComboBox* box = nullptr;
        QWidget* label = nullptr;
    };
    std::vector<Shown> m_boxes;
};

} // namespace modules::lending
} // namespace orvia
