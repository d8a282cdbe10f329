#include "modules/help/TVQHelpPrdForm.h"

#include "modules/help/HelpLabelLayout.h"
#include "modules/help/HelpNavigation.h"
#include "modules/help/mustknow/TInfo_TAS164Form.h"
#include "modules/help/online/TVQHelpVideoForm.h"
#include "modules/help/switches/HelpSwitches.h"
#include "modules/help/switches/TSystemSwitchLine.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FlowLists.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TTextElement.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "modules/help/HelpItems.h"
#include "modules/help/HelpPageLayout.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/THelpTextBox.h"
#include "modules/help/TSubSysLabel.h"
#include "platform/db/Field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia::help {

namespace {

constexpr int LineWidth = HelpColumnWidth;

QString field(TDataSet& rows, const char* name) { return FieldText(rows, name); }

} // namespace

TVQHelpPrdForm::TVQHelpPrdForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQHelpPrdForm"));
    setCaption(QStringLiteral("产品帮助页"));
    QWidget* column = AddPageColumn(this, QStringLiteral("ScrollBox"), QStringLiteral("PanelMain"));
    auto* stack = static_cast<QVBoxLayout*>(column->layout());

    PanelPrdName = AddPageHeading(column, QStringLiteral("PanelPrdName"));
    auto* title = new QWidget(column);
    title->setObjectName(QStringLiteral("PanelTitle"));
    auto* titleLayout = new QVBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 12);
    titleLayout->addWidget(BoldLabel(QStringLiteral("产品说明："), title));
    RichEditDecr = new THelpTextBox(title);
    RichEditDecr->setObjectName(QStringLiteral("RichEditDecr"));
    titleLayout->addWidget(RichEditDecr);
    stack->addWidget(title);
    PanelFlow = new QWidget(column);
    PanelFlow->setObjectName(QStringLiteral("PanelFlow"));
    new QVBoxLayout(PanelFlow);
    PanelFlow->layout()->setContentsMargins(0, 0, 0, 0);
    PanelFlow->setFixedHeight(360);
    stack->addWidget(PanelFlow);
    PanelObject = new QWidget(column);
    PanelObject->setObjectName(QStringLiteral("PanelObject"));
    PanelSubSys = new QWidget(column);
    PanelSubSys->setObjectName(QStringLiteral("PanelSubSys"));
    stack->addWidget(PanelObject);
    stack->addWidget(PanelSubSys);
    PanelSS = new QWidget(column);
    PanelSS->setObjectName(QStringLiteral("PanelSS"));
    auto* ss = new QHBoxLayout(PanelSS);
    BtnBase = new QPushButton(QStringLiteral("进入基础设置"), PanelSS);
    BtnEnter = new QPushButton(QStringLiteral("进入实施向导"), PanelSS);
    ss->addStretch(0);
    ss->addWidget(BtnBase);
    ss->addSpacing(30);
    ss->addWidget(BtnEnter);
    ss->addStretch(1);
    stack->addWidget(PanelSS);
    PanelDetail = new QWidget(column);
    PanelDetail->setObjectName(QStringLiteral("PanelDetail"));
    auto* detail = new QVBoxLayout(PanelDetail);
    LabelSubSys = BoldLabel(QString(), PanelDetail);
    RichEditDetail = new THelpTextBox(PanelDetail);
    PanelStop = new TSystemSwitchLine(PanelDetail);
    PanelStop->setObjectName(QStringLiteral("PanelStop"));
    for (QWidget* w : {static_cast<QWidget*>(LabelSubSys), static_cast<QWidget*>(RichEditDetail), static_cast<QWidget*>(PanelStop)})
        detail->addWidget(w);
    stack->addWidget(PanelDetail);
    PanelDetail->hide();
    PanAssistFlow = addSection(QStringLiteral("PanAssistFlow"), QStringLiteral("流程说明："));
    PanelFun = addSection(QStringLiteral("PanelFun"), QStringLiteral("可配系统与功能："));
    SpeedButton2 = new QPushButton(QStringLiteral("了解系统与功能配置"), PanelFun);
    SpeedButton2->setFlat(true);
    static_cast<QVBoxLayout*>(PanelFun->layout())->insertWidget(1, SpeedButton2, 0, Qt::AlignLeft);
    PanelYZYH = addSection(QStringLiteral("PanelYZYH"), QStringLiteral("应知应会："));
    stack->addStretch(1);
    connect(BtnEnter, &QPushButton::clicked, this, [] { RunMainWindowAction(QStringLiteral("ActShowBuildMnue")); });
    connect(BtnBase, &QPushButton::clicked, this, [this] {
        if (m_navigate && !m_baseSysNo.isEmpty()) m_navigate(1, m_baseSysNo, m_baseSysName);
    });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ShowConfigurationDocument(this); });
    // The label turns once the server has switched the system; what depends on it follows.
    PanelStop->Switched = [this](bool inUse) {
        for (TSubSysLabel* box : Boxes())
            if (box->Code() == m_detailSysNo) box->SetInUse(inUse);
        ShowSystemDetail(m_detailSysNo);
        fillSections();
    };
    // The buttons the help centre shows in its bar: the current system's entry and videos.
    PanelBtn = new QWidget(this);
    PanelBtn->setObjectName(QStringLiteral("PanelBtn"));
    PanelBtn->hide();
    auto* buttons = new QHBoxLayout(PanelBtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    LabelEnterSys = AddPageButton(PanelBtn, QStringLiteral("LabelEnterSys"), QStringLiteral("进入系统"), QStringLiteral("进入系统对象"));
    BtnSpCenter = AddPageButton(PanelBtn, QStringLiteral("BtnSpCenter"), QStringLiteral("视频中心"), QStringLiteral("查看系统视频中心"));
    connect(LabelEnterSys, &THelpLabel::clicked, this, [this] { EnterSystemOfHelp(this, m_currentSysNo, m_currentSysName); });
    connect(BtnSpCenter, &THelpLabel::clicked, this, [this] {
        TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
        ShowHelpVideo(this, dm ? dm->MenuProductNo : QString(), m_currentSysNo);
    });
}

