/*
 * Turns a default name, a filter and a folder into the full path an export writes to, and settles
 * with the user whether an existing file may be replaced. ShowModal goes one of two ways: with a
 * replaced chooser it completes the answer itself, otherwise it runs TSaveWindow, which writes
 * back into the same TSaveForm. Both ways end in BuildTargetFileName, which sets FileName. The
 * chooser and its replaced flag are process-wide statics that ScopedFileChooser swaps together and
 * puts back, so nested scopes must end in the reverse order of their start.
 */
#include "framework/forms/sheet/TSaveForm.h"

#include "framework/forms/sheet/TAfterSaveForm.h"
#include "framework/forms/sheet/TSaveWindow.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace orvia {

namespace {

// "a|b|c|d" as a file dialog's name filters: each mask once.
QString dialogFilter(const QString& filter)
{
    QStringList masks;
    for (QString m : filter.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        m = m.trimmed();
        // A bare extension needs the star to work as a mask: ".xls|.xls" becomes "*.xls", and the
        // second one is then dropped as a duplicate whatever its case.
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
    // A FileChooser returns a single text, so several paths travel joined by line feeds and
    // ChooseFiles splits them again.
    if (!r.save && r.multiple)
        return QFileDialog::getOpenFileNames(owner, QStringLiteral("打开"), r.defaultName, dialogFilter(r.filter)).join(QLatin1Char('\n'));
    return r.save ? QFileDialog::getSaveFileName(owner, QStringLiteral("另存为"), r.defaultName, dialogFilter(r.filter))
                  : QFileDialog::getOpenFileName(owner, QStringLiteral("打开"), r.defaultName, dialogFilter(r.filter));
}

FileChooser& chooser()
{
    static FileChooser current = dialogChoice;
    return current;
}

bool& chooserReplaced()
{
    static bool replaced = false;
    return replaced;
}

// The filter reduced to its extension: the text after the first "|", cut
// before a further "|", without a leading "*".
QString reducedFilter(const QString& filter)
{
    // A text without a bar comes back unchanged, so reducing twice does no harm: "CSV
    // (*.csv)|*.csv" gives ".csv", and ".csv" stays ".csv". BuildTargetFileName relies on this,
    // since it stores the result back in Filter and may run again on the same form.
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return filter;
    QString ext = filter.mid(bar + 1);
    if (const qsizetype next = ext.indexOf(QLatin1Char('|')); next >= 0)
        ext.truncate(next);
    if (ext.startsWith(QLatin1Char('*')))
        ext.remove(0, 1);
    return ext;
}

QString withSlash(const QString& folder)
{
    // An empty folder stays empty; adding the slash would turn it into the root.
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The extension of a name with its dot ("a.xls" gives ".xls"), empty without one.
QString extensionOf(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

} // namespace

ScopedFileChooser::ScopedFileChooser(FileChooser c)
    : m_previous(std::exchange(chooser(), std::move(c))), m_wasReplaced(std::exchange(chooserReplaced(), true))
{
}
ScopedFileChooser::~ScopedFileChooser()
{
    chooser() = std::move(m_previous);
    chooserReplaced() = m_wasReplaced;
}

QString ChooseFile(const FileChoiceRequest& request) { return chooser()(request); }

QStringList ChooseFiles(FileChoiceRequest request)
{
    request.save = false;
    request.multiple = true;
    return chooser()(request).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TSaveForm::DesktopFolder()
{
    // A new home has no desktop folder on many systems: the first of the
    // desktop, the documents folder and home that exists.
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return withSlash(folder);
    }
    return withSlash(QDir::homePath());
}

bool TSaveForm::IsFileLocked(const QString& fileName)
{
    const QFileInfo info(fileName);
    // The lock file counts even when the file itself is missing. After it, something of that name
    // that is no plain file, such as a folder, counts as locked too.
    if (QFileInfo::exists(info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#')))
        return true;
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return true;
    return !QFileInfo(info.absolutePath()).isWritable();
}

bool TSaveForm::BuildTargetFileName(const QString& typedName)
{
    if (!Filter.isEmpty())
        Filter = reducedFilter(Filter);
    const QString name = typedName.trimmed();
    QString target;
    // With ".xls" the name "a.XLS" is kept and "a.txt" becomes "a.txt.xls". With ".*" a typed
    // extension wins, and "a" with DefaultExt "txt" becomes "a.txt".
    if (!Filter.isEmpty() && !Filter.contains(QLatin1String(".*")))
        target = extensionOf(name).toUpper() == Filter.toUpper() ? name : name + Filter;
    else if (!extensionOf(name).isEmpty() || DefaultExt.isEmpty())
        target = name;
    else
        target = name + QLatin1Char('.') + DefaultExt;
    const QString folder = Folder.trimmed().isEmpty() ? DesktopFolder() : withSlash(Folder.trimmed());
    FileName = folder + target;
    if (!QFileInfo::exists(FileName) || OverwriteWithoutPrompt)
        return true;
    // Cancel is the default button, so a hasty Enter keeps the old file. The lock test runs only
    // after the user agreed to overwrite.
    if (messageBox(nullptr, QStringLiteral("存在同名文件，是否覆盖？"), QStringLiteral("提示"),
                     MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return false;
    if (IsFileLocked(FileName)) {
        messageBox(nullptr, QStringLiteral("同名文件已打开，无法覆盖。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

int TSaveForm::ShowModal()
{
    // Reset first, so that a cancelled run cannot show the 1 of an earlier save.
    SaveResult = 0;
    if (chooserReplaced()) {
        const QString answer = ChooseFile({true, DefaultFileName, Filter});
        if (answer.isEmpty())
            return SaveResult;
        const QFileInfo chosen(answer);
        // A bare name has "." as its path, which would replace the remembered folder; only an
        // answer that contains a slash may change it.
        if (answer.contains(QLatin1Char('/')))
            Folder = withSlash(chosen.path());
        DefaultFileName = chosen.fileName();
        SaveResult = BuildTargetFileName(DefaultFileName) ? 1 : 0;
        return SaveResult;
    }
    TSaveWindow window(*this, QApplication::activeWindow());
    window.exec();
    return SaveResult;
}

void TSaveForm::ShowAfterSave(const QString& fileName, bool openWithShell) const
{
    const QString file = fileName.isEmpty() ? FileName : fileName;
    if (file.isEmpty()) {
        messageBox(nullptr, QStringLiteral("没有找到文件，无法打开。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TAfterSaveForm::Run(file, openWithShell);
}

} // namespace orvia
