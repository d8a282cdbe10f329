#include "modules/customers/imports/TTAF071_MessageImportForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "modules/customers/imports/TUnitImport.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::modules::customers {

TTAF071_MessageImportForm::TTAF071_MessageImportForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF071_MessageImportForm"));
    setWindowTitle(QStringLiteral("外部单位导入窗"));
    resize(560, 480);
    CoolBar()->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    LabelTop = new QLabel(ClientArea());
    LabelTop->setObjectName(QStringLiteral("LabelTop"));
    LabelTop->setWordWrap(true);
    layout->addWidget(LabelTop);
    RichEditMessage = new QTextEdit(ClientArea());
    RichEditMessage->setObjectName(QStringLiteral("RichEditMessage"));
    RichEditMessage->setReadOnly(true);
    RichEditMessage->setFrameShape(QFrame::NoFrame);
    layout->addWidget(RichEditMessage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("确定"), ClientArea());
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), ClientArea());
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(BtnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

QString TTAF071_MessageImportForm::WorkbookFilter() { return QStringLiteral("Excel 文件 (*.xls *.xlsx)"); }

void TTAF071_MessageImportForm::FormShow()
{
    TvqStandardForm::FormShow();
    LabelTop->setText(QStringLiteral("请准备好导入数据：\n   1、在Excel中按以下格式录入数据。\n   2、保存该文件。\n"));
    // The headings in blue; the columns follow the information fields defined now.
    QStringList html;
    for (const QString& line : TUnitImport(DataModule()->DBConn).DescriptionLines()) {
        QString shown = line.toHtmlEscaped();
        if (const int colon = line.indexOf(u'：'); line.startsWith(u'第') && colon > 0 && line.contains(QStringLiteral("列："))) {
            const int end = line.indexOf(u'（', colon);
            const QString heading = line.mid(colon + 1, end < 0 ? -1 : end - colon - 1);
            shown = line.left(colon + 1).toHtmlEscaped() + QStringLiteral("<span style=\"color:blue\">") + heading.toHtmlEscaped() +
                    QStringLiteral("</span>") + (end < 0 ? QString() : line.mid(end).toHtmlEscaped());
        }
        html << shown;
    }
    RichEditMessage->setHtml(html.join(QStringLiteral("<br>")));
}

bool TTAF071_MessageImportForm::BtnOKClick()
{
    const QString file = ChooseFile({false, {}, WorkbookFilter()});
    if (file.isEmpty()) return false;
    const QString caption = QStringLiteral("提示");
    try {
        TUnitImport import(DataModule()->DBConn);
        {
            WaitCursor wait;
            import.SetSheet(TImportSheet::Read(file));
        }
        const int written = import.Import(DataModule()->LoginInfo.HandlerNo.trimmed(), [this, &caption](int row, const QString& reasons) {
            return MessageBox(this, QStringLiteral("第 %1 条记录不能导入！ 原因如下：\n%2\n\r是否继续执行？").arg(row).arg(reasons), caption,
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
        });
        if (written < 0) return false;
    } catch (const Exception& e) {
        MessageBox(this, e.message(), caption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, QStringLiteral("导入成功！"), caption, MB_OK | MB_ICONINFORMATION);
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::customers
