/*
 * Offers to open a file just written, or its folder, and carries out the choice. Run asks either
 * through the window or through a replaced message presenter; both ways end in the same helpers,
 * openFile and openFolder. These pass a path to openPath, which uses the opener set by SetOpener
 * or else the desktop, except that openFile converts a SYLK text under an .xls name instead.
 */
#include "framework/forms/sheet/TAfterSaveForm.h"

#include "framework/forms/sheet/WorkbookConnection.h"
#include "platform/sheet/SheetError.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace orvia {

namespace {

// One opener for the whole program, built on first use; it starts empty, which openPath takes as
// the desktop's program.
TAfterSaveForm::Opener& opener()
{
    static TAfterSaveForm::Opener current;
    return current;
}

void openPath(const QString& path)
{
    if (opener())
        opener()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Knows a SYLK text by its first three bytes. A file that cannot be opened, or is shorter, gives
// false and goes to openPath as it is.
bool isSylkText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.read(3) == "ID;";
}

void openFile(const QString& fileName, bool openWithShell)
{
    // The content test stands last, so the file is read only when the shell was not asked for and
    // the suffix is xls in either case.
    if (!openWithShell && QFileInfo(fileName).suffix().toUpper() == QLatin1String("XLS") && isSylkText(fileName)) {
        // The workbook takes the SYLK text's place and is opened.
        try {
            ConvertToExcelWorkbook(fileName, false);
        } catch (const ESheetError& e) {
            messageBox(nullptr, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
        // Also reached after a failed conversion: the user has seen the message, and openPath is
        // not called for the file.
        return;
    }
    openPath(fileName);
}

// "/out/a.xls" opens "/out"; a relative name is resolved against the current directory.
void openFolder(const QString& fileName) { openPath(QFileInfo(fileName).absolutePath()); }

} // namespace

TAfterSaveForm::TAfterSaveForm(const QString& fileName, bool openWithShell, QWidget* parent)
    : TBorderlessDialog(parent), FileToOpen(fileName), OpenWithShell(openWithShell)
{
    setObjectName(QStringLiteral("AfterSaveForm"));
    setWindowTitle(QStringLiteral("保存成功"));
    resize(441, 177);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    auto* title = new QLabel(QStringLiteral("文件已保存"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("文件名称："), this), 1, 0);
    lblFileName = new QLabel(QFileInfo(fileName).fileName(), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    // The label shows the bare name, so the full path is found only here.
    lblFileName->setToolTip(fileName);
    grid->addWidget(lblFileName, 1, 1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("打开文件"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("打开文件夹"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("退出"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    buttons->addStretch(1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TAfterSaveForm::OpenFileActExecute);
    connect(BitBtn2, &QPushButton::clicked, this, &TAfterSaveForm::OpenPathActExecute);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TAfterSaveForm::OpenFileActExecute()
{
    // Reads the public fields at the click, so a change made to them after construction counts,
    // though the label keeps the first name.
    openFile(FileToOpen, OpenWithShell);
    accept();
}

void TAfterSaveForm::OpenPathActExecute()
{
    openFolder(FileToOpen);
    accept();
}

void TAfterSaveForm::Run(const QString& fileName, bool openWithShell)
{
    if (messagePresenterReplaced()) {
        const int answer = messageBox(nullptr, QStringLiteral("文件已保存到 %1").arg(fileName), QStringLiteral("提示"),
                                        MB_YESNOCANCEL | MB_ICONINFORMATION, MessageBoxKind::Own,
                                        QStringLiteral("打开文件,打开文件夹,退出"));
        if (answer == IDYES)
            openFile(fileName, openWithShell);
        else if (answer == IDNO)
            openFolder(fileName);
        // Any answer but Yes or No opens nothing, and the window is not built.
        return;
    }
    TAfterSaveForm window(fileName, openWithShell, QApplication::activeWindow());
    // Blocks until the window closes; the result is not needed, as the button handlers have
    // already done the opening.
    window.exec();
}

void TAfterSaveForm::SetOpener(Opener o) { opener() = std::move(o); }

} // namespace orvia
