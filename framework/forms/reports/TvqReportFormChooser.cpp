// The layout chooser of the standard report window: the speed buttons right
// of the operation bar, the hover panels of layouts and stored report data,
// opening the report on a layout, report-data mode and saving to a file.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/reports/TReportTemplate.h"
#include "framework/forms/reports/TLoadReportDataDlg.h"
#include "framework/forms/reports/TvqReportStoreDialogs.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/reports/ReportData.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace orvia {

namespace {

constexpr int EntryHeight = 19;
// Also serves as a mark: leaveEvent compares the resting background with it.
const QColor HoverColour(49, 106, 197);
const QColor MaintainColour(105, 147, 197);

// The actions report-data mode keeps on the bar.
const char* const DataModeActions[] = {"ActQueryCondition", "ActCollectCondition", "VQ_2_ActFilterCondition", "VQ_2_actReportData",
                                       "ActOpenReportCarcase", "VQ_2_ActMenuByBase", "actCheckDirection", "actClose", "actQuery"};

// An entry of a hover panel: a label that lights up under the pointer and runs its click.
class TPanelEntry : public QLabel {
public:
    // The panel is the parent and so owns the entry. The fixed height equals the step by which
    // FillLayoutPanel stacks the rows, and without the filled background the palette's window
    // colour would not be painted.
    TPanelEntry(const QString& text, QFrame* panel, std::function<void()> click) : QLabel(text, panel), m_click(std::move(click))
    {
        setAutoFillBackground(true);
        setFixedHeight(EntryHeight);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_normal = palette();
    }
    // Stores the result in m_normal as well, otherwise the first time the pointer leaves would
    // bring back the look from before this call.
    void SetLook(const QColor& back, const QColor& text, bool bold)
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::WindowText, text);
        setPalette(p);
        m_normal = p;
        QFont f = font();
        f.setBold(bold);
        setFont(f);
    }

protected:
    // Changes the shown palette and leaves m_normal alone, which is what leaveEvent goes back to.
    void enterEvent(QEnterEvent*) override
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, HoverColour);
        p.setColor(QPalette::WindowText, Qt::white);
        setPalette(p);
    }
    void leaveEvent(QEvent*) override
    {
        QPalette p = m_normal;
        // A resting background equal to the hover colour would leave the entry lit, so the panel's
        // own background is used in that case.
        if (p.color(QPalette::Window) == HoverColour)
            p.setColor(QPalette::Window, parentWidget()->palette().color(QPalette::Window));
        setPalette(p);
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (m_click)
            m_click();
    }

private:
    std::function<void()> m_click;
    QPalette m_normal;
};

// The tool bar's place of a bar button: its visibility is the button's.
QAction* barPlace(QToolButton* button)
{
    // A widget on a tool bar is shown and hidden through its action, not by its own setVisible.
    // The action stored in the button's property comes first; otherwise the bar is asked what lies
    // at the button's centre, which works when the bar is the direct parent. Null when neither
    // gives one.
    if (auto* place = qobject_cast<QAction*>(button->property("barPlace").value<QObject*>()))
        return place;
    QToolBar* bar = qobject_cast<QToolBar*>(button->parentWidget());
    return bar ? bar->actionAt(button->geometry().center()) : nullptr;
}

QToolButton* speedButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Searches depth first and returns the first match. An item that opens a submenu is not compared
// itself, just its contents, and the tag must match exactly, spaces included.
QAction* TvqReportFormExtend::FindMenuItemByTag(const QString& tag, const QMenu* menu)
{
    if (!menu)
        return nullptr;
    for (QAction* item : menu->actions()) {
        if (item->menu()) {
            if (QAction* found = FindMenuItemByTag(tag, item->menu()))
                return found;
        } else if (!item->isSeparator() && item->data().toString() == tag) {
            return item;
        }
    }
    return nullptr;
}

