#pragma once
// "附件维护窗": the attachments of one document — files added, replaced by a
// newer edition, deleted, opened and downloaded, their numbers and page
// counts typed and their order changed — kept in the window until "确定"
// writes the list as a whole.

#include "framework/forms/TvqDialog.h"
#include "modules/documents/core/DocAttachments.h"

#include <functional>
#include <memory>

class QAction;
class QTableWidget;

namespace orvia::modules::documents {

class TDocAttachEditForm : public TvqDialog {
    Q_OBJECT
public:
    TDocAttachEditForm(TADOConnection& connection, const QString& docId, QWidget* parent = nullptr);

    void LoadAttachments();
    const std::vector<DocAttachment>& List() const { return m_list; }
    QAction* Action(const QString& name) const;
    // Writes the list; false (the reason shown) when refused, the list kept.
    bool Save();

    // The files to add, the file of a new edition, where to download one, the new
    // order of the names (the sort dialog) — dialogs a test may answer.
    std::function<QStringList()> AskFiles;
    std::function<QString()> AskFile;
    std::function<QString(const QString& name)> AskSavePath;
    std::function<bool(QStringList& names, QStringList& keys)> AskOrder;
    // Opens a file (the desktop's program for its type).
    std::function<void(const QString& path)> OpenFile;

    QTableWidget* GridAttach = nullptr;

private:
    QAction* addAction(const char* name, const QString& caption, std::function<void()> work);
    void fill();
    void readTyped();
    int current() const;

    TADOConnection& m_connection;
    QString m_docId;
    std::unique_ptr<TDocumentRule> m_rule;
    std::vector<DocAttachment> m_list;
    QHash<QString, QAction*> m_actions;
    AttachmentCopies m_copies;
};

} // namespace orvia::modules::documents
