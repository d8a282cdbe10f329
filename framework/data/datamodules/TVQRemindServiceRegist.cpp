/*
 * Keeps reminder routines in one list for the whole process, in the order they were registered.
 * Register, FindRoutine and outside callers all search it through Find, so they share the same
 * rule for comparing keys.
 */
#include "framework/data/datamodules/TVQRemindServiceRegist.h"

#include <QStringList>
#include <vector>

namespace orvia {

namespace {
struct Entry {
    QString key;
    TVQRemindServiceMethod method;
};
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

// The pointer leads into the vector, so a later Register that makes it grow invalidates it;
// FindRoutine returns a copy instead.
const TVQRemindServiceMethod* TVQRemindServiceRegist::Find(const QString& key)
{
    for (const Entry& e : registry())
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) return &e.method;
    return nullptr;
}

void TVQRemindServiceRegist::Register(const QString& key, const QString& caption, TVQRemindRoutine routine)
{
    if (Find(key)) return;
    registry().push_back({key, {caption, std::move(routine)}});
}

TVQRemindRoutine TVQRemindServiceRegist::FindRoutine(const QString& key)
{
    const TVQRemindServiceMethod* m = Find(key);
    return m ? m->Routine : TVQRemindRoutine();
}

QStringList TVQRemindServiceRegist::Keys()
{
    QStringList out;
    for (const Entry& e : registry()) out << e.key;
    return out;
}

} // namespace orvia