// Can be run again at any time after the bar exists: the selector is made anew for the current
// LayoutName, the buttons and hover panels are made once, and positions and visibility are worked
// out afresh from the current mode and rights.
void TvqReportFormExtend::ArrangeLayoutButtons()
{
    TVQOperateObjectBar* bar = OperateBar();
    if (!bar)
        return;
    // The selector with the layout's name, made again.
    // Later: the old selector may be the one whose hover is being answered. Its
    // place on the bar takes it along.
    if (LayoutSelectorItem) {
        bar->LeftBar()->removeAction(LayoutSelectorItem);
        LayoutSelectorItem->deleteLater();
    } else if (LayoutSelector) {
        LayoutSelector->deleteLater();
    }
    LayoutSelector = new QWidget;
    LayoutSelector->setObjectName(QStringLiteral("LayoutSelector"));
    auto* row = new QHBoxLayout(LayoutSelector);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    VQ_2_pnlIcon1 = new QLabel(LayoutSelector);
    VQ_2_pnlIcon1->setObjectName(QStringLiteral("VQ_2_pnlIcon1"));
    VQ_2_pnlIcon1->setFixedWidth(6);
    VQ_2_pnlSelReport = new QLabel(LayoutName, LayoutSelector);
    VQ_2_pnlSelReport->setObjectName(QStringLiteral("VQ_2_pnlSelReport"));
    VQ_2_pnlSelReport->installEventFilter(this);
    VQ_2_pnlIcon2 = new QLabel(LayoutSelector);
    VQ_2_pnlIcon2->setObjectName(QStringLiteral("VQ_2_pnlIcon2"));
    VQ_2_pnlIcon2->setFixedWidth(14);
    row->addWidget(VQ_2_pnlIcon1);
    row->addWidget(VQ_2_pnlSelReport, 1);
    row->addWidget(VQ_2_pnlIcon2);
    // Allows 8 pixels a character plus the two icon labels: a name of four characters gives 32 + 6
    // + 14 = 52.
    LayoutSelector->setFixedWidth(8 * int(LayoutName.size()) + VQ_2_pnlIcon1->width() + VQ_2_pnlIcon2->width());
    // value(0) is null on an empty bar, and insertWidget then appends instead of inserting.
    LayoutSelectorItem = bar->LeftBar()->insertWidget(bar->LeftBar()->actions().value(0), LayoutSelector);
    LayoutSelectorItem->setVisible(false);

    // Runs once, since a second round of connections would make one click run its handler twice.
    if (!ButtonPanel) {
        ButtonPanel = new QWidget(bar);
        ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
        VQ_2_btnOpenReportCarcase = speedButton(ButtonPanel, "VQ_2_btnOpenReportCarcase", QStringLiteral("选择报表"));
        VQ_2_btnConfigReport = speedButton(ButtonPanel, "VQ_2_btnConfigReport", QStringLiteral("配置"));
        VQ_2_CustomReortManageBtn = speedButton(ButtonPanel, "VQ_2_CustomReortManageBtn", QStringLiteral("自定义报表管理"));
        VQ_2_btnEditReportCarcase = speedButton(ButtonPanel, "VQ_2_btnEditReportCarcase", QStringLiteral("报表自定义"));
        VQ_2_ViewReportDataBtn = speedButton(ButtonPanel, "VQ_2_ViewReportDataBtn", QStringLiteral("报表数据"));
        VQ_2_ShowPanelBtn = speedButton(ButtonPanel, "VQ_2_ShowPanelBtn", QStringLiteral("显示条件"));
        VQ_2_HidePanelBtn = speedButton(ButtonPanel, "VQ_2_HidePanelBtn", QStringLiteral("隐藏条件"));
        // The mouse events of these three buttons go to this form's event filter, as those of the
        // selector label do.
        for (QToolButton* b : {VQ_2_btnOpenReportCarcase, VQ_2_btnEditReportCarcase, VQ_2_ViewReportDataBtn})
            b->installEventFilter(this);
        // The management of the users' layouts, when the program has it.
        VQ_2_CustomReortManageBtn->setVisible(FindBillClassEntry(CustomReportManagerCode) != nullptr);
        connect(VQ_2_CustomReortManageBtn, &QToolButton::clicked, this, [this] { VQ_2_CustomReortManageBtnClick(); });
        connect(VQ_2_btnConfigReport, &QToolButton::clicked, this, [this] {
            if (VQ_2_ConfigPopupMenu)
                VQ_2_ConfigPopupMenu->popup(VQ_2_btnConfigReport->mapToGlobal(QPoint(0, VQ_2_btnConfigReport->height())));
        });
        connect(VQ_2_btnEditReportCarcase, &QToolButton::clicked, this, [this] { VQ_2_btnEditReportCarcaseClick(); });
        connect(VQ_2_ViewReportDataBtn, &QToolButton::clicked, this, [this] { VQ_2_actViewReportDataExecute(); });
        connect(VQ_2_ShowPanelBtn, &QToolButton::clicked, this, [this] { OpenQueryPage(); });
        connect(VQ_2_HidePanelBtn, &QToolButton::clicked, this, [this] { ActHideQueryPanExecute(); });
        // The panels are children of the form and not of the bar, because a child widget is
        // clipped to its parent and these hang below the bar.
        for (QFrame** panel : {&VQ_2_PopupPanel, &VQ_2_ReportDataPopupPnl}) {
            *panel = new QFrame(this);
            (*panel)->setFrameShape(QFrame::Box);
            (*panel)->setAutoFillBackground(true);
            (*panel)->hide();
        }
        VQ_2_PopupPanel->setObjectName(QStringLiteral("VQ_2_PopupPanel"));
        VQ_2_ReportDataPopupPnl->setObjectName(QStringLiteral("VQ_2_ReportDataPopupPnl"));
    }
    // The widths are read below to place the buttons, so they must be settled first.
    for (QToolButton* b : {VQ_2_btnOpenReportCarcase, VQ_2_btnConfigReport, VQ_2_CustomReortManageBtn, VQ_2_btnEditReportCarcase,
                           VQ_2_ViewReportDataBtn, VQ_2_ShowPanelBtn, VQ_2_HidePanelBtn})
        b->adjustSize();
    const int w = VQ_2_btnOpenReportCarcase->width();
    VQ_2_btnOpenReportCarcase->move(1, 0);
    VQ_2_btnOpenReportCarcase->show();
    VQ_2_btnConfigReport->move(w + 11, 0);
    VQ_2_btnConfigReport->setVisible(CustomObjectNo.trimmed().isEmpty());
    // Keeps 10 pixels between neighbours: with widths 60 and 40 the second button stands at 71 and
    // the next one at 121.
    int x = w + VQ_2_btnConfigReport->width() + 21;
    // isHidden asks about the button alone; isVisible would also be false while the panel or the
    // window is not shown yet, and the button would lose its place.
    if (!VQ_2_CustomReortManageBtn->isHidden()) {
        VQ_2_CustomReortManageBtn->move(x, 0);
        x += VQ_2_CustomReortManageBtn->width() + 10;
    }
    // Hidden here but still given its room, so the buttons after it do not shift if it is shown
    // later.
    VQ_2_btnEditReportCarcase->move(x, 0);
    VQ_2_btnEditReportCarcase->hide();
    x += VQ_2_btnEditReportCarcase->width() + 10;
    if (ReportDataEnabled) {
        VQ_2_ViewReportDataBtn->move(x, 0);
        VQ_2_ViewReportDataBtn->show();
        x += VQ_2_ViewReportDataBtn->width() + 10;
    } else {
        VQ_2_ViewReportDataBtn->hide();
    }
    // The two share one place, and QueryPageShown decides which of them is seen.
    VQ_2_ShowPanelBtn->move(49, 0);
    VQ_2_HidePanelBtn->move(49, 0);
    VQ_2_ShowPanelBtn->setVisible(!QueryPageShown);
    VQ_2_HidePanelBtn->setVisible(QueryPageShown);
    // A bar that has no height yet gives the panel 24 pixels. The panel is then set against the
    // right edge: a bar of 800 and a panel of 420 put it at 380, and a bar narrower than the panel
    // puts it at 0.
    ButtonPanel->resize(std::max(x, 170 - VQ_2_HidePanelBtn->width()), bar->height() > 0 ? bar->height() : 24);
    ButtonPanel->move(std::max(0, bar->width() - ButtonPanel->width()), 0);
    ButtonPanel->raise();

    // A choice needs at least two visible layouts. With fewer, the selector shrinks to one pixel
    // instead of being removed, so the code that uses it still finds it.
    int items = 0;
    for (const QAction* item : OpenReportCarcase->actions())
        if (item->isVisible() && !item->isSeparator())
            ++items;
    if (items > 1) {
        if (LayoutSpacer)
            LayoutSpacer->setGeometry(20, 0, 12, LayoutSpacer->height());
    } else {
        LayoutSelector->setFixedWidth(1);
        if (LayoutSpacer)
            LayoutSpacer->setFixedWidth(1);
    }
    // Has to come last, because the placing above shows some of these buttons again.
    if (!ShowLayoutButtons())
        for (QToolButton* b : {VQ_2_btnConfigReport, VQ_2_btnEditReportCarcase, VQ_2_btnOpenReportCarcase, VQ_2_CustomReortManageBtn})
            b->hide();
}

