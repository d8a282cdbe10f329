/*
 * Shows the change log of one kind of record in a grid and narrows it by names, operator and
 * dates. A caller sets the query with SetQueryParams before the first show, when LoadRows runs it
 * once. After that each change of an input calls ApplyFilter, which works on the loaded rows
 * without another query. The filter handler reads the inputs directly, except for the operators,
 * which ApplyFilter gathers in m_operators beforehand.
 */
#include "modules/system/config/TvqViewHistoryForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// A field absent from the chosen columns reads as empty instead of failing, since the caller
// decides which columns are selected.
QString text(TDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f ? f->AsString().trimmed() : QString();
}

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

TvqViewHistoryForm::TvqViewHistoryForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("vqViewHistoryForm"));
    setCaption(QStringLiteral("查看修改日志"));
    resize(760, 460);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        connect(e, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
        return e;
    };
    // `check` is a reference to the member pointer, so the call creates both the date field and
    // its check box.
    auto date = [this](const char* name, QCheckBox*& check, const char* caption) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        // Set before the signal is connected, so the initial date does not trigger a filter run.
        d->setDate(BusinessClock::currentDate());
        check = new QCheckBox(QString::fromUtf8(caption), this);
        // Drops the leading Q: "QDtFrom" gives "chkDtFrom".
        check->setObjectName(QStringLiteral("chk") + QString::fromLatin1(name).mid(1));
        connect(d, &QDateEdit::dateChanged, this, [this] { ApplyFilter(); });
        connect(check, &QCheckBox::toggled, this, [this] { ApplyFilter(); });
        return d;
    };
    QOldName = edit("QOldName");
    QNewName = edit("QNewName");
    QEmpNo = new TvqLookUpComboBox2(this);
    QEmpNo->setObjectName(QStringLiteral("QEmpNo"));
    QEmpNo->setDispatchCode(QStringLiteral("TAF074"));
    connect(QEmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { ApplyFilter(); });
    QDtFrom = date("QDtFrom", chkDtFrom, "操作日期:");
    QDtTo = date("QDtTo", chkDtTo, "至");
    labOldName = new QLabel(QStringLiteral("原名称:"), this);
    labNewName = new QLabel(QStringLiteral("新名称:"), this);
    top->addWidget(labOldName, 0, 0);
    top->addWidget(QOldName, 0, 1);
    top->addWidget(labNewName, 0, 2);
    top->addWidget(QNewName, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("操作员:"), this), 0, 4);
    top->addWidget(QEmpNo, 0, 5);
    top->addWidget(chkDtFrom, 1, 0);
    top->addWidget(QDtFrom, 1, 1);
    top->addWidget(chkDtTo, 1, 2);
    top->addWidget(QDtTo, 1, 3);
    layout->addLayout(top);
    gridHistory = new TDBGrid(this);
    gridHistory->setObjectName(QStringLiteral("gridHistory"));
    gridHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(gridHistory, 1);

    // Runs for each record, and all conditions must hold. An empty name, an empty operator set or
    // an unchecked date leaves that condition out.
    m_filter = m_rows.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        accept = true;
        if (const QString t = QOldName->text().trimmed(); !t.isEmpty() && !text(ds, "PrimaryName").contains(t)) accept = false;
        if (const QString t = QNewName->text().trimmed(); !t.isEmpty() && !text(ds, "PrdWithinNm").contains(t)) accept = false;
        if (accept && !m_operators.isEmpty()) accept = m_operators.contains(text(ds, "HandlerNo"));
        // The time is stored as text "yyyy-MM-dd hh:mm:ss": a day runs from its
        // start up to the start of the next one.
        const QString time = text(ds, "HandleTime");
        // Text comparison works because the format sorts by time. "2024-03-05 00:00:00" is longer
        // than "2024-03-05" and so not less than it, which keeps the first second of the day.
        if (accept && chkDtFrom->isChecked() && time < dayText(QDtFrom->date())) accept = false;
        // With 2024-03-05 chosen the limit is "2024-03-06", so "2024-03-05 23:59:59" still passes.
        if (accept && chkDtTo->isChecked() && time >= dayText(QDtTo->date().addDays(1))) accept = false;
    });
}

// Only stores the values; they take effect when LoadRows runs. `columns` must be a comma-separated
// list of plain names, and a non-empty `extraCondition` must bring its own AND.
void TvqViewHistoryForm::SetQueryParams(const QString& noType, const QString& oldCaption, const QString& newCaption,
                                        const QString& columns, const QString& extraCondition)
{
    m_noType = noType;
    m_oldCaption = oldCaption;
    m_newCaption = newCaption;
    m_columns = columns;
    m_extra = extraCondition;
}

void TvqViewHistoryForm::LoadRows()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The columns become the select list: plain names only.
    static const QRegularExpression plainNames(QStringLiteral("^\\s*\\w+(\\s*,\\s*\\w+)*\\s*$"));
    // "ID, HandleTime" passes; an empty text, "*" or a bracketed name raises the exception before
    // the open rows are touched.
    if (!plainNames.match(m_columns).hasMatch())
        throw Exception(QStringLiteral("修改日志的列“%1”不是字段名列表。").arg(m_columns));
    m_rows.Close();
    m_rows.SetConnection(&dm->DBConn);
    // The three texts go into one arg call, so a "%1" inside the extra condition is not taken for
    // a placeholder.
    m_rows.SetCommandText(QStringLiteral("select %1 from VAS061 WHERE NoType = %2 %3 order by [No],HandleTime,ID")
                              .arg(m_columns, sql::quotedLiteral(m_noType), m_extra));
    m_rows.Open();
    SetDisplayLabels(m_rows, QStringLiteral("VAS061"));
    // Set after the general labels, so the caller's captions win for these two fields; the grid
    // titles below are taken from them.
    if (TField* f = m_rows.FindField(QStringLiteral("PrimaryName"))) f->SetDisplayLabel(m_oldCaption);
    if (TField* f = m_rows.FindField(QStringLiteral("PrdWithinNm"))) f->SetDisplayLabel(m_newCaption);
    labOldName->setText(m_oldCaption + u':');
    labNewName->setText(m_newCaption + u':');
    gridHistory->SetDataSet(&m_rows);
    for (int i = 0; i < gridHistory->Columns().Count(); ++i) {
        TColumn& c = gridHistory->Columns()[i];
        // HandlerNo is hidden but stays in the dataset, where the operator filter reads it.
        c.SetVisible(c.FieldName() != u"NoType" && c.FieldName() != u"HandlerNo");
        if (TField* f = m_rows.FindField(c.FieldName())) c.SetTitle(f->DisplayLabel());
    }
    // Applies whatever was entered before the rows were there, when ApplyFilter returned early.
    ApplyFilter();
}

void TvqViewHistoryForm::ApplyFilter()
{
    if (!m_rows.Active()) return;
    // The combo's choice as numbers: one, several, or none for all.
    m_operators.clear();
    // The choice arrives as quoted literals: "'001','002'" becomes the set 001 and 002, comparable
    // with the trimmed field text.
    for (const QString& quoted : QEmpNo->Values().split(u',', Qt::SkipEmptyParts))
        m_operators.insert(sql::literalText(quoted.trimmed()).trimmed());
    // Switched off and on again so that the rows are tested anew with the changed inputs, even if
    // the filter was already on.
    m_rows.SetFiltered(false);
    m_rows.SetFiltered(true);
}

void TvqViewHistoryForm::FormShow()
{
    TvqRootForm::FormShow();
    if (FirstShow()) LoadRows();
}

} // namespace orvia::modules::system
