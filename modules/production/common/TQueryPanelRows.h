#pragma once
// The rows of a production list's query panel: text boxes, lookups, radio
// choices (the first chosen) and day ranges behind radio buttons. Of the day
// ranges made here, only the chosen one's days can be typed; the others are
// cleared, so one range decides the query.

#include <QObject>
#include <initializer_list>
#include <tuple>
#include <vector>

class QButtonGroup;
class QFormLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::production {

class TQueryPanelRows : public QObject {
public:
    // Lays the panel out as a form of rows; lives as long as the panel.
    explicit TQueryPanelRows(QWidget& panel);
    QFormLayout& rows() const { return *m_rows; }
    QLineEdit* edit(const char* name, const char* caption);
    TvqLookUpComboBox2* lookup(const char* name, const char* code, const char* caption);
    QButtonGroup* choices(const char* name, const char* caption, std::initializer_list<const char*> texts);
    void range(const char* radio, const char* caption, const char* from, const char* to, QRadioButton*& button, TDateEdit*& start,
               TDateEdit*& end);

private:
    void chooseRange(QRadioButton* chosen);
    QWidget& m_panel;
    QFormLayout* m_rows;
    std::vector<std::tuple<QRadioButton*, TDateEdit*, TDateEdit*>> m_ranges;
};

} // namespace orvia::modules::production