// Kind 1 lists the layouts, any other kind the stored reports. The old entries are deleted first,
// then each row becomes an entry, and a maintenance entry closes the list, for stored reports just
// when MaySaveReportData is set. The rows' current record is moved by the walk.
void TvqReportFormExtend::FillLayoutPanel(QFrame* panel, TDataSet& rows, int kind)
{
    qDeleteAll(panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    int y = 2, widest = 0;
    bool any = false;
    QList<TPanelEntry*> entries;
    // Stacks the entries downwards at 2, 21, 40 and so on, and keeps the widest size for the final
    // resize.
    const auto add = [&](const QString& text, const QString& hint, const QString& name, std::function<void()> click) {
        auto* entry = new TPanelEntry(text, panel, std::move(click));
        entry->setObjectName(name);
        entry->setToolTip(hint);
        entry->adjustSize();
        entry->move(2, y);
        y += EntryHeight;
        widest = std::max(widest, entry->sizeHint().width());
        entries << entry;
        // A child added to a panel that is already on screen stays hidden until it is shown
        // explicitly.
        entry->show();
        any = true;
        return entry;
    };
    TvqDM* dm = DataModule();
    const QString me = dm ? dm->LoginInfo.HandlerNo.trimmed() : QString();
    bool layouts = false;
    // On a custom layout the way back to the standard one is offered first; on the standard layout
    // it would lead to itself and is left out.
    if (kind == 1 && !CustomObjectNo.trimmed().isEmpty())
        add(QLatin1Char(' ') + DefaultLayoutName, QStringLiteral("常用报表"), QStringLiteral("Layout_0"),
            [this] { OpenLayoutWindow(QStringLiteral("0"), DefaultLayoutName); });
    if (rows.Active())
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (kind == 1) {
                if (!LayoutOfferedTo(rows, me))
                    continue;
                const QString number = rows.FieldByName(QStringLiteral("ReportTemplateNo")).AsString().trimmed();
                // The layout that is already open is not offered again.
                if (number == CustomObjectNo.trimmed())
                    continue;
                const QString name = rows.FieldByName(QStringLiteral("ReportTemplateName")).AsString();
                // Number and name are captured by value: by the time of the click the row cursor
                // has moved on.
                add(QLatin1Char(' ') + name, rows.FieldByName(QStringLiteral("ReportTemplateExp")).AsString(), QStringLiteral("Layout_") + number,
                    [this, number, name] {
                        VQ_2_PopupPanel->hide();
                        OpenLayoutWindow(number, name);
                    });
                // Stays false when every row was skipped, and the last entry then offers to add a
                // layout rather than to maintain them.
                layouts = true;
            } else {
                // Stored reports restricted to viewers show only to them (and to the super user).
                if (!StoredReportShownTo(rows.FieldByName(QStringLiteral("ExamineManNo")).AsString(), me, dm && dm->LoginInfo.LoginID == SuperUserLogin))
                    continue;
                const QString name = rows.FieldByName(QStringLiteral("ReportStorageName")).AsString();
                // OpenStoredReport cuts off this three-character prefix to get the number back, so
                // the two must change together.
                const QString entryName = QStringLiteral("MI_") + rows.FieldByName(QStringLiteral("ReportStorageNo")).AsString().trimmed();
                add(name, name, entryName, [this, entryName, name] { OpenStoredReport(entryName, name); });
            }
        }
    if (kind == 1) {
        TPanelEntry* last = add(layouts ? QStringLiteral(" 维护自定义报表") : QStringLiteral(" 添加自定义报表"),
                                layouts ? QStringLiteral("维护自定义报表") : QStringLiteral("添加自定义报表"), QStringLiteral("Layout_Maintain"),
                                [this] { VQ_2_btnEditReportCarcaseClick(); });
        last->SetLook(MaintainColour, Qt::yellow, true);
    } else if (MaySaveReportData) {
        add(QStringLiteral("报表数据维护"), QStringLiteral("维护报表数据"), QStringLiteral("MI_Maintain"), [this] { OpenReportDataMaintenance(); });
    }
    if (any) {
        // Three entries end at y = 2 + 3 * 19 = 59, giving a height of 63. Entries are 4 pixels
        // narrower than the panel and start at 2, which leaves a border of 2 on both sides.
        panel->resize(widest + 10, y + 4);
        for (TPanelEntry* entry : entries)
            entry->setFixedWidth(widest + 6);
    }
}

