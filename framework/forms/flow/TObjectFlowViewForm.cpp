#include "framework/forms/flow/TObjectFlowViewForm.h"

#include "framework/controls/flow/TDesignControl.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QFileDialog>
#include <QSaveFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The object numbers of a stored list ("901,902"); anything else names none.
QStringList objectNumbers(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        bool number = false;
        const int no = item.trimmed().toInt(&number);
        if (number && no > 0 && !out.contains(QString::number(no))) out << QString::number(no);
    }
    return out;
}

} // namespace

TObjectFlowViewForm::TObjectFlowViewForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("ObjectFlowViewForm"));
    setCaption(QStringLiteral("查看流程图"));
    resize(900, 650);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_titlePanel = new QWidget(this);
    m_titlePanel->setFixedHeight(40);
    auto* titleLayout = new QHBoxLayout(m_titlePanel);
    labTitle = new QLabel(m_titlePanel);
    labTitle->setObjectName(QStringLiteral("labTitle"));
    QFont bold(QStringLiteral("宋体"));
    bold.setBold(true);
    labTitle->setFont(bold);
    titleLayout->addWidget(labTitle);
    layout->addWidget(m_titlePanel);

    m_surface = new flow::TDesignControl(this);
    m_surface->setObjectName(QStringLiteral("Surface"));
    m_surface->SetCentred(true);
    layout->addWidget(m_surface, 1);
    ActExportBmp = new QAction(QStringLiteral("导出图片"), this);
    ActExportBmp->setObjectName(QStringLiteral("ActExportBmp"));
    connect(ActExportBmp, &QAction::triggered, this, [this] { ActExportBmpExecute(); });
    m_surface->addAction(ActExportBmp);
    m_surface->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setFixedHeight(25);
    auto* buttons = new QHBoxLayout(m_buttonPanel);
    buttons->setContentsMargins(0, 0, 8, 0);
    buttons->addStretch();
    btnClose = new QPushButton(QStringLiteral("关 闭"), m_buttonPanel);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (isModalRunning()) setModalResult(mrCancel);
        else close();
    });
    buttons->addWidget(btnClose);
    layout->addWidget(m_buttonPanel);

    // Embedded in a host's panel the chart stands alone.
    m_titlePanel->setVisible(parent == nullptr);
    m_buttonPanel->setVisible(parent == nullptr);
    SetDesignMode(false);
}

void TObjectFlowViewForm::SetDesignMode(bool on)
{
    m_designMode = on;
    m_surface->CanMove = on;
    m_surface->CanDelete = on;
    m_surface->SigleSelect = !on;
}

