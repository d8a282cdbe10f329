/*
 * Keeps several named arrangements of one grid's columns, each behind a tab. Prepare loads the
 * stored classes into m_pages, fills the tabs and shows one class, creating and saving the
 * standard class when none is stored. The lists hold only the class on display: showClass fills
 * them from its page, storeCurrent reads them back, and saveAll writes all pages as one text.
 * Because storeCurrent finds its page through the current tab, it must run before the tabs are
 * rebuilt for another class. m_filling silences the tab handler during rebuilds, and m_modified
 * blocks a change of tab while moves are unsaved.
 */
#include "framework/dialogs/TDialogFilterColumnEx.h"

#include "framework/controls/ControlRoutines.h"
#include "framework/controls/TGridStyle.h"
#include "framework/data/datamodules/TPhrase.h"
#include "framework/dialogs/ColumnClasses.h"

#include "platform/interfaces/ColumnSchemeText.h"
#include "platform/interfaces/GridLayoutStore.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

namespace {

const QString kStandardClass = QStringLiteral("标准模式");

// Puts the items of a list that the names name first, in the names' order.
void orderBy(std::vector<TSelectItem*>& list, const QStringList& names)
{
    // The rank is the position in names; an item not named gets names.size() and so lands behind
    // all named ones. The stable sort keeps such items in the order they had: A, B, C, D with the
    // names C, A rank 1, 2, 0, 2 and become C, A, B, D.
    auto rank = [&names](const TSelectItem* item) {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i].compare(item->FieldName, Qt::CaseInsensitive) == 0) return i;
        return names.size();
    };
    std::stable_sort(list.begin(), list.end(), [&](TSelectItem* a, TSelectItem* b) { return rank(a) < rank(b); });
}

QStringList fieldNames(const std::vector<TSelectItem*>& items)
{
    QStringList out;
    for (const TSelectItem* item : items) out << item->FieldName;
    return out;
}

// The small dialog that asks for a class name and refuses names the stored
// text could not hold.
class TClassNameDialog : public TForm {
public:
    explicit TClassNameDialog(QWidget* parent) : TForm(parent)
    {
        setObjectName(QStringLiteral("ClassNameDialog"));
        setCaption(QStringLiteral("显示模式名称设置"));
        setWindowFlag(Qt::Dialog);
        auto* outer = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("名称:"), this);
        label->setObjectName(QStringLiteral("Label12"));
        ClassGroupName = new QLineEdit(this);
        ClassGroupName->setObjectName(QStringLiteral("ClassGroupName"));
        row->addWidget(label);
        row->addWidget(ClassGroupName, 1);
        outer->addLayout(row);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        auto* yes = new QPushButton(QStringLiteral("确定"), this);
        yes->setObjectName(QStringLiteral("btnYes"));
        yes->setDefault(true);
        auto* no = new QPushButton(QStringLiteral("取消"), this);
        no->setObjectName(QStringLiteral("btnCancel"));
        buttons->addWidget(yes);
        buttons->addWidget(no);
        outer->addLayout(buttons);
        connect(yes, &QPushButton::clicked, this, [this] {
            const QString refusal = TDialogFilterColumnEx::NameRefusal(ClassGroupName->text());
            if (refusal.isEmpty())
                setModalResult(mrOk);
            else
                messageBox(this, refusal, captionHint(), MB_OK | MB_ICONINFORMATION);
        });
        connect(no, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
        resize(300, 100);
    }
    QLineEdit* ClassGroupName;
};

} // namespace