void TvqReportFormExtend::VQ_2_btnOpenReportCarcaseMouseMove()
{
    // Each of the two hover panels hides the other before it appears, so they do not overlap.
    VQ_2_ReportDataPopupPnl->hide();
    const QPoint at = VQ_2_btnOpenReportCarcase->mapTo(this, QPoint(-10, VQ_2_btnOpenReportCarcase->height() + 6));
    VQ_2_PopupPanel->move(at);
    VQ_2_PopupPanel->show();
    VQ_2_PopupPanel->raise();
}

void TvqReportFormExtend::VQ_2_ViewReportDataBtnMouseMove()
{
    VQ_2_PopupPanel->hide();
    TVQOperateObjectBar* bar = OperateBar();
    // Measured from the bar's right edge: a bar of 1000 and a panel of 200 put the panel at 1000 -
    // 119 - 200 = 681, or at 647 when the layout button is hidden.
    int right = bar->width() - 119 - (VQ_2_btnOpenReportCarcase->isHidden() ? 34 : 0);
    const QPoint at = bar->mapTo(this, QPoint(right - VQ_2_ReportDataPopupPnl->width(), VQ_2_ViewReportDataBtn->height() + 2));
    VQ_2_ReportDataPopupPnl->move(at);
    VQ_2_ReportDataPopupPnl->show();
    VQ_2_ReportDataPopupPnl->raise();
}

