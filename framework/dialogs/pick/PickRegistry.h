#pragma once
// The pickers by name: each definition is kept here under its class name and its
// dispatch codes (names ignore case; the first registration wins), and the
// dialog class is entered in the form registry under the same names, so a
// lookup control that asks TVQFormRegist for a dispatch code gets TPickDialog,
// which then takes the definition of that code.

#include "framework/dialogs/pick/PickDefinition.h"

#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace orvia {

namespace pick {

// The definition of a class name or dispatch code, or nullptr.
const PickDefinition* FindPickDefinition(QStringView nameOrCode);
// The definition of a dispatch code for a choice of one row or of several: a code
// may have a single and a multiple picker (the data-aware combo and the lookup
// combo for several values open different ones); else its only one.
const PickDefinition* FindPickDefinitionFor(QStringView code, bool multiple);
// Every registered definition, in the order of registration.
std::vector<const PickDefinition*> RegisteredPickDefinitions();
// Keeps the definition and registers the dialog under its name and codes. Returns
// the kept definition (also when the name was taken already: then the first one).
const PickDefinition* RegisterPickDefinition(PickDefinition definition);

// The sort window a picker's "排序" opens over its chosen rows: given the
// caption, the rows' texts and their IDs, it answers the IDs in the order the
// user set, or nothing when he cancels. The forms layer, which holds the
// window, registers it; without one the pickers offer no "排序".
using PickOrderWindow = std::function<std::optional<QStringList>(QWidget* parent, const QString& caption,
                                                                  const QStringList& texts, const QStringList& ids)>;
void SetPickOrderWindow(PickOrderWindow window);
const PickOrderWindow& GetPickOrderWindow();

// Opens the form of a module code to append an object with the value (a
// parent class, "brand,class" ...) and frees it when it is done; errors reach
// the caller. The forms layer registers it; without one the pickers' own
// append actions raise an error.
using PickObjectAction = std::function<void(QWidget* parent, const QString& moduleCode, const QString& value)>;
void SetPickObjectAction(PickObjectAction action);
const PickObjectAction& GetPickObjectAction();

} // namespace pick

// Registers every picker of the program; called once at start-up.
void RegisterPickers();

// A picker dialog for the class name or dispatch code, with its definition chosen.
TPickDialog* CreatePicker(const QString& name, QWidget* parent = nullptr);

} // namespace orvia
