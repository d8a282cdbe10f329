/*
 * Collects the conditions for a reminder list and hands them over as a DocReminderQuery. The
 * constructor reads the choices for documents and employees once; SetDocuments then adds the
 * caller's documents and ticks them before the dialog is run. The buttons only set the modal
 * result, so the caller decides by it whether to read Query, which takes the controls as they
 * stand.
 */
#include "modules/documents/forms/TTAX062_DocQueryForm.h"

#include "framework/data/bills/BillSql.h"
#include "platform/ui/TickComboBox.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::documents {

namespace {

// Stands for "no date". It is also the lowest date the editors accept, so this one day cannot be
// used as a real bound.
const QDate NoDate(1900, 1, 1);

QDateEdit* optionalDate(QWidget* parent)
{
    auto* edit = new QDateEdit(parent);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    edit->setMinimumDate(NoDate);
    // Qt shows this text in place of the lowest date. It is a space because an empty text would
    // switch the feature off.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(NoDate);
    return edit;
}

// Turns the marker back into a missing bound: an untouched editor gives nullopt, one set to
// 2024-05-01 gives that day.
std::optional<QDate> dateOf(const QDateEdit* edit)
{
    return edit->date() == NoDate ? std::nullopt : std::optional<QDate>(edit->date());
}

} // namespace

TTAX062_DocQueryForm::TTAX062_DocQueryForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TAX062_DocQueryForm"));
    setCaption(QStringLiteral("文档提醒 查询窗"));
    resize(420, 260);
    auto* form = new QFormLayout(ClientArea());
    // Each select must return the value in its first column and the caption in its second. Values
    // are trimmed so that padding in a fixed-width column does not get into comparisons.
    const auto items = [&](const QString& sql, const bills::SqlArgs& args = {}) {
        std::vector<std::pair<QString, QString>> out;
        auto rows = bills::openRows(connection, sql, args);
        for (rows->First(); !rows->Eof(); rows->Next()) out.emplace_back(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString());
        return out;
    };
    RelevancyDoc = new TTickComboBox(ClientArea());
    RelevancyDoc->setObjectName(QStringLiteral("RelevancyDoc"));
    // The documents that have reminders, stopped ones too.
    RelevancyDoc->SetItems(items(QStringLiteral("SELECT D.DocID, D.Title FROM TAM007 D WHERE D.DocID IN "
                                                "(SELECT RelevancyNo FROM TAX062 WHERE RemindType = :Type) ORDER BY D.PublishTime, D.DocID"),
                                 {{QStringLiteral("Type"), Variant(QStringLiteral("TAM007"))}}));
    // Shared by the reminded and the registering employee, so both lists offer the same people in
    // the same order.
    const QString employees = QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE StopUseState = 1 ORDER BY EmpNo");
    RemindManNo = new TTickComboBox(ClientArea());
    RemindManNo->setObjectName(QStringLiteral("RemindManNo"));
    RemindManNo->SetItems(items(employees));
    RemindText = new QLineEdit(ClientArea());
    RemindText->setObjectName(QStringLiteral("RemindText"));
    RegManNo = new TTickComboBox(ClientArea());
    RegManNo->setObjectName(QStringLiteral("RegManNo"));
    RegManNo->SetItems(items(employees));
    RegTimeFrom = optionalDate(ClientArea());
    RegTimeTo = optionalDate(ClientArea());
    auto* period = new QHBoxLayout;
    period->addWidget(RegTimeFrom, 1);
    period->addWidget(new QLabel(QStringLiteral("至"), ClientArea()));
    period->addWidget(RegTimeTo, 1);
    form->addRow(QStringLiteral("所属文档:"), RelevancyDoc);
    form->addRow(QStringLiteral("提醒人:"), RemindManNo);
    form->addRow(QStringLiteral("提醒内容:"), RemindText);
    form->addRow(QStringLiteral("登记人:"), RegManNo);
    form->addRow(QStringLiteral("登记时间:"), period);
    connect(AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
    connect(AddButton(QStringLiteral("BtnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TTAX062_DocQueryForm::SetDocuments(const QStringList& docIds)
{
    // A chosen document without reminders yet is offered too.
    auto offered = RelevancyDoc->Items();
    // Ids already offered are skipped, which keeps a document from appearing twice and saves a
    // read for its title.
    for (const QString& id : docIds) {
        if (std::any_of(offered.begin(), offered.end(), [&](const auto& item) { return item.first == id; })) continue;
        auto row = bills::openRows(m_connection, QStringLiteral("SELECT Title FROM TAM007 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(id)}});
        // A document that is not found is offered under its id, so it can still be ticked.
        offered.emplace_back(id, row->IsEmpty() ? id : row->Fields(0).AsString());
    }
    // The enlarged list is handed back together with the ids to tick, replacing the items set
    // before.
    RelevancyDoc->SetItems(offered, QSet<QString>(docIds.begin(), docIds.end()));
}

// The text loses its outer blanks, so blanks alone count as no text. Each date is passed as a
// bound only if it was moved off the marker.
DocReminderQuery TTAX062_DocQueryForm::Query() const
{
    DocReminderQuery q;
    q.docIds = RelevancyDoc->TickedValues();
    q.remindMen = RemindManNo->TickedValues();
    q.regMen = RegManNo->TickedValues();
    q.text = RemindText->text().trimmed();
    q.regFrom = dateOf(RegTimeFrom);
    q.regTo = dateOf(RegTimeTo);
    return q;
}

} // namespace orvia::modules::documents