void TvqReportFormExtend::VQ_2_btnEditReportCarcaseMouseMove()
{
    VQ_2_PopupPanel->hide();
    VQ_2_ReportDataPopupPnl->hide();
}

void TvqReportFormExtend::VQ_2_pnlSelReportMouseMove()
{
    if (LayoutSelector)
        OpenReportCarcase->popup(LayoutSelector->mapToGlobal(QPoint(0, 25)));
}

void TvqReportFormExtend::VQ_2_btnEditReportCarcaseClick()
{
    VQ_2_PopupPanel->hide();
    // The button goes through the action and does nothing while that is hidden or disabled, so the
    // rights set on the action hold for the hover panel's entry too.
    TAction* edit = Action(QStringLiteral("ActEditReportCarcase"));
    if (edit->isVisible() && edit->isEnabled())
        edit->Execute();
}

void TvqReportFormExtend::VQ_2_CustomReortManageBtnClick()
{
    if (!CustomReportManager) {
        const TBillClassEntry* entry = FindBillClassEntry(CustomReportManagerCode);
        // The class is known just through its registry entry. newInstance returns null when the
        // class has no invokable constructor taking a QWidget pointer, and the cast then fails as
        // well.
        QObject* made = entry ? entry->formClass->newInstance(Q_ARG(QWidget*, this)) : nullptr;
        CustomReportManager = qobject_cast<TForm*>(made);
        if (!CustomReportManager) {
            // An object that is not a TForm is of no use here and is deleted at once; deleting
            // null does nothing.
            delete made;
            return;
        }
    }
    // A data module the form already has is kept.
    if (auto* root = qobject_cast<TvqRootForm*>(CustomReportManager.data()); root && !root->DataModule())
        root->setDataModule(DataModule());
    RunCustomReportManager ? RunCustomReportManager(*CustomReportManager) : CustomReportManager->ShowModal();
    // Layouts may have been changed in the manager, so the menu is built again after it closes.
    BuildLayoutMenu();
}

