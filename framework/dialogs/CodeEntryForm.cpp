/*
 * Creates a maintenance form from its meta-object and hands it over only if the operator's rights
 * allow, with a hook that lets the data module do the same.
 */
#include "framework/dialogs/CodeEntryForm.h"

#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QWidget>
#include <memory>

namespace orvia {

QWidget* CreateCodeEntryForm(TvqDM& dm, const QMetaObject* formClass, const QString& code)
{
    std::unique_ptr<QWidget> form;
    bool allowed = false;
    {
        // The block ends the hourglass before a message box can open.
        WaitCursor wait;
        std::unique_ptr<QObject> made(formClass->newInstance());
        // Checked while made still owns the object, so a non-widget is freed when this raises.
        if (!made || !made->isWidgetType())
            throw Exception(QStringLiteral("无法创建窗体") + QString::fromLatin1(formClass->className()) + u'。');
        form.reset(static_cast<QWidget*>(made.release()));
        const std::unique_ptr<IRights> rights = dm.Permission->RightsOn(dm.GetObjectNoOfBillKind(code));
        allowed = rights->hasRight(HandleAppend) || rights->hasRight(HandleModify);
    }
    if (allowed) return form.release();
    form.reset();
    const Variant phrase(PhraseNoRight);
    messageBox(nullptr, dm.Phrases ? dm.Phrases->GetPhrase(phrase) : phrase.toString(), captionHint());
    return nullptr;
}

void InstallCodeEntryForms(TvqDM& dm)
{
    // Holds dm by reference; the function is stored in dm itself, so dm must not be copied or
    // moved.
    dm.CreateCodeEntryForm = [&dm](const QMetaObject* formClass, const QString& code) {
        return CreateCodeEntryForm(dm, formClass, code);
    };
}

} // namespace orvia
