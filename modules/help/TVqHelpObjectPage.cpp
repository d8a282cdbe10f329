/*
 * Builds the help page of one object as a column of named sections and fills them with clickable
 * labels. The constructor adds the sections its page kind needs, all hidden. ShowObjectPage then
 * loads the help items and, for a bill, the title, related reports and flow chart, before
 * layoutPage turns the stored data into labels. Each label carries a class code and a type code,
 * which LabelClick reads to choose between navigating and opening the help window at a matching
 * page. layoutPage also runs after that window closes, so whatever it draws must come from members
 * or be queried again.
 */
#include "modules/help/TVqHelpObjectPage.h"

#include "framework/data/query/ReportLayoutOffer.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TphElement.h"
#include "framework/data/datamodules/FlowLists.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "modules/help/HelpLabelLayout.h"
#include "modules/help/HelpNavigation.h"
#include "modules/help/HelpPageLayout.h"
#include "modules/help/TFlowCenterForm.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/TVqHelpObjectForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia::help {

namespace {

QString field(TDataSet& rows, const char* name) { return FieldText(rows, name); }

// Makes a label row from a help item. With withState false the row counts as in use whatever the
// item says, which is how fields are listed; with true an unused operation keeps its state. Class
// and type numbers become text because StartPageOf compares text: ClsSn 2 with TypeNo 1 gives "2"
// and "1", which on a bill leads to the operations page.
THelpLabelRow itemRow(const THelpItem& i, bool withState, const QString& caption)
{
    THelpLabelRow r;
    r.key = i.HelpPhraseNo;
    r.caption = caption;
    r.hint = i.PhraseText;
    r.classCode = QString::number(i.ClsSn);
    r.typeCode = QString::number(i.TypeNo);
    r.inUse = !withState || i.inUse();
    return r;
}

} // namespace

