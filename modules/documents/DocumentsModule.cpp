/*
 * Registers the module's document reminders and enters ShowDocumentsOfKind in the method registry,
 * where it can be found by its name as text.
 */
#include "modules/documents/DocumentsModule.h"

#include "framework/registry/TVQMethodRegist.h"
#include "modules/documents/core/DocReminders.h"
#include "modules/documents/forms/TDocFullScreenForm.h"

namespace orvia::modules::documents {

void registerDocumentsModule()
{
    RegisterDocReminders();
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&)>(QStringLiteral("ShowDocumentsOfKind"), &ShowDocumentsOfKind);
}

} // namespace orvia::modules::documents
