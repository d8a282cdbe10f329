/*
 * Shows rows of VAS061 in a grid under a set of filters. Any filter change leads to Reload, which
 * builds the whole condition afresh from the widgets, so no filter state is kept elsewhere. The
 * constructor ends with a first Reload, which needs every widget and the connection in place. The
 * connection is held by reference and must outlive the dialog.
 */
#include "modules/products/products/TProductChangeLogDialog.h"

#include "framework/common/TextSearchConditions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::products {

TProductChangeLogDialog::TProductChangeLogDialog(TADOConnection& connection, QWidget* parent)
    : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TProductChangeLogDialog"));
    setWindowTitle(QStringLiteral("商品修改日志查询窗"));
    resize(700, 520);
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QFormLayout;
    // editingFinished comes on Enter or when the field loses focus, so typing a name does not send
    // one query per letter.
    const auto line = [&](const char* name, const char* caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        filters->addRow(QString::fromUtf8(caption), edit);
        connect(edit, &QLineEdit::editingFinished, this, &TProductChangeLogDialog::Reload);
        return edit;
    };
    edtHandler = line("edtHandlerNo", "操作员编码：");
    edtName = line("edtPrdWithInNm", "商品名称：");
    edtOldName = line("edtPrimaryName", "原商品名称：");
    chkDates = new QCheckBox(QStringLiteral("操作日期"), this);
    edtFrom = new QDateEdit(this);
    edtTo = new QDateEdit(this);
    for (QDateEdit* d : {edtFrom, edtTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // A new date reloads even while the box is off; the condition then leaves the dates out
        // and the rows stay the same.
        connect(d, &QDateEdit::dateChanged, this, &TProductChangeLogDialog::Reload);
    }
    connect(chkDates, &QCheckBox::toggled, this, &TProductChangeLogDialog::Reload);
    filters->addRow(chkDates, edtFrom);
    filters->addRow(QStringLiteral("至"), edtTo);
    layout->addLayout(filters);
    m_source = new TDataSource(this);
    m_source->setDataSet(&VAS061DataSet);
    gridLog = new TDBGrid(this);
    gridLog->setObjectName(QStringLiteral("gridLog"));
    gridLog->SetDataSource(m_source);
    layout->addWidget(gridLog, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Must come before Reload, which opens the data set.
    VAS061DataSet.SetConnection(&m_connection);
    Reload();
}

// Two conditions always hold: NoType is '1' and the present name is not empty. Each filled filter
// adds one more with AND.
void TProductChangeLogDialog::Reload()
{
    // The typed texts are literals (quotes doubled, wildcards escaped), never SQL.
    QString where = QStringLiteral("NoType = '1' AND ISNULL(PrdWithinNm,'') <> ''");
    // The operator's number must match exactly, unlike the two names below, which match anywhere
    // in the text.
    if (const QString h = edtHandler->text().trimmed(); !h.isEmpty()) where += QStringLiteral(" AND HandlerNo = ") + sql::quotedLiteral(h);
    // Both ends are included. The end gets 23:59:59 added, so the same day in both edits covers
    // that day and not just its midnight.
    if (chkDates->isChecked()) {
        where += QStringLiteral(" AND HandleTime >= ") + sql::quotedLiteral(edtFrom->date().toString(QStringLiteral("yyyy-MM-dd")));
        where += QStringLiteral(" AND HandleTime <= ") + sql::quotedLiteral(edtTo->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
    }
    // The field names come from this table and may go into the SQL as they are. Both placeholders
    // are filled by one arg call, so a typed "%1" is not taken for a placeholder. Text that is
    // blank after trimming adds no condition.
    const std::pair<QLineEdit*, const char*> likes[] = {{edtName, "PrdWithinNm"}, {edtOldName, "PrimaryName"}};
    for (const auto& [edit, field] : likes)
        if (const QString t = edit->text().trimmed(); !t.isEmpty())
            where += QStringLiteral(" AND %1 LIKE %2 ESCAPE '\\'").arg(QLatin1String(field), sql::quotedLiteral(LikeContainsPattern(t)));
    // Closed first, because the command text is about to be replaced.
    VAS061DataSet.Close();
    VAS061DataSet.SetCommandText(QStringLiteral("SELECT No, PrimaryName, PrdWithinNm, EmpNm, HandleTime, HandlerNo, NoType FROM VAS061 "
                                                "WHERE %1 ORDER BY PrdWithinNm, HandleTime, ID")
                                     .arg(where));
    VAS061DataSet.Open();
    // Labels and visibility are set again after each Open. A field that is not found is skipped.
    const std::pair<const char*, const char*> labels[] = {{"No", "商品编码"}, {"PrimaryName", "原商品名称"}, {"PrdWithinNm", "商品名称"},
                                                          {"EmpNm", "操作员"}, {"HandleTime", "操作日期"}};
    for (const auto& [field, label] : labels)
        if (TField* f = VAS061DataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    // Both columns are selected and used in the condition, but are kept out of the grid.
    for (const char* hidden : {"HandlerNo", "NoType"})
        if (TField* f = VAS061DataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
}

} // namespace orvia::modules::products
