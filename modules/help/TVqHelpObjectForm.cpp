/*
 * Shows an object's help on tabbed pages, most of them a list of names beside a text box.
 * ShowObjectHelp loads the data into m_rows, one list of rows per page, and fillList copies the
 * names into the page's grid; from then on a grid's row number is the index into m_rows. Choosing
 * a row leads through currentRow to showItemText, and pageChanged sets the bottom bar to match.
 * Switching a function or marking a document read writes to the database, reloads that page's rows
 * and finds the same entry again by its key.
 */
#include "modules/help/TVqHelpObjectForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FlowLists.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "modules/help/HelpPageLayout.h"
#include "modules/help/InfoRoutines.h"
#include "modules/help/online/OnlineContent.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::help {

namespace {

constexpr int KeyRole = Qt::UserRole;

const QString Indent = QStringLiteral("    ");

} // namespace

// The pg constants serve both as indexes of the member arrays and as tab indexes, so the pages
// must be added in the order of their numbers. A page inserted elsewhere would make setTabVisible
// and setCurrentIndex act on the wrong tab.
TVqHelpObjectForm::TVqHelpObjectForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VqHelpObjectForm"));
    setCaption(QStringLiteral("对象帮助"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    PageControlHelp = new QTabWidget(this);
    PageControlHelp->setObjectName(QStringLiteral("PageControlHelp"));
    layout->addWidget(PageControlHelp, 1);

    // The description page: the text under its heading, the flow chart below.
    auto* description = new QWidget(PageControlHelp);
    auto* descriptionLayout = new QVBoxLayout(description);
    auto* heading = new QLabel(QStringLiteral(" 说明"), description);
    heading->setObjectName(QStringLiteral("Panel19"));
    descriptionLayout->addWidget(heading);
    FObjectDescr = new QTextEdit(description);
    FObjectDescr->setObjectName(QStringLiteral("FObjectDescr"));
    FObjectDescr->setReadOnly(true);
    descriptionLayout->addWidget(FObjectDescr);
    Panel22 = new QWidget(description);
    Panel22->setObjectName(QStringLiteral("Panel22"));
    new QVBoxLayout(Panel22);
    Panel22->layout()->setContentsMargins(0, 0, 0, 0);
    descriptionLayout->addWidget(Panel22, 1);
    m_tabs[pgDescription] = description;
    // The caption is kept apart from the tab because ShowObjectHelp may retitle a tab and later
    // needs the usual text back.
    m_captions[pgDescription] = QStringLiteral("用途说明");
    PageControlHelp->addTab(description, m_captions[pgDescription]);

    buildPage(pgFields, QStringLiteral("字段说明"), GridZD, RichEditZD, QStringLiteral("字段名称"));
    buildPage(pgOperations, QStringLiteral("操作说明"), GridCZ, RichEditCZ, QStringLiteral("操作名称"));
    buildPage(pgCommonOperations, QStringLiteral("通用操作说明"), GridTY, RichEditTY, QStringLiteral("通用操作名称"));
    buildPage(pgFunctions, QStringLiteral("可配功能说明"), GridGN, RichEditGN, QStringLiteral("可配功能名称"));
    buildPage(pgMustKnow, QStringLiteral("应知应会"), GridYZYH, RichEditYZYH, QStringLiteral("标题"));
    // The video page shows the online help service's content; without a
    // reachable service (none is configured here) it stays hidden.
    m_tabs[pgVideo] = new QWidget(PageControlHelp);
    m_tabs[pgVideo]->setLayout(new QVBoxLayout);
    m_tabs[pgVideo]->layout()->setContentsMargins(0, 0, 0, 0);
    m_captions[pgVideo] = QStringLiteral("视频中心");
    PageControlHelp->addTab(m_tabs[pgVideo], m_captions[pgVideo]);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel4"));
    auto* barLayout = new QHBoxLayout(bar);
    LabelGN = new QLabel(QStringLiteral("该功能可停用"), bar);
    LabelGN->setObjectName(QStringLiteral("LabelGN"));
    BtnGN = new QPushButton(QStringLiteral("停用"), bar);
    BtnGN->setObjectName(QStringLiteral("BtnGN"));
    BtnKnow = new QPushButton(QStringLiteral("已阅"), bar);
    BtnKnow->setObjectName(QStringLiteral("BtnKnow"));
    BtnClose = new QPushButton(QStringLiteral("退出"), bar);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    barLayout->addWidget(LabelGN);
    barLayout->addWidget(BtnGN);
    barLayout->addWidget(BtnKnow);
    barLayout->addStretch();
    barLayout->addWidget(BtnClose);
    layout->addWidget(bar);
    LabelGN->hide();
    BtnGN->hide();
    BtnKnow->hide();
    // Closing a form that runs modally must go through its result to end the modal loop; otherwise
    // it is simply closed.
    connect(BtnClose, &QPushButton::clicked, this, [this] {
        if (isModalRunning()) setModalResult(mrCancel);
        else close();
    });
    connect(BtnGN, &QPushButton::clicked, this, [this] { SwitchFunction(); });
    connect(BtnKnow, &QPushButton::clicked, this, [this] { MarkKnown(); });
    // Connected last because adding the first tab already emits currentChanged, and pageChanged
    // uses labels and buttons that did not exist at that point.
    connect(PageControlHelp, &QTabWidget::currentChanged, this, [this] { pageChanged(); });
}

// Takes grid and text by reference and sets the caller's members, while also storing both under
// the page number so that shared code can reach them by index.
void TVqHelpObjectForm::buildPage(int page, const QString& caption, QListWidget*& grid, QTextEdit*& text, const QString& column)
{
    auto* tab = new QWidget(PageControlHelp);
    auto* layout = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(column, tab));
    grid = new QListWidget(tab);
    grid->setMaximumWidth(220);
    left->addWidget(grid);
    layout->addLayout(left);
    text = new QTextEdit(tab);
    text->setReadOnly(true);
    layout->addWidget(text, 1);
    m_tabs[page] = tab;
    m_grids[page] = grid;
    m_texts[page] = text;
    m_captions[page] = caption;
    PageControlHelp->addTab(tab, caption);
    // Captures the page number rather than the two reference parameters, which are gone from scope
    // when the signal fires.
    connect(grid, &QListWidget::currentRowChanged, this, [this, page] {
        showItemText(m_texts[page], currentRow(m_grids[page]));
        pageChanged();
    });
}

