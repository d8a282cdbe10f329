#pragma once
// The remarks ("批注") of one bill: short dated notes of operators, kept in
// TAF208 beside the bill and never written into it. The dialog lists them and
// lets the operator add one, and change or delete his own (a super user any).

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace orvia {

class TADOConnection;
class TAction;
class TActionList;
class TDataSource;
class TDBGrid;
class TvqBaseInputForm;

// The remark lines of a bill, oldest first ("【" name time text "】" each),
// empty without any.
QString BillRemarkLines(TADOConnection& connection, const QString& blKindNo, const QString& blNo);

// The hint of a form's result list for its current row (shown 5 seconds):
// "备注：", the row's memo and its bill's remark lines; none when the list
// has no "Memo" or bill number there, or neither text. Remarks that cannot be
// read leave the memo alone.
void ShowBillMemoHint(TvqBaseInputForm& form);

// "单据批注" (the bill form's "批注").
class TBillRemarkDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TBillRemarkDialog(TADOConnection& connection, QWidget* parent = nullptr);

    // The bill whose remarks are listed; the list's title is the title, with
    // the bill number in brackets when addNumber is set.
    void ShowRemarks(const QString& blNo, const QString& blKindNo, bool addNumber, const QString& title);
    void LoadRemarks(const QString& blKindNo, const QString& blNo);
    // Reloads and stays on the remark that was current.
    void RefreshRemarks();

    // "新增": the text of the edit dialog is written as a new remark of the operator.
    void AppendRemark();
    // "修改" and "删除" of the current remark, only by its author or a super user.
    void EditRemark();
    void DeleteRemark();
    bool CanChangeRemark();

    TADODataSet& Remarks() { return m_remarks; }
    TDBGrid* DtView() const { return m_view; }
    QLabel* ViewTitle() const { return m_title; }
    // The edit dialog ("编辑批注"), made on first use and kept, and its text.
    TvqDialog& EditDialog();
    QPlainTextEdit* EditText();
    // Runs the edit dialog (tests answer it); empty: shown modally.
    std::function<int(TvqDialog&)> runEditDialog;

    // The most a remark holds: 600 bytes of GBK text (a Chinese character counts 2).
    static constexpr int MaxRemarkBytes = 600;
    static int RemarkBytes(const QString& text);

    TActionList* Actions() const { return m_actions; }
    TAction* AppendAction() const { return m_append; }
    TAction* EditAction() const { return m_edit; }
    TAction* DeleteAction() const { return m_delete; }

protected:
    // After the list changed: a remark added, changed or deleted, or the list refreshed.
    virtual void RemarksChanged() {}

private:
    static int unitBytes(QChar c);
    int runEdit();
    void checkEditClose();
    // Runs a write in a transaction of its own; its error is shown.
    bool write(const std::function<void()>& work);
    TADOConnection& m_connection;
    TADODataSet m_remarks;
    TDataSource* m_source;
    TDBGrid* m_view;
    QLabel* m_title;
    TActionList* m_actions = nullptr;
    TAction* m_append = nullptr;
    TAction* m_edit = nullptr;
    TAction* m_delete = nullptr;
    TvqDialog* m_editDialog = nullptr; // a child of the dialog
    QPlainTextEdit* m_editText = nullptr;
    QString m_kind, m_no;
    bool m_editing = false;
    QString m_editedText; // the stored text of the remark being changed
};

// The name the bill forms know the dialog by.
using TBillRemarkFrm = TBillRemarkDialog;

} // namespace orvia
