#pragma once
// The maintenance form of a code table, opened for a lookup control that
// lets the operator add a record: made under the hourglass cursor and kept
// only when the operator may add (101) or edit (201) on the object of the
// code; otherwise it is freed and phrase 1017 is shown.

#include <QString>

class QWidget;
struct QMetaObject;

namespace orvia {

class TvqDM;

// The new form (the caller owns it), or none when the operator lacks both
// rights. Raises when the class makes no widget.
QWidget* CreateCodeEntryForm(TvqDM& dm, const QMetaObject* formClass, const QString& code);
// Lets the module's dispatcher create its maintenance forms this way.
void InstallCodeEntryForms(TvqDM& dm);

// The operations that open a code table's maintenance form.
inline constexpr int HandleAppend = 101;
inline constexpr int HandleModify = 201;
// "no right for this operation"
inline constexpr int PhraseNoRight = 1017;

} // namespace orvia
