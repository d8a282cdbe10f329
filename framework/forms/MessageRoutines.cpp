/*
 * Packs a message into a MessageRequest, with text and caption in the installation's terms, and
 * hands it to the message presenter, whose answer is returned.
 */
#include "framework/forms/MessageRoutines.h"

#include "framework/data/datamodules/TermRenaming.h"

namespace orvia {

int ShowMsgBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int style,
               const QString& buttonCaptions)
{
    // Keeps the cast to MessageBoxKind below within 0 to 2.
    if (style < 0 || style > 2) return 0;
    MessageRequest request;
    request.owner = owner;
    request.text = ReplaceIndividuationNames(text);
    request.caption = ReplaceIndividuationNames(caption);
    request.flags = flags;
    request.kind = MessageBoxKind(style);
    // Button captions go through without term replacement.
    request.buttonCaptions = buttonCaptions;
    return messagePresenter().present(request);
}

int ShowMsgBoxEx(const QString& text, const QString& caption, unsigned flags, int style,
                 const QString& buttonCaptions)
{
    return ShowMsgBox(nullptr, text, caption, flags, style, buttonCaptions);
}

void ShowMsg(const QString& text, int style)
{
    // Style 2 is left out here, although ShowMsgBox accepts it.
    if (style == 0 || style == 1) ShowMsgBoxEx(text, QString(), MB_OK, style);
}

} // namespace orvia
