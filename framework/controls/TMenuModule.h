#pragma once
// A module panel of the menu pages that lays out the objects of one system
// (or of one desktop class, or one step of the integrated page) as entries in
// a grid of columns under its title strip. An entry the operator may not use,
// or one marked by its owner (a finished step), is drawn grey; what a click
// opens is the owner's business. The title button folds the module to its
// strip and unfolds it again.

#include "framework/controls/TMenuItemGrid.h"
#include "framework/controls/TPanelModule.h"
#include "framework/controls/lookup/TPopListFrm.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class QToolButton;

#include <functional>
#include <vector>

namespace orvia {

class TMenuObject;

struct TMenuEntry {
    int ObjectNo = 0;
    QString Code;    // the object's bill kind (BlKindNo)
    QString Caption; // the object's name, or a report template's name
    int ObjectTypeNo = 0; // 1 bill, 2 report, 3 basic setting, 5 report template
    bool HasRight = true;
    bool Marked = false;
    QString TemplateNo; // a report template's number
};

class TMenuModule : public TPanelModule {
    Q_OBJECT
public:
    static constexpr int HiddenTitleTop = 10;

    TMenuModule(QWidget* parent, const QString& caption, const QString& groupNo);

    // OnePerObject: consecutive rows of one object make one entry, whose
    // marker lists the names of the rows of its bill kind (the object and its
    // user-defined reports). OnePerRow: one entry per row, a report template
    // (object type 5) marked as user-defined.
    enum class TEntryMode { OnePerObject = 0, OnePerRow = 1 };
    TEntryMode Mode = TEntryMode::OnePerRow;
    // An entry the operator may not use is drawn grey; without ShowUnusable
    // it is left out.
    bool ShowUnusable = true;
    // A module without entries hides itself unless it is kept.
    bool KeepWhenEmpty = false;

    const QString& GroupNo() const { return m_groupNo; }
    int Columns = 4;
    // Without its title strip the first row starts near the top.
    void SetHideTitle(bool hide);
    // Lays the entries out from the rows given (see Mode); a module without
    // entries hides itself.
    void Build(const std::vector<TMenuEntry>& rows);
    int EntryCount() const { return int(m_entries.size()); }
    const std::vector<TMenuEntry>& Entries() const { return m_entries; }
    // The entry of an object ("Entry" + object number; a template "Entry" +
    // number + "_" + caption), or none.
    TMenuObject* Entry(int objectNo) const;
    QList<TMenuObject*> EntryItems() const;
    std::function<void(const TMenuEntry&)> OnEntryClick;
    std::function<void(const TMenuEntry&)> OnEntryDblClick;
    // The entries the operator may open.
    int UsableEntryCount() const;
    // The numbers of the module's objects, in entry order.
    QList<int> ObjectNos() const;
    // "权限查看" for the module's objects: with a handler the title strip
    // carries the rights button, whose menu opens as the pointer reaches it.
    void SetRightsHandler(std::function<void(const QList<int>& objectNos)> handler);
    QToolButton* RightsButton() const { return m_rights; }
    // The list of a grouped entry's reports, while it has been shown.
    TPopListFrm* ReportList() const { return m_reportList; }

    // Folded (ViMin) the module keeps only its title strip; the title button
    // and the title fold and unfold it. The base's view-mode event follows.
    void SetViewMode(TViewMode mode) override;
    void MinimizeClick() override;
    void SetCollapsed(bool collapsed) { SetViewMode(collapsed ? TViewMode::ViMin : TViewMode::ViMax); }
    bool Collapsed() const { return ViewMode() == TViewMode::ViMin; }
    int FullHeight() const { return m_fullHeight; }
    // Every shown module after the first that no longer fits the page's
    // height starts folded.
    static void CollapseOverflow(const QList<TMenuModule*>& modules, int room);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TMenuItemGrid grid() const { return {Columns}; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeRightsButton();
    void showReportList(TMenuObject* item, int entry);
    void hideReportListAway();

    QString m_groupNo;
    QToolButton* m_rights = nullptr;
    std::function<void(const QList<int>&)> m_showRights;
    std::vector<TMenuEntry> m_entries;
    std::vector<TMenuEntry> m_rows; // every row given, for the report lists
    QPointer<TPopListFrm> m_reportList;
    QTimer m_reportListTimer;
    bool m_hideTitle = false;
    bool m_built = false;
    int m_fullHeight = 0;
    int m_laidWidth = 0; // the width the entries were laid out for
};

} // namespace orvia