void TvqReportFormExtend::OpenLayoutWindow(const QString& number, const QString& caption)
{
    // Text that is not a number becomes 0, like the standard layout's own number, and both pass an
    // empty parameter; "12" is passed on as "12".
    const int layout = number.trimmed().toInt();
    const TBillClassEntry* entry = FindBillClassByClass(this);
    const QString parameter = layout > 0 ? QString::number(layout) : QString();
    OpenObjectFormInMainWindow(this, entry ? entry->key : QString(), ObjectNo, caption, parameter);
}

// Covers everything below the operation bar with a picture of itself. The caller owns the overlay,
// and the live window shows again as soon as the pointer is destroyed, so it must be kept in a
// variable for as long as the cover is needed.
std::unique_ptr<QWidget> TvqReportFormExtend::ShowSnapshotOverlay()
{
    const int top = OperateBar() ? OperateBar()->mapTo(this, QPoint(0, OperateBar()->height())).y() : 0;
    auto overlay = std::make_unique<QLabel>(this);
    overlay->setObjectName(QStringLiteral("SnapshotOverlay"));
    // Hidden while the picture is taken, so that the overlay does not appear in its own picture.
    overlay->hide();
    overlay->setPixmap(grab(QRect(0, top, width(), height() - top)));
    overlay->setGeometry(0, top, width(), height() - top);
    overlay->show();
    overlay->raise();
    return overlay;
}

