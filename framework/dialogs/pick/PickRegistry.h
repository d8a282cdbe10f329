#pragma once
// The pickers by name: each spec is kept here under its class name and its
// dispatch codes (names ignore case; the first registration wins), and the
// dialog class is entered in the form registry under the same names, so a
// lookup control that asks TVQFormRegist for a dispatch code gets TPickDialog,
// which then takes the spec of that code.

#include "framework/dialogs/pick/PickSpec.h"

#include <QStringView>
#include <vector>

namespace orvia {

namespace pick {

// The spec of a class name or dispatch code, or nullptr.
const PickSpec* FindPickSpec(QStringView nameOrCode);
// The spec of a dispatch code for a choice of one row or of several: a code
// may have a single and a multiple picker (the data-aware combo and the lookup
// combo for several values open different ones); else its only one.
const PickSpec* FindPickSpecFor(QStringView code, bool multiple);
// Every registered spec, in the order of registration.
std::vector<const PickSpec*> RegisteredPickSpecs();
// Keeps the spec and registers the dialog under its name and codes. Returns
// the kept spec (also when the name was taken already: then the first one).
const PickSpec* RegisterPickSpec(PickSpec spec);

} // namespace pick

// Registers every picker of the program; called once at start-up.
void RegisterPickers();

// A picker dialog for the class name or dispatch code, with its spec chosen.
TPickDialog* CreatePicker(const QString& name, QWidget* parent = nullptr);

} // namespace orvia