TDialogFilterColumnEx::TDialogFilterColumnEx(IGridLayoutStore& store, IPhrase* phrases, QWidget* parent)
    : TDialogFilterColumn(parent), m_store(store), m_phrases(phrases)
{
    setObjectName(QStringLiteral("DialogFilterColumnEx"));
    btnOk->setText(QStringLiteral("确定"));

    auto* panelTop = new QWidget(this);
    panelTop->setObjectName(QStringLiteral("PanelTop"));
    auto* top = new QHBoxLayout(panelTop);
    top->setContentsMargins(0, 0, 0, 0);
    ClassTabControl = new QTabBar(panelTop);
    ClassTabControl->setObjectName(QStringLiteral("ClassTabControl"));
    ClassTabControl->setExpanding(false);
    ClassTabControl->setDrawBase(false);
    top->addWidget(ClassTabControl, 1);
    auto* panel20 = new QWidget(panelTop);
    panel20->setObjectName(QStringLiteral("Panel20"));
    auto* right = new QHBoxLayout(panel20);
    right->setContentsMargins(0, 0, 0, 0);
    PopImage = new QLabel(QStringLiteral("▤"), panel20);
    PopImage->setObjectName(QStringLiteral("PopImage"));
    PopImage->setToolTip(QStringLiteral("分类设置"));
    PopImage->setCursor(Qt::PointingHandCursor);
    PopImage->installEventFilter(this);
    SettingBtn = new QPushButton(QStringLiteral("分类设置"), panel20);
    SettingBtn->setObjectName(QStringLiteral("SettingBtn"));
    SettingBtn->hide();
    right->addWidget(PopImage);
    right->addWidget(SettingBtn);
    top->addWidget(panel20);
    // The cast relies on the base dialog having installed a QVBoxLayout; position 0 puts the tab
    // row above what the base has built.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, panelTop);

    ColumnExPopupMenu = new QMenu(this);
    ColumnExPopupMenu->setObjectName(QStringLiteral("ColumnExPopupMenu"));
    auto action = [this](const char* name, const QString& caption) {
        auto* a = ColumnExPopupMenu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    ActAddClass = action("ActAddClass", QStringLiteral("添加显示模式"));
    ActEditClass = action("ActEditClass", QStringLiteral("修改显示模式"));
    ActDelClass = action("ActDelClass", QStringLiteral("删除显示模式"));
    SettingBtn->setMenu(ColumnExPopupMenu);
    connect(ColumnExPopupMenu, &QMenu::aboutToShow, this, [this] { updateClassActions(); });
    connect(ActAddClass, &QAction::triggered, this, &TDialogFilterColumnEx::ActAddClassExecute);
    connect(ActEditClass, &QAction::triggered, this, &TDialogFilterColumnEx::ActEditClassExecute);
    connect(ActDelClass, &QAction::triggered, this, &TDialogFilterColumnEx::ActDelClassExecute);

    int previous = -1;
    // previous belongs to the lambda and survives between calls; it holds the last tab accepted or
    // set by code. While m_filling is set only the index is recorded, since the code moving the
    // tab loads the class itself.
    connect(ClassTabControl, &QTabBar::currentChanged, this, [this, previous](int index) mutable {
        if (m_filling) {
            previous = index;
            return;
        }
        if (m_modified && previous >= 0 && previous != index) {
            // The changes of the class shown are written by OK or by the class actions first.
            m_filling = true;
            // Jumping back raises currentChanged again. Without m_filling that inner call would
            // find index equal to previous, pass the check and lay the stored page over the
            // unsaved moves.
            ClassTabControl->setCurrentIndex(previous);
            m_filling = false;
            return;
        }
        previous = index;
        showClass(CurrentClassName());
        SetGroups(m_movableGroups, nullptr);
        updateClassActions();
    });
}

QString TDialogFilterColumnEx::NameRefusal(const QString& name)
{
    if (name.trimmed().isEmpty()) return QStringLiteral("必须填写分类名称!");
    if (name.contains(QLatin1Char(';'))) return QStringLiteral("分类名称不能存在分号!");
    if (name.contains(QLatin1Char('|'))) return QStringLiteral("分类名称不能存在单竖线!");
    return {};
}

int TDialogFilterColumnEx::Execute(TDBGrid& grid, const TRegiItems* fixedGroups, const TRegiItems* groups,
                                   int tabIndex, const QString& kindFieldsText, const QString& gridName,
                                   const QString& formsMark, const QString& handlerNo)
{
    Prepare(grid, fixedGroups, groups, tabIndex, kindFieldsText, gridName, formsMark, handlerNo);
    return ShowModal();
}

// The marks and the operator number must be set before loadPages, because classes are read and
// later saved under them. grid and groups are kept as pointers, so both must outlive the use of
// the dialog.
void TDialogFilterColumnEx::Prepare(TDBGrid& grid, const TRegiItems*, const TRegiItems* groups, int tabIndex,
                                    const QString& kindFieldsText, const QString& gridName,
                                    const QString& formsMark, const QString& handlerNo)
{
    m_grid = &grid;
    m_movableGroups = groups;
    m_handlerNo = handlerNo;
    m_formsMark = formsMark;
    m_tableMark = columnClassTableMark(grid, gridName);
    m_kindFields = kindFieldsText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    CurrentPage.clear();
    m_modified = false;
    loadPages();
    if (m_pages.empty()) {
        // A page with two empty lists counts as not stored, so showClass starts from the grid's
        // columns. saveAll then records that arrangement, which is why showClass has to come
        // first.
        m_pages.push_back({kStandardClass, {}, {}});
        fillTabs(kStandardClass);
        showClass(kStandardClass);
        saveAll();
    } else {
        fillTabs(QString());
        showClass(CurrentClassName());
    }
    SetGroups(groups, nullptr);
    if (ClassTabControl->count() > 0) {
        m_filling = true;
        // The index is forced into the existing tabs: with three tabs, 7 becomes 2 and -1 becomes
        // 0. The handler is silenced here, so the class is loaded explicitly afterwards.
        ClassTabControl->setCurrentIndex(std::clamp(tabIndex, 0, ClassTabControl->count() - 1));
        m_filling = false;
        showClass(CurrentClassName());
        SetGroups(groups, nullptr);
    }
    updateClassActions();
    ResetGroupFilter();
    fillLists();
}

void TDialogFilterColumnEx::loadPages()
{
    m_pages.clear();
    const TColumnSchemeText text(m_store.loadColumnSchemes(m_handlerNo, m_formsMark, m_tableMark));
    for (const TColumnScheme& s : text.Schemes()) m_pages.push_back({s.Name, s.Hidden, s.Shown});
}

// Compares exactly, case included. On -1, showClass and fillTabs fall back to the first page,
// while storeCurrent does nothing.
int TDialogFilterColumnEx::pageIndex(const QString& name) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].Name == name) return int(i);
    return -1;
}