void TObjectFlowViewForm::LoadFlow(const QString& flowNo, int flowType, int viewKind)
{
    m_flowNo = flowNo;
    m_flowType = flowType == ObjectFlow ? ObjectFlow : BillFlow;
    m_viewKind = viewKind;
    m_flowName.clear();
    // A reload in design mode keeps the drawing being edited.
    const QByteArray editing = m_designMode ? m_surface->SaveToString() : QByteArray();
    m_surface->Clear();
    labTitle->clear();
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    TADOConnection& c = dm->DBConn;
    const QString table = m_flowType == ObjectFlow ? QStringLiteral("TAS094") : QStringLiteral("TAS096");
    const bills::SqlArgs flow{{QStringLiteral("No"), Variant(flowNo)}};
    auto header = bills::openRows(c,
                                  QStringLiteral("SELECT FlowName, ParalObjectNoList, Exp, %1 FROM %2 WHERE FlowNo = :No ORDER BY ID")
                                      .arg(m_flowType == BillFlow ? QStringLiteral("ObjectNo") : QStringLiteral("0 AS ObjectNo"), table),
                                  flow);
    if (header->IsEmpty()) return;
    m_flowName = header->FieldByName(QStringLiteral("FlowName")).AsString();
    const QString storedList = header->FieldByName(QStringLiteral("ParalObjectNoList")).AsString().trimmed();
    const QString explanation = header->FieldByName(QStringLiteral("Exp")).AsString();
    const QString ownObject = header->FieldByName(QStringLiteral("ObjectNo")).AsString();

    const QStringList objects = objectNumbers(storedList);
    bills::SqlArgs objectArgs;
    QStringList marks;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        marks << QStringLiteral(":O%1").arg(i);
        objectArgs.emplace_back(QStringLiteral("O%1").arg(i), Variant(objects[i].toInt()));
    }
    TADODataSet groups;
    groups.SetConnection(&c);
    groups.SetCommandText(QStringLiteral("SELECT DISTINCT ObjectNo AS GroupNo, ObjectName AS GroupName, "
                                         "CASE WHEN ObjectTypeNo = 5 THEN 1 ELSE 0 END AS CaptionEdit FROM VAS030_03 "
                                         "WHERE ObjectNo IN (%1)")
                              .arg(marks.isEmpty() ? QStringLiteral("-1") : marks.join(u',')));
    for (const auto& [name, value] : objectArgs) groups.Parameters().ParamByName(name).SetValue(value);
    groups.Open();

    TADOStoredProc nodes;
    nodes.SetConnection(&c);
    nodes.SetProcedureName(QStringLiteral("GetFlowLine"));
    nodes.Parameters().Refresh();
    nodes.Parameters().ParamByName(QStringLiteral("@ObjectNos")).SetValue(storedList.isEmpty() ? QStringLiteral("-1") : storedList);
    nodes.Open();

    QByteArray drawing = editing;
    if (!m_designMode) {
        auto stored = bills::openRows(c,
                                      QStringLiteral("SELECT TAS095.FlowFormatText FROM TAS095 INNER JOIN %1 "
                                                     "ON TAS095.FlowFormatNo = %1.FlowFormatNo WHERE %1.FlowNo = :No")
                                          .arg(table),
                                      flow);
        if (!stored->IsEmpty()) drawing = toGbk(stored->Fields(0).AsString());
    }
    m_surface->BuildFromData(groups, nodes, explanation, drawing);
    m_surface->SetExpandAll(false);
    if (m_flowType == BillFlow && !ownObject.isEmpty()) m_surface->ExpandElement(ownObject);
    m_surface->UpdateScrollBars();
    m_surface->update();
    labTitle->setText(m_flowName);
}

void RegisterObjectFlowViewForm()
{
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&, const QString&)>(
        QString::fromUtf16(ObjectFlowChartRoutineName), [](QWidget*, const QString& objectNo, const QString&) {
            TObjectFlowViewForm window;
            try {
                window.LoadFlow(objectNo, TObjectFlowViewForm::BillFlow, 2);
            } catch (const std::exception& e) {
                ShowMsg(QString::fromUtf8(e.what()));
                return;
            }
            window.ShowModal();
        });
}

QImage TObjectFlowViewForm::ExportPicture()
{
    // The chart is drawn from the origin; the surface keeps its own scroll places.
    const int x = m_surface->DHoriScrollBar()->value(), y = m_surface->DVerScrollBar()->value();
    m_surface->DHoriScrollBar()->setValue(0);
    m_surface->DVerScrollBar()->setValue(0);
    const QRect chart = m_surface->GetDiagramRect();
    QImage drawing(std::max(m_surface->width(), chart.right() + 40), std::max(m_surface->height(), chart.bottom() + 40),
                   QImage::Format_RGB888);
    drawing.fill(Qt::white);
    m_surface->PaintInto(drawing);
    m_surface->DHoriScrollBar()->setValue(x);
    m_surface->DVerScrollBar()->setValue(y);

    QImage picture(drawing.width(), drawing.height() + 50, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont title(QStringLiteral("宋体"));
    title.setPointSize(16);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(title);
    painter.drawText((picture.width() - metrics.horizontalAdvance(m_flowName)) / 2, (50 - metrics.height()) / 2 + metrics.ascent(),
                     m_flowName);
    painter.drawImage(0, 60, drawing);
    return picture;
}

void TObjectFlowViewForm::ActExportBmpExecute()
{
    const QString fileName = AskExportFileName ? AskExportFileName(m_flowName)
                                               : QFileDialog::getSaveFileName(this, QString(), m_flowName, QStringLiteral("*.bmp"));
    if (fileName.isEmpty()) return;
    const QString path = fileName.toUpper().endsWith(QLatin1String(".BMP")) ? fileName : fileName + QStringLiteral(".bmp");
    // Written aside and put in place whole: a failed write keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !ExportPicture().save(&file, "BMP") || !file.commit()) {
        ShowMessage(QStringLiteral("图片“%1”无法写入。").arg(path));
        return;
    }
    ShowMessage(QStringLiteral("导出成功。"));
}

} // namespace orvia
