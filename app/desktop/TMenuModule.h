#pragma once
// A block of menu entries with a title strip: the objects of one system (or of
// one desktop class, or one step of the integrated page) laid out as entries
// in a grid of columns. An entry the operator may not use, or one marked by
// its owner (a finished step), is drawn grey; what a click opens is the
// owner's business.

#include <QFrame>

#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QToolButton;

namespace orvia {

struct TMenuEntry {
    int ObjectNo = 0;
    QString Code;    // the object's bill kind (BlKindNo)
    QString Caption; // the object's name, or a report template's name
    int ObjectTypeNo = 0; // 1 bill, 2 report, 3 basic setting, 5 report template
    bool HasRight = true;
    bool Marked = false;
    QString TemplateNo; // a report template's number
};

class TMenuModule : public QFrame {
    Q_OBJECT
public:
    TMenuModule(QWidget* parent, const QString& caption, const QString& groupNo);

    const QString& GroupNo() const { return m_groupNo; }
    int Columns = 4;
    void SetHideTitle(bool hide);
    // Lays the entries out (one per row given); a module without entries hides itself.
    void Build(const std::vector<TMenuEntry>& entries);
    int EntryCount() const { return int(m_entries.size()); }
    const std::vector<TMenuEntry>& Entries() const { return m_entries; }
    // The entry's button ("Entry" + object number; a template "Entry" + number + "_" + caption).
    QToolButton* EntryButton(int objectNo) const;
    std::function<void(const TMenuEntry&)> OnEntryClick;

    // The plane menus fold a module to its title strip: a click on the title
    // folds or unfolds it, and the owner hears of every change.
    void SetCollapsible(bool on) { m_collapsible = on; }
    void SetCollapsed(bool collapsed);
    bool Collapsed() const { return m_collapsed; }
    std::function<void(TMenuModule&)> OnViewModeChange;
    // The entries the operator may open.
    int UsableEntryCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_groupNo;
    QLabel* m_title;
    QWidget* m_body;
    QGridLayout* m_grid;
    std::vector<TMenuEntry> m_entries;
    bool m_collapsible = false;
    bool m_collapsed = false;
};

} // namespace orvia
