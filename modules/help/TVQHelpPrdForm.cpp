#include "modules/help/TVQHelpPrdForm.h"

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
    RichEditDecr = new QLabel(title);
    RichEditDecr->setObjectName(QStringLiteral("RichEditDecr"));
    RichEditDecr->setWordWrap(true);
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
    stack->addStretch(1);
    PanelBtn = new QWidget(this);
    PanelBtn->setObjectName(QStringLiteral("PanelBtn"));
    PanelBtn->hide();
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
                                   QStringLiteral("SELECT SysNo, SysName, ISNULL(IfBased, 0) AS IfBased FROM TAF201 "
                                                  "WHERE ISNULL(ParentSysNo, '') = '' AND PrdNo = :Prd ORDER BY ListSn"),
                                   {{QStringLiteral("Prd"), Variant(product)}});
    QList<QPair<QString, QString>> all;
    QList<QPair<QString, QString>> plain;
    for (systems->First(); !systems->Eof(); systems->Next()) {
        all.append({field(*systems, "SysNo"), field(*systems, "SysName")});
        if (!systems->FieldByName(QStringLiteral("IfBased")).AsBoolean()) plain << all.last();
    }
    if (plain.size() == 1) m_currentSysNo = plain.first().first;

    // The product's main flow, else its first auxiliary flow.
    QString flowNo;
    if (IsFlowFunctionOn()) {
        for (const char* main : {"1", "0"}) {
            TADODataSet flows;
            OpenSystemFlows(flows, QLatin1String(main), QStringLiteral("1"), QStringLiteral("0"));
            if (!flows.IsEmpty()) {
                flowNo = flows.FieldByName(QStringLiteral("flowNo")).AsString();
                break;
            }
        }
    }
    ShowFlowIn(PanelFlow, m_flow, dm, flowNo, TObjectFlowViewForm::ObjectFlow);
    PanelFlow->setVisible(!flowNo.isEmpty());

    QList<QPair<QString, QString>> objects;
    if (!m_currentSysNo.isEmpty()) {
        auto rows = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT ObjectNo, ObjectName FROM VAS030_01 WHERE SysNo = :Sys AND PrdNo = :Prd ORDER BY ListSn"),
                                    {{QStringLiteral("Sys"), Variant(m_currentSysNo)}, {QStringLiteral("Prd"), Variant(product)}});
        for (rows->First(); !rows->Eof(); rows->Next()) objects.append({field(*rows, "ObjectNo"), field(*rows, "ObjectName")});
    }
    fillLinks(PanelObject, QStringLiteral("包含对象: "), objects, 2);
    fillLinks(PanelSubSys, QStringLiteral("包含系统: "), m_currentSysNo.isEmpty() && flowNo.isEmpty() ? all : QList<QPair<QString, QString>>(), 1);
}

} // namespace orvia::help
