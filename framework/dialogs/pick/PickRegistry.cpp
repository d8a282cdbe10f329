#include "framework/dialogs/pick/PickRegistry.h"

#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/registry/NameRegistry.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/core/Exceptions.h"

#include <deque>

namespace orvia {

namespace pick {

namespace {
struct SpecEntry {
    QString key;
    const PickSpec* spec = nullptr;
};

struct Store {
    std::deque<PickSpec> specs;
    NameRegistry<SpecEntry> byName;
};

Store& store()
{
    static Store s;
    return s;
}
} // namespace

const PickSpec* FindPickSpec(QStringView nameOrCode)
{
    const SpecEntry* e = store().byName.find(nameOrCode);
    return e ? e->spec : nullptr;
}

namespace {
QString keyFor(QStringView code, bool multiple)
{
    return code.toString() + (multiple ? QStringLiteral("#multiple") : QStringLiteral("#single"));
}
} // namespace

const PickSpec* FindPickSpecFor(QStringView code, bool multiple)
{
    if (const SpecEntry* e = store().byName.find(keyFor(code, multiple))) return e->spec;
    return FindPickSpec(code);
}

std::vector<const PickSpec*> RegisteredPickSpecs()
{
    std::vector<const PickSpec*> out;
    for (const PickSpec& s : store().specs) out.push_back(&s);
    return out;
}

const PickSpec* RegisterPickSpec(PickSpec spec)
{
    Store& s = store();
    if (const PickSpec* known = FindPickSpec(spec.name)) return known;
    s.specs.push_back(std::move(spec));
    const PickSpec* kept = &s.specs.back();
    QStringList names{kept->name};
    names += kept->codes;
    for (const QString& n : names) {
        s.byName.add(SpecEntry{n, kept});
        TVQFormRegist::RegisterForm(n, &TPickDialog::staticMetaObject);
    }
    const bool multiple = kept->mode == PickMode::TwoList;
    for (const QString& code : kept->codes) {
        s.byName.add(SpecEntry{keyFor(code, multiple), kept});
        if (kept->singleWhenNotMultiple) s.byName.add(SpecEntry{keyFor(code, false), kept});
    }
    return kept;
}

} // namespace pick

TPickDialog* CreatePicker(const QString& name, QWidget* parent)
{
    if (!pick::FindPickSpec(name))
        throw Exception(QStringLiteral("没有名为“%1”的选择窗口。").arg(name));
    auto* dialog = new TPickDialog(parent);
    dialog->SetSpecName(name);
    return dialog;
}

} // namespace orvia