// Call this after ShowObjectHelp, which sets the visibility of all tabs again. m_visible is left
// alone, so PageVisible goes on reporting which pages have content, not which tab is shown here.
void TVqHelpObjectForm::ShowFieldPageOnly()
{
    for (int page = 0; page < PageCount; ++page) PageControlHelp->setTabVisible(page, page == pgFields);
    PageControlHelp->setCurrentIndex(pgFields);
    PageControlHelp->tabBar()->hide();
    resize(700, 450);
}

// Any other kind, an empty one included, opens the description page.
int TVqHelpObjectForm::StartPageOfKind(const QString& kind)
{
    if (kind == QLatin1String("1")) return pgFields;
    if (kind == QLatin1String("2")) return pgOperations;
    if (kind == QLatin1String("4")) return pgCommonOperations;
    if (kind == QLatin1String("5")) return pgVideo;
    return pgDescription;
}

// isHidden gives the state that ShowObjectHelp set on the tab control itself; isVisible would be
// false as long as the form is not yet on screen.
bool TVqHelpObjectForm::PageVisible(int page) const
{
    return page >= 0 && page < PageCount && m_visible[page] && !PageControlHelp->isHidden();
}

// Without a data module nobody counts as super user, so the switch button stays hidden.
bool TVqHelpObjectForm::superUser() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    return dm && dm->LoginInfo.LoginID == 1;
}