QList<THelpLabel*> TVQHelpPrdForm::Links(QWidget* panel) const { return panel->findChildren<THelpLabel*>(); }

void TVQHelpPrdForm::fillLinks(QWidget* panel, const QString& heading, const QList<QPair<QString, QString>>& links, int kind)
{
    qDeleteAll(panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    panel->setVisible(!links.isEmpty());
    if (links.isEmpty()) return;
    QLabel* head = BoldLabel(heading, panel);
    head->move(0, 10);
    const int start = fontMetrics().horizontalAdvance(QStringLiteral("    ")) + head->width();
    int x = start;
    int row = 0;
    for (const auto& [code, name] : links) {
        auto* link = new THelpLabel(panel);
        link->setText(name);
        link->Key = code;
        link->adjustSize();
        if (x + link->width() > LineWidth) {
            x = start;
            ++row;
        }
        link->move(x, row * 25 + 10);
        link->show();
        x += link->width() + 20;
        connect(link, &THelpLabel::clicked, this, [this, kind](THelpLabel* l) {
            if (m_navigate) m_navigate(kind, l->Key, l->text());
        });
    }
    panel->setFixedHeight((row + 1) * 25 + 45);
}

void TVQHelpPrdForm::Rebuild()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    m_currentSysNo.clear();
    if (!dm) return;
    const QString product = dm->MenuProductNo;
    PanelPrdName->setText(dm->MenuProductName + QStringLiteral("介绍"));
    auto description = bills::openRows(dm->DBConn, QStringLiteral("SELECT SysExp FROM TAS184 WHERE PrdNo = :Prd AND SysNo = '0'"),
                                       {{QStringLiteral("Prd"), Variant(product)}});
    const QString text = description->RecordCount() == 1 ? field(*description, "SysExp").trimmed() : QString();
    RichEditDecr->setText(QStringLiteral("    ") + text);
    RichEditDecr->parentWidget()->setVisible(!text.isEmpty());

    // The top-level systems; a product of one (besides its base system) is that system.
    auto systems = bills::openRows(dm->DBConn,
                                   QStringLiteral("SELECT TAF201.SysNo, TAF201.SysName, TAS184.SysExp, ISNULL(TAF201.StopUseState, 0) AS InUse, "
                                                  "ISNULL(TAF201.IfUnStopUse, 0) AS Fixed, ISNULL(TAF201.IfBased, 0) AS IfBased FROM TAF201 "
                                                  "LEFT OUTER JOIN TAS184 ON TAS184.SysNo = TAF201.SysNo AND TAS184.PrdNo = :Prd "
                                                  "WHERE ISNULL(TAF201.ParentSysNo, '') = '' AND ISNULL(TAF201.PrdNo, '') = ISNULL(:Prd2, '') "
                                                  "ORDER BY TAF201.ListSn"),
                                   {{QStringLiteral("Prd"), Variant(product)}, {QStringLiteral("Prd2"), Variant(product)}});
    QList<SystemBox>& all = m_systems;
    all.clear();
    QList<QPair<QString, QString>> plain, based;
    for (systems->First(); !systems->Eof(); systems->Next()) {
        all.append({field(*systems, "SysNo"), field(*systems, "SysName"), field(*systems, "SysExp"),
                    systems->FieldByName(QStringLiteral("InUse")).AsInteger() == 1, systems->FieldByName(QStringLiteral("Fixed")).AsInteger() == 0});
        if (!systems->FieldByName(QStringLiteral("IfBased")).AsBoolean()) plain.append({all.last().sysNo, all.last().name});
        else based.append({all.last().sysNo, all.last().name});
    }
    m_baseSysNo.clear();
    m_baseSysName.clear();
    m_currentSysName.clear();
    if (plain.size() == 1) {
        m_currentSysNo = plain.first().first;
        m_currentSysName = plain.first().second;
        if (based.size() == 1) std::tie(m_baseSysNo, m_baseSysName) = std::pair{based.first().first, based.first().second};
    }
    const bool base = !m_currentSysNo.isEmpty() && !m_baseSysNo.isEmpty();
    BtnBase->setVisible(base);
    // Alone, the guide's button stands in the middle, in blue.
    if (auto* ss = qobject_cast<QHBoxLayout*>(PanelSS->layout())) ss->setStretch(0, base ? 0 : 1);
    BtnEnter->setStyleSheet(base ? QString() : QStringLiteral("color: blue;"));
    LabelEnterSys->setVisible(!m_currentSysNo.isEmpty());
    BtnSpCenter->setVisible(!m_currentSysNo.isEmpty());
    PanelDetail->hide();
    m_detailSysNo.clear();

    // The product's main flow, else its first auxiliary flow.
    QString flowNo;
    if (IsFlowFunctionOn()) {
        for (const char* main : {"1", "0"}) {
            TADODataSet flows;
            OpenSystemFlows(flows, QLatin1String(main), QStringLiteral("1"), QStringLiteral("0"));
            if (!flows.IsEmpty()) {
                flowNo = flows.FieldByName(QStringLiteral("flowNo")).AsString();
                // An auxiliary flow drawn as the main one is not listed again.
                PanelFlow->setProperty("assist", QLatin1String(main) == u"0" ? flowNo : QString());
                break;
            }
        }
    }
    ShowFlowIn(PanelFlow, m_flow, dm, flowNo, TObjectFlowViewForm::ObjectFlow);
    if (m_flow) {
        RouteFlowElements(*m_flow, *this, m_navigate, false);
        // A system's element clicked once shows the system's detail (the chart's own click handling stays).
        if (!m_flow->property("systemClicks").toBool()) {
            m_flow->setProperty("systemClicks", true);
            flow::TDesignControl* surface = m_flow->Surface();
            surface->OnClickElemnt = [this, previous = surface->OnClickElemnt](Qt::MouseButton button, flow::TphElement* element, const QString& name) {
                if (previous) previous(button, element, name);
                if (button == Qt::LeftButton) FlowElementClick(element);
            };
        }
    }
    PanelFlow->setVisible(!flowNo.isEmpty());

    QList<QPair<QString, QString>> objects;
    if (!m_currentSysNo.isEmpty()) {
        auto rows = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT ObjectNo, ObjectName FROM VAS030_01 WHERE SysNo = :Sys AND ISNULL(PrdNo, '') = ISNULL(:Prd, '') ORDER BY ListSn"),
                                    {{QStringLiteral("Sys"), Variant(m_currentSysNo)}, {QStringLiteral("Prd"), Variant(product)}});
        for (rows->First(); !rows->Eof(); rows->Next()) objects.append({field(*rows, "ObjectNo"), field(*rows, "ObjectName")});
    }
    fillLinks(PanelObject, QStringLiteral("包含对象: "), objects, 2);
    // Without a flow and without one system of its own, the product shows its systems as boxes.
    fillBoxes(m_currentSysNo.isEmpty() && flowNo.isEmpty() ? all : QList<SystemBox>());
    fillSections();
}

