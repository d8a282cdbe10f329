#pragma once
// The program's save-as and open dialogs for exported and imported files,
// and the window shown after a save (open the file, open its folder).
//
// Every choice of a file goes through one chooser; tests install their own
// with ScopedFileChooser to answer without a dialog.

#include <QString>
#include <functional>

class QWidget;

namespace orvia {

struct FileChoiceRequest {
    bool save = true;
    QString defaultName; // a file name, or a path
    QString filter;      // masks joined by "|" (".xls|.xls", "*.XLS|*.XLS")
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
};

QString ChooseFile(const FileChoiceRequest& request);

class TSaveForm {
public:
    QString DefaultName;
    QString Filter;
    QString FileName;  // the chosen path after ShowModal
    int Result = 0;    // 1 saved, 0 cancelled

    // Asks for the path; the result is Result.
    int ShowModal();
    // The after-save window for the file (the chosen path when empty).
    void ShowAfterSave(const QString& fileName = {}) const;
};

} // namespace orvia
