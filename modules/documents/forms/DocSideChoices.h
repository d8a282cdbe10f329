#pragma once
// The choices the viewer and the edit window both ask for a document: its
// readers in the read-list dialog and its classification nodes in the node
// chooser ("文档结点选择窗"). False: cancelled.

#include "modules/documents/forms/TReadManNoFrm.h"

#include <QStringList>

class QWidget;

namespace orvia {
class TADOConnection;
class TvqDM;
} // namespace orvia

namespace orvia::modules::documents {

bool ChooseDocReaders(QWidget* parent, TvqDM* dm, TADOConnection& connection, const QString& docId, bool mustRead, ReadListChoice& choice);
// `nodes` the ticked ones on entry, the chosen ones on OK.
bool ChooseDocNodes(QWidget* parent, TADOConnection& connection, QStringList& nodes);
// The nodes the stored document is under.
QStringList StoredDocNodes(TADOConnection& connection, const QString& docId);

} // namespace orvia::modules::documents
