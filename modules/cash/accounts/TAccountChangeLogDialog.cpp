/*
 * Shows the log of changed account numbers in a grid and narrows it on the client. The constructor
 * builds the filter controls and attaches a filter handler to m_rows; Open then reads the rows for
 * the kind of account and, where there is an owner chooser, sets it. A change in a filter control
 * calls ApplyFilter, which makes the handler judge the rows already read, so narrowing does not
 * read the log again. The query names its columns alike for both kinds of owner, which lets the
 * handler and the grid labels serve either.
 */
#include "modules/cash/accounts/TAccountChangeLogDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

QString name(const char* text) { return QString::fromLatin1(text); }

QString text(TDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(name(field));
    return f ? f->AsString().trimmed() : QString();
}

QString dayText(const Variant& day) { return day.isNull() ? QString() : day.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

TAccountChangeLogDialog::TAccountChangeLogDialog(TADOConnection& db, const TAccountChangeLogKind& kind, QWidget* parent)
    : TvqDialog(parent), m_db(db), m_kind(kind)
{
    setObjectName(QStringLiteral("AccountChangeLogDialog"));
    setCaption(QStringLiteral("账号修改日志查询窗"));
    SetModalSize({480, 600});
    resize(480, 600);
    auto* column = new QVBoxLayout(ClientArea());
    auto* filters = new QGridLayout;
    QEmpNo = new TvqLookUpComboBox2(ClientArea());
    QEmpNo->setObjectName(QStringLiteral("QEmpNo"));
    QEmpNo->setDispatchCode(QStringLiteral("TAF074"));
    QEmpNo->setDisplayNullText(TvqLookUpComboBox2::AllText);
    connect(QEmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { ApplyFilter(); });
    filters->addWidget(new QLabel(QStringLiteral("操作员:"), ClientArea()), 0, 0);
    filters->addWidget(QEmpNo, 0, 1, 1, 3);
    // Both day boxes start empty, which means no limit on that side. The box is cleared before its
    // signal is connected, so this does not call ApplyFilter.
    const auto day = [this](const char* objectName) {
        auto* edit = new TDateEdit(ClientArea());
        edit->setObjectName(name(objectName));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->clearDate();
        connect(edit, &QDateEdit::dateChanged, this, [this] { ApplyFilter(); });
        return edit;
    };
    QDtFrom = day("QDtFrom");
    QDtTo = day("QDtTo");
    filters->addWidget(new QLabel(QStringLiteral("操作日期:"), ClientArea()), 1, 0);
    filters->addWidget(QDtFrom, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("至"), ClientArea()), 1, 2);
    filters->addWidget(QDtTo, 1, 3);
    // Without a lookup code QOwner stays null, and the filter handler and Open test for that
    // before using it.
    if (kind.ownerLookup) {
        QOwner = new TvqLookUpComboBox2(ClientArea());
        QOwner->setObjectName(QStringLiteral("QOwner"));
        QOwner->setDispatchCode(name(kind.ownerLookup));
        QOwner->setDisplayNullText(TvqLookUpComboBox2::AllText);
        connect(QOwner, &TvqLookUpComboBox2::VQOnChange, this, [this] { ApplyFilter(); });
        filters->addWidget(new QLabel(QStringLiteral("外部单位:"), ClientArea()), 2, 0);
        filters->addWidget(QOwner, 2, 1, 1, 3);
    }
    column->addLayout(filters);
    gridLog = new TDBGrid(ClientArea());
    gridLog->setObjectName(QStringLiteral("gridLog"));
    gridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    column->addWidget(gridLog, 1);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    btnCancel()->hide();

    // Each test runs only while the row is still accepted, so the conditions are joined by "and";
    // an empty control lets its condition pass.
    m_filter = m_rows.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        // The lookup may hold several chosen keys or just one value. A lone value is turned into a
        // list of one; an empty list means every operator.
        const QStringList operators = QEmpNo->ChosenKeys().isEmpty() && !QEmpNo->Value().isEmpty() ? QStringList{QEmpNo->Value()} : QEmpNo->ChosenKeys();
        accept = operators.isEmpty() || operators.contains(text(ds, "HandlerNo"));
        // The time is kept as text "yyyy-MM-dd hh:mm:ss": a day runs up to the start of the next one.
        const QString time = text(ds, "HandleTime");
        // Comparing as text works because year, month and day have fixed widths. From 2024-05-10
        // on, "2024-05-10 00:00:00" passes, being longer than "2024-05-10" with the same
        // beginning.
        if (accept && !QDtFrom->isEmpty()) accept = time >= dayText(QDtFrom->value());
        // Up to 2024-05-10 the limit is "2024-05-11", so "2024-05-10 23:59:59" is still in.
        // Comparing with the chosen day itself would drop that whole day.
        if (accept && !QDtTo->isEmpty()) accept = time < QDtTo->date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        if (accept && QOwner && !QOwner->Value().isEmpty()) accept = text(ds, "CAUnitNo") == QOwner->Value().trimmed();
    });
}

