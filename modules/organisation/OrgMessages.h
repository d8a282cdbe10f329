#pragma once
// The organisation forms' messages by phrase number: the phrase's text under
// the caption of phrase 7008 followed by the number in brackets ("(2112)").

#include "framework/forms/TvqRootForm.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::organisation {

inline void ShowPhraseBox(TvqRootForm& form, int phraseNo)
{
    form.MessageBox(&form, form.GetPhrase(phraseNo), form.GetPhrase(7008) + QStringLiteral("(%1)").arg(phraseNo),
                    MB_OK | MB_ICONINFORMATION);
}

} // namespace orvia::modules::organisation
