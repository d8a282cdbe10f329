#pragma once
// The notes on an import's format, shown read-only; "导出" writes them to a
// .TXT file named after the import and today.

#include "framework/forms/TvqDialog.h"

#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace orvia {

class TSaveForm;

class TExportMomoDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TExportMomoDlg(QWidget* parent = nullptr);
    ~TExportMomoDlg() override;

    void SetNotes(const QStringList& lines);
    void SetDialogSize(int width, int height) { resize(width, height); }
    // The caption: the import's name + ":导入格式说明".
    void SetNotesTitle(const QString& name);
    // "导出": the notes as text lines to the file the save window gives.
    void ExportBitBtnClick();

    QPlainTextEdit* MemoHintInfo = nullptr;
    QPushButton* ExportBitBtn = nullptr;

private:
    QStringList m_notes;
    QString m_name;
    std::unique_ptr<TSaveForm> m_saveForm;
};

} // namespace orvia
