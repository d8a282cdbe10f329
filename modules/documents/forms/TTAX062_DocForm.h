#pragma once
// "文档提醒管理": the reminders of the chosen documents, with their
// registration; new reminders of the one chosen document, changed and
// deleted ones, and the list narrowed by the reminder query.

#include "framework/forms/TvqDialog.h"
#include "modules/documents/core/DocReminders.h"

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QTableWidget;

namespace orvia::modules::documents {

class TTAX062_EditForm;
class TTAX062_DocQueryForm;

class TTAX062_DocForm : public TvqDialog {
    Q_OBJECT
public:
    TTAX062_DocForm(TADOConnection& connection, const QString& operatorNo, QWidget* parent = nullptr);
    ~TTAX062_DocForm() override;

    // The reminders of the document; a document without any starts with "新增".
    void Open(const QString& docId);
    void Refresh();
    const std::vector<DocReminderRow>& Rows() const { return m_rows; }
    const DocReminderRow* Current() const;
    bool Locate(qint64 id);
    QAction* Action(const QString& name) const;

    // How the reminder dialog is run (modally; a test may answer it).
    std::function<int(TTAX062_EditForm& form)> RunEditForm;
    // How the query dialog is run (modally; a test may answer it). False: cancelled.
    std::function<bool(TTAX062_DocQueryForm& form)> RunQuery;

    QLineEdit* EditRelevancyDoc = nullptr;
    QTableWidget* GridResult = nullptr;

private:
    void append();
    void edit();
    void view();
    void remove();
    void query();
    void showDocuments();
    QAction* addAction(const char* name, const QString& caption, std::function<void()> work);

    TADOConnection& m_connection;
    QString m_operatorNo;
    QStringList m_docs;
    DocReminderQuery m_query;
    std::vector<DocReminderRow> m_rows;
    QHash<QString, QAction*> m_actions;
    std::unique_ptr<TTAX062_DocQueryForm> m_queryForm;
};

} // namespace orvia::modules::documents
