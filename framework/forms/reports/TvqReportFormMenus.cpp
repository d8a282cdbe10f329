// The report form's drop-down menus: the related objects ("设置"), the
// configure menu ("配置"), the "其它" menu of the operation bar and the
// design's own drop-downs, and the host main window.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/controls/TGridStyle.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/input/TMenuByBase.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Action.h"
#include "platform/ui/DrawnMenu.h"
#include "platform/ui/grid/DBGrid.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

namespace orvia {

namespace {

// The new menu is a child of owner, which deletes it; the object name lets it be found by name
// later.
QMenu* namedMenu(QWidget* owner, const char* name)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Puts the form's own action objects into the menu rather than copies, so a change to an action's
// text, enabled state or visibility shows in the menu without further code.
void addItems(QMenu* menu, TvqReportFormExtend& form, std::initializer_list<const char*> actions)
{
    for (const char* name : actions)
        menu->addAction(form.Action(QString::fromLatin1(name)));
}

} // namespace

// Creates the menus as children of the form. It has to run before SetOperateBarMenus, which hangs
// VQ_2_ConfigPopupMenu on a bar button, and before UpdateSideBoxMenu, which searches pmOther.
void TvqReportFormExtend::buildMenus()
{
    popmenuExport = namedMenu(this, "popmenuExport");
    addItems(popmenuExport, *this, {"actExportExcel", "actExportXML"});
    PrintMenu = namedMenu(this, "PrintMenu");
    addItems(PrintMenu, *this, {"actPrint", "actPrintDesign", "actPreview"});
    OpenReportCarcase = namedMenu(this, "OpenReportCarcase");
    QAction* standard = OpenReportCarcase->addAction(QStringLiteral("通用报表"));
    standard->setObjectName(QStringLiteral("openReport"));
    // The layouts are read again each time the menu opens.
    connect(OpenReportCarcase, &QMenu::aboutToShow, this, [this] { BuildLayoutMenu(); });
    VQ_2_ConfigPopupMenu = namedMenu(this, "VQ_2_ConfigPopupMenu");
    SetMenuOwnerDraw(VQ_2_ConfigPopupMenu, MenuDrawing::OperateBar());
    // These entries are separate menu items that pass the click on to a form action, so they can
    // carry their own captions while the action keeps its text.
    for (const auto& [name, caption, action] :
         {std::tuple{"Cfg_MenuItem1", u" 配置查询条件", "VQ_2_ActQueryConIndiv"},
          std::tuple{"Cfg_MenuItem2", u" 配置汇总条件", "VQ_2_ActCollectConIndiv"}}) {
        QAction* item = VQ_2_ConfigPopupMenu->addAction(QString::fromUtf16(caption));
        item->setObjectName(QString::fromLatin1(name));
        TAction* target = Action(QString::fromLatin1(action));
        connect(item, &QAction::triggered, target, [target] { target->Execute(); });
        // The item follows its action's state.
        auto follow = [item, target] {
            item->setEnabled(target->isEnabled());
            item->setVisible(target->isVisible());
        };
        // The item is the context of this connection, so the link ends when the item is destroyed
        // and the lambda cannot run on a dead item.
        connect(target, &QAction::changed, item, follow);
        // The changed signal reports later changes only; this first call copies the state the
        // action already has.
        follow();
    }
    pmOther = namedMenu(this, "pmOther");
    QAction* sideBox = pmOther->addAction(QStringLiteral("隐藏侧显框"));
    sideBox->setObjectName(QStringLiteral("VQ_2_mniSwitch"));
    // The caption and enabled state depend on the grid's side box, which can change between two
    // openings, so they are worked out just before the menu shows.
    connect(pmOther, &QMenu::aboutToShow, this, [this] { UpdateSideBoxMenu(); });
    connect(sideBox, &QAction::triggered, this, [this] {
        // The style is looked up at each click instead of being captured, so a grid without a
        // style simply does nothing.
        if (TGridStyle* style = GetGridStyleList().FindByGrid(ReportList)) {
            if (style->IsOpen())
                style->HideSideBox();
            else
                style->ShowSideBox();
        }
    });
    VQ_2_ReportGridPopMenu = namedMenu(this, "VQ_2_ReportGridPopMenu");
    VQ_2_pmReportData = namedMenu(this, "VQ_2_pmReportData");
    addItems(VQ_2_pmReportData, *this, {"VQ_2_actSaveReportToFile", "VQ_2_actSaveReportToTable", "VQ_2_actViewReportData"});
    PopupWordScript = namedMenu(this, "PopupWordScript");
}

// Builds the menu of related objects for this form's registered class and the logged-in user.
// MenuByBasePopup may be null afterwards, and SetOperateBarMenus allows for that.
void TvqReportFormExtend::CreateMenuByBase()
{
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    MenuByBase = new TMenuByBase(this);
    MenuByBase->OnRelatedClick = [this](QAction* item) { OpenMenuObject(item); };
    // A form class that is not registered has no entry, and the menu is then asked for with an
    // empty key.
    const TBillClassEntry* entry = FindBillClassByClass(this);
    try {
        MenuByBasePopup = MenuByBase->GetPopupMenu(*dm, dm->LoginInfo.LoginID, entry ? entry->key : QString(),
                                                   QStringLiteral("1"));
    } catch (const std::exception&) {
        // Without the relations the form has no related objects.
        MenuByBasePopup = nullptr;
    }
    if (MenuByBasePopup)
        MenuByBasePopup->setObjectName(QStringLiteral("MenuByBasePopup"));
    // The action shows only if the menu exists and has at least one entry, so the user is not
    // offered an empty drop-down.
    Action(QStringLiteral("VQ_2_ActMenuByBase"))->setVisible(MenuByBasePopup && !MenuByBasePopup->isEmpty());
}

// Opens the object behind a related-objects item. An item without a kind code is ignored, and a
// set OnOpenMenuObject handler replaces the default opening entirely.
void TvqReportFormExtend::OpenMenuObject(QAction* item)
{
    const QString code = TMenuByBase::RelatedKindOf(item);
    if (code.isEmpty())
        return;
    if (OnOpenMenuObject) {
        OnOpenMenuObject(code);
        return;
    }
    // The created form belongs to this pointer and is destroyed when the function returns, so
    // nothing may keep a reference to it.
    const std::unique_ptr<QWidget> form(CreateObjectForm(GetBillClass(code), code, ShowModalForm));
}

// Hangs the form's menus on the operation bar and derives from the bar's button data what the user
// may do. The code copes with repeated calls: items are not added twice and old context menu
// connections are dropped first.
void TvqReportFormExtend::SetOperateBarMenus(TDataSet& handleData)
{
    TvqStandardForm::SetOperateBarMenus(handleData);
    TVQOperateObjectBar* bar = OperateBar();
    auto attach = [&](const char* mark, QMenu* menu) {
        // The mark leads to the handle of its button; a null handle means there is no such button,
        // and the menu is then left unattached.
        const Variant handle = HandleOfButtonMark(handleData, QString::fromLatin1(mark));
        if (!handle.isNull() && menu)
            bar->SetButtonMenu(handle.toString(), menu, true, true);
    };
    attach("VQ_2_ActMenuByBase", MenuByBasePopup);
    attach("ActConfigure", VQ_2_ConfigPopupMenu);

    // Cleared first so that a repeated call cannot leave a pointer to an item of an earlier bar
    // menu.
    RelatedReportItem = nullptr;
    QToolButton* other = bar->FindButton(QStringLiteral("其它"));
    if (QMenu* otherMenu = other ? other->menu() : nullptr) {
        if (MenuByBasePopup) {
            // Raised by hand so that whatever prepares the menu on opening has run before its
            // items are read below.
            emit MenuByBasePopup->aboutToShow();
            auto holds = [otherMenu](const QAction* item) {
                // An item counts as present if it is the same object or has the same non-empty
                // name. Unnamed items are compared by identity only, otherwise all of them would
                // count as one.
                for (const QAction* a : otherMenu->actions())
                    if (a == item || (!item->objectName().isEmpty() && a->objectName() == item->objectName()))
                        return true;
                return false;
            };
            for (QAction* item : MenuByBasePopup->actions())
                if (!holds(item))
                    otherMenu->addAction(item);
        }
        // A menu item may stand for an action bound to it by the bar. The name is then taken from
        // the bound action, since the item's own name need not match. The first match wins.
        for (QAction* item : otherMenu->actions()) {
            const QAction* bound = bar->BoundAction(item);
            if ((bound ? bound : item)->objectName() == u"VQ_2_ActRelatingReport") {
                RelatedReportItem = item;
                break;
            }
        }
        for (QWidget* host : {TabSheet1, VQ_2_BaseClientPanel}) {
            host->setContextMenuPolicy(Qt::CustomContextMenu);
            // Removes this form's earlier connection to the signal; without it a second call would
            // open the menu twice for one right click.
            disconnect(host, &QWidget::customContextMenuRequested, this, nullptr);
            // The guarded pointer turns null when the menu is destroyed, so a right click after
            // that does nothing.
            connect(host, &QWidget::customContextMenuRequested, this,
                    [host, menu = QPointer<QMenu>(otherMenu)](const QPoint& at) {
                        if (menu)
                            menu->popup(host->mapToGlobal(at));
                    });
        }
    }
    // Without a button the bar gives no way to the layouts or the report data.
    if (HandleOfButtonMark(handleData, QStringLiteral("ActEditReportCarcase")).isNull())
        MayEditLayouts = false;
    // Both flags are only ever cleared here. A present button does not grant the right back.
    if (HandleOfButtonMark(handleData, QStringLiteral("VQ_2_actSaveReportToTable")).isNull())
        MaySaveReportData = false;
    ConfigureMenuItem = bar->FindMenuItem(QStringLiteral("配置"));
}

// Brings the side box item up to date with the grid's style: disabled if there is no usable side
// box, otherwise captioned with what the next click will do.
void TvqReportFormExtend::UpdateSideBoxMenu()
{
    QAction* item = nullptr;
    for (QAction* a : pmOther->actions())
        if (a->objectName() == u"VQ_2_mniSwitch")
            item = a;
    if (!item)
        return;
    TGridStyle* style = GetGridStyleList().FindByGrid(ReportList);
    // A width of 5 or less counts as no side box: at 5 the item is disabled, at 6 it is enabled.
    if (!style || style->width() <= 5) {
        item->setEnabled(false);
        return;
    }
    item->setEnabled(true);
    item->setText(style->IsOpen() ? QStringLiteral("隐藏侧显框") : QStringLiteral("显示侧显框"));
}

// Walks up from the control's parent, so the control itself is not considered. The search ends at
// the nearest ancestor named MainForm; if this form is not visible within it the result is null,
// and no outer window is tried.
QWidget* TvqReportFormExtend::FindHostMainForm(QWidget* control) const
{
    // Hosted forms other than the main window's current one are hidden.
    for (QWidget* at = control ? control->parentWidget() : nullptr; at; at = at->parentWidget())
        if (at->objectName() == u"MainForm")
            return isVisibleTo(at) ? at : nullptr;
    return nullptr;
}

// Colours the label while the mouse is over it. It returns false in every case, so the event still
// reaches the label.
bool TvqReportFormExtend::commonReportHover(QObject* watched, QEvent* event)
{
    if (watched != CommonReport || (event->type() != QEvent::Enter && event->type() != QEvent::Leave))
        return false;
    // A white label is the chosen one and keeps its look.
    if (CommonReport->property("chosen").toBool())
        return false;
    CommonReport->setStyleSheet(event->type() == QEvent::Enter ? QStringLiteral("background: rgb(192, 220, 192); color: blue;")
                                                               : QStringLiteral("color: black;"));
    return false;
}

// Folds or unfolds the left pane while keeping the total width. For example {200, 800} becomes {0,
// 1000}, and {0, 1000} becomes {200, 800}.
void TvqReportFormExtend::ToggleNavigationTree()
{
    QList<int> sizes = VQ_2_SplitterEx->sizes();
    // Less than 5 pixels counts as folded, so a pane dragged almost shut is opened by the next
    // toggle.
    const bool folded = sizes.value(0) < 5;
    const int total = sizes.value(0) + sizes.value(1);
    // The lower bound of 0 keeps the second size from going negative when the total is under 200.
    VQ_2_SplitterEx->setSizes(folded ? QList<int>{200, std::max(0, total - 200)} : QList<int>{0, total});
    // The sizes are read back because the splitter may adjust what it was given, for instance to a
    // pane's minimum width.
    VQ_2_SplitterEx->setToolTip(VQ_2_SplitterEx->sizes().value(0) < 5 ? QStringLiteral("显示导航树")
                                                                       : QStringLiteral("隐藏导航树"));
}

} // namespace orvia
