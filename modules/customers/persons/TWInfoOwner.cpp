/*
 * Reads receivers from a text, lets the operator write a message to them in a dialog and hands it
 * to a stored procedure. ParseReceivers keeps its result in the object; EditAndSend works only on
 * the list it is given, so the caller must pass the parsed one on.
 */
#include "modules/customers/persons/TWInfoOwner.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "platform/core/Exceptions.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace orvia::modules::customers {

TWInfoOwner::TWInfoOwner(TADOConnection& connection, QWidget* parent) : m_connection(connection), m_parent(parent) {}

// Returns a reference to the member list, which the next call clears and fills again; a caller
// that needs the old receivers must copy them first.
const std::vector<TInfoMan>& TWInfoOwner::ParseReceivers(const QString& text)
{
    m_receivers.clear();
    // Empty items are dropped and the rest cut at the first ":" and the first "@" after it:
    // "Li:12@555,77" gives Li, 12, 555 and then an empty name, 77 and an empty last part.
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(u':');
        const QString rest = colon < 0 ? item : item.mid(colon + 1);
        const qsizetype at = rest.indexOf(u'@');
        m_receivers.push_back({colon < 0 ? QString() : item.left(colon), at < 0 ? rest : rest.left(at), at < 0 ? QString() : rest.mid(at + 1)});
    }
    return m_receivers;
}

bool TWInfoOwner::EditAndSend(const std::vector<TInfoMan>& receivers)
{
    if (receivers.empty()) return false;
    TvqBaseCustDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("TWEditForm"));
    dialog.setWindowTitle(QStringLiteral("发送短信"));
    dialog.ContinueBox->hide();
    auto* form = new QFormLayout(dialog.pnlMain);
    QStringList names;
    for (const TInfoMan& r : receivers) names << (r.ManNm.isEmpty() ? r.MobileNo : QStringLiteral("%1<%2>").arg(r.ManNm, r.MobileNo));
    auto* to = new QLabel(names.join(QStringLiteral("; ")), dialog.pnlMain);
    to->setObjectName(QStringLiteral("ReceiveMans"));
    to->setWordWrap(true);
    form->addRow(QStringLiteral("接收人:"), to);
    auto* text = new QPlainTextEdit(dialog.pnlMain);
    text->setObjectName(QStringLiteral("InfoText"));
    form->addRow(QStringLiteral("内容:"), text);
    auto* sms = new QCheckBox(QStringLiteral("发送短信"), dialog.pnlMain);
    sms->setObjectName(QStringLiteral("SendNote"));
    sms->setChecked(true);
    form->addRow(sms);
    dialog.pnlMain->show();
    const bool ok = AnsweredYes(dialog, RunDialog);
    // Refusing the dialog and clearing the box both return false, before anything reaches the
    // database.
    if (!ok || !sms->isChecked()) return false;
    QStringList list;
    // Mobiles " 555 " and "777" go out as "*555,*777".
    for (const TInfoMan& r : receivers) list << u'*' + r.MobileNo.trimmed();
    try {
        auto call = bills::callProcedure(m_connection, QStringLiteral("RDA002_InterfaceSendMess;1"),
                                         {{QStringLiteral("@SendManNo"), Variant(QString())},
                                          {QStringLiteral("@InfoText"), Variant(text->toPlainText())},
                                          {QStringLiteral("@ReManList"), Variant(list.join(u','))},
                                          {QStringLiteral("@SendDate"), Variant()},
                                          {QStringLiteral("@SendTime"), Variant()},
                                          {QStringLiteral("@SendDateTime"), Variant(QString())},
                                          {QStringLiteral("@InfoNo"), Variant(QString())}});
    } catch (const std::exception& e) {
        // A failed call becomes an exception carrying the cause on a second line, so false tells
        // the caller that nothing was attempted, not that sending failed.
        throw Exception(FailedText + QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
    }
    return true;
}

} // namespace orvia::modules::customers
