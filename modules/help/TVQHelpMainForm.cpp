/*
 * Hosts the help centre's pages in one stack and moves between them. Every move goes through
 * Navigate: from ShowTopic, the path labels, the return action, the search window and the pages'
 * own navigate events. Navigate turns a name into a number where needed, lets pathBar rebuild the
 * path and add to the history, then fills the page and hands it to showPage. Names and paths come
 * from the systems and objects that loadCatalogue keeps in memory, so FormCreate loads them before
 * the first move. Returning works by replaying the history entry before the current one.
 */
#include "modules/help/HelpItems.h"
#include "modules/help/TVQHelpMainForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/data/datamodules/DataInterface.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/THintDBEdit.h"
#include "modules/help/TVqHelpSearchForm.h"
#include "modules/help/TVQHelpPrdForm.h"
#include "modules/help/TVQHelpSystemForm.h"
#include "modules/help/TVqHelpObjectPage.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvia::help {

namespace {

const QString Blue = QStringLiteral("blue");
const QString Red = QStringLiteral("red");
// History entries have three parts, kind, code and name, split again at the semicolons by
// ActReturnExecute.
const QString HomeEntry = QStringLiteral("HelpPrd;-1;首页");

QString field(TDataSet& rows, const char* name) { return FieldText(rows, name); }

} // namespace

TVQHelpMainForm::TVQHelpMainForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQHelpMainForm"));
    setCaption(QStringLiteral("帮助"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("TOPPanel"));
    top->setFixedHeight(36);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 8, 0);
    PanelPath = new QWidget(top);
    PanelPath->setObjectName(QStringLiteral("PanelPath"));
    topLayout->addWidget(PanelPath, 1);
    auto* actions = new TActionList(this, QStringLiteral("ActionList1"));
    ActReturn = actions->addAction(QStringLiteral("ActReturn"), QStringLiteral("返回"));
    ActReturn->setToolTip(QStringLiteral("返回"));
    ActReturn->OnExecute = [this](TAction*) { ActReturnExecute(); };
    BtnUndo = new QPushButton(QStringLiteral("返回"), top);
    BtnUndo->setObjectName(QStringLiteral("BtnUndo"));
    BtnUndo->setToolTip(QStringLiteral("返回"));
    connect(BtnUndo, &QPushButton::clicked, this, [this] { ActReturn->Execute(); });
    BtnClose = new QPushButton(QStringLiteral("退出"), top);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    connect(BtnClose, &QPushButton::clicked, this, [this] { close(); });
    topLayout->addWidget(BtnUndo);
    topLayout->addWidget(BtnClose);
    layout->addWidget(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PanelHelpMain"));
    layout->addWidget(m_pages, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanButton"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(8, 2, 8, 2);
    auto* search = new QWidget(bottom);
    search->setObjectName(QStringLiteral("PanelSearch"));
    auto* searchLayout = new QHBoxLayout(search);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(new QLabel(QStringLiteral("帮助查询:"), search));
    QSearchText = new THintDBEdit(search);
    QSearchText->setObjectName(QStringLiteral("QSearchText"));
    QSearchText->NullText = QStringLiteral("请输入搜索信息");
    QSearchText->setFixedWidth(200);
    searchLayout->addWidget(QSearchText);
    SpeedButton2 = new QPushButton(QStringLiteral("搜索"), search);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("帮助查询"));
    searchLayout->addWidget(SpeedButton2);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(QSearchText, &QLineEdit::returnPressed, this, [this] { SpeedButton2Click(); });
    bottomLayout->addWidget(search);
    PanelChildBtn = new QWidget(bottom);
    PanelChildBtn->setObjectName(QStringLiteral("PanelChildBtn"));
    new QHBoxLayout(PanelChildBtn);
    PanelChildBtn->layout()->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(PanelChildBtn);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(new QLabel(QStringLiteral("当前版本："), bottom));
    LabelEdition2 = new QLabel(bottom);
    LabelEdition2->setObjectName(QStringLiteral("LabelEdition2"));
    bottomLayout->addWidget(LabelEdition2);
    layout->addWidget(bottom);
    // Sets the return controls' first state; it needs ActReturn and BtnUndo to exist.
    updateReturn();
}

void TVQHelpMainForm::FormCreate()
{
    TvqRootForm::FormCreate();
    m_currentSystem.clear();
    m_currentObject.clear();
    // Loaded before any move, as the path bar and the lookup by name search these lists.
    loadCatalogue();
    // Only the last four characters show: "8.0.1234" gives "1234", and a shorter value stays
    // whole.
    LabelEdition2->setText(ReadVersionValue(QStringLiteral("FileVersion")).right(4));
    m_created = true;
    Navigate(nkHome, QStringLiteral("-1"), QStringLiteral("首页"));
}

