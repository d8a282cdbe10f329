/*
 * Offers the column schemes an operator has stored for the current grid and applies the chosen
 * one. Each opening of the menu reads the layout store again; only the name in m_currentClass is
 * kept between openings, one for the whole form and not per grid. A choice from the menu or from
 * the class dialog goes through applyClass and then followInTabs, so that grid, tick and class
 * tabs agree.
 */
#include "framework/forms/input/TFieldClassMenu.h"

#include "framework/controls/ControlRoutines.h"
#include "framework/controls/TFieldGroupNavi.h"
#include "framework/controls/TGridStyle.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/TDialogFilterColumnEx.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TInputFormMenus.h"
#include "platform/interfaces/ColumnSchemeText.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridLayout.h"

#include <QFontMetrics>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

namespace orvia {

namespace {

const QString StandardClass = QStringLiteral("标准模式");
// Appended by alignCaptions and cut off again by SetGridFieldClass, so both must use this same
// text.
const QString Mark = QStringLiteral("√");

} // namespace

TFieldClassMenu::TFieldClassMenu(TvqBaseInputForm& form) : QObject(&form), m_form(form)
{
    m_menu = new QMenu(&form);
    m_menu->setObjectName(QStringLiteral("IndividuationPopupMenu"));
    connect(m_menu, &QMenu::aboutToShow, this, [this] { AddDynamicMenuItem(); });
}

QString TFieldClassMenu::tableMark(const TDBGrid& grid) const { return columnClassTableMark(grid, grid.objectName()); }

void TFieldClassMenu::AddDynamicMenuItem()
{
    TDBGrid* grid = m_form.GetCurrentGrid();
    TvqDM* dm = m_form.DataModule();
    if (!grid || !dm) return;
    m_menu->clear();
    if (m_currentClass.isEmpty()) m_currentClass = StandardClass;
    m_form.Action(QStringLiteral("ActSettingClass"))->setText(QStringLiteral("设置模式"));
    const QString text = dm->LayoutStore().loadColumnSchemes(dm->LoginInfo.HandlerNo, m_form.objectName(), tableMark(*grid));
    const std::vector<TColumnScheme> classes = TColumnSchemeText(text).Schemes();
    // Numbering restarts with each rebuild, as clear() has deleted the items the menu owned; three
    // classes give ClassMenuItem0 to ClassMenuItem2.
    int i = 0;
    for (const TColumnScheme& c : classes) {
        const QString name = QStringLiteral("ClassMenuItem%1").arg(i++);
        if (m_menu->findChild<QAction*>(name)) continue;
        QAction* item = m_menu->addAction(c.Name);
        item->setObjectName(name);
        item->setProperty("Tag", -1);
        connect(item, &QAction::triggered, this, [this, item] { SetGridFieldClass(item); });
    }
    if (text.isEmpty()) {
        QAction* base = new QAction(StandardClass, m_menu);
        base->setObjectName(QStringLiteral("BaseFieldClass"));
        m_menu->insertAction(m_menu->actions().value(0), base);
        connect(base, &QAction::triggered, this, [this] { ActSettingClassExecute(); });
    }
    int kind = 1;
    // Two or more classes keep the menu and mode 1; with fewer there is nothing to choose, so the
    // button gets mode 2.
    if (classes.size() <= 1) {
        m_menu->clear();
        kind = 2;
    }
    // The handle is valid only after SetOperateBarMenus has found a column-view button; before
    // that there is no mode to set.
    if (const QVariant handle = m_form.Menus().ColumnViewHandle(); handle.isValid())
        m_form.OperateBar()->SetDropDownMode(handle.toString(), kind);
    alignCaptions();
}

// Expects freshly built captions: each is compared whole with m_currentClass, and padding left by
// an earlier run would spoil both the match and the widths.
void TFieldClassMenu::alignCaptions()
{
    if (m_currentClass.isEmpty()) return;
    const QFontMetrics metrics(m_menu->font());
    int widest = 0;
    for (QAction* item : m_menu->actions())
        if (!item->isSeparator()) widest = std::max(widest, metrics.horizontalAdvance(item->text()));
    // At least 1, since the padding below divides by it.
    const int blank = std::max(1, metrics.horizontalAdvance(u' '));
    for (QAction* item : m_menu->actions()) {
        if (item->isSeparator()) continue;
        // With a widest caption of 80 pixels and blanks of 4, a caption of 50 gives 7.5, rounded
        // to 8, so 12 blanks; one of 54 gives 6.5, rounded to 6, so 10. The widest itself gets 4.
        const QString caption = item->text();
        // Blanks up to the widest caption (nearest whole number, halves to even), four more.
        const int n = int(std::nearbyint(double(widest - metrics.horizontalAdvance(caption)) / blank)) + 4;
        item->setText(caption + QString(n, u' ') + (caption == m_currentClass ? Mark : QString()));
    }
}

// Leaves m_currentClass alone; the callers set it and bring the tabs into line.
void TFieldClassMenu::applyClass(TDBGrid& grid, const QString& name)
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    applyGridColumnScheme(grid, dm->LayoutStore(), dm->LoginInfo.HandlerNo, name, m_form.objectName(), tableMark(grid));
    dm->RefitGrid(&grid, QString());
}

