/*
 * Shows a text read-only in a maximizable dialog and writes it out on request: the export button
 * runs Export, which asks the ChooseFile callback for a path and passes the shown text to
 * WriteTextDocument. The callback has to be set before the button is of use, because without one
 * the path is empty and nothing is written.
 */
#include "modules/projects/opportunities/TOpportunityViewer.h"

#include "modules/projects/opportunities/OpportunityDocument.h"
#include "platform/core/Exceptions.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::projects {

TOpportunityViewer::TOpportunityViewer(const QString& caption, const QString& text, QPoint size, QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("OpportunityViewer"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    Text = new QPlainTextEdit(ClientArea());
    Text->setObjectName(QStringLiteral("ViewText"));
    Text->setReadOnly(true);
    Text->setPlainText(text);
    (new QVBoxLayout(ClientArea()))->addWidget(Text);
    connect(AddButton(QStringLiteral("btnExport"), QStringLiteral("导出")), &QPushButton::clicked, this, [this] { Export(); });
    btnCancel()->setText(QStringLiteral("关闭"));
    SetModalSize(size);
}

void TOpportunityViewer::Export()
{
    const QString file = ChooseFile ? ChooseFile() : QString();
    if (file.isEmpty()) return;
    try {
        WriteTextDocument(Text->toPlainText(), file);
    } catch (const std::exception& e) {
        // The platform's Exception carries its text as a QString from message(); other exceptions
        // offer only the bytes of what(), read here as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        ShowMessage(QStringLiteral("导出失败！\n\r") + (own ? own->message() : QString::fromUtf8(e.what())));
    }
}

} // namespace orvia::modules::projects
