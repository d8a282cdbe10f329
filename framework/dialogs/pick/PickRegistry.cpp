/*
 * Holds the picker definitions for the life of the program and finds them by class name or
 * dispatch code. RegisterPickDefinition fills the store, the Find functions read it, and
 * CreatePicker builds a dialog for a name already registered. The store also keeps two callbacks
 * set from outside, which are empty until then, so their users must test them before calling.
 */
#include "framework/dialogs/pick/PickRegistry.h"

#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/registry/NameRegistry.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/core/Exceptions.h"

#include <deque>

namespace orvia {

namespace pick {

namespace {
struct DefinitionEntry {
    QString key;
    const PickDefinition* definition = nullptr;
};

struct Store {
    // A deque, because the name entries and callers hold pointers to its elements: push_back on a
    // deque leaves existing elements where they are, while a vector could move them.
    std::deque<PickDefinition> definitions;
    NameRegistry<DefinitionEntry> byName;
    PickOrderWindow orderWindow;
    PickObjectAction objectAction;
};

Store& store()
{
    // Created on first use, so a registration that runs during static initialisation also finds it
    // ready.
    static Store s;
    return s;
}
} // namespace

void SetPickOrderWindow(PickOrderWindow window)
{
    store().orderWindow = std::move(window);
}

const PickOrderWindow& GetPickOrderWindow()
{
    return store().orderWindow;
}

void SetPickObjectAction(PickObjectAction action)
{
    store().objectAction = std::move(action);
}

const PickObjectAction& GetPickObjectAction()
{
    return store().objectAction;
}

const PickDefinition* FindPickDefinition(QStringView nameOrCode)
{
    const DefinitionEntry* e = store().byName.find(nameOrCode);
    return e ? e->definition : nullptr;
}

namespace {
QString keyFor(QStringView code, bool multiple)
{
    // The code "12" gives "12#multiple" or "12#single", so two pickers can share one code.
    return code.toString() + (multiple ? QStringLiteral("#multiple") : QStringLiteral("#single"));
}
} // namespace

const PickDefinition* FindPickDefinitionFor(QStringView code, bool multiple)
{
    // Without an entry for the wanted kind of choice, the plain code decides.
    if (const DefinitionEntry* e = store().byName.find(keyFor(code, multiple))) return e->definition;
    return FindPickDefinition(code);
}

std::vector<const PickDefinition*> RegisteredPickDefinitions()
{
    std::vector<const PickDefinition*> out;
    for (const PickDefinition& s : store().definitions) out.push_back(&s);
    return out;
}

const PickDefinition* RegisterPickDefinition(PickDefinition definition)
{
    Store& s = store();
    // A name already known, even as another picker's code, ends the registration here, and the
    // codes of the new definition are not entered.
    if (const PickDefinition* known = FindPickDefinition(definition.name)) return known;
    s.definitions.push_back(std::move(definition));
    const PickDefinition* kept = &s.definitions.back();
    QStringList names{kept->name};
    names += kept->codes;
    for (const QString& n : names) {
        s.byName.add(DefinitionEntry{n, kept});
        TVQFormRegist::RegisterForm(n, &TPickDialog::staticMetaObject);
    }
    const bool multiple = kept->mode == PickMode::TwoList;
    for (const QString& code : kept->codes) {
        s.byName.add(DefinitionEntry{keyFor(code, multiple), kept});
        // A two-list picker with this flag also answers requests for a single choice.
        if (kept->singleWhenNotMultiple) s.byName.add(DefinitionEntry{keyFor(code, false), kept});
    }
    return kept;
}

} // namespace pick

TPickDialog* CreatePicker(const QString& name, QWidget* parent)
{
    if (!pick::FindPickDefinition(name))
        throw Exception(QStringLiteral("没有名为“%1”的选择窗口。").arg(name));
    auto* dialog = new TPickDialog(parent);
    dialog->SetDefinitionName(name);
    return dialog;
}

} // namespace orvia
