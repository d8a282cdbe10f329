#pragma once
// "帮助搜索": the help topics (systems, objects and their flows) whose text
// holds what was typed, narrowed by type and a filter text; a double click
// on a topic opens it in the help centre.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/TVqHelpObjectPage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvia::help {

class THintDBEdit;

class TVqHelpSearchForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVqHelpSearchForm(QWidget* parent = nullptr);

    void SetNavigateEvent(TNavigateEvent event) { m_navigate = std::move(event); }
    // Searches for the text unless it is what was searched last.
    void SetSearchText(const QString& text);
    // " 搜 索": the topics holding the search box's text.
    void ActSearchExecute();
    // Opens the topic of the result row; the window then closes.
    void OpenRow(int row);
    // The result rows shown now, "type name|text" each.
    QStringList ShownRows() const;
    int SearchCount() const { return m_searches; }

    THintDBEdit* QSearchText = nullptr;
    QCheckBox* CheckObject = nullptr;
    QCheckBox* CheckFlow = nullptr;
    QLineEdit* QFilter = nullptr;
    QTableWidget* GridResult = nullptr;
    QPushButton* BtnSearch = nullptr;

private:
    struct Topic {
        int typeNo;
        QString typeName, searchType, searchNo, searchText, searchName;
    };
    void applyFilter();

    QList<Topic> m_topics;
    QList<int> m_shown;
    QString m_searched;
    int m_searches = 0;
    TNavigateEvent m_navigate;
};

} // namespace orvia::help
