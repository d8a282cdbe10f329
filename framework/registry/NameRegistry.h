#pragma once
// The pattern of the process-wide registries that let a library publish something
// under a text key for code that must not depend on it: entries in the order of
// registration, keys compared without regard to the case of the ASCII letters
// (other characters, Chinese ones included, compare exactly), and the first
// registration of a key wins; later ones are ignored without a message.
//
// Each library registers its entries from one explicit function called at
// start-up: a registrar object in a static library is dropped by the linker when
// nothing refers to it, and its registration would silently never happen.
//
// Registries are filled at start-up and read on the GUI thread; they have no lock.

#include <QString>
#include <QStringView>
#include <vector>

namespace orvia {

// Equal texts when the ASCII letters a-z are read as A-Z.
bool SameTextIgnoringAsciiCase(QStringView a, QStringView b);

// `Entry` has a QString member `key`.
template <class Entry>
class NameRegistry {
public:
    // The first entry whose key matches, or nullptr.
    const Entry* find(QStringView key) const
    {
        for (const Entry& e : m_entries)
            if (SameTextIgnoringAsciiCase(e.key, key))
                return &e;
        return nullptr;
    }

    // Appends the entry unless its key is registered already; true when appended.
    bool add(Entry entry)
    {
        if (find(entry.key))
            return false;
        m_entries.push_back(std::move(entry));
        return true;
    }

    // Puts the entry in place of the one of its key (appended when there is none).
    void replace(Entry entry)
    {
        for (Entry& e : m_entries)
            if (SameTextIgnoringAsciiCase(e.key, entry.key)) {
                e = std::move(entry);
                return;
            }
        m_entries.push_back(std::move(entry));
    }

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace orvia
