/*
 * Builds a scrolling help page for one window key and keeps a stack of such pages. SetHelpForm
 * works out the key and object of a window and hands them to LoadHelpKey, which loads the items,
 * puts the list on the stack and calls build to lay out the sections. Clicks on the labels open
 * the object help window or, for a report, a further list that goes on top of this one. The stack
 * behind openLists and the HelpHintActive flag are shared between lists; closeEvent takes a list
 * off again and brings back the one below.
 */
#include "modules/help/TVQHelpListForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FlowLists.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/HelpHints.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "modules/help/HelpLabelLayout.h"
#include "modules/help/HelpPageLayout.h"
#include "modules/help/THelpHintPopup.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/TVqHelpObjectForm.h"
#include "modules/help/online/OnlineContent.h"
#include "modules/help/site/HelpSite.h"
#include "platform/db/Field.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia::help {

namespace {

// Drops the entries of destroyed lists on each call, so callers get only lists that still exist.
QList<QPointer<TVQHelpListForm>>& openLists()
{
    static QList<QPointer<TVQHelpListForm>> lists;
    lists.removeAll(nullptr);
    return lists;
}

// The description as one block no wider than the page: cut with "..." where longer.
QString fittedText(const QString& text, const QFontMetrics& metrics, int width)
{
    const QString trimmed = text.trimmed();
    if (metrics.horizontalAdvance(trimmed) <= width) return trimmed;
    // The cut is estimated from the average character width, less 4 characters for the dots: 400
    // pixels at 8 each keep 46 characters. The inner qMax prevents a division by zero, the outer
    // one a negative length, which left() would take as the whole text.
    const int keep = qMax(0, width / qMax(1, metrics.averageCharWidth()) - 4);
    return trimmed.left(keep) + QStringLiteral("...");
}

QString objectNameOf(TADOConnection& connection, int objectNo)
{
    auto row = bills::openRows(connection, QStringLiteral("SELECT ObjectName FROM VAS030_01 WHERE ObjectNo = :Obj"), {{QStringLiteral("Obj"), Variant(objectNo)}});
    return row->IsEmpty() ? QString() : row->Fields(0).AsString();
}

QString formNameOf(TADOConnection& connection, const QString& key)
{
    auto row = bills::openRows(connection, QStringLiteral("SELECT FormsName FROM TAF301 WHERE FormsNo = :Key AND ISNULL(FormsName, '') <> '' ORDER BY ID"),
                               {{QStringLiteral("Key"), Variant(key)}});
    return row->IsEmpty() ? QString() : row->Fields(0).AsString();
}

// The object help window's page for the item's class.
int startPageOf(int clsSn)
{
    switch (clsSn) {
    case hcField: return TVqHelpObjectForm::pgFields;
    case hcOperation: return TVqHelpObjectForm::pgOperations;
    default: return TVqHelpObjectForm::pgDescription;
    }
}

} // namespace

THelpPictureWindow::THelpPictureWindow(QWidget* parent) : QLabel(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setScaledContents(true);
}

void THelpPictureWindow::mousePressEvent(QMouseEvent* event)
{
    // The picture is dragged by itself.
    if (event->button() == Qt::LeftButton) m_drag = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QLabel::mousePressEvent(event);
}

void THelpPictureWindow::mouseMoveEvent(QMouseEvent* event)
{
    // m_drag is the cursor's offset inside the window: gripped at (510, 320) with the window at
    // (500, 300) it is (10, 20), and a cursor at (600, 400) then puts the window at (590, 380).
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_drag);
    QLabel::mouseMoveEvent(event);
}

TVQHelpListForm::TVQHelpListForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQHelpListForm"));
    setCaption(QStringLiteral("帮助"));
    setWindowFlag(Qt::Window);
    resize(842, 520);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body, 1);
    m_column = AddPageColumn(body, QStringLiteral("scbHlepList"), QStringLiteral("PanHelp"));
    scbHlepList = body->findChild<QScrollArea*>(QStringLiteral("scbHlepList"));
    PanNull = new QLabel(QStringLiteral("无帮助"), this);
    PanNull->setObjectName(QStringLiteral("PanNull"));
    PanNull->setAlignment(Qt::AlignCenter);
    layout->addWidget(PanNull, 1);
    PanNull->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnClose = new QPushButton(QStringLiteral("退出"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);
    connect(BtnClose, &QPushButton::clicked, this, [this] {
        if (isModalRunning()) setModalResult(mrCancel);
        else close();
    });
    // While the list is up, the windows' names show their help under the cursor.
    m_hints = new THelpHintWatcher(this);
}

