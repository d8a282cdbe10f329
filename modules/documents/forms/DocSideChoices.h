#pragma once
// The choices the viewer and the edit window both ask for a document: its
// readers in the read-list dialog and its classification nodes in the node
// chooser ("文档结点选择窗"). False: cancelled.

#include "modules/documents/forms/TReadManNoFrm.h"

#include <QHash>
#include <QStringList>
#include <functional>

class QAction;
class QWidget;

namespace orvia {
class TADOConnection;
class TvqDM;
} // namespace orvia

namespace orvia::modules::documents {

bool ChooseDocReaders(QWidget* parent, TvqDM* dm, TADOConnection& connection, const QString& docId, bool mustRead, ReadListChoice& choice);
// `nodes` the ticked ones on entry, the chosen ones on OK.
bool ChooseDocNodes(QWidget* parent, TADOConnection& connection, QStringList& nodes);
// The attachments' names in a new order, dragged in the sort dialog, each
// with its key (the list's own order on entry).
bool ChooseAttachmentOrder(QWidget* parent, TvqDM* dm, const QString& caption, QStringList& names, QStringList& keys);

// An action of a document window, kept in `actions` by its name: a failure
// of its work is shown in a message ("提示") instead of going further.
QAction* AddDocAction(QWidget* owner, QHash<QString, QAction*>& actions, const char* name, const QString& caption, std::function<void()> work);

// The nodes the stored document is under.
QStringList StoredDocNodes(TADOConnection& connection, const QString& docId);

} // namespace orvia::modules::documents