// Switching on records which buttons were visible and hides those without a place in this mode;
// switching off shows the recorded ones again. Switching on twice would overwrite the record with
// the reduced set, which is why OpenStoredReport calls this just when the mode is off.
void TvqReportFormExtend::SetReportDataMode(bool on)
{
    TVQOperateObjectBar* bar = OperateBar();
    if (on) {
        Action(QStringLiteral("ActOpenReportCarcase"))->setVisible(false);
        ReportDataMode = true;
        VisibleButtonNames.clear();
        if (bar)
            for (QToolButton* button : bar->Buttons()) {
                QAction* place = barPlace(button);
                // Buttons that are hidden already are not recorded, so leaving the mode does not
                // bring them up.
                if (!place || !place->isVisible() || button->parentWidget() != bar->LeftBar())
                    continue;
                VisibleButtonNames << button->objectName();
                const QAction* action = bar->BoundAction(button);
                bool keep = false;
                for (const char* name : DataModeActions)
                    keep = keep || (action && action->objectName().compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0);
                // The button with this caption is recognised by its text and stays, whatever
                // action it is bound to.
                if (!keep && button->text() != u"其它")
                    place->setVisible(false);
            }
        if (VQ_2_btnEditReportCarcase)
            VQ_2_btnEditReportCarcase->hide();
        TabSheet1->setEnabled(false);
    } else {
        ReportDataMode = false;
        if (bar)
            for (QToolButton* button : bar->Buttons())
                if (QAction* place = barPlace(button); place && VisibleButtonNames.contains(button->objectName()))
                    place->setVisible(true);
        // The condition widgets belong to the stored report that is being left, so they are
        // deleted and not merely hidden.
        if (VQ_2_pnlQueryCondition)
            qDeleteAll(VQ_2_pnlQueryCondition->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        Action(QStringLiteral("ActOpenReportCarcase"))->setVisible(false);
        if (VQ_2_pnlQueryCondition)
            VQ_2_pnlQueryCondition->hide();
        if (VQ_2_btnEditReportCarcase)
            VQ_2_btnEditReportCarcase->hide();
        TabSheet1->setEnabled(true);
    }
    if (ButtonPanel)
        ButtonPanel->show();
    ArrangeLayoutButtons();
}

void TvqReportFormExtend::ShowDataModeConditions()
{
    if (!VQ_2_pnlQueryCondition)
        return;
    const int components = int(VQ_2_pnlQueryCondition->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size());
    // Three widgets share a row and one child is not counted: 8 children give ceil(7 / 3) = 3 rows
    // and a height of 85, a single child gives 0 rows and 10.
    const int rows = int(std::ceil((components - 1) / 3.0));
    ConditionHost->setFixedHeight(25 * rows + 10);
    VQ_2_pnlQueryCondition->setFixedHeight(25 * rows + 10);
    // setParent hides a widget, so the show below is needed even for a panel that was visible
    // before.
    if (VQ_2_pnlQueryCondition->parentWidget() != ConditionHost) {
        VQ_2_pnlQueryCondition->setParent(ConditionHost);
        if (ConditionHost->layout())
            ConditionHost->layout()->addWidget(VQ_2_pnlQueryCondition);
    }
    VQ_2_pnlQueryCondition->show();
    ConditionHost->raise();
}

void TvqReportFormExtend::OpenStoredReport(const QString& entryName, const QString& caption)
{
    // Merging is switched off before the load, as the run of merged levels was chosen for the
    // report shown until now.
    VQ_2_UnitedColumn->setChecked(false);
    SetMergedOn(false);
    // "MI_12" gives "12".
    const QString number = entryName.mid(3);
    LoadStoredReport(number);
    // Read after the load, so that the captions are those of the stored report.
    LevelCaptions = FieldListEntries(GetGroupLevelCaptions());
    StoredDataLoaded = true;
    StoredReportNo = number;
    ReportMade = true;
    if (!FilterPageShown && Action(QStringLiteral("VQ_2_ActFilterCondition"))->isVisible())
        VQ_2_ActFilterConditionExecute();
    if (QueryPageShown)
        ShowDataModeConditions();
    LayoutName = caption;
    // In the mode already, just the buttons are arranged for the new name; the record of visible
    // buttons must not be taken a second time.
    if (ReportDataMode)
        ArrangeLayoutButtons();
    else
        SetReportDataMode(true);
    SetConditionActionsVisible(2);
    if (VQ_2_ReportDataPopupPnl)
        VQ_2_ReportDataPopupPnl->hide();
}

void TvqReportFormExtend::PrepareStoredReportChoice()
{
    TvqDM* dm = DataModule();
    // The page argument is 2 in report-data mode and 1 otherwise. Without a data module the dialog
    // gets a null connection and empty user texts.
    LoadReportDataDlg->Prepare(dm ? &dm->DBConn : nullptr, PrintStyle(), StoredReportNo, MaySaveReportData, MayEditLayouts, ReportDataMode ? 2 : 1,
                               dm ? QString::number(dm->LoginInfo.LoginID) : QString(), dm ? dm->LoginInfo.HandlerNo : QString(),
                               QString::number(ObjectNo));
}

void TvqReportFormExtend::VQ_2_actViewReportDataExecute()
{
    // Held until the end of the function, so the changes to the window underneath stay covered
    // while the dialog runs and the choice is applied.
    const std::unique_ptr<QWidget> overlay = ShowSnapshotOverlay();
    // Made once and kept; PrepareStoredReportChoice brings it up to date before each run.
    if (!LoadReportDataDlg) {
        LoadReportDataDlg = new TLoadReportDataDlg(this);
        LoadReportDataDlg->setCaption(Caption());
        LoadReportDataDlg->btnEditReptCas->setText(QStringLiteral("自定义"));
        connect(LoadReportDataDlg->btnEditReptCas, &QPushButton::clicked, this, [this] { Action(QStringLiteral("ActEditReportCarcase"))->trigger(); });
    }
    PrepareStoredReportChoice();
    if (LoadReportDataDlg->Execute() == mrOk) {
        LayoutName = LoadReportDataDlg->ChosenName;
        StoredReportNo = LoadReportDataDlg->ChosenNo;
        // Page 2 gives a stored report; from the other page the number is a layout's, found by its
        // tag in the menu and opened by triggering that item.
        if (LoadReportDataDlg->ChosenPage == 2) {
            OpenStoredReport(QStringLiteral("MI_") + StoredReportNo, LoadReportDataDlg->ChosenName);
        } else {
            if (QAction* layout = FindMenuItemByTag(StoredReportNo, OpenReportCarcase))
                layout->trigger();
            ReportDataMode = false;
            SetConditionActionsVisible(1);
        }
    }
    // Checked after a cancel too, because a stored report can be deleted in the dialog without
    // anything being confirmed.
    if (LoadReportDataDlg->ChosenNo.isEmpty()) {
        // Nothing chosen, or the last stored report deleted: back to the standard report.
        StoredReportNo = QStringLiteral("0");
        LayoutName = DefaultLayoutName;
        if (ReportDataMode)
            SetReportDataMode(false);
        if (QAction* standard = FindMenuItemByTag(QStringLiteral("0"), OpenReportCarcase))
            standard->trigger();
    }
    BuildLayoutMenu();
}

void TvqReportFormExtend::OpenReportDataMaintenance()
{
    if (VQ_2_ReportDataPopupPnl)
        VQ_2_ReportDataPopupPnl->hide();
    const bool was = ReportDataMode;
    // PrepareStoredReportChoice reads this flag to choose the dialog's page, so it is set for the
    // length of the call to open on the stored reports.
    ReportDataMode = true;
    VQ_2_actViewReportDataExecute();
    ReportDataMode = was;
}

void TvqReportFormExtend::VQ_2_actSaveReportToFileExecute()
{
    TSaveForm window;
    window.Filter = QStringLiteral("*.repo|*.repo");
    // The report asks about an existing file itself, once the name has its extension.
    window.OverwriteWithoutPrompt = true;
    // Any result but 1, or a name of blanks, ends without writing.
    if (window.ShowModal() != 1 || window.FileName.trimmed().isEmpty())
        return;
    // An empty return means there is no file name to report, and the closing message is left out.
    if (const QString written = writeReportFile(window.FileName); !written.isEmpty())
        window.ShowAfterSave(written);
}

} // namespace orvia
