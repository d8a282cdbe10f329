#include "framework/forms/TBillRemarkDialog.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

QString BillRemarkLines(TADOConnection& connection, const QString& blKindNo, const QString& blNo)
{
    TADODataSet rows;
    rows.SetConnection(&connection);
    rows.SetCommandText(QStringLiteral("SELECT R.BlMemo, R.RecordTime, E.EmpNm FROM TAF208 R LEFT JOIN TAF074 E ON "
                                       "E.EmpNo = R.RecordManNo WHERE R.BlNo = :BlNo AND R.BlKindNo = :Kind ORDER BY R.ID"));
    rows.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(blNo);
    rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(blKindNo);
    rows.Open();
    QStringList lines;
    for (rows.First(); !rows.Eof(); rows.Next())
        lines << QStringLiteral("【%1 %2 %3】")
                     .arg(rows.FieldByName(QStringLiteral("EmpNm")).AsString(),
                          rows.FieldByName(QStringLiteral("RecordTime")).AsString(),
                          rows.FieldByName(QStringLiteral("BlMemo")).AsString());
    return lines.join(u'\n');
}

void ShowBillMemoHint(TvqBaseInputForm& form)
{
    const TDataSet& list = form.datasetResult;
    const bool rows = list.Active() && !list.IsEmpty();
    const TField* memo = rows ? list.FindField(QStringLiteral("Memo")) : nullptr;
    const TField* no = memo ? list.FindField(form.GetBlNoFieldName()) : nullptr;
    QString text;
    if (no && !no->AsString().isEmpty()) {
        if (const QString own = memo->AsString(); !own.isEmpty()) text += own + u'\n';
        try {
            if (form.DataModule() && form.GetRule())
                if (const QString remarks = BillRemarkLines(form.DataModule()->DBConn, form.GetRule()->BlKindNo(), no->AsString());
                    !remarks.isEmpty())
                    text += remarks + u'\n';
        } catch (const std::exception&) {
            // Without its remarks the hint shows the memo alone.
        }
    }
    form.ResultGrid()->setToolTip(text.isEmpty() ? QString() : QStringLiteral("备注：\n") + text);
    form.ResultGrid()->setToolTipDuration(5000);
}

TBillRemarkDialog::TBillRemarkDialog(TADOConnection& connection, const QString& blKindNo, const QString& blNo,
                                     const QString& caption, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_kind(blKindNo), m_no(blNo)
{
    setWindowTitle(QStringLiteral("批注"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(caption + QStringLiteral("  ") + blNo, ClientArea()));
    m_text = new QPlainTextEdit(ClientArea());
    m_text->setObjectName(QStringLiteral("memRemark"));
    layout->addWidget(m_text);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        setModalResult(mrOk);
        close();
    });
}

bool TBillRemarkDialog::Save(const QString& operatorNo)
{
    const QString text = m_text->toPlainText().trimmed();
    if (text.isEmpty()) return false;
    TADOCommand insert;
    insert.SetConnection(&m_connection);
    insert.SetCommandText(QStringLiteral("INSERT INTO TAF208 (BlKindNo, BlNo, BlMemo, RecordManNo, RecordTime) "
                                         "VALUES (:Kind, :BlNo, :Memo, :Man, :Time)"));
    insert.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_kind);
    insert.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(m_no);
    insert.Parameters().ParamByName(QStringLiteral("Memo")).SetValue(text.left(600));
    insert.Parameters().ParamByName(QStringLiteral("Man")).SetValue(operatorNo);
    insert.Parameters().ParamByName(QStringLiteral("Time")).SetValue(BusinessClock::now());
    insert.Execute();
    return true;
}

} // namespace orvia
