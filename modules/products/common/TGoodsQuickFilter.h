#pragma once
// The quick filter of a code-table list of this area: an edit in the list's
// title bar whose text narrows the rows on the client (no query is sent) to
// those whose first field, else one of the others, holds it. How the text is
// compared (as typed, trimmed, upper case) is each list's own.

#include "platform/db/Event.h"

#include <QString>
#include <QStringList>

class QLineEdit;

namespace orvia {
class TDataSet;
class TvqBaseCustomizeTableForm;
} // namespace orvia

namespace orvia::modules::products {

class TGoodsQuickFilter {
public:
    enum class Match {
        AsTyped,       // the text as typed, case-sensitive
        Trimmed,       // the trimmed text, case-sensitive
        TrimmedFilled, // trimmed; a row with any of the fields empty is hidden
        UpperCase,     // trimmed, text and values compared in upper case
    };

    // The edit `editName` with its caption goes into the form's title bar;
    // every change of its text filters the form's list again.
    TGoodsQuickFilter(TvqBaseCustomizeTableForm& form, const QString& editName, const QString& caption, QStringList fields,
                      Match match);

    QLineEdit* Edit() const { return m_edit; }
    // Whether the edit holds a text that filters (its trimmed text is not empty).
    bool Active() const;
    bool Accepts(TDataSet& row) const;
    // Hooks the rule on the form's list, after the handlers already there
    // (the framework's filter bar takes every row it does not refuse).
    void Attach();
    // After the form set the list's filter: filtered while the edit holds a text.
    void Hold();

private:
    TvqBaseCustomizeTableForm& m_form;
    QLineEdit* m_edit = nullptr;
    QStringList m_fields;
    Match m_match;
    bool m_attached = false;
    Event<TDataSet&, bool&>::Connection m_rule;
};

} // namespace orvia::modules::products
