/*
 * Builds the common dialog frame from top to bottom: a title strip, a client area that takes the
 * spare height, and a row of buttons ending in a cancel button. AddActionButton ties an action to
 * a button made by AddButton: a click executes the action, and a change of the action sets the
 * button's enabled state. AddButton relies on the row laid out in the constructor, and
 * ApplyDialogSize picks between the modal and the non-modal size at the moment it is called.
 */
#include "framework/forms/TvqDialog.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

namespace {
const QColor DialogColour(210, 210, 210);
}

TvqDialog::TvqDialog(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("vqDialog"));
    setWindowTitle(QStringLiteral("对话框"));
    resize(478, 289);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, DialogColour);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_panelTitle = new QFrame(this);
    m_panelTitle->setObjectName(QStringLiteral("PanelTitle"));
    m_panelTitle->setFixedHeight(41);
    m_panelTitle->setAutoFillBackground(true);
    QPalette white = m_panelTitle->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_panelTitle->setPalette(white);
    m_labelCaption = new QLabel(QStringLiteral("对话框标题"), m_panelTitle);
    m_labelCaption->setObjectName(QStringLiteral("LabelCaption"));
    m_labelCaption->move(80, 13);
    QFont bold = m_labelCaption->font();
    bold.setBold(true);
    m_labelCaption->setFont(bold);
    m_panelTitle->hide();
    layout->addWidget(m_panelTitle);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("panClient"));
    layout->addWidget(m_client, 1);

    m_panButton = new QFrame(this);
    m_panButton->setObjectName(QStringLiteral("panButton"));
    m_panButton->setFixedHeight(25);
    m_buttonRow = new QHBoxLayout(m_panButton);
    m_buttonRow->setContentsMargins(4, 1, 7, 1);
    m_buttonRow->setSpacing(6);
    m_buttonRow->addStretch(1);
    m_btnCancel = new QPushButton(QStringLiteral("取消"), m_panButton);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setFixedSize(75, 23);
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    m_buttonRow->addWidget(m_btnCancel);
    layout->addWidget(m_panButton);
}

QPushButton* TvqDialog::AddButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, m_panButton);
    button->setObjectName(name);
    // Wider only where the caption needs it.
    button->setFixedSize(std::max(75, button->sizeHint().width()), 23);
    // The row starts as a stretch followed by btnCancel, and count() - 1 is the index of
    // btnCancel. The first button therefore goes in at index 1 and the next one at index 2, which
    // keeps btnCancel at the right end.
    m_buttonRow->insertWidget(m_buttonRow->count() - 1, button);
    return button;
}

void TvqDialog::FormCreate()
{
    TvqRootForm::FormCreate();
    // Every button of the panel stands in the middle of its height.
    for (QPushButton* b : m_panButton->findChildren<QPushButton*>()) b->setFixedHeight(23);
}

TAction* TvqDialog::AddActionButton(TActionList& actions, const QString& name, const QString& caption,
                                    const QString& buttonCaption, std::function<void()> work)
{
    TAction* a = actions.addAction(name, caption);
    a->OnExecute = [this, work = std::move(work)](TAction*) {
        try {
            work();
        } catch (const Exception& e) {
            messageBox(this, e.message(), captionError(), MB_OK | MB_ICONERROR);
        }
    };
    // The first three characters are dropped whatever they are: "ActSave" gives "btnSave".
    QPushButton* b = AddButton(QStringLiteral("btn") + name.mid(3), buttonCaption);
    connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
    connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
    return a;
}

void TvqDialog::ApplyDialogSize()
{
    QPoint size = m_modalSize;
    // The modal size stands unless the dialog is shown non-modally and both non-modal coordinates
    // are set. With modal (600, 400) and non-modal (500, -1), a non-modal show gives 600 by 400.
    if (!isModalRunning() && m_nonModalSize.x() >= 0 && m_nonModalSize.y() >= 0) size = m_nonModalSize;
    if (size.y() >= 0) resize(width(), size.y());
    if (size.x() >= 0) resize(size.x(), height());
}

} // namespace orvia
