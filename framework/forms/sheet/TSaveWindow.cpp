/*
 * Shows the save-as window as a view of a TSaveForm that it refers to but does not own, so the
 * form must outlive it. Changes of the name and the folder are copied into the form at once and
 * stay there even after a cancel. Saving passes the name to BuildTargetFileName and puts the
 * outcome both in SaveResult and in the dialog's own result.
 */
#include "framework/forms/sheet/TSaveWindow.h"

#include "framework/forms/sheet/TSaveForm.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia {

TSaveWindow::TSaveWindow(TSaveForm& form, QWidget* parent) : TBorderlessDialog(parent), m_form(form)
{
    setObjectName(QStringLiteral("SaveForm"));
    setWindowTitle(QStringLiteral("另存为"));
    resize(441, 179);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    auto* title = new QLabel(QStringLiteral("另存为"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("名称："), this), 1, 0);
    ldlFileName = new QLineEdit(form.DefaultFileName, this);
    ldlFileName->setObjectName(QStringLiteral("ldlFileName"));
    grid->addWidget(ldlFileName, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("保存到："), this), 2, 0);
    edtSaveToPath = new QLineEdit(form.Folder.isEmpty() ? TSaveForm::DesktopFolder() : form.Folder, this);
    edtSaveToPath->setObjectName(QStringLiteral("edtSaveToPath"));
    edtSaveToPath->setReadOnly(true);
    edtSaveToPath->setToolTip(edtSaveToPath->text());
    grid->addWidget(edtSaveToPath, 2, 1);
    BitBtn1 = new QPushButton(QStringLiteral("浏览"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    grid->addWidget(BitBtn1, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn2 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn3 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    // Connected after the edits received their first text, so merely opening the window leaves an
    // empty Folder empty and the desktop is looked up afresh next time.
    connect(ldlFileName, &QLineEdit::textChanged, this, [this](const QString& text) { m_form.DefaultFileName = text.trimmed(); });
    connect(edtSaveToPath, &QLineEdit::textChanged, this, [this](const QString& text) {
        edtSaveToPath->setToolTip(text);
        m_form.Folder = text;
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TSaveWindow::ActLiuLanExecute);
    connect(BitBtn2, &QPushButton::clicked, this, &TSaveWindow::ActSaveExecute);
    connect(BitBtn3, &QPushButton::clicked, this, &TSaveWindow::ActCancelExecute);
}

void TSaveWindow::ActSaveExecute()
{
    // When Folder was empty, the desktop path on show never reached the form through the signal;
    // copying it here makes the file go where the window says.
    m_form.Folder = edtSaveToPath->text();
    m_form.SaveResult = m_form.BuildTargetFileName(ldlFileName->text()) ? 1 : 0;
    // The window closes on a refusal as well, with 0, and ShowModal then returns that SaveResult.
    done(m_form.SaveResult);
}

void TSaveWindow::ActCancelExecute()
{
    m_form.SaveResult = 0;
    done(0);
}

void TSaveWindow::ActLiuLanExecute()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("浏览文件夹"), edtSaveToPath->text());
    // A cancelled choice is empty and keeps the present folder. Setting the text fires
    // textChanged, which updates both the hint and the form's Folder.
    if (!folder.isEmpty())
        edtSaveToPath->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace orvia
