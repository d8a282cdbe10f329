#pragma once
// The query list of a form's query button: the operator's saved query
// templates of the form's object, then whatever entries the form adds (its
// fixed query panels, the bill-pool query, the general query). Every entry
// carries the number of its template ("-1" for an entry that is no template)
// and runs the form's query with itself when chosen. The entries belong to
// the list and are freed when it is rebuilt.

#include <QList>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QFont;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace orvia {

class TADOConnection;

class TQueryListMenu {
public:
    // `run` is called with the chosen entry.
    TQueryListMenu(QWidget* owner, std::function<void(QAction*)> run);
    ~TQueryListMenu();
    TQueryListMenu(const TQueryListMenu&) = delete;
    TQueryListMenu& operator=(const TQueryListMenu&) = delete;

    QMenu* Menu() const { return m_menu; }
    // Frees the entries and empties the menu.
    void Clear();
    // A new entry with the template number `key` (the action's name when given).
    QAction* AddEntry(const QString& caption, const QString& key, const QString& name = {});
    // An action the form owns (the bill-pool query).
    void AddAction(QAction* shared);
    void AddSeparator();
    // One entry per saved template of the operator for the object, in the
    // operator's order, and a separator after them when there was one.
    // Returns the number of templates.
    int AddOperatorTemplates(TADOConnection& db, int objectNo, const QString& handlerNo);
    // Whether the object has registered conditions (the general query).
    static bool HasRegisteredConditions(TADOConnection& db, int objectNo);
    // The captions padded to the widest, the entry of `key` marked "√".
    void MarkCurrent(const QString& key, const QFont& font);
    // Items of the menu other than separators.
    int EntryCount() const;
    const QList<QAction*>& Entries() const { return m_entries; }
    QAction* FindEntry(const QString& key) const;
    // The menu is the drop-down of the query action's tool button while it
    // holds at least `minEntries` entries; otherwise the button is plain.
    // The operation bar's query button, when given, follows the same rule.
    void AttachTo(QToolBar& bar, QAction* query, int minEntries, QToolButton* operateButton = nullptr) const;
    void AttachTo(QToolButton* button, int minEntries) const;
    static QString KeyOf(const QAction* entry);
    // An item's caption without the padding and the mark of MarkCurrent.
    static QString PlainCaption(const QAction* item);
    // The quick-query combo: one row per item of the menu (separators, the
    // general query and `skip` left out), its caption as shown text and value;
    // no row chosen. The combo's signals stay quiet meanwhile.
    void FillCombo(QComboBox& combo, const QAction* skip = nullptr) const;
    // The item of the menu whose plain caption is `caption`.
    QAction* ItemOfCaption(const QString& caption) const;

private:
    QWidget* m_owner;
    QMenu* m_menu; // a child of the owner
    std::function<void(QAction*)> m_run;
    QList<QAction*> m_entries;
};

} // namespace orvia