// A list may be destroyed without a close event; its QPointer would turn null only later, in a
// base destructor.
TVQHelpListForm::~TVQHelpListForm() { openLists().removeAll(this); }

QList<TVQHelpListForm*> TVQHelpListForm::OpenLists()
{
    QList<TVQHelpListForm*> out;
    for (const auto& list : openLists()) out << list.data();
    return out;
}

void TVQHelpListForm::SetHelpForm(QWidget* form)
{
    if (!form) return;
    auto* root = qobject_cast<TvqRootForm*>(form);
    setCaption(form->windowTitle() + QStringLiteral(" 帮助"));
    m_title = form->windowTitle();
    LoadHelpKey(GetFormHelpKey(form), !root || root->ObjectNo <= 0, root ? root->ObjectNo : 0);
}

void TVQHelpListForm::LoadHelpKey(const QString& key, bool lookUpObject, int objectNo)
{
    // The flag goes on before the checks, so it is set even for an empty key, which leaves the
    // page as it was.
    HelpHintActive = true;
    if (key.isEmpty()) return;
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    m_formNo = key;
    m_objectNo = objectNo;
    // The looked-up object replaces the one passed in; a key without a row gives 0, meaning no
    // object.
    if (lookUpObject) {
        auto form = bills::openRows(dm->DBConn, QStringLiteral("SELECT ObjectNo FROM TAF335 WHERE FormsProgramNo = :Key ORDER BY ID"),
                                    {{QStringLiteral("Key"), Variant(key)}});
        m_objectNo = form->IsEmpty() ? 0 : form->Fields(0).AsInteger();
    }
    // Only an object's main window gets the related reports section in build.
    m_mainForm = m_objectNo > 0 && GetObjectMainForm(dm->DBConn, m_objectNo) == key;
    if (m_title.isEmpty()) m_title = windowTitle();
    // Only the newest list is shown.
    if (!m_listed) {
        // The list now on top is hidden before this one goes above it. m_listed keeps a later load
        // of the same list from entering it twice.
        if (!openLists().isEmpty() && openLists().last() && openLists().last() != this) openLists().last()->HideForm();
        openLists().append(this);
        m_listed = true;
    }
    // build reads m_items, m_objectNo, m_formNo and m_mainForm, so all are set before it.
    m_items = LoadFormHelpItems(dm->DBConn, m_objectNo, key, false, dm->MenuProductNo);
    build();
}

QWidget* TVQHelpListForm::addSection(const QString& heading)
{
    auto* stack = static_cast<QVBoxLayout*>(m_column->layout());
    QLabel* title = BoldLabel(heading, m_column);
    title->setContentsMargins(2, 20, 0, 4);
    stack->addWidget(title);
    auto* panel = new QWidget(m_column);
    stack->addWidget(panel);
    m_sections.append({heading, panel});
    return panel;
}

