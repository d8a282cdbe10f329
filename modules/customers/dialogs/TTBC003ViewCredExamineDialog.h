#pragma once
// "失信审批信息查看": the credit examination of one bill (its TAF218 row with
// the examining employee's name), shown read-only. Opened by the sales
// delivery through the call-form registry ("TTBC003ViewCredExamineDialog").

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"

class QLineEdit;
class QPlainTextEdit;

namespace orvia::modules::customers {

class TTBC003ViewCredExamineDialog : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003ViewCredExamineDialog(QWidget* parent = nullptr);

    TADODataSet DataSetTAF218;
    QLineEdit *BlNo = nullptr, *ExamineState = nullptr, *ExamineMan = nullptr, *ExamineTime = nullptr;
    QPlainTextEdit* Memo = nullptr;

    // Reads the examination of the bill; a bill without one shows empty fields.
    void OpenCredExamine(const QString& billKind, const QString& billNo);
};

} // namespace orvia::modules::customers
