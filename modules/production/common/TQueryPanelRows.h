#pragma once
// The rows of a production list's query panel: text boxes, lookups, radio
// choices (the first chosen) and day ranges behind radio buttons. Of the day
// ranges made here, only the chosen one's days can be typed; the others are
// cleared, so one range decides the query.

#include <QObject>
#include <QString>
#include <initializer_list>
#include <tuple>
#include <vector>

class QButtonGroup;
class QFormLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace orvia {
class TADOConnection;
class TDateEdit;
class TSqlCondition;
class TTreeSqlSource;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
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
    // The department tree (its paths in `pathField`); filled from the account set by fillDepartments, once.
    TvqLookUpTreeView* departments(const char* name, const char* caption, const char* pathField);
    void fillDepartments(TADOConnection& connection);

private:
    void chooseRange(QRadioButton* chosen);
    QWidget& m_panel;
    QFormLayout* m_rows;
    std::vector<std::tuple<QRadioButton*, TDateEdit*, TDateEdit*>> m_ranges;
    TvqLookUpTreeView* m_departmentTree = nullptr;
    TTreeSqlSource* m_departments = nullptr;
};

// The conditions a panel's controls add to a list's query, each with AND and only when filled:
// the keys chosen in a lookup (an enabled one) between `head` and `tail`;
void AddChosenKeys(TSqlCondition& c, const TvqLookUpComboBox2& combo, const QString& head, const QString& tail = {});
// a day range on a column, from the first day at 00:00:00 to the end of the last (a range ending before it
// starts is refused);
void AddDayRange(TSqlCondition& c, const char* column, const TDateEdit& from, const TDateEdit& to);
// the bills of the departments chosen in the tree, each with its sub-tree (the stored paths compared);
void AddDepartments(TSqlCondition& c, const TvqLookUpTreeView& tree, const char* column);
// a remark contained in the bill's Memo or in a Memo of its lines (`lineTable` of `kind`).
void AddMemoSearch(TSqlCondition& c, const QString& memo, const char* lineTable, const char* kind);

} // namespace orvia::modules::production