// Reads everything for one object and may be called again for another. The order is fixed: object
// type and rows first, then tab visibility from the rows, then the start page, and last the search
// for the locate key, which looks at the current page.
void TVqHelpObjectForm::ShowObjectHelp(int objectNo, const QString& formsNo, const QString& locateKey,
                                       const THelpItems* helpItems, int startPage, const QString& title)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Its destructor restores the cursor on every way out, an exception included; otherwise the
    // wait cursor would stay on for the whole application.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    m_objectNo = objectNo;
    m_objectType = dm ? dm->GetObjectTypeNo(objectNo) : 0;
    // The suffix belongs to the bill kind's name alone, since + binds tighter than the
    // conditional; a title passed in is used as it is.
    setCaption(!title.isEmpty() ? title : (dm ? dm->GetBillKindName(dm->GetBillKindOfObject(objectNo)) : QString()) + QStringLiteral(" 帮助"));
    m_locateKey = locateKey;
    // Sets the usual caption for other object types too, so that a form used again does not keep
    // the title of a type 2 object.
    PageControlHelp->setTabText(pgCommonOperations, m_objectType == 2 ? QStringLiteral("操作说明") : m_captions[pgCommonOperations]);
    m_items = helpItems ? *helpItems
                        : (dm ? LoadFormHelpItems(dm->DBConn, objectNo, formsNo, true, dm->MenuProductNo) : THelpItems());

    const auto rowsOf = [this](const std::function<bool(const THelpItem&)>& keep, bool operation) {
        QList<Row> rows;
        for (const THelpItem& i : FilterItems(m_items, keep)) {
            // A stopped operation gets its mark in the listed name only. The plain HelpName is
            // kept beside it, for the heading in the text box and for locate, which would not
            // match a marked name.
            const QString name = operation && !i.inUse() ? i.HelpName + QStringLiteral("（已停用）") : i.HelpName;
            rows.append({i.HelpPhraseNo, name, i.HelpName, i.PhraseText, i.inUse()});
        }
        return rows;
    };
    m_rows[pgDescription] = rowsOf([](const THelpItem& i) { return i.ClsSn == hcDescription; }, false);
    m_rows[pgFields] = rowsOf([](const THelpItem& i) { return i.ClsSn == hcField; }, false);
    m_rows[pgOperations] = rowsOf([](const THelpItem& i) { return i.ClsSn == hcOperation && i.TypeNo == 1; }, true);
    m_rows[pgCommonOperations] = rowsOf([](const THelpItem& i) { return i.ClsSn == hcOperation && i.TypeNo == 2; }, true);
    // m_rows must be filled before this, as fillList looks up the text of the first row there.
    for (int page : {pgFields, pgOperations, pgCommonOperations}) fillList(m_grids[page], m_rows[page]);

    const bool described = !m_rows[pgDescription].isEmpty();
    findChild<QLabel*>(QStringLiteral("Panel19"))->setVisible(described);
    FObjectDescr->setVisible(described);
    // Shows the first description row; further ones would not appear on the page.
    showItemText(FObjectDescr, described ? &m_rows[pgDescription].first() : nullptr);
    // Sized to the text so that the chart gets the rest of the page. With a font height of 16,
    // three lines give 3 * 21 + 20 = 83.
    if (described) FObjectDescr->setFixedHeight(FObjectDescr->document()->lineCount() * (fontMetrics().height() + 5) + 20);

    readFunctions();
    readMustKnow();

    // The main flow of the object for the product, drawn on the description page.
    const QString flowNo = dm && IsFlowFunctionOn() ? GetMainObjectFlowNo(objectNo) : QString();
    ShowFlowIn(Panel22, m_flow, dm, flowNo, TObjectFlowViewForm::BillFlow);
    const bool flowShown = !flowNo.isEmpty();
    Panel22->setVisible(flowShown);

    m_visible[pgDescription] = described || flowShown;
    // Covers the list pages between description and video. It relies on readFunctions and
    // readMustKnow having run, or their tabs would follow the previous object's rows.
    for (int page = pgFields; page < pgVideo; ++page) m_visible[page] = !m_rows[page].isEmpty();
    // The video page needs the maker's online content: a provider and an answering help host.
    m_visible[pgVideo] = OnlineContentAvailable();
    bool any = false;
    for (int page = 0; page < PageCount; ++page) {
        PageControlHelp->setTabVisible(page, m_visible[page]);
        any = any || m_visible[page];
    }
    PageControlHelp->setVisible(any);

    m_startPage = startPage;
    // A start page without content is ignored, and the tab control stays on the tab it has.
    if (startPage >= 0 && startPage < PageCount && m_visible[startPage]) PageControlHelp->setCurrentIndex(startPage);
    // Called directly because setCurrentIndex emits nothing when the index does not change, and
    // the bar would then show the state of the previous object.
    pageChanged();
    locate();
}

