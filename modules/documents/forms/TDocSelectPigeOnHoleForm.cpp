/*
 * Offers the active numbers of one archive type and files the document under the one picked. The
 * constructor fills the box and sets it to the document's present number of that type; OK then
 * runs Confirm(), which leaves the filing itself to TDocumentRule. The dialog ends with mrOk only
 * if that succeeds, and otherwise stays open for another choice.
 */
#include "modules/documents/forms/TDocSelectPigeOnHoleForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/documents/core/TDocumentRule.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

namespace orvia::modules::documents {

TDocSelectPigeOnHoleForm::TDocSelectPigeOnHoleForm(TADOConnection& connection, const QString& typeNo, const QString& docId, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_docId(docId)
{
    setObjectName(QStringLiteral("DocSelectPigeOnHoleForm"));
    setCaption(QStringLiteral("归档号选择窗"));
    resize(320, 120);
    auto* form = new QFormLayout(ClientArea());
    PigeOnHoleNoNo = new QComboBox(ClientArea());
    PigeOnHoleNoNo->setObjectName(QStringLiteral("PigeOnHoleNoNo"));
    form->addRow(QStringLiteral("归档号:"), PigeOnHoleNoNo);
    // The numbers of the type in use.
    PigeOnHoleNoNo->addItem(QString());
    auto numbers = bills::openRows(connection,
                                   QStringLiteral("SELECT PigeOnHoleNoNo, PigeOnHoleNoName FROM TAM019 WHERE StartState = 1 AND PigeOnHoleTypeNo = :Type "
                                                  "ORDER BY PigeOnHoleNoNo"),
                                   {{QStringLiteral("Type"), Variant(typeNo)}});
    // The name is shown, the trimmed number kept as data; the search for the present number below
    // compares with that data.
    for (numbers->First(); !numbers->Eof(); numbers->Next()) PigeOnHoleNoNo->addItem(numbers->Fields(1).AsString(), numbers->Fields(0).AsString().trimmed());
    // The join limits the document's filings to this type, since it may be filed under other types
    // too. If there are several, the one with the lowest ID is taken.
    auto filed = bills::openRows(connection,
                                 QStringLiteral("SELECT F.PigeOnHoleNoNo FROM TAM020 F INNER JOIN TAM019 N ON N.PigeOnHoleNoNo = F.PigeOnHoleNoNo "
                                                "WHERE N.PigeOnHoleTypeNo = :Type AND F.DocID = :Id ORDER BY F.ID"),
                                 {{QStringLiteral("Type"), Variant(typeNo)}, {QStringLiteral("Id"), Variant(docId)}});
    // A present number that is no longer active is missing from the box: findData() gives -1,
    // max() makes it 0, and the dialog starts on the blank entry.
    if (!filed->IsEmpty()) PigeOnHoleNoNo->setCurrentIndex(std::max(0, PigeOnHoleNoNo->findData(filed->Fields(0).AsString().trimmed())));
    connect(AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Confirm()) setModalResult(mrOk);
    });
    connect(AddButton(QStringLiteral("BtnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

bool TDocSelectPigeOnHoleForm::Confirm()
{
    // The blank first entry carries no data and so reads as an empty number, which is refused with
    // a message.
    const QString number = PigeOnHoleNoNo->currentData().toString();
    if (number.isEmpty()) {
        messageBox(this, QStringLiteral("归档号不能为空"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (m_docId.isEmpty()) return false;
    try {
        // A refusal arrives as an exception; its text is shown under the general failure phrase,
        // and false keeps the dialog open.
        TDocumentRule(m_connection).File(m_docId, number, false);
    } catch (const std::exception& e) {
        messageBox(this, PhraseOr(1001, QStringLiteral("操作失败！")) + u'\n' + QString::fromUtf8(e.what()), PhraseOr(1009, QStringLiteral("提示")),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::documents
