/*
 * Shows the changeable fields of a bill in a grid over the in-memory table ChangeRows and takes
 * one new text value per field. Open asks the approval code for permission first, then fills the
 * table and runs the dialog; Confirm ends it with OK only when EntryRefusal finds nothing wrong.
 * Grid and code share the table's cursor and edit state, so reading the rows back also posts and
 * moves it.
 */
#include "framework/forms/input/TExamineChangeForm.h"

#include "framework/data/bills/ApprovalClient.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TExamineChangeForm::TExamineChangeForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ExamineChangeForm"));
    setWindowTitle(QStringLiteral("审批修改窗"));
    resize(520, 320);
    auto* layout = new QVBoxLayout(ClientArea());
    SPEditGrid = new TDBGrid(ClientArea());
    SPEditGrid->setObjectName(QStringLiteral("SPEditGrid"));
    m_source.setDataSet(&ChangeRows);
    SPEditGrid->SetDataSource(&m_source);
    layout->addWidget(SPEditGrid);
    const struct {
        const char* name;
        const char* title;
    } columns[] = {{"ExamineChangeRegNo", "字段"}, {"ChangeFieldName", "修改项目"}, {"PrimalValue", "原值"}, {"NewValue", "新值"}};
    // The definitions must be complete before CreateDataSet; the labels and the hiding below need
    // the fields it creates.
    for (const auto& c : columns) ChangeRows.FieldDefs().Add(QString::fromLatin1(c.name), ftString, 200);
    ChangeRows.CreateDataSet();
    for (const auto& c : columns) ChangeRows.FieldByName(QString::fromLatin1(c.name)).SetDisplayLabel(QString::fromUtf8(c.title));
    // Hidden, yet kept in each row, because Rows hands it back as the key of the change.
    ChangeRows.FieldByName(QStringLiteral("ExamineChangeRegNo")).SetVisible(false);
    SPEditGrid->Columns().RebuildFromFields(ChangeRows);
    // Only the new value is typed in.
    for (const char* fixed : {"ChangeFieldName", "PrimalValue"})
        if (TColumn* c = SPEditGrid->Columns().FindColumnByField(QString::fromLatin1(fixed))) c->SetReadOnly(true);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    QPushButton* cancel = AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        setModalResult(mrCancel);
        close();
    });
}

// The grid is a child widget and is destroyed after the members, so the data set is taken off the
// source while all three still exist.
TExamineChangeForm::~TExamineChangeForm() { m_source.setDataSet(nullptr); }

void TExamineChangeForm::SetRows(const approval::ExamineChangeList& rows)
{
    ChangeRows.EmptyDataSet();
    // The values follow the order of the field definitions; the empty fourth one counts as "no
    // change" in EntryRefusal.
    for (const approval::ExamineChangeRow& r : rows)
        ChangeRows.AppendRecord({r.fieldName, r.displayName, r.primalValue, QString()});
    ChangeRows.First();
    TGridColumnAutoFit(SPEditGrid).AutoFit();
}

approval::ExamineChangeList TExamineChangeForm::Rows()
{
    // Commits a row still being edited, so that the value typed last is part of the result.
    if (ChangeRows.State() == dsEdit || ChangeRows.State() == dsInsert) ChangeRows.Post();
    approval::ExamineChangeList out;
    for (ChangeRows.First(); !ChangeRows.Eof(); ChangeRows.Next())
        out.push_back({ChangeRows.FieldByName(QStringLiteral("ExamineChangeRegNo")).AsString(),
                       ChangeRows.FieldByName(QStringLiteral("ChangeFieldName")).AsString(),
                       ChangeRows.FieldByName(QStringLiteral("PrimalValue")).AsString(),
                       ChangeRows.FieldByName(QStringLiteral("NewValue")).AsString().trimmed()});
    return out;
}

// Blank rows are skipped, but one filled row is needed: "", "12.5", "" depends on
// IsPlainChangeValue for "12.5" alone, while three blanks return phrase 6099. The first bad value
// ends the search.
QString TExamineChangeForm::EntryRefusal()
{
    bool any = false;
    for (const approval::ExamineChangeRow& r : Rows()) {
        if (r.newValue.isEmpty()) continue;
        any = true;
        if (!approval::IsPlainChangeValue(r.newValue)) return QStringLiteral("只能输入金额。");
    }
    return any ? QString() : GetPhrase(6099);
}

void TExamineChangeForm::Confirm()
{
    if (const QString refusal = EntryRefusal(); !refusal.isEmpty()) {
        MessageBox(this, refusal, GetPhrase(7008), MB_OK);
        return;
    }
    setModalResult(mrOk);
    close();
}

bool TExamineChangeForm::Open(TADOConnection& connection, const QString& kind, const QString& billNo,
                              const QString& changeTypeNo, QString& message)
{
    message.clear();
    if (!approval::CheckExamineChange(kind, billNo, changeTypeNo, message, connection)) return false;
    // Drops any text left by a check that passed, so that a cancel returns false with an empty
    // message.
    message.clear();
    SetRows(approval::LoadExamineChangeRows(kind, billNo, changeTypeNo, connection));
    return ShowModal() == mrOk;
}

} // namespace orvia