void TVQHelpMainForm::FormClose(TCloseAction& action)
{
    TvqRootForm::FormClose(action);
    // Set after the base call, so it overrides the action chosen there: the window is freed on
    // closing.
    action = TCloseAction::caFree;
}

void TVQHelpMainForm::SpeedButton2Click()
{
    const QString text = QSearchText->text().trimmed();
    if (text.isEmpty()) {
        MessageBox(this, QStringLiteral("请输入搜索信息。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_search) {
        m_search = new TVqHelpSearchForm(this);
        m_search->setWindowFlags(Qt::Dialog);
        m_search->setDataModule(DataModule());
        m_search->SetNavigateEvent([this](int k, const QString& c, const QString& n) { Navigate(k, c, n); });
    }
    m_search->SetSearchText(text);
    ShowSearchWindow(*m_search);
}

void TVQHelpMainForm::ShowSearchWindow(TVqHelpSearchForm& window) { window.ShowModal(); }

void TVQHelpMainForm::loadCatalogue()
{
    // Emptied before the data module is checked, so without one no old rows remain.
    m_systems.clear();
    m_objects.clear();
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    // Both queries compare with ISNULL on each side, so an empty or null product number finds the
    // rows without a PrdNo.
    const bills::SqlArgs product{{QStringLiteral("Prd"), Variant(dm->MenuProductNo)}};
    // The product's systems, but those under a base system.
    auto systems = bills::openRows(dm->DBConn,
                                   QStringLiteral("SELECT TAF201.SysNo, TAF201.SysName, TAF201.ParentSysNo, TAF201.NoPath FROM TAF201 "
                                                  "LEFT OUTER JOIN TAF201 TAF201_1 ON TAF201.ParentSysNo = TAF201_1.SysNo "
                                                  "WHERE ISNULL(TAF201.PrdNo, '') = ISNULL(:Prd, '') AND ISNULL(TAF201_1.IfBased, 0) <> 1 ORDER BY TAF201.ListSn"),
                                   product);
    for (systems->First(); !systems->Eof(); systems->Next())
        m_systems.append({field(*systems, "SysNo"), field(*systems, "SysName"), field(*systems, "ParentSysNo"), field(*systems, "NoPath")});
    // The product's objects under the system they are shown in: the base
    // system for those of its sub-systems.
    auto objects = bills::openRows(dm->DBConn,
                                   QStringLiteral("SELECT VAS030_04.ObjectNo, VAS030_04.ObjectName, "
                                                  "CASE WHEN TAF201_1.IfBased = 1 THEN TAF201_1.SysNo ELSE VAS030_04.SysNo END AS SysNo, "
                                                  "CASE WHEN TAF201_1.IfBased = 1 THEN TAF201_1.NoPath ELSE VAS030_04.NoPath END AS NoPath "
                                                  "FROM VAS030_04 LEFT OUTER JOIN TAF201 ON VAS030_04.SysNo = TAF201.SysNo "
                                                  "LEFT OUTER JOIN TAF201 TAF201_1 ON TAF201.ParentSysNo = TAF201_1.SysNo "
                                                  "WHERE ISNULL(VAS030_04.PrdNo, '') = ISNULL(:Prd, '') ORDER BY VAS030_04.ListSn"),
                                   product);
    // An object of system S whose parent B is a base system is stored with B's number and path. S
    // itself is missing from m_systems, so systemChain could not find it by its own number.
    for (objects->First(); !objects->Eof(); objects->Next())
        m_objects.append({field(*objects, "ObjectNo"), field(*objects, "ObjectName"), field(*objects, "SysNo"), field(*objects, "NoPath")});
}

void TVQHelpMainForm::ShowTopic(int kind, const QString& code, const QString& name)
{
    // A topic can be asked for before FormCreate has run; the catalogue must be there first.
    if (!m_created) Initialize();
    if (kind == htkSystem) Navigate(nkSystem, code, name);
    else if (kind == htkObject) Navigate(nkObject, code, name);
    else if (kind == htkHome) Navigate(nkHome, QStringLiteral("-1"), QStringLiteral("首页"));
}

void TVQHelpMainForm::Navigate(int kind, const QString& code, const QString& name)
{
    QString key = code;
    if (kind == nkByName) {
        key.clear();
        const auto findSystem = [&](bool underCurrent) {
            for (const SystemRow& s : std::as_const(m_systems))
                if (s.sysName == name && (!underCurrent || s.parentSysNo == m_currentSystem)) return s.sysNo;
            return QString();
        };
        const auto findObject = [&](bool underCurrent) {
            // The slashes keep numbers apart: current system 12 matches the path /1/12/5/ but not
            // /1/120/.
            for (const ObjectRow& o : std::as_const(m_objects))
                if (o.objectName == name && (!underCurrent || o.noPath.contains(u'/' + m_currentSystem + u'/'))) return o.objectNo;
            return QString();
        };
        const bool current = !m_currentSystem.isEmpty();
        // Tries the nearest match first: a system under the current one, any system, an object
        // under the current system, any object. A system thus wins over an object of the same
        // name, even a nearer one. Each failed try leaves the key empty for the next.
        if (current && !(key = findSystem(true)).isEmpty()) kind = nkSystem;
        else if (!(key = findSystem(false)).isEmpty()) kind = nkSystem;
        else if (current && !(key = findObject(true)).isEmpty()) kind = nkObject;
        else if (!(key = findObject(false)).isEmpty()) kind = nkObject;
    }
    // A name that matched nothing ends here, before the path or the history changes.
    if (key.isEmpty() || kind == nkByName) return;
    pathBar(kind, key, name);
    if (kind == nkHome) {
        if (m_prd) m_prd->Rebuild();
        else embed(m_prd)->Rebuild();
        showPage(m_prd, m_prd->PanelBtn);
    } else if (kind == nkSystem) {
        embed(m_sys)->ShowSystem(key, name);
        // Stays until another system is shown, also on object pages, so a lookup by name goes on
        // preferring what lies under it.
        m_currentSystem = key;
        showPage(m_sys, m_sys->PanelBtn);
    } else if (kind == nkObject) {
        TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
        const int type = dm ? dm->GetObjectTypeNo(key.toInt()) : 0;
        // Types 1 to 3 each have a slot in m_objectPages, type 2 at index 1; the check keeps the
        // index in range.
        if (type < 1 || type > 3) return;
        // A reference, so the page made below is stored in its slot and reused for later objects
        // of that type.
        TVqHelpObjectPage*& page = m_objectPages[type - 1];
        if (!page) {
            page = new TVqHelpObjectPage(TVqHelpObjectPage::PageKind(type), m_pages);
            page->setDataModule(DataModule());
            page->SetNavigateEvent([this](int k, const QString& c, const QString& n) { Navigate(k, c, n); });
            m_pages->addWidget(page);
        }
        page->ShowObjectPage(key, name);
        m_currentObject = key;
        showPage(page, page->PanelBtn);
    }
}

// Fills the caller's page member on the first call and returns it unchanged later, so both callers
// get one page with its data module and navigate event connected. Object pages are made in
// Navigate instead, since their constructor takes the page kind too.
template <class Page>
Page* TVQHelpMainForm::embed(Page*& page)
{
    if (!page) {
        page = new Page(m_pages);
        page->setDataModule(DataModule());
        page->SetNavigateEvent([this](int k, const QString& c, const QString& n) { Navigate(k, c, n); });
        m_pages->addWidget(page);
    }
    return page;
}

void TVQHelpMainForm::showPage(QWidget* page, QWidget* buttons)
{
    m_pages->setCurrentWidget(page);
    page->show();
    // The page's own buttons stand in the centre's bottom bar.
    for (QWidget* w : PanelChildBtn->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
    if (buttons) {
        // The panel leaves its page for the bottom bar on the first showing and stays there,
        // hidden while other pages show. setParent hides a widget, so the show below is needed.
        if (buttons->parentWidget() != PanelChildBtn) {
            buttons->setParent(PanelChildBtn);
            PanelChildBtn->layout()->addWidget(buttons);
        }
        buttons->show();
    }
    updateReturn();
}

QWidget* TVQHelpMainForm::CurrentPage() const { return m_pages->currentWidget(); }

TVqHelpObjectPage* TVQHelpMainForm::ObjectPage(int objectType) const
{
    return objectType >= 1 && objectType <= 3 ? m_objectPages[objectType - 1] : nullptr;
}

QList<THelpPathLabel*> TVQHelpMainForm::PathLabels() const
{
    QList<THelpPathLabel*> out;
    for (THelpPathLabel* l : PanelPath->findChildren<THelpPathLabel*>(Qt::FindDirectChildrenOnly))
        if (!l->isHidden()) out << l;
    // Sorted by position, which is the reading order of the path.
    std::sort(out.begin(), out.end(), [](const THelpPathLabel* a, const THelpPathLabel* b) { return a->x() < b->x(); });
    return out;
}

// Adds the labels from the home page down to the system. The parent is handled first, so for C
// under B under A the order is home, A, B, C; only C takes the given colour, the others are blue.
// A number missing from the catalogue adds nothing, so a system with an unlisted parent starts the
// path itself.
void TVQHelpMainForm::systemChain(const QString& sysNo, const QString& colour, QList<THelpPathLabel*>& labels)
{
    const auto row = std::find_if(m_systems.cbegin(), m_systems.cend(), [&](const SystemRow& s) { return s.sysNo == sysNo; });
    if (row == m_systems.cend()) return;
    const auto label = [&](int kind, const QString& code, const QString& caption, const QString& c) {
        auto* l = new THelpPathLabel(PanelPath);
        l->Kind = kind;
        l->Key = code;
        l->setText(caption);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(c));
        labels << l;
    };
    // A system that names itself as parent counts as a top one, which ends the recursion.
    const bool hasParent = !row->parentSysNo.isEmpty() && row->parentSysNo != row->sysNo;
    if (hasParent) {
        systemChain(row->parentSysNo, Blue, labels);
        label(nkSystem, row->sysNo, row->sysName, colour);
        return;
    }
    // Reached for top systems only, so home comes once, in front.
    label(nkHome, QStringLiteral("-1"), QStringLiteral("首页"), Blue);
    // The product page already stands for the product's only system.
    if (!m_prd || m_prd->CurrentSysNo() != row->sysNo) label(nkSystem, row->sysNo, row->sysName, colour);
}

void TVQHelpMainForm::pathBar(int kind, const QString& code, const QString& name)
{
    // Deletes the labels and separators at once, not later; a click handler of one of these labels
    // must not run it directly.
    qDeleteAll(PanelPath->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    QList<THelpPathLabel*> labels;
    if (kind == nkHome) {
        m_history << HomeEntry;
    } else if (kind == nkSystem) {
        systemChain(code, Red, labels);
        m_history << QStringLiteral("HelpSystem;%1;%2").arg(code, name);
    } else if (kind == nkObject) {
        const auto row = std::find_if(m_objects.cbegin(), m_objects.cend(), [&](const ObjectRow& o) { return o.objectNo == code; });
        // For an object outside the catalogue the search for -1 adds nothing unless a system has
        // that number, and the path is the object's label alone.
        systemChain(row == m_objects.cend() ? QStringLiteral("-1") : row->sysNo, Blue, labels);
        auto* object = new THelpPathLabel(PanelPath);
        object->Kind = nkObject;
        object->Key = code;
        object->setText(name);
        object->setStyleSheet(QStringLiteral("color: red;"));
        labels << object;
        m_history << QStringLiteral("HelpObject;%1;%2").arg(code, name);
    }
    // Labels are placed by hand with gaps of 6: after a first label 40 wide the separator stands
    // at 6 + 40 + 6 = 52, and a separator 5 wide puts the next label at 63.
    int x = 6;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (i > 0) {
            auto* separator = new QLabel(QStringLiteral("\\"), PanelPath);
            separator->adjustSize();
            separator->move(x, 10);
            separator->show();
            x += separator->width() + 6;
        }
        THelpPathLabel* l = labels[i];
        l->adjustSize();
        l->move(x, 10);
        l->show();
        x += l->width() + 6;
        connect(l, &THelpLabel::clicked, this, [this](THelpLabel* clicked) {
            auto* path = static_cast<THelpPathLabel*>(clicked);
            // Navigating frees the path bar: the label goes later.
            const int k = path->Kind;
            const QString c = path->Key;
            const QString n = path->text();
            // Kind, code and text were copied before, so the queued call no longer needs the
            // label. It is dropped if this form is gone by then.
            QMetaObject::invokeMethod(this, [this, k, c, n] { Navigate(k, c, n); }, Qt::QueuedConnection);
        });
    }
}

void TVQHelpMainForm::ActReturnExecute()
{
    if (!CanReturn()) return;
    // Takes two entries off, the current one and the one to return to, since Navigate adds the
    // latter again: after A, B, C the move goes to B and the history is A, B.
    m_history.removeLast();
    const QStringList parts = m_history.takeLast().split(u';');
    if (parts.size() != 3) {
        updateReturn();
        return;
    }
    if (parts[0] == QLatin1String("HelpPrd")) Navigate(nkHome, parts[1], parts[2]);
    else if (parts[0] == QLatin1String("HelpSystem")) Navigate(nkSystem, parts[1], parts[2]);
    else if (parts[0] == QLatin1String("HelpObject")) Navigate(nkObject, parts[1], parts[2]);
    updateReturn();
}

void TVQHelpMainForm::updateReturn()
{
    ActReturn->setEnabled(CanReturn());
    BtnUndo->setEnabled(CanReturn());
}

} // namespace orvia::help
