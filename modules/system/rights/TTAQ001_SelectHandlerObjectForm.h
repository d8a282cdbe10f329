#pragma once
// "选择对象": objects chosen by system. The tree shows the systems; the
// candidates are the objects filed at any depth below the chosen one that
// offer operations (never the rights setting object), narrowed by the type
// tab; ticked objects stay chosen while the system changes. OK without a
// chosen object says "请选择对象！".

#include "framework/data/rights/RightsRoutines.h"
#include "framework/forms/TvqRootForm.h"

#include <functional>
#include <optional>

class QListWidget;
class QTabBar;
class QTreeWidget;

namespace orvia::modules::system {

class TTAQ001_SelectHandlerObjectForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ001_SelectHandlerObjectForm(QWidget* parent = nullptr);

    // Loads the tree of the products (quoted list), starting on `node` when it
    // is a system; `chosen` are ticked at start.
    void Init(const QString& products, const QString& node, const QStringList& chosen);
    // Set before Init: only these objects are offered (an empty list offers none).
    void SetAllowedObjects(const QStringList& objects) { m_allowed = objects; }
    // Set before Init: the rights of `source` (a LoginID) are to be copied;
    // only the objects he holds rights on are offered, and the systems left
    // without one go from the tree. The super user's copy offers everything.
    void SetCopySource(const QString& source) { m_source = source.trimmed(); }
    QString CopySource() const { return m_source; }
    // The operators the chosen objects are for and the setting's mode: while
    // restrictions are administered, ticking an object offers to set the
    // restrictions those operators lack on it (OfferLeashForCurrent).
    void SetTargets(const QString& operators, const QString& mode)
    {
        m_targets = operators;
        m_mode = mode;
    }
    // For the object: the restriction setting of the target operators on it,
    // asked again while some of them lack one. False when the operator
    // declined; true without targets, for base data, and once all have one.
    bool OfferLeashForCurrent(const QString& objectNo);
    // The dialogs before they are shown (tests answer them there).
    std::function<void(QWidget* dialog)> BeforeDialog;
    // Set before Init: a node to start on that is a system limits the tree to
    // its branch and its ancestors.
    void SetTreeLimitedToNode(bool on) { m_limitToNode = on; }
    // The tree holds only the systems the logged-in operator administers.
    void SetSystemsLimited(bool on) { m_limitSystems = on; }
    void SelectSystem(const QString& sysNo);
    // Ticks or clears an object among the candidates.
    void SetChosen(const QString& objectNo, bool chosen);
    // The shown candidates' numbers.
    QStringList Candidates() const;
    // After OK: the chosen numbers and names, comma lists in choosing order.
    QString Values() const { return m_chosen.join(u','); }
    QString Names() const;
    // OK: refuses an empty choice.
    virtual bool Confirm();

    QTreeWidget* ObjectTreeView = nullptr;
    QTabBar* TabObjectType = nullptr;
    QListWidget* Candidates_ = nullptr;

protected:
    // One object: the candidates carry no tick, the current one is the choice.
    bool m_single = false;
    QStringList m_chosen;

private:
    void loadCandidates();
    void keepSourceObjects();
    void keepBranchOf(const QString& node);

    std::optional<QStringList> m_allowed;
    QString m_source;
    QString m_targets, m_mode;
    class TTAQ001_SetLeashForm* m_leashForm = nullptr;
    bool m_limitToNode = false;
    bool m_limitSystems = false;
    std::vector<SysTreeNode> m_nodes;
    QHash<QString, QString> m_names;
    bool m_loading = false;
};

} // namespace orvia::modules::system
