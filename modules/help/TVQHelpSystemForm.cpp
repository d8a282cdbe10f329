/*
 * Builds a fixed column of headings and panels once in the constructor and refills it from the
 * database in ShowSystem. ShowSystem stores the system's number and name, which the switch, the
 * buttons and the list of configurable functions read again later. The contained links are placed
 * by hand through addLink, with no layout, and hand their key to the navigate event that the owner
 * sets. After the system's switch is thrown the page reloads itself through ShowSystem; after a
 * function's switch, through showConfigurable alone.
 */
#include "modules/help/TVQHelpSystemForm.h"

#include "modules/help/switches/TSystemSwitchLine.h"
#include "modules/help/switches/HelpSwitches.h"
#include "modules/help/HelpLabelLayout.h"
#include "modules/help/HelpNavigation.h"
#include "modules/help/online/TVQHelpVideoForm.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/THelpTextBox.h"
#include "framework/data/datamodules/FunctionSwitches.h"

#include <QPushButton>

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FlowLists.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "modules/help/HelpItems.h"
#include "modules/help/HelpPageLayout.h"
#include "modules/help/THelpLabel.h"
#include "platform/db/Field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia::help {

namespace {

constexpr int LineWidth = HelpColumnWidth;

QString field(TDataSet& rows, const char* name) { return FieldText(rows, name); }

} // namespace

TVQHelpSystemForm::TVQHelpSystemForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQHelpSystemForm"));
    setCaption(QStringLiteral("系统与功能介绍"));
    QWidget* column = AddPageColumn(this, QStringLiteral("PanelSys"), QStringLiteral("PanSysConent"));
    // The cast is unchecked, so it holds only while AddPageColumn gives the column a QVBoxLayout.
    auto* stack = static_cast<QVBoxLayout*>(column->layout());

    PanHead = AddPageHeading(column, QStringLiteral("PanHead"));
    auto* instruction = new QWidget(column);
    instruction->setObjectName(QStringLiteral("PanSysInstruction"));
    auto* instructionLayout = new QVBoxLayout(instruction);
    instructionLayout->setContentsMargins(0, 0, 0, 12);
    instructionLayout->addWidget(BoldLabel(QStringLiteral("系统介绍:"), instruction));
    RichEditSysInstruction = new THelpTextBox(instruction);
    RichEditSysInstruction->setObjectName(QStringLiteral("RichEditSysInstruction"));
    instructionLayout->addWidget(RichEditSysInstruction);
    stack->addWidget(instruction);
    PanStartStop = new TSystemSwitchLine(column);
    PanStartStop->setObjectName(QStringLiteral("PanStartStop"));
    // Label4 points at a label owned by the switch line, so it lives and dies with PanStartStop.
    Label4 = PanStartStop->Label2;
    stack->addWidget(PanStartStop);
    // The main flow's name above its chart.
    LabFlowname = new QLabel(column);
    LabFlowname->setObjectName(QStringLiteral("LabFlowname"));
    stack->addWidget(LabFlowname);
    FlowPanel = new QWidget(column);
    FlowPanel->setObjectName(QStringLiteral("FlowPanel"));
    // A layout constructed on a widget installs itself there, which is why layout() on the next
    // line is not null.
    new QVBoxLayout(FlowPanel);
    FlowPanel->layout()->setContentsMargins(0, 0, 0, 0);
    FlowPanel->setFixedHeight(360);
    stack->addWidget(FlowPanel);
    PanContainSys = new QWidget(column);
    PanContainSys->setObjectName(QStringLiteral("PanContainSys"));
    PanContainObj = new QWidget(column);
    PanContainObj->setObjectName(QStringLiteral("PanContainObj"));
    stack->addWidget(PanContainSys);
    stack->addWidget(PanContainObj);
    // "流程说明:": the system's auxiliary flows, each opening its chart.
    PanMainFlow = BoldLabel(QStringLiteral("流程说明:"), column);
    PanMainFlow->setObjectName(QStringLiteral("PanMainFlow"));
    PanMainFlow->setContentsMargins(0, 12, 0, 0);
    stack->addWidget(PanMainFlow);
    PanAssistFlow = new QWidget(column);
    PanAssistFlow->setObjectName(QStringLiteral("PanAssistFlow"));
    stack->addWidget(PanAssistFlow);
    // "可配功能：": the system's configurable functions and the sub-systems that may be stopped.
    PanConfigure = new QWidget(column);
    PanConfigure->setObjectName(QStringLiteral("PanConfigure"));
    auto* configure = new QVBoxLayout(PanConfigure);
    configure->setContentsMargins(0, 12, 0, 0);
    auto* configureHead = new QHBoxLayout;
    configureHead->addWidget(BoldLabel(QStringLiteral("可配功能："), PanConfigure));
    SpeedButton2 = new QPushButton(QStringLiteral("了解系统与功能配置"), PanConfigure);
    SpeedButton2->setFlat(true);
    configureHead->addWidget(SpeedButton2);
    configureHead->addStretch();
    configure->addLayout(configureHead);
    PansysConfigureItem = new QWidget(PanConfigure);
    configure->addWidget(PansysConfigureItem);
    stack->addWidget(PanConfigure);
    stack->addStretch(1);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ShowConfigurationDocument(this); });
    // The product's switch tables are rebuilt first and the page read again afterwards, so what it
    // shows is loaded after the change. The bool is ignored because ShowSystem queries the state
    // anew.
    PanStartStop->Switched = [this](bool) {
        TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
        if (!dm) return;
        RebuildProductSwitchTables(dm->MenuProductNo, dm->DBConn);
        ShowSystem(m_sysNo, m_sysName);
    };
    // The buttons the help centre shows in its bar.
    PanelBtn = new QWidget(this);
    // Parented to the form rather than the column, and hidden, so the page's own stack gives it no
    // room.
    PanelBtn->setObjectName(QStringLiteral("PanelBtn"));
    PanelBtn->hide();
    auto* buttons = new QHBoxLayout(PanelBtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    LabelEnterSys = AddPageButton(PanelBtn, QStringLiteral("LabelEnterSys"), QStringLiteral("进入系统"), QStringLiteral("进入系统对象"));
    SpeedButton1 = AddPageButton(PanelBtn, QStringLiteral("SpeedButton1"), QStringLiteral("视频中心"), QStringLiteral("查看系统视频中心"));
    // Both handlers read m_sysNo at the moment of the click, so connecting them once here is
    // enough for them to follow the system shown last.
    connect(LabelEnterSys, &THelpLabel::clicked, this, [this] { EnterSystemOfHelp(this, m_sysNo, m_sysName); });
    connect(SpeedButton1, &THelpLabel::clicked, this, [this] {
        TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
        ShowHelpVideo(this, dm ? dm->MenuProductNo : QString(), m_sysNo);
    });
}