void TVqHelpObjectForm::fillList(QListWidget* grid, const QList<Row>& rows)
{
    // Blocking the signals keeps half-filled lists from reaching the text box and the bar. The
    // price is that the text has to be set by hand below, and the caller has to run pageChanged
    // itself.
    const QSignalBlocker quiet(grid);
    grid->clear();
    for (const Row& r : rows) {
        auto* item = new QListWidgetItem(r.name, grid);
        item->setData(KeyRole, r.key);
    }
    if (!rows.isEmpty()) grid->setCurrentRow(0);
    for (int page = 0; page < PageCount; ++page)
        if (m_grids[page] == grid) showItemText(m_texts[page], currentRow(grid));
}

// The result points into m_rows and is dead as soon as that page's rows are replaced, so copy what
// is needed before reloading. Null means that no row is chosen or that the grid belongs to no
// page.
const TVqHelpObjectForm::Row* TVqHelpObjectForm::currentRow(QListWidget* grid) const
{
    for (int page = 0; page < PageCount; ++page)
        if (m_grids[page] == grid) {
            const int row = grid->currentRow();
            return row >= 0 && row < m_rows[page].size() ? &m_rows[page][row] : nullptr;
        }
    return nullptr;
}

// A null row or a blank text leaves the box empty, which also clears the text of the item shown
// before.
void TVqHelpObjectForm::showItemText(QTextEdit* box, const Row* row) const
{
    if (!box) return;
    box->clear();
    if (!row || row->text.trimmed().isEmpty()) return;
    QTextCursor cursor(box->document());
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    // The item named 用途 is written as plain text. Others get their name in bold with a colon, then
    // the text indented on the next line.
    if (row->itemName == QStringLiteral("用途")) {
        cursor.insertText(Indent + row->text.trimmed(), plain);
    } else {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(row->itemName + QStringLiteral("："), bold);
        cursor.insertText(QStringLiteral("\n") + Indent + row->text.trimmed(), plain);
    }
    // Inserting leaves a long text scrolled wherever the box stood, so the view is brought back to
    // its top.
    box->moveCursor(QTextCursor::Start);
}

void TVqHelpObjectForm::pageChanged()
{
    const int page = PageControlHelp->currentIndex();
    // All three start hidden and each page turns on its own, so nothing is left over from the page
    // before.
    LabelGN->setVisible(false);
    BtnGN->setVisible(false);
    BtnKnow->setVisible(false);
    if (page == pgFunctions) {
        const Row* row = currentRow(GridGN);
        LabelGN->setVisible(true);
        // The flag means in use for a function and already read for a must-know document. A
        // stopped function thus offers 启用, a running one 停用; with no row the label stays but the
        // button is hidden.
        LabelGN->setText(row && !row->flag ? QStringLiteral("该功能已停用") : QStringLiteral("该功能可停用"));
        BtnGN->setText(row && !row->flag ? QStringLiteral("启用") : QStringLiteral("停用"));
        BtnGN->setVisible(row && superUser());
    } else if (page == pgMustKnow) {
        const Row* row = currentRow(GridYZYH);
        BtnKnow->setVisible(row && !row->flag);
    } else if (page == pgVideo) {
        // The object's videos: the component made the first time the page is shown.
        ShowOnlineContent(m_tabs[pgVideo], m_video, ObjectContentParameters(m_objectNo, m_objectType, m_tabs[pgVideo]->font().pointSize(), QStringLiteral(",1,'',1")));
    }
}