void TVQHelpListForm::build()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    auto* stack = static_cast<QVBoxLayout*>(m_column->layout());
    // Everything of the earlier page goes, the flow chart with it.
    m_flow = nullptr;
    // takeAt hands over the layout item, which is deleted here, but not its widget. The widgets go
    // through deleteLater because FunctionClick rebuilds the page from inside the click of a label
    // on it. The online panel is only taken out and is added again further down.
    while (QLayoutItem* item = stack->takeAt(0)) {
        if (item->widget() && item->widget() != m_online) item->widget()->deleteLater();
        delete item;
    }
    m_sections.clear();

    const QString description = HelpClassText(hcDescription);
    const auto addFlow = [&] {
        const QString flowNo = m_objectNo > 0 && IsFlowFunctionOn() ? GetMainObjectFlowNo(m_objectNo) : QString();
        if (flowNo.isEmpty()) return;
        QWidget* panel = addSection(QStringLiteral("流程图"));
        new QVBoxLayout(panel);
        panel->layout()->setContentsMargins(0, 0, 0, 0);
        ShowFlowIn(panel, m_flow, dm, flowNo, TObjectFlowViewForm::BillFlow);
        panel->setFixedHeight(360);
    };
    // The flow chart stands before the first class other than the description: classes
    // description, A, B give purpose, chart, A, B. With no such class it is added after the loop.
    bool flowAdded = false;
    QStringList classes;
    for (const THelpItem& item : m_items)
        if (!classes.contains(item.Cls)) classes << item.Cls;
    const auto click = [this](THelpLabel* label) { ItemClick(label); };
    for (const QString& cls : classes) {
        const THelpItems ofClass = FilterItems(m_items, [&](const THelpItem& i) { return i.Cls == cls; });
        if (cls == description) {
            // Its first text alone, as one block.
            QWidget* panel = addSection(QStringLiteral("用途"));
            auto* text = new THelpLabel(panel);
            text->setWordWrap(true);
            // The 32 taken off the column width is the box's left margin set below.
            text->setText(fittedText(ofClass.front().PhraseText, text->fontMetrics(), HelpColumnWidth - 32));
            text->Key = ofClass.front().HelpPhraseNo;
            text->ClassCode = QString::number(ofClass.front().ClsSn);
            text->TypeCode = QString::number(ofClass.front().TypeNo);
            auto* box = new QVBoxLayout(panel);
            box->setContentsMargins(32, 2, 8, 0);
            box->addWidget(text);
            connect(text, &THelpLabel::clicked, this, click);
            continue;
        }
        if (!flowAdded) {
            addFlow();
            flowAdded = true;
        }
        QList<THelpLabelRow> rows;
        for (const THelpItem& i : ofClass)
            rows.append({i.HelpPhraseNo, i.HelpName, i.PhraseText, QString::number(i.ClsSn), QString::number(i.TypeNo), i.inUse()});
        // The operation class is shown under a fixed heading, so SectionLabels must be asked for
        // that heading and not for the class name.
        LayoutHelpLabels(addSection(cls == HelpClassText(hcOperation) ? QStringLiteral("操作说明") : cls), rows, click);
    }
    if (!flowAdded) addFlow();

    QList<THelpLabelRow> functions;
    // The functions are loaded anew on every build, which is why FunctionClick calls build after
    // the help window closes.
    for (const THelpFunction& f : LoadConfigurableFunctions(dm->DBConn, m_objectNo))
        functions.append({f.functionNo, f.name, f.description, QString::number(hcFunction), QString(), true});
    if (!functions.isEmpty())
        LayoutHelpLabels(addSection(QStringLiteral("可配功能说明")), functions, [this](THelpLabel* label) { FunctionClick(label); });

    QList<THelpLabelRow> reports;
    if (m_mainForm)
        for (const TRelatedReport& r : LoadRelatedReports(dm->DBConn, m_formNo))
            reports.append({r.formsNo, r.name, r.formsNo, QStringLiteral("GL"), QString(), true});
    if (!reports.isEmpty()) LayoutHelpLabels(addSection(QStringLiteral("关联报表")), reports, [this](THelpLabel* label) { ReportClick(label); });
    // The maker's online content for the object, where there is some: the panel made once, kept across builds.
    if (!m_online) {
        m_online = new QWidget(m_column);
        m_online->setObjectName(QStringLiteral("FKJItemPanel"));
        m_online->setLayout(new QVBoxLayout);
        m_online->layout()->setContentsMargins(0, 0, 0, 0);
    }
    const bool online = ShowOnlineContent(m_online, m_onlineContent,
                                          ObjectContentParameters(m_objectNo, dm ? dm->GetObjectTypeNo(m_objectNo) : 0, scbHlepList->font().pointSize(),
                                                                  QStringLiteral(",1,'',0")));
    stack->addWidget(m_online);
    m_online->setVisible(online);
    // Never lower than 200: a content height of 150 gives 200, one of 300 gives 310.
    if (online) m_online->setFixedHeight(qMax(200, OnlineContentProvider()->GetKJHeight(m_onlineContent) + 10));
    stack->addStretch(1);
    // The page grows with its sections; the scroll area scrolls it.
    stack->activate();
    m_column->setMinimumHeight(stack->minimumSize().height());

    // Help items and related reports decide whether the page shows; functions, flow chart and
    // online content do not count, and are hidden with the scroll area when PanNull takes its
    // place.
    const bool any = !m_items.isEmpty() || !reports.isEmpty();
    scbHlepList->setVisible(any);
    PanNull->setVisible(!any);
}

QStringList TVQHelpListForm::Headings() const
{
    QStringList out;
    for (const auto& [heading, panel] : m_sections) out << heading;
    return out;
}

