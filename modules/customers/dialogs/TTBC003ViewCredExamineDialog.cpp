/*
 * Shows the credit examination of one bill in disabled, read-only fields. The constructor builds
 * the fields and fixes the query; OpenCredExamine fills in the bill's kind and number, runs the
 * query and writes every field anew, so one dialog can serve several bills in turn.
 */
#include "modules/customers/dialogs/TTBC003ViewCredExamineDialog.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvia::modules::customers {

TTBC003ViewCredExamineDialog::TTBC003ViewCredExamineDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TBC003ViewCredExamineDialog"));
    setWindowTitle(QStringLiteral("失信审批信息查看"));
    resize(420, 300);
    auto* form = new QFormLayout(ClientArea());
    // Each call also appends a row to the form layout, so the order of the calls below is the
    // order on screen.
    const auto edit = [&](const char* name, const char* label) {
        auto* e = new QLineEdit(ClientArea());
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setEnabled(false);
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    BlNo = edit("BlNo", "单据号:");
    ExamineState = edit("CredStandingExamineState", "信誉审批状态:");
    ExamineMan = edit("EmpNm", "信誉审批人:");
    ExamineTime = edit("CredStandingExamineTime", "信誉审批日期:");
    Memo = new QPlainTextEdit(ClientArea());
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setEnabled(false);
    form->addRow(QStringLiteral("备注:"), Memo);
    // The view's one button leaves it.
    btnCancel()->setText(QStringLiteral("退出"));
    // The outer join keeps an examination whose examiner is missing from TAF074 or not yet
    // entered; EmpNm is then null and its field stays empty.
    DataSetTAF218.SetCommandText(QStringLiteral(
        "SELECT TAF218.*, TAF074.EmpNm FROM TAF218 LEFT OUTER JOIN TAF074 ON TAF218.CredStandingExamineManNo = TAF074.EmpNo "
        "WHERE TAF218.BlKindNo = :Kind AND TAF218.BlNo = :BlNo"));
}

// Needs both parts of the key, since the query matches kind and number together. Without a data
// module the dataset keeps the connection it had.
void TTBC003ViewCredExamineDialog::OpenCredExamine(const QString& billKind, const QString& billNo)
{
    DataSetTAF218.Close();
    if (TvqDM* dm = DataModule()) DataSetTAF218.SetConnection(&dm->DBConn);
    DataSetTAF218.Parameters().ParamByName(QStringLiteral("Kind")).Value = Variant(billKind.trimmed());
    DataSetTAF218.Parameters().ParamByName(QStringLiteral("BlNo")).Value = Variant(billNo.trimmed());
    DataSetTAF218.Open();
    const bool found = !DataSetTAF218.IsEmpty();
    // Gives an empty string for no row, a missing column or a null value alike, so the fields of a
    // bill shown before are cleared instead of left standing.
    const auto text = [&](const char* field) {
        const TField* f = found ? DataSetTAF218.FindField(QLatin1String(field)) : nullptr;
        return f && !f->IsNull() ? f->AsString().trimmed() : QString();
    };
    BlNo->setText(text("BlNo"));
    const TField* state = found ? DataSetTAF218.FindField(QStringLiteral("CredStandingExamineState")) : nullptr;
    // Three outcomes: null or no row leaves the field empty, true gives "已审批" and false "未审批". An
    // unknown state is thus not shown as unexamined.
    ExamineState->setText(!state || state->IsNull() ? QString() : state->AsBoolean() ? QStringLiteral("已审批") : QStringLiteral("未审批"));
    ExamineMan->setText(text("EmpNm"));
    const TField* time = found ? DataSetTAF218.FindField(QStringLiteral("CredStandingExamineTime")) : nullptr;
    // Only the day is shown; the time of day is dropped.
    ExamineTime->setText(!time || time->IsNull() ? QString() : time->AsDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    Memo->setPlainText(text("Memo"));
}

} // namespace orvia::modules::customers