// Rebuilds the bar in page order. Removing and adding tabs raises currentChanged, which m_filling
// keeps from loading a class halfway through, so the caller has to call showClass afterwards.
void TDialogFilterColumnEx::fillTabs(const QString& current)
{
    m_filling = true;
    while (ClassTabControl->count() > 0) ClassTabControl->removeTab(0);
    for (const TClassPage& page : m_pages) ClassTabControl->addTab(page.Name);
    const int at = pageIndex(current);
    if (ClassTabControl->count() > 0) ClassTabControl->setCurrentIndex(at < 0 ? 0 : at);
    m_filling = false;
    refreshTabVisibility();
}

void TDialogFilterColumnEx::refreshTabVisibility() { ClassTabControl->setVisible(ClassTabControl->count() > 1); }

QString TDialogFilterColumnEx::CurrentClassName() const
{
    const int i = ClassTabControl->currentIndex();
    return ClassTabControl->tabText(i < 0 ? 0 : i);
}

// Reloads the items from the grid and lays the page over them; a caller that wants to keep moves
// made in the lists calls storeCurrent first.
void TDialogFilterColumnEx::showClass(const QString& name)
{
    if (!m_grid || m_pages.empty()) return;
    const int at = pageIndex(name);
    const TClassPage& page = m_pages[size_t(at < 0 ? 0 : at)];
    LoadFromGridEh(*m_grid, m_kindFields.isEmpty() ? nullptr : &m_kindFields);
    QStringList keptAside;
    if (TGridStyle* style = GetGridStyleList().FindByGrid(m_grid))
        keptAside = style->HiddenFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const bool stored = !page.Side.isEmpty() || !page.Shown.isEmpty();
    TSelectItems& items = SelectItems();
    for (int i = 0; i < items.Count(); ++i) {
        TSelectItem& item = items.Item(i);
        if (!item.Visible) continue; // frozen columns keep their places
        item.Tag = 0;
        // A page without lists shows all columns the grid style does not keep aside, and the style
        // wins over the page. Tag -1 marks a column that neither places. With Shown A, B, Side C
        // and nothing kept aside, a grid of A, B, C, D leaves A and B unselected, selects C with
        // Tag 0 and selects D with Tag -1.
        const bool shown = !stored || page.Shown.contains(item.FieldName, Qt::CaseInsensitive);
        const bool aside = keptAside.contains(item.FieldName, Qt::CaseInsensitive);
        if (shown && !aside) {
            item.SetSelected(false);
        } else {
            item.SetSelected(true);
            if (!aside && !page.Side.contains(item.FieldName, Qt::CaseInsensitive)) item.Tag = -1;
        }
    }
    orderBy(items.list(false), page.Shown);
    orderBy(items.list(true), page.Side);
    fillLists();
    if (lbUnVisible->count() > 0) lbUnVisible->setCurrentRow(0);
}

// Copies both lists into the page of the current tab, so that tab must belong to the class on
// display.
void TDialogFilterColumnEx::storeCurrent()
{
    const int at = pageIndex(CurrentClassName());
    if (at < 0) return;
    m_pages[size_t(at)].Side = fieldNames(SelectItems().SelectedItems());
    m_pages[size_t(at)].Shown = fieldNames(SelectItems().UnselectedItems());
}

// The lists on display go into their page first, so a caller must have the right class showing.
// m_modified is cleared last and stays set if the store throws.
void TDialogFilterColumnEx::saveAll()
{
    storeCurrent();
    TColumnSchemeText text;
    for (const TClassPage& page : m_pages) text.Put({page.Name, page.Side, page.Shown});
    m_store.saveColumnSchemes(m_handlerNo, m_formsMark, m_tableMark, text.Text());
    m_modified = false;
}

void TDialogFilterColumnEx::updateClassActions()
{
    const bool standard = CurrentClassName() == kStandardClass;
    ActEditClass->setEnabled(!standard);
    ActDelClass->setEnabled(!standard);
}