void TFieldClassMenu::SetGridFieldClass(QAction* item)
{
    TDBGrid* grid = m_form.GetCurrentGrid();
    if (!grid || !item) return;
    // The caption carries the padding and perhaps the tick from alignCaptions; both must go to get
    // back the stored class name. The name is set before followInTabs, which selects by it.
    QString caption = item->text();
    if (const qsizetype at = caption.indexOf(Mark); at >= 0) caption.remove(at, Mark.size());
    m_currentClass = caption.trimmed();
    applyClass(*grid, m_currentClass);
    followInTabs();
}

void TFieldClassMenu::followInTabs()
{
    TFieldGroupNavi* tabs = m_form.FieldGroupNavi();
    if (!tabs) return;
    // Read again before selecting, so that a class just added in the dialog can be found among the
    // tabs.
    tabs->RefreshTabs();
    tabs->SelectClass(m_currentClass);
}

void TFieldClassMenu::ActSettingClassExecute()
{
    TDBGrid* grid = m_form.GetCurrentGrid();
    if (!grid) return;
    // A grid without an entry in the style list gets neither the button click nor the dialog.
    TGridStyle* box = GetGridStyleList().FindByGrid(grid);
    if (!box) return;
    if (box->Enabled() && box->FieldsButton()) box->FieldsButton()->click();
    else ShowFieldClassDialog(grid);
}

void TFieldClassMenu::ShowFieldClassDialog(TDBGrid* grid)
{
    TvqDM* dm = m_form.DataModule();
    if (!grid || !dm) return;
    if (m_form.IsResultGrid(grid)) {
        QString chosen;
        TFieldGroupNavi* tabs = m_form.FieldGroupNavi();
        // A tab control without a current tab reports -1, which becomes 0 here.
        const int tabIndex = tabs ? std::max(0, tabs->TabControl->currentIndex()) : 0;
        if (runClassDialog) {
            chosen = runClassDialog(*grid);
        } else {
            TDialogFilterColumnEx dialog(dm->LayoutStore(), dm->Phrases.get(), &m_form);
            dialog.setWindowFlags(Qt::Dialog);
            dialog.Execute(*grid, nullptr, nullptr, tabIndex, m_form.GetNumericFieldList(grid).join(u','), grid->objectName(),
                           m_form.objectName(), dm->LoginInfo.HandlerNo);
            chosen = dialog.CurrentPage;
        }
        // An empty answer leaves the grid's columns and the current class as they were.
        if (!chosen.isEmpty()) {
            applyClass(*grid, chosen);
            m_currentClass = chosen;
            followInTabs();
        }
    } else {
        m_form.ShowColumnView(grid);
    }
    // Runs after either branch, even when the dialog chose nothing.
    m_form.AfterGridStyle();
}

} // namespace orvia