QList<THelpLabel*> TVQHelpListForm::SectionLabels(const QString& heading) const
{
    for (const auto& [name, panel] : m_sections)
        if (name == heading) return panel->findChildren<THelpLabel*>();
    return {};
}

// isVisibleTo answers for the page even while the list itself is hidden or not yet shown.
bool TVQHelpListForm::ShowsNoHelp() const { return PanNull->isVisibleTo(this); }

TVqHelpObjectForm& TVQHelpListForm::helpWindow()
{
    if (!m_helpWindow) {
        m_helpWindow = new TVqHelpObjectForm(this);
        m_helpWindow->setWindowFlags(Qt::Dialog);
    }
    m_helpWindow->setDataModule(DataModule());
    return *m_helpWindow;
}

void TVQHelpListForm::ItemClick(THelpLabel* label)
{
    if (!label) return;
    TVqHelpObjectForm& window = helpWindow();
    // The window is filled first, as ShowModal returns only after it has closed. The label's class
    // chooses the start page.
    window.ShowObjectHelp(m_objectNo, m_formNo, label->Key, &m_items, startPageOf(label->ClassCode.toInt()), m_title);
    ShowHelpWindow(window);
}

void TVQHelpListForm::FunctionClick(THelpLabel* label)
{
    if (!label) return;
    TVqHelpObjectForm& window = helpWindow();
    window.ShowObjectHelp(m_objectNo, m_formNo, label->Key, &m_items, TVqHelpObjectForm::pgFunctions, m_title);
    ShowHelpWindow(window);
    build(); // the window may have switched it
}

TVQHelpListForm* TVQHelpListForm::MakeChildList() { return new TVQHelpListForm(this); }

void TVQHelpListForm::ReportClick(THelpLabel* label)
{
    if (!label || label->Key.isEmpty()) return;
    TVQHelpListForm* child = MakeChildList();
    child->setDataModule(DataModule());
    child->setCaption(label->text() + QStringLiteral(" 帮助"));
    // Set before LoadHelpKey, which would otherwise take the caption, with its 帮助 at the end, as
    // the title.
    child->m_title = label->text();
    child->LoadHelpKey(label->Key, true);
    // LoadHelpKey has just set the flag; it is cleared for the time the child list shows, and
    // closeEvent sets it again once a single list is left.
    HelpHintActive = false;
    // The report window's picture from the help site, beside its list.
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    // The child's object number is known only after its LoadHelpKey, so the picture is looked up
    // here.
    const QString picture = dm ? FindHelpPicture(HelpSiteRoot(), objectNameOf(dm->DBConn, child->ObjectNumber()), formNameOf(dm->DBConn, label->Key)) : QString();
    if (!picture.isEmpty()) showPicture(picture);
    // By default this returns once the child has closed, so the picture goes with it.
    ShowChildList(*child);
    if (m_picture) m_picture->close();
}

void TVQHelpListForm::showPicture(const QString& file)
{
    const QPixmap image(file);
    if (image.isNull()) return;
    if (!m_picture) {
        m_picture = new THelpPictureWindow(this);
        m_picture->setObjectName(QStringLiteral("PanImage"));
    }
    m_picture->setPixmap(image);
    m_picture->resize(image.size());
    // Moved only after the resize, as the centring uses the new size: 800 x 600 on a 1920 x 1080
    // area starting at (0, 0) puts the corner at (560, 240).
    if (const QScreen* screen = this->screen()) m_picture->move(screen->availableGeometry().center() - m_picture->rect().center());
    m_picture->show();
}

void TVQHelpListForm::ShowHelpWindow(TVqHelpObjectForm& window) { window.ShowModal(); }

void TVQHelpListForm::ShowChildList(TVQHelpListForm& child) { child.ShowModal(); }

void TVQHelpListForm::closeEvent(QCloseEvent* event)
{
    // The base class may refuse the close; the list then keeps its place on the stack.
    TvqRootForm::closeEvent(event);
    if (!event->isAccepted()) return;
    if (m_listed) {
        openLists().removeAll(this);
        m_listed = false;
        if (!openLists().isEmpty()) {
            openLists().last()->show();
            openLists().last()->raise();
        }
    }
    // With lists A and B open, closing B leaves one list and turns the hints on; closing A then
    // leaves none and turns them off.
    if (openLists().size() == 1) HelpHintActive = true;
    if (openLists().isEmpty()) HelpHintActive = false;
    if (OnClosed) OnClosed();
}

} // namespace orvia::help