// Sections appear on screen in the order of the addSection calls, because each call appends its
// panel to the column. Members of a section that only bills have (BtnRele, LabelTYCZ) stay null on
// the other kinds and may be used only behind a check.
TVqHelpObjectPage::TVqHelpObjectPage(PageKind variant, QWidget* parent) : TvqRootForm(parent), m_variant(variant)
{
    setObjectName(variant == BillPage ? QStringLiteral("VqHelpBillForm")
                  : variant == ReportPage ? QStringLiteral("VqHelpReportForm")
                                          : QStringLiteral("VqHelpBaseForm"));
    setCaption(variant == BillPage ? QStringLiteral("单据对象帮助单元")
               : variant == ReportPage ? QStringLiteral("报表对象帮助单元")
                                       : QStringLiteral("基础对象帮助单元"));
    m_column = AddPageColumn(this, QStringLiteral("PanHelpText"), QStringLiteral("PanelMain"));
    // The cast is unchecked: the column from AddPageColumn must already have a QVBoxLayout, and
    // addSection needs this pointer, so both lines come before the first section.
    m_columnLayout = static_cast<QVBoxLayout*>(m_column->layout());
    PanelTitle = AddPageHeading(m_column, QStringLiteral("PanelTitle"));

    addSection(QStringLiteral("PanelYT"), QStringLiteral("用途:"));
    if (variant == BillPage) {
        SectionParts flow = addSection(QStringLiteral("PanelFlow"), QStringLiteral("流程图:"));
        BtnRele = new QPushButton(QStringLiteral("关联流程"), flow.panel);
        BtnRele->setObjectName(QStringLiteral("BtnRele"));
        BtnRele->setToolTip(QStringLiteral("查看对象关联流程"));
        BtnRele->setFlat(true);
        BtnRele->setStyleSheet(QStringLiteral("color: blue;"));
        BtnRele->setCursor(Qt::PointingHandCursor);
        BtnRele->hide();
        static_cast<QVBoxLayout*>(flow.panel->layout())->addWidget(BtnRele, 0, Qt::AlignLeft);
        connect(BtnRele, &QPushButton::clicked, this, [this] { ReleLabelClick(); });
        new QVBoxLayout(flow.items);
        flow.items->layout()->setContentsMargins(0, 0, 0, 0);
    }
    SectionParts operations = addSection(QStringLiteral("PanelCZ"), QStringLiteral("操作说明:"));
    if (variant == BillPage) {
        // The link is a child of the panel and not of its items widget. It therefore survives the
        // relaying of the item labels and is not among those SectionLabels returns.
        LabelTYCZ = new THelpLabel(operations.panel);
        LabelTYCZ->setObjectName(QStringLiteral("PanelTYCZLabel"));
        LabelTYCZ->setText(QStringLiteral("(查看通用操作)"));
        operations.panel->layout()->addWidget(LabelTYCZ);
        connect(static_cast<THelpLabel*>(LabelTYCZ), &THelpLabel::clicked, this, [this] { LabelTYCZClick(); });
    }
    addSection(QStringLiteral("PanelZD"), QStringLiteral("字段说明:"));
    addSection(QStringLiteral("PanelGN"), QStringLiteral("可配功能说明:"));
    addSection(QStringLiteral("PanelYZYH"), QStringLiteral("应知应会:"));
    if (variant == BillPage) addSection(QStringLiteral("PanelGL"), QStringLiteral("关联报表:"));
    if (variant == ReportPage) addSection(QStringLiteral("PanelZDY"), QStringLiteral("自定义报表:"));
    // The stretch takes the spare height below the last section and so keeps the sections at the
    // top. A section added after this line would land beneath it.
    m_columnLayout->addStretch(1);

    PanelBtn = new QWidget(this);
    PanelBtn->setObjectName(QStringLiteral("PanelBtn"));
    auto* buttons = new QHBoxLayout(PanelBtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* enter = new THelpLabel(PanelBtn);
    enter->setObjectName(QStringLiteral("LabelEnterObject"));
    enter->setText(QStringLiteral("进入对象"));
    auto* video = new THelpLabel(PanelBtn);
    video->setObjectName(QStringLiteral("LabelSP"));
    video->setText(QStringLiteral("视频中心"));
    buttons->addWidget(enter);
    buttons->addWidget(video);
    // The object number and title are read at the click, so the link follows the latest
    // ShowObjectPage. m_title is the title as handed over, which can differ from the heading shown
    // in PanelTitle.
    connect(enter, &THelpLabel::clicked, this, [this] { OpenObjectOfHelp(this, m_objectNo.toInt(), m_title); });
    connect(video, &THelpLabel::clicked, this, [this] {
        // The video centre is the online help service's; none is reachable here.
        MessageBox(this, QStringLiteral("连接视频中心失败!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
}

// Creates a hidden panel with a heading, a text label and a place for item labels, and files it
// under its name; "PanelCZ" gets children named "PanelCZText" and "PanelCZItem". The returned
// struct is a copy of pointers to widgets that their Qt parents own. Names must be unique: a
// second section of the same name would replace the first in m_sections while the first panel
// stayed in the column.
TVqHelpObjectPage::SectionParts TVqHelpObjectPage::addSection(const QString& name, const QString& heading)
{
    SectionParts parts;
    parts.panel = new QWidget(m_column);
    parts.panel->setObjectName(name);
    auto* layout = new QVBoxLayout(parts.panel);
    layout->setContentsMargins(0, 6, 0, 24);
    layout->addWidget(BoldLabel(heading, parts.panel));
    parts.text = new QLabel(parts.panel);
    parts.text->setObjectName(name + QStringLiteral("Text"));
    parts.text->setWordWrap(true);
    parts.text->hide();
    layout->addWidget(parts.text);
    parts.items = new QWidget(parts.panel);
    parts.items->setObjectName(name + QStringLiteral("Item"));
    parts.items->setFixedWidth(HelpColumnWidth);
    layout->addWidget(parts.items);
    parts.panel->hide();
    m_columnLayout->addWidget(parts.panel);
    m_sections.insert(name, parts);
    return parts;
}

// An unknown name gives a default SectionParts, hence a null pointer, since value() inserts
// nothing.
QWidget* TVqHelpObjectPage::Section(const QString& name) const { return m_sections.value(name).panel; }

QList<THelpLabel*> TVqHelpObjectPage::SectionLabels(const QString& name) const
{
    QWidget* items = m_sections.value(name).items;
    return items ? items->findChildren<THelpLabel*>(Qt::FindDirectChildrenOnly) : QList<THelpLabel*>();
}

// The form's own data module goes before the shared instance; without either the product number is
// empty.
QString TVqHelpObjectPage::productNo() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    return dm ? dm->MenuProductNo : QString();
}

// Does nothing for a section this page kind lacks. Empty rows are still laid out before the panel
// is hidden, and each label made here reports its click to LabelClick.
void TVqHelpObjectPage::layoutSection(const QString& name, const QList<THelpLabelRow>& rows)
{
    const SectionParts parts = m_sections.value(name);
    if (!parts.panel) return;
    LayoutHelpLabels(parts.items, rows, [this](THelpLabel* l) { LabelClick(l); });
    parts.panel->setVisible(!rows.isEmpty());
}

// Switches the page to another object. The object number, type and items are stored first because
// layoutPage and the click handlers work from these members, not from parameters.
void TVqHelpObjectPage::ShowObjectPage(const QString& objectNo, const QString& title)
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    m_objectNo = objectNo;
    m_title = title;
    const int object = objectNo.toInt();
    m_objectType = dm ? dm->GetObjectTypeNo(object) : 0;
    PanelTitle->setText(title + QStringLiteral("介绍"));
    // Everything is hidden before loading, so without a data module only the new title remains and
    // no section of the previous object shows under it.
    for (const SectionParts& s : std::as_const(m_sections)) s.panel->hide();
    if (!dm) return;
    m_items = LoadFormHelpItems(dm->DBConn, object, QString(), m_variant != BasePage, productNo());

    if (m_variant == BillPage) {
        // The bill's main form names the page; without one, its bill kind does.
        auto main = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT TAF335.FormsProgramNo, TEMP_1.FormsName FROM TAF335 LEFT OUTER JOIN "
                                                   "(SELECT DISTINCT FormsNo, FormsName FROM TAF301) TEMP_1 ON TAF335.FormsProgramNo = TEMP_1.FormsNo "
                                                   "WHERE TAF335.ObjectNo = :Obj AND TAF335.ParentNo IS NULL"),
                                    {{QStringLiteral("Obj"), Variant(object)}});
        // The outer join can return a row whose FormsName is null. A missing row and a missing
        // name therefore end alike, in an empty text that makes the title fall back to the bill
        // kind's name.
        const QString formsName = main->IsEmpty() ? QString() : field(*main, "FormsName");
        PanelTitle->setText(!formsName.isEmpty() ? formsName : dm->GetBillKindName(dm->GetBillKindOfObject(object)));
        // The reports related to the bill's main form, those of objects in use.
        m_relatedReports.clear();
        // The related reports are kept in a member because layoutPage draws them again without
        // reloading. Each row's key is the report's object number and its class code "GL", which
        // is what LabelClick needs to navigate there.
        const QString mainForm = main->IsEmpty() ? QString() : field(*main, "FormsProgramNo");
        for (const TRelatedReport& r : LoadRelatedReports(dm->DBConn, mainForm))
            m_relatedReports.append({r.objectNo, r.name, QString(), QStringLiteral("GL"), QString(), true});

        // The object's main flow chart, and the link to all its flows.
        const SectionParts flow = m_sections.value(QStringLiteral("PanelFlow"));
        // An empty flow number stands for two cases: flows are switched off, or the object has no
        // main chart. The height and visibility below depend on it.
        const QString flowNo = IsFlowFunctionOn() ? GetMainObjectFlowNo(object) : QString();
        ShowFlowIn(flow.items, m_flow, dm, flowNo, TObjectFlowViewForm::BillFlow);
        if (m_flow)
            m_flow->Surface()->OnDbClickElemnt = [this](Qt::MouseButton, flow::TphElement* element, const QString&) {
                FlowElementClick(element);
            };
        // Without a chart its place shrinks to height 0, so the section can still show the link
        // alone.
        flow.items->setFixedHeight(flowNo.isEmpty() ? 0 : 360);
        BtnRele->setVisible(HasFlowForSysOrObject(objectNo, productNo(), fnFlow));
        // isVisibleTo asks whether the link would show once the panel does. isVisible would be
        // false here, as the panel was hidden above, and a section with only the link would never
        // appear.
        flow.panel->setVisible(!flowNo.isEmpty() || BtnRele->isVisibleTo(flow.panel));
    }
    layoutPage();
}

// Redraws every section except the flow chart from m_items, the related reports and fresh queries.
// It leaves the title and chart alone, so it can be repeated for the same object.
void TVqHelpObjectPage::layoutPage()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    // What the object is for.
    const SectionParts yt = m_sections.value(QStringLiteral("PanelYT"));
    // Only the first description is shown. One made of blanks is trimmed to nothing and hides the
    // section; the test uses the trimmed text because the indented label text is never empty.
    const THelpItems descriptions = FilterItems(m_items, [](const THelpItem& i) { return i.ClsSn == hcDescription; });
    const QString description = descriptions.isEmpty() ? QString() : descriptions.first().PhraseText.trimmed();
    yt.text->setText(QStringLiteral("    ") + description);
    yt.text->setVisible(!description.isEmpty());
    yt.panel->setVisible(!description.isEmpty());

    // Operations: the bill its own (and a link to the common ones), the report
    // the common ones under their phrase names, the base table all of them.
    QList<THelpLabelRow> operations;
    // Set when a bill has operations that are left out of its list. With TypeNo 1, 2 and 2, a bill
    // lists one operation and offers the link, a report lists the two of type 2, and a base page
    // lists all three.
    bool common = false;
    for (const THelpItem& i : FilterItems(m_items, [](const THelpItem& i) { return i.ClsSn == hcOperation; })) {
        if (m_variant == BillPage && i.TypeNo != 1) {
            common = true;
            continue;
        }
        if (m_variant == ReportPage && i.TypeNo != 2) continue;
        operations << itemRow(i, true, m_variant == ReportPage ? i.PhraseName : i.HelpName);
    }
    layoutSection(QStringLiteral("PanelCZ"), operations);
    if (LabelTYCZ) {
        LabelTYCZ->setVisible(common);
        // Must follow layoutSection, which has just hidden the panel if the bill has no operations
        // of its own; the link alone is enough to show it again.
        Section(QStringLiteral("PanelCZ"))->setVisible(!operations.isEmpty() || common);
    }

    QList<THelpLabelRow> fields;
    for (const THelpItem& i : FilterItems(m_items, [](const THelpItem& i) { return i.ClsSn == hcField; }))
        fields << itemRow(i, false, i.HelpName);
    layoutSection(QStringLiteral("PanelZD"), fields);

    // Read from the database on each pass, because the help window can start or stop a function.
    // The class code "4" makes a click open the functions page.
    QList<THelpLabelRow> functions;
    for (const THelpFunction& f : LoadConfigurableFunctions(dm->DBConn, m_objectNo.toInt()))
        functions.append({f.functionNo, f.name, f.description, QStringLiteral("4"), QString(), f.started});
    layoutSection(QStringLiteral("PanelGN"), functions);

    QList<THelpLabelRow> documents;
    for (const THelpDocument& d : LoadMustKnowDocuments(dm->DBConn, m_objectType, dm->LoginInfo.LoginID))
        documents.append({d.infoNo, d.title, d.description, QStringLiteral("5"), QString(), true});
    layoutSection(QStringLiteral("PanelYZYH"), documents);

    if (m_variant == BillPage) layoutSection(QStringLiteral("PanelGL"), m_relatedReports);
    if (m_variant == ReportPage) {
        QList<THelpLabelRow> reports;
        // The class code "ZDY" makes LabelClick ignore these labels.
        for (const TOfferedLayout& layout : OfferedLayouts(dm->DBConn, dm->LoginInfo.HandlerNo, {m_objectNo.toInt()}))
            reports.append({QString::number(layout.No), layout.Name, layout.Name, QStringLiteral("ZDY"), QString(), true});
        layoutSection(QStringLiteral("PanelZDY"), reports);
    }
}

