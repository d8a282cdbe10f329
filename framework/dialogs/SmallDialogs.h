#pragma once
// Small windows many parts of the program share: the explanation dialog, the
// folder browser a save dialog opens, and the new-folder dialog it opens in
// turn. None of them touches the database.

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeView;

namespace orvia {

// "说明信息": a read-only text with a "关闭" button.
class TvqExpDialog : public QDialog {
    Q_OBJECT
public:
    explicit TvqExpDialog(QWidget* parent = nullptr);
    // The caption, and the text in black; an empty text shows "未设置说明信息" in grey.
    void SetExplanation(const QString& caption, const QString& text);
    QTextEdit* MemoExp() const { return m_memo; }

private:
    QTextEdit* m_memo;
};

// "新建文件夹": asks for the name of a new folder under ParentPath. OK is
// refused (with the choice to try again or cancel) for an empty name, a name
// that is not one plain folder name ("a/b", ".", ".."), and a folder that
// exists already.
class TNewFolderForm : public QDialog {
    Q_OBJECT
public:
    explicit TNewFolderForm(QWidget* parent = nullptr);
    QString ParentPath;
    QLineEdit* edtNewFileName() const { return m_edit; }
    QString FolderName() const;
    // Why the name cannot be taken, empty when it can.
    QString Refusal() const;
    // The OK button's work: closes with OK, or shows the refusal and either
    // puts the focus back into the edit or closes with cancel.
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit;
};

// "浏览文件夹": a tree of folders, "新建文件夹", "确定" and "取消".
class TSelectSavePathFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectSavePathFrm(QWidget* parent = nullptr);
    // Selects a folder (and shows it).
    void SetPath(const QString& path);
    // The selected folder, ending with "/".
    QString SelectedPath() const;
    // Creates the folder `name` (with missing parents) under the selected
    // folder and selects it; throws "创建文件夹失败" when it cannot be made.
    QString CreateFolder(const QString& name);
    // The "新建文件夹" action: asks for the name, creates and selects it; a
    // failure is shown, never swallowed.
    void actCreateFile();
    QTreeView* ShellTreeView1() const { return m_tree; }

private:
    QFileSystemModel* m_model;
    QTreeView* m_tree;
};

} // namespace orvia