void TAccountChangeLogDialog::Open(const QString& owner, const QString& ownerName)
{
    // The number a change gave is the next change's old one, or for the last the account's present number.
    const QString table = name(m_kind.table), ownerField = name(m_kind.ownerField), ownerTable = name(m_kind.ownerTable);
    m_rows.Close();
    m_rows.SetConnection(&m_db);
    // The owner column is renamed CAUnitNo for employees too, since the filter handler and the
    // hidden columns go by that name. The inner join leaves out log rows whose account no longer
    // exists, while the outer join keeps an account whose owner is not found. ID settles the order
    // of changes made at the same time.
    m_rows.SetCommandText(QStringLiteral("SELECT L.ID, L.No, A.%2 AS CAUnitNo, O.%4 AS CAUnitNm, L.PrimaryName, COALESCE(L.PrdWithinNm, A.Accounts) AS PrdWithinNm, "
                                         "L.HandlerNo, L.EmpNm, L.HandleTime FROM VAS061 L INNER JOIN %1 A ON A.AccountNo = L.No "
                                         "LEFT OUTER JOIN %3 O ON O.%2 = A.%2 WHERE L.NoType = :Kind ORDER BY L.HandleTime, L.ID")
                              .arg(table, ownerField, ownerTable, name(m_kind.ownerName)));
    m_rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(name(m_kind.numberKind)));
    m_rows.Open();
    const std::pair<const char*, QString> labels[] = {{"CAUnitNm", QString::fromUtf8(m_kind.ownerCaption)},
                                                      {"PrimaryName", QStringLiteral("原账号")},
                                                      {"PrdWithinNm", QStringLiteral("账号")},
                                                      {"EmpNm", QStringLiteral("操作员")},
                                                      {"HandleTime", QStringLiteral("修改日期")}};
    for (const auto& [fieldName, caption] : labels)
        if (TField* f = m_rows.FindField(name(fieldName))) f->SetDisplayLabel(caption);
    for (const char* hidden : {"ID", "No", "CAUnitNo", "HandlerNo"})
        if (TField* f = m_rows.FindField(name(hidden))) f->SetVisible(false);
    gridLog->SetDataSet(&m_rows);
    if (QOwner) {
        // Only the units with changes are offered; the current one is chosen.
        QSet<QString> units;
        // The scan ends behind the last row, so the cursor is put back on the first one
        // afterwards.
        for (m_rows.First(); !m_rows.Eof(); m_rows.Next()) units.insert(text(m_rows, "CAUnitNo"));
        m_rows.First();
        QOwner->setLimitIDs(QStringList(units.begin(), units.end()).join(u','));
        // Setting the owner would otherwise call ApplyFilter through VQOnChange; the call at the
        // end does it once for everything.
        const QSignalBlocker quiet(QOwner);
        // An owner without changes is not chosen. The user is told, and the list is then not
        // narrowed by unit.
        if (units.contains(owner.trimmed())) QOwner->SetValue(owner.trimmed());
        else if (!owner.trimmed().isEmpty())
            MessageBox(this, QStringLiteral("外部单位'%1'没有修改日志！").arg(ownerName), captionHint(), MB_OK | MB_ICONINFORMATION);
    }
    ApplyFilter();
}

// The controls can change before Open has read anything, hence the test for an active set.
// Switching the filter off and on again makes the handler judge the rows by the present choices.
void TAccountChangeLogDialog::ApplyFilter()
{
    if (!m_rows.Active()) return;
    m_rows.SetFiltered(false);
    m_rows.SetFiltered(true);
}

} // namespace orvia::modules::cash