// Maps a label's codes to a tab of the help window. Class "2" depends on the page kind too: type
// "2" gives pgCommonOperations on a bill or report but pgOperations on a base page, where all
// operations share one list. Unknown codes fall back to the description.
int TVqHelpObjectPage::StartPageOf(const QString& classCode, const QString& typeCode) const
{
    if (classCode == QLatin1String("1")) return TVqHelpObjectForm::pgDescription;
    if (classCode == QLatin1String("3")) return TVqHelpObjectForm::pgFields;
    if (classCode == QLatin1String("2")) {
        if (m_variant == BasePage || typeCode == QLatin1String("1")) return TVqHelpObjectForm::pgOperations;
        if (typeCode == QLatin1String("2")) return TVqHelpObjectForm::pgCommonOperations;
        return TVqHelpObjectForm::pgDescription;
    }
    if (classCode == QLatin1String("4")) return TVqHelpObjectForm::pgFunctions;
    if (classCode == QLatin1String("5")) return TVqHelpObjectForm::pgMustKnow;
    return TVqHelpObjectForm::pgDescription;
}

void TVqHelpObjectPage::LabelClick(THelpLabel* label)
{
    // The user-defined reports open as reports, not as help; a related report's page opens in the centre.
    if (!label || label->ClassCode == QLatin1String("ZDY")) return;
    if (label->ClassCode == QLatin1String("GL")) {
        if (m_navigate) m_navigate(2, label->Key, label->text());
        return;
    }
    // The window is made at the first click and then reused; as a child of the page it is
    // destroyed with it. The Dialog flag keeps it a separate window despite that parent.
    if (!m_helpWindow) {
        m_helpWindow = new TVqHelpObjectForm(this);
        m_helpWindow->setWindowFlags(Qt::Dialog);
    }
    m_helpWindow->setDataModule(DataModule());
    m_helpWindow->ShowObjectHelp(m_objectNo.toInt(), QString(), label->Key, &m_items,
                                 StartPageOf(label->ClassCode, label->TypeCode), PanelTitle->text());
    // The default ShowHelpWindow returns when the modal window is closed, so the layout below sees
    // the switched functions. An override that returned at once would redraw too early.
    ShowHelpWindow(*m_helpWindow);
    // The window may have switched functions.
    layoutPage();
}

