#pragma once
// How the fields of a form's lists are titled and shown, the same in every
// list: a label's text as its field's caption, and the row identity hidden.

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QString>

namespace orvia {

// A label's text as the caption of its field: the colon an edit's label ends
// in belongs to the label, not to the column title over the same field.
inline QString FieldCaptionOfLabel(QString text)
{
    text = text.trimmed();
    while (text.endsWith(u':') || text.endsWith(u'：')) text.chop(1);
    return text.trimmed();
}

// The identity that keys a row ("ID") is the system's own: a list hides it as
// it opens (a form's hook after this may show it).
inline void HideRowKey(TDataSet& list)
{
    if (TField* id = list.FindField(QStringLiteral("ID"))) id->SetVisible(false);
}

} // namespace orvia