QWidget* TVQHelpPrdForm::addSection(const QString& name, const QString& heading)
{
    QWidget* column = PanelSS->parentWidget();
    auto* section = new QWidget(column);
    section->setObjectName(name);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->addWidget(BoldLabel(heading, section));
    auto* items = new QWidget(section);
    items->setObjectName(name + QStringLiteral("Item"));
    layout->addWidget(items);
    static_cast<QVBoxLayout*>(column->layout())->addWidget(section);
    section->hide();
    return section;
}

void TVQHelpPrdForm::fillSections()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    const auto items = [](QWidget* section) { return section->findChild<QWidget*>(section->objectName() + QStringLiteral("Item")); };
    // The product's auxiliary flows, each opening its chart.
    QList<THelpLabelRow> flows;
    for (const THelpFlow& f : AuxiliaryFlows(QStringLiteral("0"))) flows.append({f.flowNo, f.name, QString(), QString(), QString(), true});
    // The first is drawn as the main flow when the product has none.
    if (!flows.isEmpty() && PanelFlow->property("assist").toString() == flows.first().key) flows.removeFirst();
    LayoutHelpLabels(items(PanAssistFlow), flows, [this, dm](THelpLabel* label) { ShowFlowChartWindow(this, dm, label->Key); });
    PanAssistFlow->setVisible(!flows.isEmpty());
    const QList<THelpLabelRow> configurable = LoadProductConfigurables(dm->DBConn, dm->MenuProductNo, m_currentSysNo);
    LayoutHelpLabels(items(PanelFun), configurable, [this](THelpLabel* label) {
        if (OpenFunctionSwitch(this, *label)) Rebuild();
    });
    PanelFun->setVisible(!configurable.isEmpty());
    SpeedButton2->setVisible(HasConfigurationDocument(dm->DBConn));
    // The notices to the product.
    auto notices = bills::openRows(dm->DBConn,
                                   QStringLiteral("SELECT TAF345.InfoNo, TAF345.InfoTitle, TAF345.OriginType, TAF345.OriginNo, TAS164.DocDescr FROM TAF345 "
                                                  "LEFT OUTER JOIN TAS164 ON TAF345.OriginNo = TAS164.DocNo "
                                                  "WHERE TAF345.ReceiveType = 1 AND ISNULL(TAS164.DocDescr, '') <> '' ORDER BY TAF345.ListSn"));
    QList<THelpLabelRow> known;
    for (notices->First(); !notices->Eof(); notices->Next())
        known.append({field(*notices, "InfoNo"), field(*notices, "InfoTitle"), field(*notices, "DocDescr"), field(*notices, "OriginType"),
                      field(*notices, "OriginNo"), true});
    LayoutHelpLabels(items(PanelYZYH), known, [this](THelpLabel* label) { ShowUIInfo(label->Key, label->ClassCode.toInt(), label->TypeCode, this); });
    PanelYZYH->setVisible(!known.isEmpty());
}