// Searches the current page and selects the first match; with no match the first row stays chosen.
// The description and video pages have no list to search.
void TVqHelpObjectForm::locate()
{
    if (m_locateKey.isEmpty()) return;
    const auto find = [this](int page, bool byName) {
        const QList<Row>& rows = m_rows[page];
        for (qsizetype i = 0; i < rows.size(); ++i)
            if ((byName ? rows[i].itemName : rows[i].key) == m_locateKey) {
                m_grids[page]->setCurrentRow(int(i));
                return true;
            }
        return false;
    };
    switch (PageControlHelp->currentIndex()) {
    case pgFields: find(pgFields, false); break;
    case pgOperations:
        // Operations are tried by key and then by name, first on their own page and then on the
        // common one. The row there is chosen before the page is switched, so the tab opens on the
        // found entry.
        if (find(pgOperations, false) || find(pgOperations, true)) break;
        if (find(pgCommonOperations, false) || find(pgCommonOperations, true))
            PageControlHelp->setCurrentIndex(pgCommonOperations);
        break;
    case pgCommonOperations: find(pgCommonOperations, false); break;
    case pgMustKnow: find(pgMustKnow, false); break;
    case pgFunctions: find(pgFunctions, false); break;
    default: break;
    }
}

// Without a data module the rows become empty and the list is cleared, rather than keeping the
// last object's functions.
void TVqHelpObjectForm::readFunctions()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    QList<Row> rows;
    if (dm)
        for (const THelpFunction& f : LoadConfigurableFunctions(dm->DBConn, m_objectNo))
            rows.append({f.functionNo, f.started ? f.name : f.name + QStringLiteral("(已停用)"), f.name, f.description, f.started});
    m_rows[pgFunctions] = rows;
    fillList(GridGN, rows);
}

// Uses m_objectType, so ShowObjectHelp must have set it. Titles carry their read mark in the list
// alone, as with stopped functions.
void TVqHelpObjectForm::readMustKnow()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    QList<Row> rows;
    if (dm)
        for (const THelpDocument& d : LoadMustKnowDocuments(dm->DBConn, m_objectType, dm->LoginInfo.LoginID))
            rows.append({d.infoNo, d.read ? d.title + QStringLiteral(" (已阅)") : d.title, d.title, d.description, d.read});
    m_rows[pgMustKnow] = rows;
    fillList(GridYZYH, rows);
}

// Checks the super user again although the button is hidden from others, so a direct call is
// refused too.
void TVqHelpObjectForm::SwitchFunction()
{
    const Row* row = currentRow(GridGN);
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!row || !dm || !superUser()) return;
    const bool start = !row->flag;
    // Copied because row points into the list that readFunctions replaces, while the key is still
    // needed to find the function again.
    const QString functionNo = row->key;
    if (MessageBox(this, start ? QStringLiteral("您确定要启用已选功能吗？") : QStringLiteral("您确定要停用已选功能吗？"),
                   QStringLiteral("提示"), MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    // Keeps the user from choosing another function during the change. The guard below enables the
    // list again on the refused path as well as on the normal one.
    GridGN->setEnabled(false);
    struct Enable {
        QListWidget* grid;
        ~Enable() { grid->setEnabled(true); }
    } enable{GridGN};
    // An empty answer means the change was accepted; any other text is the reason, shown to the
    // user, and the list stays as it was.
    const QString refused = SetFunctionUserStart(dm->DBConn, functionNo, start);
    if (!refused.isEmpty()) {
        MessageBox(this, refused, GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    readFunctions();
    // The reload went back to the first row, so the function is looked up again by its key.
    for (qsizetype i = 0; i < m_rows[pgFunctions].size(); ++i)
        if (m_rows[pgFunctions][i].key == functionNo) GridGN->setCurrentRow(int(i));
    // Needed when the function is the first row: selecting it again emits no signal, and the
    // button would keep its old caption.
    pageChanged();
}

// Follows the same course as SwitchFunction: copy the key, write, reload, select again. The
// closing pageChanged then hides the button if the document now counts as read.
void TVqHelpObjectForm::MarkKnown()
{
    const Row* row = currentRow(GridYZYH);
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!row || !dm) return;
    const QString infoNo = row->key;
    MarkInfoRead(dm->DBConn, {infoNo});
    readMustKnow();
    for (qsizetype i = 0; i < m_rows[pgMustKnow].size(); ++i)
        if (m_rows[pgMustKnow][i].key == infoNo) GridYZYH->setCurrentRow(int(i));
    pageChanged();
}

} // namespace orvia::help