// Borrows LabelClick through a temporary label with no key, so no particular row is asked for.
// Class "2" and type "2" lead to the common operations on a bill.
void TVqHelpObjectPage::LabelTYCZClick()
{
    THelpLabel common;
    common.ClassCode = QStringLiteral("2");
    common.TypeCode = QStringLiteral("2");
    LabelClick(&common);
}

void TVqHelpObjectPage::ReleLabelClick()
{
    // The flow centre lives only for this call, so ShowFlowCenter must be finished with it on
    // return.
    TFlowCenterForm centre;
    centre.setDataModule(DataModule());
    centre.ShowFlows(productNo(), m_objectNo, TFlowCenterForm::kkObject);
    ShowFlowCenter(centre);
}

void TVqHelpObjectPage::FlowElementClick(flow::TphElement* element)
{
    if (!element) return;
    const auto phrase = [this](int no, const QString& value) { return GetPhrase(no).replace(QStringLiteral("%s"), value); };
    const QString caption = element->caption();
    if (element->className() == QLatin1String("TObjectElement")) {
        const QString objectNo = element->name();
        TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
        // The question comes only for an object not in use, and "no" ends the click. Without a
        // data module there is no name to ask with, and navigation goes ahead.
        if (!IsObjectEnabled(objectNo) && dm &&
            MessageBox(this, phrase(8207, dm->GetBillKindName(dm->GetBillKindOfObject(objectNo.toInt()))), GetPhrase(7008),
                       MB_YESNO | MB_ICONQUESTION) == IDNO)
            return;
        if (m_navigate) m_navigate(2, objectNo, caption);
        return;
    }
    if (element->className() != QLatin1String("TOperateElement")) return;
    // The chart spaces out short names ("新 增").
    const QString name = QString(caption).remove(u' ');
    // Matches the exact name among operations of every type, so a chart element can also find a
    // common operation that the bill's own list leaves out.
    const THelpItems operations = FilterItems(m_items, [&name](const THelpItem& i) {
        return i.Cls == HelpClassText(hcOperation) && i.HelpName == name;
    });
    if (operations.isEmpty()) {
        MessageBox(this, phrase(8209, name), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // If several operations share the name, the first decides whether to ask.
    if (!operations.first().inUse() &&
        MessageBox(this, phrase(8207, name), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    if (!m_operationWindow) {
        m_operationWindow = new TVqHelpObjectForm(this);
        m_operationWindow->setWindowFlags(Qt::Dialog);
    }
    m_operationWindow->setDataModule(DataModule());
    // The locate key is the operation's name here, where LabelClick passes the label's key.
    m_operationWindow->ShowObjectHelp(m_objectNo.toInt(), QString(), name, &m_items, TVqHelpObjectForm::pgOperations,
                                      PanelTitle->text());
    ShowHelpWindow(*m_operationWindow);
}

void TVqHelpObjectPage::ShowHelpWindow(TVqHelpObjectForm& window) { window.ShowModal(); }

void TVqHelpObjectPage::ShowFlowCenter(TFlowCenterForm& centre) { centre.ShowModal(); }

} // namespace orvia::help
