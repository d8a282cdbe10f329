#pragma once
// "帮助编辑窗": the help of one window by class (its purpose, operations,
// fields and others): rows proposed from what the window shows, linked to
// dictionary texts one by one or by name, ordered by dragging, added,
// renamed and removed, and saved with the window's help key. Exchange files
// carry a class's rows to other account sets.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/editing/HelpEditRows.h"

#include <QPointer>

#include <functional>

class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTextEdit;

namespace orvia::help {

class TVQHelpPhraseFm;

class TTVQVQEditHelpMain : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTVQVQEditHelpMain(QWidget* parent = nullptr);

    enum LoadMode { lmLoadAndHarvest = 0, lmLoad = 1, lmHarvest = 2 };
    void LoadEditedWindow(QWidget* window, int mode);
    bool GetShowEditHelp() override { return false; }

    // The editor's steps, as its buttons and menu run them.
    void Harvest();                     // "取界面帮助"
    void MatchDictionary();             // "匹配字典"
    void ClearUnlinked();               // "清除无关联帮助"
    void NewHelp(const QString& name);  // "新增帮助", the name typed
    void RenameHelp(const QString& name); // "修改帮助名称"
    void DeleteHelp();                  // "删除帮助", after its question
    void SelectPhrase();                // "选择字典"
    void NewPhrase();                   // "新增字典"
    void EditPhrase();                  // "修改字典"
    bool Save();                        // "保存"; false (the error shown) when refused
    void DropRow(int from, int to);     // a row dragged onto another
    // "导出" into the file (the chosen rows of the class by ID); false when the write failed (said).
    bool ExportTo(const QString& fileName, const QStringList& ids);
    // "导入" of the file's text: "导入成功！" after the server applied it.
    void ImportText(const QString& text);

    const QString& HelpKey() const { return m_rows.FormsNo(); }
    HelpEditRows& Rows() { return m_rows; }
    QString CurrentClass() const;
    TVQHelpPhraseFm& PhraseWindow();

    QLineEdit* FormName = nullptr;
    QTabBar* TabControlDoc = nullptr;
    QTableWidget* gridResult = nullptr;
    QTextEdit* ExpRichEdit = nullptr;
    QPushButton* BitBtn6 = nullptr;   // 取界面帮助
    QPushButton* MatchBtn = nullptr;  // 匹配字典
    QPushButton* BitBtn5 = nullptr;   // 清除无关联帮助
    QPushButton* BitBtn1 = nullptr;   // 选择字典
    QPushButton* BitBtn2 = nullptr;   // 修改字典
    QPushButton* BitBtn3 = nullptr;   // 新增字典
    QPushButton* BtnOK = nullptr;     // 保存
    QPushButton* BitBtn14 = nullptr;  // 取消
    QPushButton* BtnSel = nullptr;    // 选择字段 / 选择操作 / 选择对象
    QPushButton* BtnEx = nullptr;     // 导出
    QPushButton* BtnImPort = nullptr; // 导入
    QMenu* GridMenu = nullptr;

    // The file and row choices of the exchange (dialogs by default).
    std::function<QString(const QString& proposed)> ChooseExportFile;
    std::function<QString()> ChooseImportFile;
    // The IDs of the saved rows of the class chosen to export; empty when cancelled.
    std::function<QStringList(const QList<HelpEditRow*>& rows)> ChooseExportRows;
    void BtnExClick();
    // The field chooser over what the window offers; true when its choice replaced the rows.
    bool BtnSelClick();
    class TPhraseFrm* FieldChooser();
    void BtnImPortClick();

public Q_SLOTS:
    void SetHelpForm(QWidget* form) { LoadEditedWindow(form, lmLoad); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The dictionary chooser of "匹配字典" is shown modally; tests look in between.
    virtual void ShowMatchChooser(class TVQHelpSelectForm& chooser);

private:
    void refreshTabs();
    void tabChanged();
    void rowChanged();
    HelpEditRow* currentRow();
    TADOConnection& connection() const;
    // The small name window ("帮助名称新增窗" / "帮助名称编辑窗"); empty when cancelled.
    QString askName(const QString& caption, const QString& name);
    void showError(const std::exception& e);

    QPointer<QWidget> m_window;
    int m_objectNo = 0;
    bool m_description = false;
    HelpEditRows m_rows;
    QList<HelpEditRow*> m_shown;
    TVQHelpPhraseFm* m_phrases = nullptr;
    class TPhraseFrm* m_chooser = nullptr;
};

} // namespace orvia::help