void TVQHelpPrdForm::FlowElementClick(flow::TphElement* element)
{
    // A system's element: a box of the chart named for it, or a text element.
    const auto* object = dynamic_cast<const flow::TObjectElement*>(element);
    const bool system = (object && object->captionEditable) || dynamic_cast<const flow::TTextElement*>(element);
    const QString name = element ? QString(element->caption()).remove(u' ') : QString();
    for (const SystemBox& s : std::as_const(m_systems))
        if (system && s.name == name) {
            ShowSystemDetail(s.sysNo);
            return;
        }
    PanelDetail->hide();
}

QList<TSubSysLabel*> TVQHelpPrdForm::Boxes() const { return PanelSubSys->findChildren<TSubSysLabel*>(QString(), Qt::FindDirectChildrenOnly); }

void TVQHelpPrdForm::fillBoxes(const QList<SystemBox>& systems)
{
    qDeleteAll(PanelSubSys->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    PanelSubSys->setVisible(!systems.isEmpty());
    if (systems.isEmpty()) return;
    // The boxes' face: a light button drawn once.
    static const QPixmap face = [] {
        QPixmap p(120, 30);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, 0, 30);
        shade.setColorAt(0, QColor(0xF4, 0xF8, 0xFE));
        shade.setColorAt(1, QColor(0xC8, 0xDA, 0xF4));
        painter.setBrush(shade);
        painter.setPen(QColor(0x7F, 0x9D, 0xC9));
        painter.drawRoundedRect(QRectF(0.5, 0.5, 119, 29), 6, 6);
        return p;
    }();
    QList<TSubSysLabel*> boxes;
    int width = 120;
    for (const SystemBox& s : systems) {
        auto* box = new TSubSysLabel(PanelSubSys, face);
        box->SetCaption(s.name);
        box->SetCode(s.sysNo);
        box->SetDescription(s.description);
        box->SetInUse(s.inUse);
        box->SetMayStop(s.mayStop);
        box->OnClick = [this](TSubSysLabel& b) { ShowSystemDetail(b.Code()); };
        box->OnDblClick = [this](TSubSysLabel& b) {
            if (m_navigate) m_navigate(1, b.Code(), b.Name());
        };
        width = qMax(width, box->BoxWidth());
        boxes << box;
    }
    // Three a row, the row centred.
    const int margin = qMax(0, (LineWidth - (3 * width + 80)) / 2);
    int top = 30;
    for (int i = 0; i < boxes.size(); ++i) {
        boxes[i]->SetBoxWidth(width);
        top = (i / 3) * (boxes[i]->height() + 20) + 30;
        boxes[i]->move(margin + (i % 3) * (width + 40), top);
        boxes[i]->show();
    }
    PanelSubSys->setFixedHeight(top + 50);
}

