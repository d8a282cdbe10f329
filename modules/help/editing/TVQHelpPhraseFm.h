#pragma once
// "字典信息": the phrase dictionary of the help texts, filtered by system,
// name and text; entries added, changed and deleted (the help rows' links
// with them), and one chosen for a help row.

#include "framework/forms/TvqDialog.h"
#include "modules/help/editing/HelpPhrases.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orvia::help {

class TVQHelpPhraseFm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQHelpPhraseFm(QWidget* parent = nullptr);

    // The entry of the number current (its name as the filter), or, without
    // one or when it is gone, the default name as the filter.
    void SetPhrase(const QString& phraseNo, const QString& defaultName);
    // Chosen with "确定" or made by "新增"; empty after a cancelled "新增".
    const QString& SelectedPhraseNo() const { return m_selected; }

    void ActNew();
    void ActEdit();
    void ActDelete();
    void ActOk();
    // "导出": every entry's name and text as a workbook, under the name the
    // user chooses (proposed "字典" and the server's date); false when none was written.
    bool ActExport();
    void Refilter();

    QLineEdit* QSysName = nullptr;
    QLineEdit* QPhraseName = nullptr;
    QLineEdit* QPhraseText = nullptr;
    QTableWidget* gridResult = nullptr;
    QPushButton* BitBtn1New = nullptr;
    QPushButton* BitBtnEdit = nullptr;
    QPushButton* BitBtnDelete = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* ImportBtn = nullptr; // 导入: the sheet import
    QPushButton* ExportBtn = nullptr; // 导出
    // Where the workbook goes; unset, the save dialog asks.
    std::function<QString(const QString& proposed)> ChooseExportFile;
    const QList<THelpPhrase>& Shown() const { return m_rows; }

private:
    // The edit window over the entry; true on "确定" with a name and a text.
    bool editEntry(THelpPhrase& entry, const QString& caption);
    const THelpPhrase* current() const;
    void locate(const QString& phraseNo);
    void updateActions();
    TADOConnection& connection() const;

    QString m_defaultName;
    QString m_phraseNo;
    QString m_selected;
    QList<THelpPhrase> m_rows;
};

} // namespace orvia::help
