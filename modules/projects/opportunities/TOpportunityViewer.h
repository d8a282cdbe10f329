#pragma once
// A text of the opportunity form shown to read ("查看商机", "报告描述查看窗口"),
// with "导出" into a Word document (.docx) of the file chosen.

#include "framework/forms/TvqDialog.h"

#include <functional>

class QPlainTextEdit;

namespace orvia::modules::projects {

class TOpportunityViewer : public TvqDialog {
    Q_OBJECT
public:
    TOpportunityViewer(const QString& caption, const QString& text, QPoint size, QWidget* parent);
    QPlainTextEdit* Text = nullptr;
    // The file to write; empty: nothing is written.
    std::function<QString()> ChooseFile;
    void Export();
};

} // namespace orvia::modules::projects
