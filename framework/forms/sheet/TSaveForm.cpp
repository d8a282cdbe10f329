#include "framework/forms/sheet/TSaveForm.h"

#include "framework/forms/MessageRoutines.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <utility>

namespace orvia {

namespace {

// "a|b|c|d" as a file dialog's name filters: each mask once.
QString dialogFilter(const QString& filter)
{
    QStringList masks;
    for (QString m : filter.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        m = m.trimmed();
        if (m.startsWith(QLatin1Char('.')))
            m.prepend(QLatin1Char('*'));
        if (!masks.contains(m, Qt::CaseInsensitive))
            masks << m;
    }
    return masks.join(QStringLiteral(";;"));
}

QString dialogChoice(const FileChoiceRequest& r)
{
    QWidget* owner = QApplication::activeWindow();
    return r.save ? QFileDialog::getSaveFileName(owner, QStringLiteral("另存为"), r.defaultName, dialogFilter(r.filter))
                  : QFileDialog::getOpenFileName(owner, QStringLiteral("打开"), r.defaultName, dialogFilter(r.filter));
}

FileChooser& chooser()
{
    static FileChooser current = dialogChoice;
    return current;
}

} // namespace

ScopedFileChooser::ScopedFileChooser(FileChooser c) : m_previous(std::exchange(chooser(), std::move(c))) {}
ScopedFileChooser::~ScopedFileChooser() { chooser() = std::move(m_previous); }

QString ChooseFile(const FileChoiceRequest& request) { return chooser()(request); }

int TSaveForm::ShowModal()
{
    FileName = ChooseFile({true, DefaultName, Filter});
    Result = FileName.isEmpty() ? 0 : 1;
    return Result;
}

void TSaveForm::ShowAfterSave(const QString& fileName) const
{
    const QString file = fileName.isEmpty() ? FileName : fileName;
    if (file.isEmpty()) {
        ShowMsgBoxEx(QStringLiteral("没有保存文件"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    const int answer = ShowMsgBoxEx(QStringLiteral("文件已保存到 %1").arg(file), QStringLiteral("提示"),
                                    MB_YESNOCANCEL | MB_ICONINFORMATION, 0,
                                    QStringLiteral("打开文件,打开文件夹,关闭"));
    if (answer == IDYES)
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    else if (answer == IDNO)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

} // namespace orvia
