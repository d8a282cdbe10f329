#pragma once
// Operations granted per page of a form (TAQ016): a form registers page
// actions under a page code and a handle; applying the rights hides every
// registered action and shows those the operator holds a row for. Codes
// compare without regard to letter case; one action may stand under several keys.

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace orvia {

class TAction;
class TADOConnection;
class TADODataSet;
class TDataSet;

class TPageRights {
public:
    void Register(const QString& pageCode, int handleNo, TAction* action);
    // The operator's page rows of the object.
    static std::unique_ptr<TADODataSet> Open(TADOConnection& connection, int objectNo, int loginId);
    // Hides the registered actions and shows those with a row.
    void Show(TDataSet& rows) const;
    bool IsEmpty() const { return m_entries.empty(); }

private:
    static QString key(const QString& pageCode, const QString& handleNo);
    std::vector<std::pair<QString, TAction*>> m_entries;
};

} // namespace orvia
