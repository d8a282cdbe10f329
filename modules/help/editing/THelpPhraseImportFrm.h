#pragma once
// "帮助短语导入窗": dictionary entries from an Excel sheet with the columns of
// a system, a name and a text ("系统", "字典名称", "字典内容" in their titles),
// appended or replacing the dictionary (an entry of a name kept keeps its
// number), whole or not at all; "下填" fills the system column down.

#include "framework/forms/import/TImportFromExcelFrm.h"
#include "modules/help/editing/HelpPhrases.h"

#include <functional>
#include <optional>

class QProgressBar;

namespace orvia::help {

class THelpPhraseImportFrm : public TImportFromExcelFrm {
    Q_OBJECT
public:
    explicit THelpPhraseImportFrm(QWidget* parent = nullptr);

    // The mode question ("字典导入模式选择窗") before an import; none when cancelled.
    std::function<std::optional<TPhraseImportMode>()> ChooseMode;
    // "下填" on the sheet shown: the empty system cells take the value above them.
    void ActDownFillData();
    // The sheet's rows taken so far by the import.
    QProgressBar* ProgressBar = nullptr;

protected:
    bool IsSheetImportable(const QString& sheet) override;
    void ImportSheet(TDataSet& sheet) override;
    void GetFormatHint(QStringList& lines) override;

private:
    QString m_system, m_name, m_text;
};

} // namespace orvia::help
