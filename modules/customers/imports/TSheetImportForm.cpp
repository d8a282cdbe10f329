/*
 * Shows which headings a workbook may carry and runs the import when the OK button is pressed. A
 * subclass supplies the import through MakeImport, which is called once for the description and
 * again for each workbook chosen. Reading the sheet, checking its columns and importing happen in
 * that order on one object; a failure raised as Exception ends in a message box and leaves the
 * window open for another try.
 */
#include "modules/customers/imports/TSheetImportForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "modules/customers/imports/TSheetImport.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::modules::customers {

TSheetImportForm::TSheetImportForm(const QString& name, const QString& caption, QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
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

QString TSheetImportForm::WorkbookFilter() { return QStringLiteral("Excel 文件 (*.xls *.xlsx)"); }

void TSheetImportForm::FormShow()
{
    TvqStandardForm::FormShow();
    LabelTop->setText(QStringLiteral("请准备好导入数据：\n   1、在Excel中按以下格式录入数据。\n   2、保存该文件。\n"));
    // The headings in blue; the columns follow the information fields defined now.
    QStringList html;
    // This import serves for its lines alone; the list is returned by value and outlives it.
    for (const QString& line : MakeImport()->DescriptionLines()) {
        QString shown = line.toHtmlEscaped();
        // In “第2列：性别（0表示女性，1表示男性）” the mark is found at 2, the heading starts at 4 and the note at
        // 6, so 性别 turns blue. Lines such as “第一个人员：” have no “列：” and stay plain.
        if (const int colon = line.indexOf(QStringLiteral("列：")); line.startsWith(u'第') && colon > 0) {
            const int from = colon + 2;
            const int end = line.indexOf(u'（', from);
            // The raw line is cut first and its parts escaped afterwards, since escaping could
            // shift the positions.
            shown = line.left(from).toHtmlEscaped() + QStringLiteral("<span style=\"color:blue\">") +
                    line.mid(from, end < 0 ? -1 : end - from).toHtmlEscaped() + QStringLiteral("</span>") +
                    (end < 0 ? QString() : line.mid(end).toHtmlEscaped());
        }
        html << shown;
    }
    RichEditMessage->setHtml(html.join(QStringLiteral("<br>")));
}

bool TSheetImportForm::BtnOKClick()
{
    const QString file = ChooseFile({false, {}, WorkbookFilter()});
    if (file.isEmpty()) return false;
    const QString caption = QStringLiteral("提示");
    std::unique_ptr<TSheetImport> import = MakeImport();
    try {
        {
            // The wait cursor ends with this block, before Import may ask about a row.
            WaitCursor wait;
            import->SetSheet(TImportSheet::Read(file));
        }
        // The lambda holds references to locals, which is enough because Import calls it and does
        // not keep it.
        const int written = import->Import(DataModule()->LoginInfo.HandlerNo, [this, &caption, &import](int row, const QString& reasons) {
            // “No” is the default button, so pressing Enter abandons the import instead of
            // skipping the row.
            return MessageBox(this, import->SkipQuestion(row, reasons), caption, MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDYES;
        });
        // Abandoned by the operator: no further message, and the window stays. A result of 0, with
        // each row skipped, goes on as a success.
        if (written < 0) return false;
    } catch (const Exception& e) {
        MessageBox(this, e.message(), caption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, import->SuccessText(), caption, MB_OK | MB_ICONINFORMATION);
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::customers
