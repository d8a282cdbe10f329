#pragma once
// The window shown after a file was written: "文件名称：" with its name, and
// "打开文件", "打开文件夹", "退出". "打开文件" on an ".xls" that is the
// program's SYLK text first turns it into a true workbook of the same name,
// so the spreadsheet program opens it as a workbook.

#include "framework/forms/sheet/TBorderlessDialog.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace orvia {

class TAfterSaveForm : public TBorderlessDialog {
    Q_OBJECT
public:
    TAfterSaveForm(const QString& fileName, bool openWithShell, QWidget* parent = nullptr);

    QString FileToOpen;
    bool OpenWithShell = false;
    QLabel* lblFileName = nullptr;
    QPushButton* BitBtn1 = nullptr; // 打开文件
    QPushButton* BitBtn2 = nullptr; // 打开文件夹
    QPushButton* BitBtn3 = nullptr; // 退出

    void OpenFileActExecute();
    void OpenPathActExecute();

    // Shows the window for the file modally. While a message presenter
    // stands in for the dialogs (tests), the presenter is asked instead,
    // its Yes opening the file and its No the folder.
    static void Run(const QString& fileName, bool openWithShell);
    // What opens a file or folder for the user (the desktop's program by
    // default; an empty one restores it). Tests put a recorder in.
    using Opener = std::function<void(const QString& path)>;
    static void SetOpener(Opener opener);
};

} // namespace orvia
