#pragma once
// Writes a remark ("批注") on one bill: the text, the operator and the time
// (TAF208). Remarks are shown beside the bill and never change it.

#include "framework/forms/TvqDialog.h"

class QPlainTextEdit;

namespace orvia {

class TADOConnection;
class TvqBaseInputForm;

// The remark lines of a bill, oldest first ("【" name time text "】" each),
// empty without any.
QString BillRemarkLines(TADOConnection& connection, const QString& blKindNo, const QString& blNo);

// The hint of a form's result list for its current row (shown 5 seconds):
// "备注：", the row's memo and its bill's remark lines; none when the list
// has no "Memo" or bill number there, or neither text. Remarks that cannot be
// read leave the memo alone.
void ShowBillMemoHint(TvqBaseInputForm& form);

class TBillRemarkDialog : public TvqDialog {
    Q_OBJECT
public:
    TBillRemarkDialog(TADOConnection& connection, const QString& blKindNo, const QString& blNo, const QString& caption,
                      QWidget* parent = nullptr);
    QPlainTextEdit* Text() const { return m_text; }
    // Writes the remark; an empty text writes nothing. True when written.
    bool Save(const QString& operatorNo);

private:
    TADOConnection& m_connection;
    QString m_kind, m_no;
    QPlainTextEdit* m_text;
};

} // namespace orvia
