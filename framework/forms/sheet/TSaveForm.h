#pragma once
// The program's save-as window ("另存为") for exported files, and the window
// shown after a save (open the file, open its folder).
//
// The caller sets DefaultFileName and Filter (and DefaultExt when the filter
// takes any extension), calls ShowModal and writes to FileName only when
// SaveResult is 1. The folder stays between uses of one TSaveForm, so a
// caller that keeps its form proposes the last folder again.
//
// Every choice of a file goes through one chooser; tests install their own
// with ScopedFileChooser to answer without a window (the answer, a path, is
// then completed and checked as a name the user typed).

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace orvia {

struct FileChoiceRequest {
    bool save = true;
    QString defaultName; // a file name, or a path
    QString filter;      // masks joined by "|" (".xls|.xls", "*.XLS|*.XLS")
    bool multiple = false; // opening several files: the paths joined by new lines
};
// The chosen path, or an empty text when the user cancelled.
using FileChooser = std::function<QString(const FileChoiceRequest&)>;

class ScopedFileChooser {
public:
    explicit ScopedFileChooser(FileChooser chooser);
    ~ScopedFileChooser();
    ScopedFileChooser(const ScopedFileChooser&) = delete;
    ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

private:
    FileChooser m_previous;
    bool m_wasReplaced;
};

QString ChooseFile(const FileChoiceRequest& request);
// Several files to open at once; empty when the user cancelled.
QStringList ChooseFiles(FileChoiceRequest request);

class TSaveForm {
public:
    QString DefaultFileName;
    // ".xls|.xls", ".TXT|.TXT", "CSV (逗号分隔) (*.csv)|*.csv": the extension
    // after the first "|" counts, and the filter is reduced to it on saving.
    QString Filter;
    QString FileName;          // the result: folder + name
    int SaveResult = 0;        // 1 saved, 0 cancelled or refused
    QString DefaultExt;        // without dot, for a filter that takes any extension
    bool OverwriteWithoutPrompt = false;
    // The folder shown ("保存到："); empty: the desktop.
    QString Folder;

    // Asks for the file; the result is SaveResult.
    int ShowModal();
    // Completes the typed name from the filter and the folder into FileName
    // and settles an existing file: asks "存在同名文件，是否覆盖？", and
    // refuses a file that is open or cannot be replaced. True: write it.
    bool BuildTargetFileName(const QString& typedName);
    // The after-save window for the file (FileName when empty); with no file
    // "没有找到文件，无法打开。".
    void ShowAfterSave(const QString& fileName = {}, bool openWithShell = false) const;

    // True when the file cannot be replaced now: held by an office program
    // (its ".~lock.<name>#" beside it) or not writable.
    static bool IsFileLocked(const QString& fileName);
    // The desktop folder, with a trailing "/".
    static QString DesktopFolder();
};

} // namespace orvia