// m_modified makes the tab handler refuse another tab. The button stays disabled until askName has
// run or OK has saved.
void TDialogFilterColumnEx::ListsMoved()
{
    m_modified = true;
    SettingBtn->setEnabled(false);
}

void TDialogFilterColumnEx::ApplyGroupChoice()
{
    TDialogFilterColumn::ApplyGroupChoice();
    m_modified = true;
}

// name is both the text offered and the result: OK replaces it with the trimmed input, Cancel
// leaves it alone. A name of blanks only is refused in the dialog, so trimming cannot leave an
// accepted name empty.
bool TDialogFilterColumnEx::askName(QString& name)
{
    TClassNameDialog dialog(this);
    dialog.ClassGroupName->setText(name);
    const bool ok = dialog.ShowModal() == mrOk;
    SettingBtn->setEnabled(true);
    if (ok) name = dialog.ClassGroupName->text().trimmed();
    return ok;
}

void TDialogFilterColumnEx::ActAddClassExecute()
{
    QString name;
    if (!askName(name)) {
        refreshTabVisibility();
        return;
    }
    if (pageIndex(name) >= 0) {
        messageBox(this, QStringLiteral("已经存在名称相同的分页。"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The class being left keeps what was arranged in it.
    storeCurrent();
    // The new page is empty, so the lists start from the grid's columns and saveAll records them
    // as its first arrangement. CurrentPage is set while the dialog stays open, so the caller gets
    // this class even after a later Cancel.
    m_pages.push_back({name, {}, {}});
    fillTabs(name);
    showClass(name);
    saveAll();
    CurrentPage = name;
    SetGroups(m_movableGroups, nullptr);
    updateClassActions();
}

void TDialogFilterColumnEx::ActEditClassExecute()
{
    const QString old = CurrentClassName();
    if (old == kStandardClass) return;
    QString name = old;
    // The name comes back trimmed, so blanks added around the old one count as no change. A change
    // of case alone does go through, as pageIndex compares exactly.
    if (!askName(name) || name == old) return;
    if (pageIndex(name) >= 0) {
        // Two classes of one name could not be told apart again.
        messageBox(this, QStringLiteral("已经存在名称相同的分页。"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The lists must be stored while tab and page still share the old name; once the page is
    // renamed, storeCurrent would find none for the tab's text.
    storeCurrent();
    m_pages[size_t(pageIndex(old))].Name = name;
    fillTabs(name);
    const int at = pageIndex(name);
    const TClassPage kept = m_pages[size_t(at)];
    showClass(name);
    m_pages[size_t(at)] = kept;
    saveAll();
    CurrentPage = name;
    SetGroups(m_movableGroups, nullptr);
}

void TDialogFilterColumnEx::ActDelClassExecute()
{
    if (ClassTabControl->currentIndex() < 0) return;
    const QString name = CurrentClassName();
    if (name == kStandardClass) return;
    const QString caption = m_phrases ? m_phrases->GetPhrase(Variant(7008)) : captionHint();
    if (messageBox(this, QStringLiteral("您确实想删除") + name + QStringLiteral("分类模式吗？"), caption,
                   MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONINFORMATION) == IDCANCEL)
        return;
    if (const int at = pageIndex(name); at >= 0) m_pages.erase(m_pages.begin() + at);
    // The deleted class may have been the only one stored; showClass and the tabs need at least
    // one page to work on.
    if (m_pages.empty()) m_pages.push_back({kStandardClass, {}, {}});
    fillTabs(QString());
    // The lists still hold the deleted class's columns. The remaining class must be loaded before
    // saveAll, whose storeCurrent would otherwise write them into that class's page.
    showClass(CurrentClassName());
    m_modified = false;
    saveAll();
    CurrentPage = CurrentClassName();
    SetGroups(m_movableGroups, nullptr);
    updateClassActions();
}

void TDialogFilterColumnEx::BitBtn1Click()
{
    if (SelectItems().UnselectedItems().empty()) {
        TDialogFilterColumn::BitBtn1Click(); // says why and stays open
        return;
    }
    saveAll();
    SettingBtn->setEnabled(true);
    CurrentPage = CurrentClassName();
    setModalResult(mrOk);
}

bool TDialogFilterColumnEx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PopImage && event->type() == QEvent::Enter) {
        // The menu opens above the picture, allowing 20 pixels for each entry: three entries give
        // a y offset of -60.
        const QPoint at = PopImage->mapToGlobal(QPoint(0, -20 * int(ColumnExPopupMenu->actions().size())));
        ColumnExPopupMenu->popup(at);
    }
    return TDialogFilterColumn::eventFilter(watched, event);
}

} // namespace orvia