// Searches both panels, sub-system links first. ShowSystem empties both and fills one of them, so
// the result holds one kind of link.
QList<THelpLabel*> TVQHelpSystemForm::ContainedLabels() const
{
    QList<THelpLabel*> out = PanContainSys->findChildren<THelpLabel*>();
    out << PanContainObj->findChildren<THelpLabel*>();
    return out;
}

// Deletes at once, not later, so pointers from ContainedLabels are dead after this. Taking direct
// children alone matters: a deleted child takes its own children with it, and a recursive list
// would delete those twice.
void TVQHelpSystemForm::clearContained()
{
    for (QWidget* panel : {PanContainSys, PanContainObj}) qDeleteAll(panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// x and y are the running position, advanced for the next link. With x = 100 and a link 60 wide,
// the next one starts at 180. The caller must set the panel's "lineStart" property first, since an
// unset property reads as 0 and wrapped lines would then begin under the heading.
void TVQHelpSystemForm::addLink(QWidget* panel, int& x, int& y, const QString& code, const QString& name, int kind)
{
    auto* link = new THelpLabel(panel);
    link->setText(name);
    link->Key = code;
    link->TypeCode = QString::number(kind);
    link->adjustSize();
    // The width is known only after adjustSize above. A link that would pass the right edge drops
    // 21 pixels to the line start; it is not measured again there, so one wider than the whole
    // line still gets a line of its own.
    if (x + link->width() > LineWidth) {
        x = panel->property("lineStart").toInt();
        y += 21;
    }
    link->move(x, y);
    link->show();
    x += link->width() + 20;
    // m_navigate is looked up on each click, so the event may be set or replaced after the links
    // are made. The kind tells the receiver whether the key is a system's (1) or an object's (2).
    connect(link, &THelpLabel::clicked, this, [this, kind](THelpLabel* l) {
        if (m_navigate) m_navigate(kind, l->Key, l->text());
    });
}

// The old links are removed and both panels hidden before the data module is looked up, so without
// one the page keeps the new heading but no links of the previous system.
void TVQHelpSystemForm::ShowSystem(const QString& sysNo, const QString& sysName)
{
    m_sysNo = sysNo;
    m_sysName = sysName;
    PanHead->setText(sysName + QStringLiteral("介绍"));
    clearContained();
    PanContainSys->hide();
    PanContainObj->hide();
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    const QString product = dm->MenuProductNo;
    const bills::SqlArgs args{{QStringLiteral("Sys"), Variant(sysNo)}, {QStringLiteral("Prd"), Variant(product)}};

    auto description = bills::openRows(dm->DBConn, QStringLiteral("SELECT SysExp FROM TAS184 WHERE SysNo = :Sys AND PrdNo = :Prd"), args);
    const QString text = description->IsEmpty() ? QString() : field(*description, "SysExp").trimmed();
    RichEditSysInstruction->setText(QStringLiteral("    ") + text);
    // Hides the parent, so the bold heading goes together with the empty text box.
    RichEditSysInstruction->parentWidget()->setVisible(!text.isEmpty());

    // Sub-systems (except those under a base system); without any, the objects.
    auto subSystems = bills::openRows(dm->DBConn,
                                      QStringLiteral("SELECT TAF201.SysNo, TAF201.SysName FROM TAF201 "
                                                     "LEFT OUTER JOIN TAF201 TAF201_1 ON TAF201.ParentSysNo = TAF201_1.SysNo "
                                                     "WHERE ISNULL(TAF201.PrdNo, '') = ISNULL(:Prd, '') AND TAF201.ParentSysNo = :Sys "
                                                     "AND ISNULL(TAF201_1.IfBased, 0) = 0 ORDER BY TAF201.ListSn"),
                                      args);
    // IfBased is tested on the parent row, that is on the shown system itself. A base system
    // therefore gives no rows here and falls to the object list, even when it has sub-systems.
    if (!subSystems->IsEmpty()) {
        QLabel* heading = BoldLabel(QStringLiteral("包含系统: "), PanContainSys);
        heading->move(0, 10);
        const int start = heading->width() + 5;
        PanContainSys->setProperty("lineStart", start);
        int x = start;
        int y = 10;
        for (subSystems->First(); !subSystems->Eof(); subSystems->Next())
            addLink(PanContainSys, x, y, field(*subSystems, "SysNo"), field(*subSystems, "SysName"), 1);
        // y is the top of the last line: one line leaves it at 10 and gives 59, two lines leave it
        // at 31 and give 80.
        PanContainSys->setFixedHeight(y + 49);
        PanContainSys->show();
    } else {
        // The slashes in the pattern make the number match as a whole step of the path: "%/12/%"
        // finds "/1/12/" but not "/1/112/". The condition on NoPath also drops objects whose
        // system has no TAF201 row, despite the outer join.
        auto objects = bills::openRows(dm->DBConn,
                                       QStringLiteral("SELECT VAS030_01.ObjectNo, VAS030_01.ObjectName, VAS030_01.SysNo, TAF201.SysName "
                                                      "FROM VAS030_01 LEFT OUTER JOIN TAF201 ON VAS030_01.SysNo = TAF201.SysNo "
                                                      "WHERE TAF201.NoPath LIKE :Path AND ISNULL(TAF201.PrdNo, '') = ISNULL(:Prd, '') "
                                                      "ORDER BY TAF201.ListSn, VAS030_01.ListSn"),
                                       {{QStringLiteral("Path"), Variant(QStringLiteral("%/") + sysNo + QStringLiteral("/%"))},
                                        {QStringLiteral("Prd"), Variant(product)}});
        // A first pass counts the systems, because the layout below must know before its first
        // group whether the groups need a system name.
        QStringList systems;
        for (objects->First(); !objects->Eof(); objects->Next())
            if (!systems.contains(field(*objects, "SysNo"))) systems << field(*objects, "SysNo");
        int x = 0;
        // The first group adds 41, so it starts at 10. With several systems the name stands at 10
        // and its objects at 36; if they fit one line, the next name comes at 77.
        int y = -31;
        QString group;
        for (objects->First(); !objects->Eof(); objects->Next()) {
            const QString system = field(*objects, "SysNo");
            // A new group starts whenever SysNo changes, so the rows of a system have to arrive
            // next to each other. Another sort order would repeat headings.
            if (system != group) {
                group = system;
                int indent = 0;
                y += 41;
                if (systems.size() > 1) {
                    BoldLabel(field(*objects, "SysName") + QStringLiteral(": "), PanContainObj)->move(0, y);
                    y += 26;
                    indent = fontMetrics().horizontalAdvance(QStringLiteral("系统"));
                }
                QLabel* contains = BoldLabel(QStringLiteral("包含对象: "), PanContainObj);
                contains->move(indent, y);
                x = indent + contains->width() + 5;
                PanContainObj->setProperty("lineStart", x);
            }
            addLink(PanContainObj, x, y, field(*objects, "ObjectNo"), field(*objects, "ObjectName"), 2);
        }
        PanContainObj->setFixedHeight(y + 51);
        PanContainObj->setVisible(!systems.isEmpty());
    }

    // Whether the system may be stopped, and its state.
    auto stop = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT StopUseState FROM TAF201 WHERE ISNULL(IfUnStopUse, 0) = 0 AND SysNo = :Sys AND ISNULL(PrdNo, '') = ISNULL(:Prd, '')"),
                                args);
    // A system marked as not stoppable yields no row, which gives false for both values. The count
    // is tested again before Fields(0) so that no field is read from an empty result.
    PanStartStop->SetSystem(sysNo, stop->RecordCount() == 1, stop->RecordCount() == 1 && stop->Fields(0).AsBoolean());

    // The system's main flow.
    TADODataSet flows;
    QString flowNo;
    if (IsFlowFunctionOn()) {
        OpenSystemFlows(flows, QStringLiteral("1"), QStringLiteral("1"), sysNo);
        if (!flows.IsEmpty()) flowNo = flows.FieldByName(QStringLiteral("flowNo")).AsString();
    }
    // Called with an empty number too, when flows are switched off or the system has none; the
    // panel is then hidden below.
    ShowFlowIn(FlowPanel, m_flow, dm, flowNo, TObjectFlowViewForm::ObjectFlow);
    if (m_flow) RouteFlowElements(*m_flow, *this, m_navigate, true);
    FlowPanel->setVisible(!flowNo.isEmpty());
    // flows is read only when flowNo is filled, which implies that it was opened and stands on a
    // row.
    LabFlowname->setText(flowNo.isEmpty() ? QString() : u'(' + flows.FieldByName(QStringLiteral("FlowName")).AsString() + u')');
    LabFlowname->setVisible(!flowNo.isEmpty());
    QList<THelpLabelRow> assist;
    for (const THelpFlow& f : AuxiliaryFlows(sysNo)) assist.append({f.flowNo, f.name, QString(), QString(), QString(), true});
    LayoutHelpLabels(PanAssistFlow, assist, [this, dm](THelpLabel* label) { ShowFlowChartWindow(this, dm, label->Key); });
    PanAssistFlow->setVisible(!assist.isEmpty());
    PanMainFlow->setVisible(!assist.isEmpty());
    showConfigurable();
}

// Needs a data module: dm is used unchecked, and ShowSystem returns before this call when there is
// none.
void TVQHelpSystemForm::showConfigurable()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    const QList<THelpLabelRow> rows = LoadSystemConfigurables(dm->DBConn, m_sysNo, dm->MenuProductNo);
    // Runs itself again when OpenFunctionSwitch returns true, so the labels are laid out anew from
    // the database; on false the present ones stay.
    LayoutHelpLabels(PansysConfigureItem, rows, [this](THelpLabel* label) {
        if (OpenFunctionSwitch(this, *label)) showConfigurable();
    });
    // SpeedButton2 lies inside PanConfigure, so without configurable functions it is hidden as
    // well, whether or not there is a document.
    PanConfigure->setVisible(!rows.isEmpty());
    SpeedButton2->setVisible(HasConfigurationDocument(dm->DBConn));
}

} // namespace orvia::help