void TVQHelpPrdForm::ShowSystemDetail(const QString& sysNo)
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm || sysNo.isEmpty()) return;
    auto row = bills::openRows(dm->DBConn,
                               QStringLiteral("SELECT TAF201.SysName, TAS184.SysExp, ISNULL(TAF201.StopUseState, 0) AS InUse, "
                                              "ISNULL(TAF201.IfUnStopUse, 0) AS Fixed FROM TAF201 LEFT OUTER JOIN TAS184 ON TAS184.SysNo = TAF201.SysNo "
                                              "AND TAS184.PrdNo = :Prd WHERE TAF201.SysNo = :Sys"),
                               {{QStringLiteral("Prd"), Variant(dm->MenuProductNo)}, {QStringLiteral("Sys"), Variant(sysNo)}});
    if (row->IsEmpty()) {
        PanelDetail->hide();
        return;
    }
    m_detailSysNo = sysNo;
    const bool mayStop = row->FieldByName(QStringLiteral("Fixed")).AsInteger() == 0;
    const QString description = field(*row, "SysExp").trimmed();
    LabelSubSys->setText(field(*row, "SysName") + QStringLiteral(":"));
    RichEditDetail->setText(QStringLiteral("    ") + description);
    RichEditDetail->setVisible(!description.isEmpty());
    PanelStop->SetSystem(sysNo, mayStop, row->FieldByName(QStringLiteral("InUse")).AsInteger() == 1);
    PanelStop->setVisible(mayStop);
    PanelDetail->setVisible(mayStop || !description.isEmpty());
}

} // namespace orvia::help
